#pragma once

#include "core/VorelFramework.h"

// Warning boxes for script errors. The box is always shown later on the message thread, through the
// dialog service, so that the code that met the error (a method call, a timer tick, the audio thread)
// never waits for the user. Any thread.
namespace VorelLuaErrorBox
{
    void show (const juce::String& title, const juce::String& text);
}
