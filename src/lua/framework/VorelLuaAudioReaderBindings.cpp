// Script classes of audio file readers and writers ("AudioFormatReader", "AudioFormatWriter") and
// the bare "int64". Every range of samples a script gives is checked against the buffer and kept
// to the reader's length; the framework's forms that take raw sample pointers take no script value
// but nil, and do nothing then. Runs on the thread that runs the script.
#include "lua/VorelLuaManager.h"
#include "lua/framework/VorelLuaAudioFileClasses.h"
#include <luabind/dependency_policy.hpp>

namespace
{
    using juce::AudioFormatReader;
    using juce::AudioFormatWriter;
    using Buffer = juce::AudioBuffer<float>;
    using juce::int64;

    // The 64-bit integer type: numbers cross as numbers; the class only names the type.
    struct Int64Tag {};

    // luabind catches the exception at the edge of the call and raises it as a Lua error, so a
    // refused call ends in the script and not in the host. Since this never returns, the checks
    // that call it need no result to test.
    [[noreturn]] void refuse (const char* cls, const char* member, const std::string& what)
    {
        // The message reads like the script's own call, for example "AudioFormatReader:read:
        // samples 500 to 513 are outside the buffer's 512 samples".
        throw std::runtime_error (std::string (cls) + ":" + member + ": " + what);
    }

    void checkNilPointers (const luabind::object& pointers, const char* cls, const char* member)
    {
        if (luabind::type (pointers) != LUA_TNIL)
            refuse (cls, member, "no script value can stand for the sample pointers (use an AudioSampleBuffer)");
    }

    // An empty range is accepted up to and including the end: start 512 with count 0 passes for a
    // buffer of 512 samples.
    void checkBufferRange (const Buffer& b, const char* cls, const char* member, int start, int count)
    {
        // The sum is made in 64 bits, because start 2147483647 with count 1 would overflow an int
        // and could slip past the comparison. With 512 samples, start 500 and count 12 reach
        // exactly 512 and pass, while count 13 reaches 513 and is refused.
        if (start < 0 || count < 0 || (int64) start + count > b.getNumSamples())
            refuse (cls, member, "samples " + std::to_string (start) + " to " + std::to_string ((int64) start + count)
                                  + " are outside the buffer's " + std::to_string (b.getNumSamples()) + " samples");
    }

    // The part of [start, start + count) that lies within the reader's samples.
    int64 countWithin (const AudioFormatReader& r, int64 start, int64 count)
    {
        // A negative start gives 0 even if the range would reach into the file; it is not moved up
        // to sample 0.
        if (start < 0 || count <= 0 || start >= r.lengthInSamples)
            return 0;

        // Subtracting from the length avoids the overflow that start + count could meet with a
        // huge count. For a reader of 1000 samples, start 900 and count 200 give min (200, 100) =
        // 100.
        return juce::jmin (count, r.lengthInSamples - start);
    }

    juce::String formatNameOf (const AudioFormatReader& r)     { return r.getFormatName(); }

    // Both forms are registered as "read" and differ in their argument count: five after the
    // reader here, six in the buffer form. luabind picks between them by that.
    bool readIntoPointers (AudioFormatReader&, const luabind::object& channels, int, double, int, bool)
    {
        checkNilPointers (channels, "AudioFormatReader", "read");
        return false;
    }

    // A bad range in the buffer is an error, whereas a position beyond the end of the file is not:
    // JUCE pads what it cannot read with zeros.
    void readIntoBuffer (AudioFormatReader& r, Buffer& b, int startInBuffer, int count, double readerStart,
                         bool useLeft, bool useRight)
    {
        // The check precedes the early return, so a range outside the buffer is refused even when
        // the buffer has no channels.
        checkBufferRange (b, "AudioFormatReader", "read", startInBuffer, count);

        if (b.getNumChannels() == 0 || count == 0)
            return;

        r.read (&b, startInBuffer, count, (int64) readerStart, useLeft, useRight);
    }

    // The four references become the script's results through pure_out_value: reader:readMaxLevels
    // (start, count) returns left low, left high, right low and right high, in that order.
    void maxLevels (AudioFormatReader& r, double start, double count, float& lowLeft, float& highLeft,
                    float& lowRight, float& highRight)
    {
        // The levels are set first because they are returned in every case: an empty range or a
        // reader without channels gives four zeros, not uninitialised values.
        lowLeft = highLeft = lowRight = highRight = 0.0f;
        const auto n = countWithin (r, (int64) start, (int64) count);

        if (n > 0 && r.numChannels > 0)
            r.readMaxLevels ((int64) start, n, lowLeft, highLeft, lowRight, highRight);
    }

    // Positions travel as doubles, since a Lua number is one; they are exact for whole samples up
    // to 2^53.
    double searchForLevel (AudioFormatReader& r, double start, double count, double low, double high, int consecutive)
    {
        const auto n = countWithin (r, (int64) start, (int64) count);

        // The value -1 is also what JUCE gives when no sample matches, so a script tests one value
        // for both cases. A negative count ends here too, because countWithin turns it into 0.
        if (n <= 0 || r.numChannels == 0)
            return -1.0;

        return (double) r.searchForLevel ((int64) start, n, low, high, juce::jmax (0, consecutive));
    }

    // The accessors below are registered as properties with a getter alone, so a script can read
    // these fields of the reader but not assign them.
    double sampleRateOf (const AudioFormatReader& r)            { return r.sampleRate; }
    unsigned int bitsOf (const AudioFormatReader& r)            { return r.bitsPerSample; }
    double lengthOf (const AudioFormatReader& r)                { return (double) r.lengthInSamples; }
    unsigned int channelsOf (const AudioFormatReader& r)        { return r.numChannels; }
    bool floatingOf (const AudioFormatReader& r)                { return r.usesFloatingPointData; }
    juce::StringPairArray metadataOf (const AudioFormatReader& r) { return r.metadataValues; }
    juce::InputStream* inputOf (const AudioFormatReader& r)     { return r.input; }

    juce::String writerFormatName (const AudioFormatWriter& w)  { return w.getFormatName(); }

    bool writeFromReader (AudioFormatWriter& w, AudioFormatReader& r, double start, double count)
    {
        // The count is shortened to what the reader still has: at sample 900 of 1000, a request
        // for 200 writes 100. If nothing is left, the result is false and the writer isn't called.
        const auto n = countWithin (r, (int64) start, (int64) count);
        return n > 0 && w.writeFromAudioReader (r, (int64) start, n);
    }

    bool writeFromSource (AudioFormatWriter& w, juce::AudioSource& source, int numSamples, int blockSize)
    {
        // A block size of 0 would leave the writer's loop without progress, so it is turned away
        // along with negative sizes. Zero samples is a valid request and goes through.
        if (numSamples < 0 || blockSize <= 0)
            return false;

        return w.writeFromAudioSource (source, numSamples, blockSize);
    }

    bool writeFromBuffer (AudioFormatWriter& w, const Buffer& b, int start, int count)
    {
        checkBufferRange (b, "AudioFormatWriter", "writeFromAudioSampleBuffer", start, count);

        // A writer takes one buffer channel for each of its own, so a mono buffer for a stereo
        // writer is refused before a missing channel is read. A buffer with more channels than the
        // writer passes.
        if ((unsigned int) b.getNumChannels() < w.getNumChannels())
            refuse ("AudioFormatWriter", "writeFromAudioSampleBuffer", "the buffer has fewer channels than the writer");

        return w.writeFromAudioSampleBuffer (b, start, count);
    }

    double writerSampleRate (const AudioFormatWriter& w)        { return w.getSampleRate(); }
    int writerChannels (const AudioFormatWriter& w)             { return w.getNumChannels(); }
    int writerBits (const AudioFormatWriter& w)                 { return w.getBitsPerSample(); }
    bool writerFloating (const AudioFormatWriter& w)            { return w.isFloatingPoint(); }
}

luabind::scope VorelLuaAudioFileClasses::readersAndWriters()
{
    using namespace luabind;

    return
        class_<Int64Tag> ("int64"),

        class_<AudioFormatReader> ("AudioFormatReader")
            .def ("getFormatName", &formatNameOf)
            .def ("read", &readIntoPointers)
            .def ("read", &readIntoBuffer)
            // The four levels are the call's results: a script has no number to pass in.
            .def ("readMaxLevels", &maxLevels, pure_out_value (_4) + pure_out_value (_5) + pure_out_value (_6) + pure_out_value (_7))
            .def ("searchForLevel", &searchForLevel)
            .property ("sampleRate", &sampleRateOf)
            .property ("bitsPerSample", &bitsOf)
            .property ("lengthInSamples", &lengthOf)
            .property ("numChannels", &channelsOf)
            .property ("usesFloatingPointData", &floatingOf)
            .property ("metadataValues", &metadataOf)
            // The stream belongs to the reader, which it keeps alive.
            .property ("input", &inputOf, dependency (result, _1)),

        class_<AudioFormatWriter> ("AudioFormatWriter")
            .def ("getFormatName", &writerFormatName)
            .def ("writeFromAudioReader", &writeFromReader)
            .def ("writeFromAudioSource", &writeFromSource)
            .def ("writeFromAudioSampleBuffer", &writeFromBuffer)
            .def ("getSampleRate", &writerSampleRate)
            .def ("getNumChannels", &writerChannels)
            .def ("getBitsPerSample", &writerBits)
            .def ("isFloatingPoint", &writerFloating);
}
