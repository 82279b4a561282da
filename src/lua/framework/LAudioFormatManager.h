#pragma once

#include "core/VorelFramework.h"

// The audio format manager of a panel's scripts (global "afm"), knowing the framework's basic
// formats (WAV, AIFF, FLAC, Ogg-Vorbis). Message thread.
class LAudioFormatManager : public juce::AudioFormatManager
{
public:
    LAudioFormatManager()   { registerBasicFormats(); }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LAudioFormatManager)
};
