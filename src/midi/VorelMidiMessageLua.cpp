// The message description made from a script's table of byte values. Runs on the thread that runs
// the script.
#include "midi/VorelMidiMessage.h"
#include "lua/VorelLuaObjectWrapper.h"
#include "lua/VorelLuaTableHelpers.h"
#include "core/VorelLog.h"
#include "core/VorelIds.h"

VorelMidiMessage::VorelMidiMessage (const VorelLuaObjectWrapper& luaData)
    : messageTree (Ids::midi)
{
    // Converted before anything listens, so that a bad value leaves nothing half made.
    const auto data = luaTableToMemoryBlock (luaData.getObject());

    setDefaults();
    startListening();

    if (data.getSize() == 0)
    {
        VorelLog::log ("VorelMidiMessage::ctor LUA input data is zero size", VorelLogLevel::Warn);
        return;
    }

    initializeFromMemoryBlock (data);
}
