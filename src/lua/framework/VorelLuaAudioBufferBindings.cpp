// Script class of the framework's float audio buffer ("AudioSampleBuffer"). Every channel, start
// and count a script passes is checked against the buffer's real size (the framework only asserts
// them), and no member hands out or takes a raw sample pointer. Runs on the thread that runs the
// script.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/framework/VorelLuaPlainMember.h"

namespace
{
    using Buffer = juce::AudioBuffer<float>;

    // Large enough for any block a panel handles, small enough that a wrong number cannot take
    // the machine's memory.
    constexpr int maxChannels = 1024;
    // Counts the samples of all channels together: 67108864 floats, or 256 MB at 4 bytes each. Two
    // channels may thus hold up to 33554432 samples each.
    constexpr juce::int64 maxSamplesInAll = 64 * 1024 * 1024;

    // Marked noreturn because it always throws, so a check that returns normally has passed. The
    // text begins with the member's script name, as in "AudioSampleBuffer:clear: ...".
    [[noreturn]] void refuse (const char* member, const std::string& what)
    {
        throw std::runtime_error (std::string ("AudioSampleBuffer:") + member + ": " + what);
    }

    void checkChannel (const Buffer& b, const char* member, int channel)
    {
        // Channels count from 0, so a stereo buffer takes 0 and 1. A buffer without channels
        // refuses every number.
        if (channel < 0 || channel >= b.getNumChannels())
            refuse (member, "channel " + std::to_string (channel) + " is outside the buffer's "
                              + std::to_string (b.getNumChannels()) + " channels");
    }

    void checkSamples (const Buffer& b, const char* member, int start, int count)
    {
        // The sum is formed in 64 bits, as two large ints could overflow to a negative number and
        // pass. In a buffer of 512 samples, start 500 with count 12 is accepted and with 13
        // refused; start 512 with count 0 is also valid.
        if (start < 0 || count < 0 || (juce::int64) start + count > b.getNumSamples())
            refuse (member, "samples " + std::to_string (start) + " to " + std::to_string ((juce::int64) start + count)
                              + " are outside the buffer's " + std::to_string (b.getNumSamples()) + " samples");
    }

    void checkRange (const Buffer& b, const char* member, int channel, int start, int count)
    {
        // The channel is tested first, so when both are wrong the message names the channel.
        checkChannel (b, member, channel);
        checkSamples (b, member, start, count);
    }

    void setSize (Buffer& b, int channels, int samples, bool keepExistingContent, bool clearExtraSpace, bool avoidReallocating)
    {
        // Negative numbers are ruled out on their own, since two of them would give a positive
        // product. The product is taken in 64 bits: 1024 channels of 65536 samples just fit, 65537
        // do not. Zero is allowed for either number.
        if (channels < 0 || samples < 0 || channels > maxChannels || (juce::int64) channels * samples > maxSamplesInAll)
            refuse ("setSize", std::to_string (channels) + " channels of " + std::to_string (samples)
                                 + " samples is no size a buffer may have");

        // Reached only with a size that passed, so a refused call leaves the buffer and its
        // contents as they were.
        b.setSize (channels, samples, keepExistingContent, clearExtraSpace, avoidReallocating);
    }

    void clearAll (Buffer& b)                                       { b.clear(); }

    // Clears the same stretch in every channel, so there is no channel to check.
    void clearSamples (Buffer& b, int start, int count)
    {
        checkSamples (b, "clear", start, count);
        b.clear (start, count);
    }

    void clearChannel (Buffer& b, int channel, int start, int count)
    {
        checkRange (b, "clear", channel, start, count);
        b.clear (channel, start, count);
    }

    void applyGainChannel (Buffer& b, int channel, int start, int count, float gain)
    {
        checkRange (b, "applyGain", channel, start, count);
        b.applyGain (channel, start, count, gain);
    }

    // Applies the gain to the stretch in every channel. It shares its script name with the version
    // for one channel and is chosen by having one argument fewer.
    void applyGainAll (Buffer& b, int start, int count, float gain)
    {
        checkSamples (b, "applyGain", start, count);
        b.applyGain (start, count, gain);
    }

    // The source samples are multiplied by the gain and added to what the destination already
    // holds.
    void addFrom (Buffer& b, int destChannel, int destStart, const Buffer& source, int sourceChannel,
                  int sourceStart, int count, float gain)
    {
        checkRange (b, "addFrom", destChannel, destStart, count);
        // The same count must fit both buffers: 300 samples from a source of 256 into a
        // destination of 512 pass the first check and fail here, before any sample has changed.
        checkRange (source, "addFrom", sourceChannel, sourceStart, count);
        b.addFrom (destChannel, destStart, source, sourceChannel, sourceStart, count, gain);
    }

    // Replaces the destination's samples, where addFrom mixes into them; the two buffers may
    // differ in size as long as both ranges fit.
    void copyFrom (Buffer& b, int destChannel, int destStart, const Buffer& source, int sourceChannel,
                   int sourceStart, int count)
    {
        checkRange (b, "copyFrom", destChannel, destStart, count);
        checkRange (source, "copyFrom", sourceChannel, sourceStart, count);
        b.copyFrom (destChannel, destStart, source, sourceChannel, sourceStart, count);
    }

    // The lowest and the highest sample are the call's two results: scripts have no class for the
    // framework's range of floats.
    void findMinMax (const Buffer& b, int channel, int start, int count, float& lowest, float& highest)
    {
        checkRange (b, "findMinMax", channel, start, count);
        const auto range = b.findMinMax (channel, start, count);
        // The two references are parameters 5 and 6 of this function, counting the buffer as the
        // first. The registration marks them as pure_out_value, so a script passes only channel,
        // start and count and receives two numbers.
        lowest = range.getStart();
        highest = range.getEnd();
    }

    // The magnitude is the largest absolute value: samples 0.2 and -0.7 give 0.7.
    float magnitudeOfChannel (const Buffer& b, int channel, int start, int count)
    {
        checkRange (b, "getMagnitude", channel, start, count);
        return b.getMagnitude (channel, start, count);
    }

    // Gives the largest magnitude found in any channel over the stretch.
    float magnitudeOfAll (const Buffer& b, int start, int count)
    {
        checkSamples (b, "getMagnitude", start, count);
        return b.getMagnitude (start, count);
    }

    // The root of the mean square, so it depends on the whole stretch and not on one peak: samples
    // 3 and 4 give the root of 12.5, about 3.54.
    float rmsLevel (const Buffer& b, int channel, int start, int count)
    {
        checkRange (b, "getRMSLevel", channel, start, count);
        return b.getRMSLevel (channel, start, count);
    }

}

// A sized buffer is made only of a size a buffer may have: the framework asserts and then allocates
// whatever the numbers give. The binding layer's construction of the class, with that check first.
namespace luabind { namespace detail {
    // This specialization must stay above wrapAudioSampleBuffer: the constructor registered there
    // would otherwise use the general template, which builds the buffer without the size check.
    template <class Signature>
    struct construct<juce::AudioBuffer<float>, std::unique_ptr<juce::AudioBuffer<float>>, Signature>
    {
        using T = juce::AudioBuffer<float>;
        using holder_type = pointer_holder<std::unique_ptr<T>, T>;

        void operator() (argument const& self_, int channels, int samples) const
        {
            // Starts as an empty buffer and is then sized by the checked function above; the
            // leading :: picks that one from inside luabind's namespaces. If the size is refused,
            // the unique_ptr frees the buffer and the Lua object has not been touched yet. The new
            // samples are cleared, so a script starts with silence.
            auto instance = std::make_unique<T>();
            ::setSize (*instance, channels, samples, false, true, false);

            object_rep* self = touserdata<object_rep> (self_);
            // Taken before the unique_ptr is moved into the holder, since instance is null
            // afterwards.
            void* naked = instance.get();
            void* storage = self->allocate (sizeof (holder_type));
            // The holder is built in memory belonging to the Lua object and owns the buffer, so
            // the buffer goes when Lua collects the object.
            self->set_instance (new (storage) holder_type (std::move (instance), registered_class<T>::id, naked));
        }
    };
}}

void VorelLuaManager::wrapAudioSampleBuffer (lua_State* L)
{
    using namespace luabind;

    // Members registered twice or more under one name are told apart by their arguments: clear
    // takes none, a start and count, or a channel with start and count. A new overload must differ
    // in number or type, or the call becomes ambiguous.
    module (L)
    [
        class_<Buffer> ("AudioSampleBuffer")
            .def (constructor<int, int>())
            .def ("getNumChannels", VorelLuaPlain::member (&Buffer::getNumChannels))
            .def ("getNumSamples", VorelLuaPlain::member (&Buffer::getNumSamples))
            .def ("setSize", &setSize)
            .def ("clear", &clearAll)
            .def ("clear", &clearSamples)
            .def ("clear", &clearChannel)
            .def ("applyGain", &applyGainChannel)
            .def ("applyGain", &applyGainAll)
            .def ("addFrom", &addFrom)
            .def ("copyFrom", &copyFrom)
            .def ("findMinMax", &findMinMax, pure_out_value (_5) + pure_out_value (_6))
            .def ("getMagnitude", &magnitudeOfChannel)
            .def ("getMagnitude", &magnitudeOfAll)
            .def ("getRMSLevel", &rmsLevel)
    ];
}
