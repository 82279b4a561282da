/*
 * Converts raw PCM bytes to float samples, and samples of an audio reader to unsigned bytes. Each
 * direction validates its counts before it touches sample data, then handles one sample at a time
 * through sampleAt or sampleToUInt8. Refused block conversions return false and leave the buffer
 * as it was, while a refused channel of a reader gives back the zeroed result; both are logged as
 * script errors.
 */
#include "lua/VorelLuaAudioConverter.h"
#include "core/VorelLog.h"
#include <cmath>

namespace
{
    using Format = VorelLuaAudioConverter::Format;

    int bytesPerSample (Format f)
    {
        switch (f)
        {
            case Format::int8: case Format::uint8:      return 1;
            case Format::int16: case Format::uint16:    return 2;
            case Format::int24:                         return 3;
            case Format::int32:                         return 4;
        }

        return 1;
    }

    // Bytes are joined lowest first, and the signed formats are divided by half their range: the
    // int16 bytes 0x00 0x80 make -32768 and so -1.0. In int24 only the top byte carries the sign,
    // which the cast to int8 extends: 0xff 0xff 0xff joins to -1. int32 is put together unsigned,
    // because a byte shifted into the top bit would not fit a signed int.
    float sampleAt (Format f, const juce::uint8* p)
    {
        switch (f)
        {
            case Format::int8:   return (float) ((juce::int8) p[0] / 128.0);
            case Format::uint8:  return (float) (((int) p[0] - 128) / 128.0);
            case Format::int16:  return (float) ((juce::int16) (p[0] | (p[1] << 8)) / 32768.0);
            case Format::uint16: return (float) ((p[0] | (p[1] << 8)) / 65536.0);
            case Format::int24:  return (float) ((p[0] | (p[1] << 8) | ((juce::int8) p[2] * 65536)) / 8388608.0);
            case Format::int32:  return (float) ((juce::int32) ((juce::uint32) p[0] | ((juce::uint32) p[1] << 8)
                                                                 | ((juce::uint32) p[2] << 16) | ((juce::uint32) p[3] << 24))
                                                 / 2147483648.0);
        }

        return 0.0f;
    }

    void logRefused (const juce::String& text)
    {
        VorelLog::log ("VorelLuaAudioConverter::" + text, VorelLogLevel::LuaError);
    }
}

bool VorelLuaAudioConverter::convert (Format format, const juce::MemoryBlock& block, juce::AudioBuffer<float>& buffer,
                                      int numSamples, int numChannels, bool sameForAllChannels)
{
    const juce::int64 b = bytesPerSample (format);
    // Channel c starts c samples in, so the last channel reaches furthest. For 100 int16 samples
    // in 2 channels that is 101 samples: 202 bytes of the block and 101 positions in the buffer.
    // 64-bit arithmetic keeps large counts from overflowing before they are compared.
    const juce::int64 lastChannelOffset = sameForAllChannels ? 0 : juce::jmax (0, numChannels - 1);
    const juce::int64 samplesRead = (juce::int64) numSamples + lastChannelOffset;

    if (numSamples < 0 || numChannels < 0)
    {
        logRefused ("convert sample count: " + juce::String (numSamples) + " and channel count: " + juce::String (numChannels)
                      + " must not be negative, nothing is converted");
        return false;
    }

    if (numChannels > buffer.getNumChannels() || samplesRead > buffer.getNumSamples()
         || samplesRead * b > (juce::int64) block.getSize())
    {
        logRefused ("convert of " + juce::String (numSamples) + " samples of " + juce::String (numChannels)
                      + " channels does not fit the memory block of " + juce::String ((juce::int64) block.getSize())
                      + " bytes or the audio buffer of " + juce::String (buffer.getNumChannels()) + " channels and "
                      + juce::String (buffer.getNumSamples()) + " samples, nothing is converted");
        return false;
    }

    const auto* bytes = static_cast<const juce::uint8*> (block.getData());

    for (int c = 0; c < numChannels; ++c)
    {
        // The offset applies to source and destination alike, so positions 0 to c - 1 of channel c
        // keep what they held.
        const int first = sameForAllChannels ? 0 : c;
        auto* out = buffer.getWritePointer (c);

        for (int s = 0; s < numSamples; ++s)
            out[first + s] = sampleAt (format, bytes + (first + s) * b);
    }

    return true;
}

juce::uint8 VorelLuaAudioConverter::sampleToUInt8 (float sample)
{
    const double limited = juce::jlimit (-1.0, 1.0, (double) sample);
    // The right shift keeps the top eight bits and rounds down: 1.0 gives 127 and so 255, 0.0
    // gives 128, and -1.0 gives -128 and so 0. The limit above keeps the product within 32 bits.
    const auto r = (juce::int32) std::nearbyint (limited * 2147483647.0);     // the default rounding: halves to even
    return (juce::uint8) ((128 + (r >> 24)) & 0xff);
}

LMemoryBlock VorelLuaAudioConverter::convertToUInt8 (juce::AudioFormatReader* reader, int numSamples,
                                                     int readerStartSample, int channel, bool)
{
    // This must come before the cast to size_t below, which would turn a negative count into an
    // enormous size.
    if (numSamples < 0)
        throw std::runtime_error ("VorelLuaAudioConverter::convertToUInt8 sample count " + std::to_string (numSamples)
                                  + " is negative");

    LMemoryBlock result ((size_t) numSamples, true);

    if (reader == nullptr || numSamples == 0)
        return result;

    if (channel != 0)
    {
        logRefused ("convertToUInt8 channel: " + juce::String (channel) + " does not exist, only channel 0 is read");
        return result;
    }

    juce::AudioBuffer<float> samples (1, numSamples);
    // Cleared first, so that anything the reader leaves unwritten is converted as silence, which
    // is byte 128 and not 0.
    samples.clear();
    reader->read (&samples, 0, numSamples, (juce::int64) readerStartSample, true, true);

    auto* out = static_cast<juce::uint8*> (result.juce::MemoryBlock::getData());
    const auto* in = samples.getReadPointer (0);

    for (int s = 0; s < numSamples; ++s)
        out[s] = sampleToUInt8 (in[s]);

    return result;
}
