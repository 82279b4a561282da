// The script classes of the MIDI folder: "VorelModulator" and "VorelMidiMessage", registered with
// their names and bases only, so that host objects can be handed to scripts; their members come
// with the script API of each class.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/VorelLuaObject.h"
#include "midi/VorelModulator.h"
#include "midi/VorelMidiMessage.h"

void VorelLuaManager::wrapModulator (lua_State* L)
{
    using namespace luabind;

    module (L)
    [
        class_<VorelModulator, VorelLuaObject> ("VorelModulator")
    ];
}

void VorelLuaManager::wrapMidiMessage (lua_State* L)
{
    using namespace luabind;

    module (L)
    [
        class_<VorelMidiMessage> ("VorelMidiMessage")
    ];
}

// The registrations below come with the script API of their classes; they register nothing yet.
void VorelLuaManager::wrapValueMap (lua_State*) {}
void VorelLuaManager::wrapMidiDevice (lua_State*) {}
void VorelLuaManager::wrapMidiDeviceManager (lua_State*) {}
