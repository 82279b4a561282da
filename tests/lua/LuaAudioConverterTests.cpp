/*
 * Checks sample conversion in both directions: integer bytes, written as hex text, into a float
 * buffer, and float samples into unsigned bytes. The first three tests give a static convert a
 * format, a block, a buffer, a sample count, a channel count and a flag, then look at its result
 * and at what the buffer holds. The last test checks single samples, then writes a float WAV into
 * memory and converts it through a reader, so the bytes it expects depend on the reader as well as
 * on the scaling.
 */
#include "lua/VorelLuaAudioConverter.h"
#include "core/VorelFramework.h"
#include <gtest/gtest.h>

namespace
{
    using Format = VorelLuaAudioConverter::Format;

    juce::MemoryBlock bytes (const char* hex)
    {
        juce::MemoryBlock block;
        block.loadFromHexString (hex);
        return block;
    }
}

TEST (LuaAudioConverter, EveryFormatGivesItsFloatSample)
{
    struct Case { Format format; const char* hex; float expected; };
    // Bytes are little-endian, so "00 80" is 0x8000. As int16 that is -32768 and gives -1. As
    // uint16 it is 32768 of 65536 and gives 0.5, since this format is not centred on zero. The
    // uint8 format is: 0xff gives (255 - 128) / 128 = 0.9921875.
    const Case cases[] = {
        { Format::uint8, "80", 0.0f },
        { Format::uint8, "00", -1.0f },
        { Format::uint8, "ff", 0.9921875f },
        { Format::int8, "80", -1.0f },
        { Format::int8, "40", 0.5f },
        { Format::uint16, "00 80", 0.5f },
        { Format::int16, "00 80", -1.0f },
        { Format::int16, "ff 7f", (float) (32767.0 / 32768.0) },
        { Format::int24, "ff ff 7f", (float) (8388607.0 / 8388608.0) },
        { Format::int24, "00 00 80", -1.0f },
        { Format::int32, "00 00 00 c0", -0.5f },
    };

    for (const auto& c : cases)
    {
        juce::AudioBuffer<float> buffer (1, 2);
        buffer.clear();
        // The value 7 lies outside what a conversion can give, so a write beyond the one requested
        // sample would show.
        buffer.setSample (0, 1, 7.0f);
        ASSERT_TRUE (VorelLuaAudioConverter::convert (c.format, bytes (c.hex), buffer, 1, 1, true)) << c.hex;
        EXPECT_FLOAT_EQ (c.expected, buffer.getSample (0, 0)) << c.hex;
        EXPECT_EQ (7.0f, buffer.getSample (0, 1)) << "nothing else of the buffer changes";
    }
}

TEST (LuaAudioConverter, ChannelsStartAtTheirOwnSampleUnlessAllShareTheBlock)
{
    // A generated ramp of unsigned 8-bit samples 128, 160, 192, 224.
    const auto block = bytes ("80 a0 c0 e0");
    juce::AudioBuffer<float> buffer (2, 4);

    buffer.clear();
    // With the flag false, channel 1 starts at sample 1 and reads 160, 192, 224, which become
    // 0.25, 0.5, 0.75. Three samples for two channels therefore need 3 + 1 = 4 in the block,
    // exactly what it holds.
    ASSERT_TRUE (VorelLuaAudioConverter::convert (Format::uint8, block, buffer, 3, 2, false));
    EXPECT_FLOAT_EQ (0.0f, buffer.getSample (0, 0));
    EXPECT_FLOAT_EQ (0.5f, buffer.getSample (0, 2));
    EXPECT_FLOAT_EQ (0.0f, buffer.getSample (1, 0));
    EXPECT_FLOAT_EQ (0.25f, buffer.getSample (1, 1));
    EXPECT_FLOAT_EQ (0.75f, buffer.getSample (1, 3));

    buffer.clear();
    // With the flag true both channels read from sample 0, so all four samples fit, and channel 1
    // ends on (224 - 128) / 128 = 0.75.
    ASSERT_TRUE (VorelLuaAudioConverter::convert (Format::uint8, block, buffer, 4, 2, true));
    EXPECT_FLOAT_EQ (0.75f, buffer.getSample (1, 3));
    EXPECT_FLOAT_EQ (0.0f, buffer.getSample (1, 0));
}

TEST (LuaAudioConverter, CountsBeyondTheBlockOrBufferConvertNothing)
{
    struct Case { int samples, channels; bool same; };
    const Case cases[] = {
        { 5, 1, true },     // more samples than the block holds
        { 4, 2, false },    // channel 1 would read one sample past the block
        { 2, 3, true },     // more channels than the buffer has
        { -1, 1, true },
        { 1, -1, true },
    };

    for (const auto& c : cases)
    {
        juce::AudioBuffer<float> buffer (2, 4);
        buffer.clear();
        // Each 0xff byte would convert to a non-zero sample, so even a partly done conversion
        // would raise the magnitude above 0.
        EXPECT_FALSE (VorelLuaAudioConverter::convert (Format::uint8, bytes ("ff ff ff ff"), buffer, c.samples, c.channels, c.same));
        EXPECT_EQ (0.0f, buffer.getMagnitude (0, 4));
    }

    // Six bytes do hold three int16 samples, so here only the two-sample buffer is too short.
    juce::AudioBuffer<float> small (1, 2);
    EXPECT_FALSE (VorelLuaAudioConverter::convert (Format::int16, bytes ("00 00 00 00 00 00"), small, 3, 1, true));
}

TEST (LuaAudioConverter, SamplesBecomeUnsignedBytesFromAReader)
{
    struct Case { float sample; int expected; };
    // Samples map to 128 + 128 * sample: -0.5 gives 64 and 0.5 gives 192. A full 1.0 would give
    // 256, so it is held at 255, as is everything above it, while values below -1 stop at 0.
    const Case cases[] = { { -1.0f, 0 }, { -0.5f, 64 }, { 0.0f, 128 }, { 0.5f, 192 }, { 1.0f, 255 }, { 3.0f, 255 }, { -3.0f, 0 } };

    for (const auto& c : cases)
        EXPECT_EQ (c.expected, (int) VorelLuaAudioConverter::sampleToUInt8 (c.sample)) << c.sample;

    // A generated float WAV in memory read back through the framework's reader.
    juce::AudioBuffer<float> source (1, 5);
    const float values[] = { -1.0f, -0.5f, 0.0f, 0.5f, 1.0f };
    for (int i = 0; i < 5; ++i)
        source.setSample (0, i, values[i]);

    juce::MemoryBlock wav;
    {
        // The inner scope matters: the writer and the stream it owns must be destroyed before the
        // block is read, because that is when the WAV header and the block's size are completed.
        juce::WavAudioFormat format;
        std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (new juce::MemoryOutputStream (wav, false),
                                                                                  44100.0, 1, 32, {}, 0));
        ASSERT_NE (nullptr, writer);
        writer->writeFromAudioSampleBuffer (source, 0, 5);
    }

    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatReader> reader (format.createReaderFor (new juce::MemoryInputStream (wav, false), true));
    ASSERT_NE (nullptr, reader);

    VorelLuaAudioConverter converter;
    // Four samples starting at index 1 skip the -1.0 and give 0x40, 0x80, 0xc0, 0xff. The second
    // call asks this one-channel reader for channel 1 and gets plain zero bytes, not the 0x80 that
    // a silent sample converts to.
    EXPECT_EQ (juce::String ("4080c0ff"), juce::String::toHexString (converter.convertToUInt8 (reader.get(), 4, 1, 0, true).getData(), 4, 0));
    EXPECT_EQ (juce::String ("00000000"), juce::String::toHexString (converter.convertToUInt8 (reader.get(), 4, 0, 1, true).getData(), 4, 0));
}
