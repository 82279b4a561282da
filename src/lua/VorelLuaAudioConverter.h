#pragma once

#include "lua/framework/LMemoryBlock.h"

// The object behind the script global "converter" ("VorelLuaAudioConverter"): raw little-endian PCM
// in a memory block into the framework's float buffer, and samples of an audio reader into unsigned
// 8-bit PCM. It holds no data. Sample counts, channel counts and the channel index are checked
// against the block and the buffer: a call that would read or write outside them converts nothing
// and logs why. Runs on the thread that runs the script.
class VorelLuaAudioConverter
{
public:
    VorelLuaAudioConverter() = default;

    enum class Format { int8, uint8, int16, uint16, int24, int32 };

    // The samples of the block into the buffer's channels: every channel from the block's start when
    // sameForAllChannels is true, else channel c from sample c of the block into position c onwards.
    // False (and nothing written) when the counts do not fit the block or the buffer.
    static bool convert (Format format, const juce::MemoryBlock& block, juce::AudioBuffer<float>& buffer,
                         int numSamples, int numChannels, bool sameForAllChannels);

    void convertInt8 (const juce::MemoryBlock& b, juce::AudioBuffer<float>& d, int n, int c, bool s)   { convert (Format::int8, b, d, n, c, s); }
    void convertUInt8 (const juce::MemoryBlock& b, juce::AudioBuffer<float>& d, int n, int c, bool s)  { convert (Format::uint8, b, d, n, c, s); }
    void convertInt16 (const juce::MemoryBlock& b, juce::AudioBuffer<float>& d, int n, int c, bool s)  { convert (Format::int16, b, d, n, c, s); }
    void convertUInt16 (const juce::MemoryBlock& b, juce::AudioBuffer<float>& d, int n, int c, bool s) { convert (Format::uint16, b, d, n, c, s); }
    void convertInt24 (const juce::MemoryBlock& b, juce::AudioBuffer<float>& d, int n, int c, bool s)  { convert (Format::int24, b, d, n, c, s); }
    void convertInt32 (const juce::MemoryBlock& b, juce::AudioBuffer<float>& d, int n, int c, bool s)  { convert (Format::int32, b, d, n, c, s); }

    // numSamples bytes, 128 + the top eight bits of each sample of channel 0 (limited to -1 .. 1);
    // zeros for a nil reader or another channel. A negative count raises a script error.
    LMemoryBlock convertToUInt8 (juce::AudioFormatReader* reader, int numSamples, int readerStartSample,
                                 int channel, bool useFloatConversion);

    // The byte convertToUInt8 gives for one sample.
    static juce::uint8 sampleToUInt8 (float sample);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLuaAudioConverter)
};
