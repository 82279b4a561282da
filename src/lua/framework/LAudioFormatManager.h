#pragma once

#include "core/VorelFramework.h"

// The audio format manager of a panel's scripts (global "afm", and "AudioFormatManager" objects):
// the framework's basic formats (WAV, the default, then AIFF, FLAC and Ogg-Vorbis). A reader it
// makes belongs to the script that receives it and is freed, with the file it keeps open, when
// the script drops it: a panel that reads many files does not hold them all until it closes.
// Message thread (the thread that runs the script).
class LAudioFormatManager : public juce::AudioFormatManager
{
public:
    LAudioFormatManager()   { registerBasicFormats(); }

    // A new reader of the file from the first format that reads it, or null. The caller owns it.
    juce::AudioFormatReader* createReaderFor (const juce::File& file)
    {
        return juce::AudioFormatManager::createReaderFor (file);
    }

    // The formats again, as a new manager has them (registering them twice would list each twice).
    void registerBasicFormatsAgain()
    {
        clearFormats();
        registerBasicFormats();
    }

    // A stream a script gives (which the script owns) is read into memory that the reader owns.
    static std::unique_ptr<juce::InputStream> copyOfStream (juce::InputStream& stream);

    // The largest stream read into memory so.
    static constexpr juce::int64 maxStreamBytes = 256 * 1024 * 1024;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LAudioFormatManager)
};
