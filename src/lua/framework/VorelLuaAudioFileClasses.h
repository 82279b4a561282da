#pragma once

#include "lua/VorelLuaBinding.h"

// The script classes of audio files, built in units of their own (each compiles in bounded time)
// and registered in the order the registration operations give.
namespace VorelLuaAudioFileClasses
{
    // "int64", "AudioFormatReader" and "AudioFormatWriter".
    luabind::scope readersAndWriters();

    // "AudioFormat", "JAudioFormatManager", "AudioFormatManager" and "AudtioThumbnailCache".
    luabind::scope formatsAndManagers();
}
