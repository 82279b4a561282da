// Members of the script class "VorelPanel": modulator and component lookups, MIDI output, the state
// flags and the global variables.
#include "panel/VorelPanelScriptMembers.h"
#include "panel/VorelPanel.h"
#include "midi/VorelModulator.h"
#include "midi/VorelMidiMessage.h"
#include "components/VorelComponent.h"
#include "components/VorelPanelCanvas.h"
#include "lua/VorelLuaFastMember.h"

namespace
{
    void sendDescription (VorelPanel& panel, VorelMidiMessage& message, double time)   { panel.sendMidi (message, time); }
    void sendMessage (VorelPanel& panel, const juce::MidiMessage& message, double time) { panel.sendMidi (message, time); }
    void sendBuffer (VorelPanel& panel, const juce::MidiBuffer& buffer, double time)    { panel.sendMidi (buffer, time); }
}

namespace
{
    // A name of plain ASCII reads the same whichever way a Lua string becomes text; any other name
    // takes the registered member, which converts it as every bound member does.
    bool isPlainName (const char* text, size_t length)
    {
        for (size_t i = 0; i < length; ++i)
            if ((unsigned char) text[i] - 1u >= 0x7fu)
                return false;

        return true;
    }

    // panel:getModulatorByName(name) and panel:getModulator(name) for a name given as a Lua string:
    // the panel's index is searched with the script's own bytes, and the modulator is pushed as the
    // same script object while the script holds it.
    int getModulatorByNameFast (lua_State* L)
    {
        if (lua_gettop (L) != 2 || lua_type (L, 2) != LUA_TSTRING)
            return VorelLuaFastMember::callRegistered (L);

        auto* panel = VorelLuaFastMember::selfAt<VorelPanel> (L);
        size_t length = 0;
        const char* name = lua_tolstring (L, 2, &length);

        if (panel == nullptr || ! isPlainName (name, length))
            return VorelLuaFastMember::callRegistered (L);

        VorelLuaBinding::pushHostPointer (L, panel->getModulatorByNameRef (juce::StringRef (name)));
        return 1;
    }
}

void installPanelFastMembers (lua_State* L)
{
    VorelLuaFastMember::installDirectLookup (L, typeid (VorelPanel));
    VorelLuaFastMember::install (L, typeid (VorelPanel), "getModulatorByName", &getModulatorByNameFast);
    VorelLuaFastMember::install (L, typeid (VorelPanel), "getModulator", &getModulatorByNameFast);
}

void VorelPanel::pushModulatorComponent (lua_State* L, VorelModulator& modulator)
{
    luabind::object (L, modulator.getComponent()).push (L);
}

void addPanelLookupMembers (VorelPanelScriptClass& panelClass)
{
    panelClass
        .def ("getModulatorByName", &VorelPanel::getModulatorByName)
        .def ("getModulator", &VorelPanel::getModulatorByName)
        .def ("getModulatorByIndex", &VorelPanel::getModulatorByIndex)
        .def ("getNumModulators", &VorelPanel::getNumModulators)
        .def ("sendMidiMessageNow", &VorelPanel::sendMidiMessageNow)
        .def ("sendMidi", &sendDescription)
        .def ("sendMidi", &sendMessage)
        .def ("sendMidi", &sendBuffer)
        .def ("getPanelEditor", &VorelPanel::getPanelEditor)
        .def ("getRestoreState", &VorelPanel::getRestoreState)
        .def ("getBootstrapState", &VorelPanel::getBootstrapState)
        .def ("isRestoring", &VorelPanel::getRestoreState)
        .def ("setRestoreState", &VorelPanel::setRestoreState)
        .def ("setProgramState", &VorelPanel::setProgramState)
        .def ("getProgramState", &VorelPanel::getProgramState)
        .def ("getComponent", &VorelPanel::getComponent)
        .def ("getGlobalVariable", &VorelPanel::getGlobalVariable)
        .def ("setGlobalVariable", &VorelPanel::setGlobalVariable)
        .def ("getCanvas", &VorelPanel::getCanvas);
}
