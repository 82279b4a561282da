// Script classes of the framework's MIDI buffer ("MidiBuffer") and its iterator
// ("MidiBufferIterator"). Runs on the thread that runs the script.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/framework/LMidiBufferIterator.h"
#include "lua/framework/VorelLuaPlainMember.h"

namespace
{
    using juce::MidiBuffer;

    // A script's size wish is kept to what a buffer may hold, so that a wrong number cannot take
    // the machine's memory (the framework counts the bytes in an int).
    void ensureSize (MidiBuffer& self, juce::uint64 numBytes)
    {
        constexpr juce::uint64 limit = 64 * 1024 * 1024;

        if (numBytes > limit)
            throw std::runtime_error ("MidiBuffer:ensureSize: " + std::to_string (numBytes)
                                      + " bytes is more than a MIDI buffer may hold (" + std::to_string (limit) + ")");

        self.ensureSize ((size_t) numBytes);
    }

    void clearAll (MidiBuffer& self)                                { self.clear(); }
    void clearRange (MidiBuffer& self, int start, int count)        { self.clear (start, count); }
    bool addEvent (MidiBuffer& self, const juce::MidiMessage& m, int samplePosition)
    {
        return self.addEvent (m, samplePosition);
    }
    void swapWith (MidiBuffer& self, MidiBuffer& other)             { self.swapWith (other); }

    // The framework walks the other buffer while it adds to this one: a buffer added to itself is
    // walked as a copy, or the walk would go on in storage that the adding has moved.
    void addEvents (MidiBuffer& self, const MidiBuffer& other, int start, int count, int delta)
    {
        if (&other == &self)
        {
            const MidiBuffer copy (other);
            self.addEvents (copy, start, count, delta);
            return;
        }

        self.addEvents (other, start, count, delta);
    }
}

void VorelLuaManager::wrapMidiBuffer (lua_State* L)
{
    using namespace luabind;
    using I = LMidiBufferIterator;

    module (L)
    [
        class_<MidiBuffer> ("MidiBuffer")
            .def (constructor<>())
            .def (constructor<const juce::MidiMessage&>())
            .def (constructor<const MidiBuffer&>())
            .def ("clear", &clearAll)
            .def ("clear", &clearRange)
            .def ("isEmpty", VorelLuaPlain::member (&MidiBuffer::isEmpty))
            .def ("getNumEvents", VorelLuaPlain::member (&MidiBuffer::getNumEvents))
            .def ("addEvent", &addEvent)
            .def ("addEvents", &addEvents)
            .def ("getFirstEventTime", VorelLuaPlain::member (&MidiBuffer::getFirstEventTime))
            .def ("getLastEventTime", VorelLuaPlain::member (&MidiBuffer::getLastEventTime))
            .def ("swapWith", &swapWith)
            .def ("ensureSize", &ensureSize),

        class_<I> ("MidiBufferIterator")
            .def (constructor<const MidiBuffer&>())
            .def ("setNextSamplePosition", &I::setNextSamplePosition)
            // The sample position is the call's second result: scripts have no integer to pass in.
            .def ("getNextEvent", &I::getNextEvent, pure_out_value (_3))
    ];
}
