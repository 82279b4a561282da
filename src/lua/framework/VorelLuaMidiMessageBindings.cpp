// Script class of the framework's MIDI message ("MidiMessage", with "SmpteTimecodeType"). Bytes
// reach scripts as memory blocks they own and come from memory blocks, never as raw pointers; the
// readers of meta-event data check the message's real length first, because the framework's own
// read past short messages. Runs on the thread that runs the script.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/framework/LMemoryBlock.h"
#include "lua/framework/VorelLuaPlainMember.h"
#include "lua/framework/VorelLuaFactoryConstructor.h"

namespace
{
    using juce::MidiMessage;

    // The message's bytes, a copy the script owns.
    LMemoryBlock rawDataOf (const MidiMessage& m)
    {
        // A negative size would turn into a huge one in the cast to size_t, so it is raised to 0
        // first and gives an empty block.
        return LMemoryBlock (m.getRawData(), (size_t) juce::jmax (0, m.getRawDataSize()));
    }

    // Gives the SysEx payload as a block of its own, without the framing bytes: F0 7E 01 F7 gives
    // 7E 01. The whole message, framing included, comes from rawDataOf.
    LMemoryBlock sysExDataOf (const MidiMessage& m)
    {
        // F0 F7 has a payload size of 0, and a lone F0 comes out at -1 because the size is the raw
        // size less two. Both must leave here, before the size is cast to size_t below.
        if (! m.isSysEx() || m.getSysExDataSize() <= 0)
            return {};

        // The block is built from the message's own storage, so pointer and size must come from
        // the same unchanged message.
        return LMemoryBlock (m.getSysExData(), (size_t) m.getSysExDataSize());
    }

    // The type is the second byte, so the size test stands first and the other meta readers lean
    // on this one. A lone FF, which on a live stream is a system reset, is therefore no meta event
    // here.
    bool isMeta (const MidiMessage& m)              { return m.getRawDataSize() >= 2 && m.isMetaEvent(); }

    // The meta event's own bytes, and how many of them there are; none for any other message.
    int metaLengthOf (const MidiMessage& m)         { return isMeta (m) ? m.getMetaEventLength() : 0; }

    // Copies only the payload, not the FF, the type or the length field: FF 03 02 41 42 gives the
    // two bytes 41 42.
    LMemoryBlock metaDataOf (const MidiMessage& m)
    {
        // The length already answers 0 for a message that is no meta event, so this one number
        // settles both whether the data pointer may be read and how far.
        const int length = metaLengthOf (m);
        // An event without payload and a message of another kind both give an empty block; a
        // script tells them apart with isMetaEvent.
        return length > 0 ? LMemoryBlock (m.getMetaEventData(), (size_t) length) : LMemoryBlock();
    }

    // A type byte lies in 0 to 255, so -1 can stand for "no meta event" without matching any type.
    // The comparison with type 0 in isTrackMeta depends on this.
    int metaTypeOf (const MidiMessage& m)           { return isMeta (m) ? m.getMetaEventType() : -1; }

    // Decides both what an event is and whether its payload may be read. The is... tests pass a
    // minimum of 0, which accepts an event with no payload, while the readers pass the number of
    // bytes they touch. A new reader must ask for at least as many bytes as it reads.
    bool hasMetaType (const MidiMessage& m, int type, int minimumLength)
    {
        // The payload length is looked at only once the type fits. For FF 51 01 07 the type 0x51
        // matches, but a minimum of 3 fails because the length is 1.
        return metaTypeOf (m) == type && metaLengthOf (m) >= minimumLength;
    }

    // hasMetaType goes first, so that the framework's own test only sees a message that has its
    // type byte.
    bool isTimeSignature (const MidiMessage& m)     { return hasMetaType (m, 0x58, 0) && m.isTimeSignatureMetaEvent(); }
    // Looks at the type alone: a tempo event with a short payload still answers true here, while
    // tempoSecondsPerQuarter gives 0.0 for it.
    bool isTempo (const MidiMessage& m)             { return hasMetaType (m, 0x51, 0); }
    bool isKeySignature (const MidiMessage& m)      { return hasMetaType (m, 0x59, 0); }
    bool isChannelMeta (const MidiMessage& m)       { return hasMetaType (m, 0x20, 0); }
    // No length is asked for, because the type alone decides. Other messages give -1 and so cannot
    // pass for type 0.
    bool isTrackMeta (const MidiMessage& m)         { return metaTypeOf (m) == 0; }
    // 47 is 0x2F, the end-of-track type, whose payload is normally empty; a minimum length above 0
    // would reject it.
    bool isEndOfTrack (const MidiMessage& m)        { return metaTypeOf (m) == 47; }
    bool isTrackName (const MidiMessage& m)         { return metaTypeOf (m) == 3; }
    // Types 1 to 15 are the text events, so a track name (3) is also a text event. The lower bound
    // shuts out both type 0 and the -1 of other messages.
    bool isTextMeta (const MidiMessage& m)          { const int t = metaTypeOf (m); return t > 0 && t < 16; }

    // Any meta event with a payload is read as text, whatever its type; a script that wants real
    // text asks isTextMetaEvent first. No payload gives an empty string.
    juce::String textOfMeta (const MidiMessage& m)  { return metaLengthOf (m) > 0 ? m.getTextFromTextMetaEvent() : juce::String(); }

    // The tempo is a three-byte count of microseconds per quarter note: 07 A1 20 is 500000, which
    // gives 0.5 seconds, or 120 beats a minute. The 0.0 for any other message is no tempo, so a
    // script must test it before dividing by it.
    double tempoSecondsPerQuarter (const MidiMessage& m)
    {
        return hasMetaType (m, 0x51, 3) ? m.getTempoSecondsPerQuarterNote() : 0.0;
    }

    // Gives the seconds one tick lasts in the given time format. With 480 ticks per quarter note
    // and a tempo of 500000 microseconds that is 0.5 / 480, about 0.00104. For a short tempo event
    // an empty default message is asked instead, so that the framework answers with its default
    // tempo and does not read the missing bytes.
    double tempoTickLength (const MidiMessage& m, short timeFormat)
    {
        // A tempo event too short to hold its tempo counts as no tempo event.
        if (isTempo (m) && ! hasMetaType (m, 0x51, 3))
            return MidiMessage().getTempoMetaEventTickLength (timeFormat);

        // Reached by whole tempo events and by messages of other kinds; the framework uses its
        // default tempo for the latter.
        return m.getTempoMetaEventTickLength (timeFormat);
    }

    // Both numbers are the call's results (numerator, then denominator): a script has no integer
    // that a bound operation could write into. 4/4 for any other message, as the framework answers.
    void timeSignatureOf (const MidiMessage& m, int& numerator, int& denominator)
    {
        // Both results are set before any test, because they go back to the script on every path,
        // including the one where the message holds no time signature.
        numerator = 4;
        denominator = 4;

        // Only the first two payload bytes are used, so two are enough even though a standard time
        // signature event carries four.
        if (hasMetaType (m, 0x58, 2))
        {
            // This points into the message's own storage and is only read within this block.
            const auto* d = m.getMetaEventData();
            numerator = d[0];
            // The second byte is a power of two, not the denominator itself: 6/8 is stored as 06
            // 03, and 1 << 3 gives 8. A shift of 31 or more does not fit a positive int, so such a
            // byte gives 0, which a script must not divide by.
            denominator = d[1] < 31 ? 1 << d[1] : 0;
        }
    }

    // The number is signed, with sharps positive and flats negative: 2 is two sharps, FD is -3,
    // three flats. A key without either also gives 0, so only isKeySignatureMetaEvent tells that
    // from a message of another kind.
    int sharpsOrFlatsOf (const MidiMessage& m)      { return hasMetaType (m, 0x59, 1) ? m.getKeySignatureNumberOfSharpsOrFlats() : 0; }
    // Channels count from 1, so a stored byte of 0 gives channel 1 and the 0 returned here always
    // means that no channel could be read.
    int channelOfMeta (const MidiMessage& m)        { return hasMetaType (m, 0x20, 1) ? m.getMidiChannelMetaEventChannel() : 0; }

    // A velocity of the framework's byte form, as a number.
    int velocityOf (const MidiMessage& m)           { return (int) m.getVelocity(); }

    // The framework finds the power of two by doubling until it reaches the denominator, which
    // never ends for one above the largest power of two of an int.
    MidiMessage timeSignatureEvent (int numerator, int denominator)
    {
        // The event stores only the power of two, so a denominator between two powers is rounded
        // up: 6 is written as 3 and read back as 8. Zero and negative numbers become 0, which is
        // written as power 0 and read back as 1. The upper limit writes 30, the largest power
        // timeSignatureOf turns back into a denominator.
        return MidiMessage::timeSignatureMetaEvent (numerator, juce::jlimit (0, 1 << 30, denominator));
    }

    // SysEx from the bytes of a memory block (all of them, or the first count of them).
    MidiMessage sysExFrom (const juce::MemoryBlock& data, int count)
    {
        // The sign is tested before the cast, and the block's real size is the upper bound. Zero
        // passes, unlike in bytesOf, because a SysEx message may have an empty payload.
        if (count < 0 || (size_t) count > data.getSize())
            throw std::runtime_error ("MidiMessage.createSysExMessage: " + std::to_string (count)
                                      + " bytes asked of a memory block of " + std::to_string (data.getSize()));

        // The framework adds F0 and F7 itself, so the block must hold the payload alone. What
        // getSysExData returned fits as it is; a block from getRawData would be framed twice.
        return MidiMessage::createSysExMessage (data.getData(), count);
    }

    // The size is capped at 2 to the power 30 before it becomes an int, so that it cannot turn
    // negative; of a larger block only that many leading bytes are used.
    MidiMessage sysExFromAll (const juce::MemoryBlock& data)   { return sysExFrom (data, (int) juce::jmin<size_t> (data.getSize(), 1u << 30)); }

    // The constructors that take the framework's data pointer take a memory block and the number of
    // its bytes to use, checked against the block.
    const void* bytesOf (const juce::MemoryBlock& data, int count, const char* form)
    {
        // At least one byte is required because the constructors look at the first byte to learn
        // the kind of message. The form text goes straight after the class name in the error, so
        // it brings its own leading space or is empty.
        if (count <= 0 || (size_t) count > data.getSize())
            throw std::runtime_error (std::string ("MidiMessage") + form + ": " + std::to_string (count)
                                      + " bytes asked of a memory block of " + std::to_string (data.getSize()));

        // The block still owns these bytes, so the pointer serves only for the constructor call it
        // is passed to and must not be kept.
        return data.getData();
    }

    // The block may be longer than the message: count says how many bytes from its start belong to
    // it.
    MidiMessage fromBytes (const juce::MemoryBlock& data, int count, double timeStamp)
    {
        // bytesOf runs while the arguments are evaluated, so a wrong count throws before any
        // message is built.
        return MidiMessage (bytesOf (data, count, ""), count, timeStamp);
    }

    // The bytes are read as a message of a stream, with the running status given; the count of
    // bytes the framework used has nowhere to go (a script has no integer to pass in).
    MidiMessage fromStreamBytes (const juce::MemoryBlock& data, int count, int, juce::uint8 lastStatusByte, double timeStamp)
    {
        // The framework's constructor insists on an int to write its count into. This local takes
        // that place, and the unnamed parameter only keeps the argument's position in the script's
        // call.
        int used = 0;
        // Here count is the number of bytes on offer, and the message may use fewer. With a last
        // status of 0x90 the bytes 3C 40 have no status of their own and are read as the note-on
        // 90 3C 40.
        return MidiMessage (bytesOf (data, count, " (stream form)"), count, used, lastStatusByte, timeStamp);
    }

    // Only the low eight bits of the number count: 0x90 gives 3, 0xC0 gives 2, and 0x190 is read
    // as 0x90.
    int lengthFromFirstByte (int firstByte)         { return MidiMessage::getMessageLengthFromFirstByte ((juce::uint8) firstByte); }

    // The framework's names are null outside their tables: empty text then.
    juce::String orEmpty (const char* text)         { return text != nullptr ? juce::String (text) : juce::String(); }
    // Programs count from 0 here, so the valid numbers are 0 to 127.
    juce::String gmInstrumentName (int n)           { return orEmpty (MidiMessage::getGMInstrumentName (n)); }
    // Takes the number of a bank, not of a program. A bank covers eight programs, so program 33
    // belongs to bank 33 / 8 = 4.
    juce::String gmBankName (int n)                 { return orEmpty (MidiMessage::getGMInstrumentBankName (n)); }
    juce::String rhythmInstrumentName (int n)       { return orEmpty (MidiMessage::getRhythmInstrumentName (n)); }
    // Some controllers within 0 to 127 have no name either, so empty text does not prove that the
    // number is out of range.
    juce::String controllerName (int n)             { return orEmpty (MidiMessage::getControllerName (n)); }

    // The framework's name for the whole types of a timecode: a class of no members.
    struct SmpteTimecodeTypeTag {};
}

// Calls that neither hand out raw pointers nor need a length check are bound to the framework
// directly; the others go to the helpers above under the framework's names. A member that reads
// meta data or returns a pointer needs such a helper before it is added here.
void VorelLuaManager::wrapMidiMessageJuce (lua_State* L)
{
    using namespace luabind;
    using M = MidiMessage;
    using juce::uint8;

    // The class is kept in a variable, not written inside module's brackets, because the factory
    // constructors below need the object to add themselves to.
    auto message = class_<M> ("MidiMessage");
    message
            .enum_ ("SmpteTimecodeType")
            [
                value ("fps24", M::fps24),
                value ("fps25", M::fps25),
                value ("fps30drop", M::fps30drop),
                value ("fps30", M::fps30)
            ]
            .enum_ ("MidiMachineControlCommand")
            [
                value ("mmc_stop", M::mmc_stop),
                value ("mmc_play", M::mmc_play),
                value ("mmc_deferredplay", M::mmc_deferredplay),
                value ("mmc_fastforward", M::mmc_fastforward),
                value ("mmc_rewind", M::mmc_rewind),
                value ("mmc_recordStart", M::mmc_recordStart),
                value ("mmc_recordStop", M::mmc_recordStop),
                value ("mmc_pause", M::mmc_pause)
            ]
            .scope
            [
                def ("noteOn", VorelLuaPlain::function (static_cast<M (*) (int, int, float) noexcept> (&M::noteOn))),
                def ("noteOn", VorelLuaPlain::function (static_cast<M (*) (int, int, uint8) noexcept> (&M::noteOn))),
                def ("noteOff", VorelLuaPlain::function (static_cast<M (*) (int, int, float) noexcept> (&M::noteOff))),
                def ("noteOff", VorelLuaPlain::function (static_cast<M (*) (int, int, uint8) noexcept> (&M::noteOff))),
                def ("programChange", VorelLuaPlain::function (&M::programChange)),
                def ("pitchWheel", VorelLuaPlain::function (&M::pitchWheel)),
                def ("aftertouchChange", VorelLuaPlain::function (&M::aftertouchChange)),
                def ("channelPressureChange", VorelLuaPlain::function (&M::channelPressureChange)),
                def ("controllerEvent", VorelLuaPlain::function (&M::controllerEvent)),
                def ("allNotesOff", VorelLuaPlain::function (&M::allNotesOff)),
                def ("allSoundOff", VorelLuaPlain::function (&M::allSoundOff)),
                def ("allControllersOff", VorelLuaPlain::function (&M::allControllersOff)),
                def ("endOfTrack", VorelLuaPlain::function (&M::endOfTrack)),
                def ("tempoMetaEvent", VorelLuaPlain::function (&M::tempoMetaEvent)),
                def ("timeSignatureMetaEvent", &timeSignatureEvent),
                def ("midiChannelMetaEvent", VorelLuaPlain::function (&M::midiChannelMetaEvent)),
                def ("midiStart", VorelLuaPlain::function (&M::midiStart)),
                def ("midiContinue", VorelLuaPlain::function (&M::midiContinue)),
                def ("midiStop", VorelLuaPlain::function (&M::midiStop)),
                def ("midiClock", VorelLuaPlain::function (&M::midiClock)),
                def ("masterVolume", &M::masterVolume),
                def ("createSysExMessage", &sysExFromAll),
                def ("createSysExMessage", &sysExFrom),
                def ("getMessageLengthFromFirstByte", &lengthFromFirstByte),
                def ("getMidiNoteName", &M::getMidiNoteName),
                def ("getMidiNoteInHertz", VorelLuaPlain::function (&M::getMidiNoteInHertz)),
                def ("getGMInstrumentName", &gmInstrumentName),
                def ("getGMInstrumentBankName", &gmBankName),
                def ("getRhythmInstrumentName", &rhythmInstrumentName),
                def ("getControllerName", &controllerName)
            ]
            .def (constructor<>())
            .def (constructor<const M&>())
            .def (constructor<const M&, double>())
            .def (constructor<int, int, int, double>())
            .def (constructor<int, int, double>())
            .def (constructor<int, double>())
            .def ("getRawData", &rawDataOf)
            .def ("getRawDataSize", VorelLuaPlain::member (&M::getRawDataSize))
            .def ("getTimeStamp", VorelLuaPlain::member (&M::getTimeStamp))
            .def ("setTimeStamp", VorelLuaPlain::member (&M::setTimeStamp))
            .def ("addToTimeStamp", VorelLuaPlain::member (&M::addToTimeStamp))
            .def ("getChannel", VorelLuaPlain::member (&M::getChannel))
            .def ("isForChannel", VorelLuaPlain::member (&M::isForChannel))
            .def ("setChannel", VorelLuaPlain::member (&M::setChannel))
            .def ("isSysEx", VorelLuaPlain::member (&M::isSysEx))
            .def ("getSysExData", &sysExDataOf)
            .def ("getSysExDataSize", VorelLuaPlain::member (&M::getSysExDataSize))
            .def ("isNoteOn", VorelLuaPlain::member (&M::isNoteOn))
            .def ("isNoteOff", VorelLuaPlain::member (&M::isNoteOff))
            .def ("isNoteOnOrOff", VorelLuaPlain::member (&M::isNoteOnOrOff))
            .def ("getNoteNumber", VorelLuaPlain::member (&M::getNoteNumber))
            .def ("setNoteNumber", VorelLuaPlain::member (&M::setNoteNumber))
            .def ("getVelocity", &velocityOf)
            .def ("getFloatVelocity", VorelLuaPlain::member (&M::getFloatVelocity))
            .def ("setVelocity", VorelLuaPlain::member (&M::setVelocity))
            .def ("multiplyVelocity", VorelLuaPlain::member (&M::multiplyVelocity))
            .def ("isSustainPedalOn", VorelLuaPlain::member (&M::isSustainPedalOn))
            .def ("isSustainPedalOff", VorelLuaPlain::member (&M::isSustainPedalOff))
            .def ("isSostenutoPedalOn", VorelLuaPlain::member (&M::isSostenutoPedalOn))
            .def ("isSostenutoPedalOff", VorelLuaPlain::member (&M::isSostenutoPedalOff))
            .def ("isSoftPedalOn", VorelLuaPlain::member (&M::isSoftPedalOn))
            .def ("isSoftPedalOff", VorelLuaPlain::member (&M::isSoftPedalOff))
            .def ("isProgramChange", VorelLuaPlain::member (&M::isProgramChange))
            .def ("getProgramChangeNumber", VorelLuaPlain::member (&M::getProgramChangeNumber))
            .def ("isPitchWheel", VorelLuaPlain::member (&M::isPitchWheel))
            .def ("getPitchWheelValue", VorelLuaPlain::member (&M::getPitchWheelValue))
            .def ("isAftertouch", VorelLuaPlain::member (&M::isAftertouch))
            .def ("getAfterTouchValue", VorelLuaPlain::member (&M::getAfterTouchValue))
            .def ("isChannelPressure", VorelLuaPlain::member (&M::isChannelPressure))
            .def ("getChannelPressureValue", VorelLuaPlain::member (&M::getChannelPressureValue))
            .def ("isController", VorelLuaPlain::member (&M::isController))
            .def ("getControllerNumber", VorelLuaPlain::member (&M::getControllerNumber))
            .def ("getControllerValue", VorelLuaPlain::member (&M::getControllerValue))
            .def ("isControllerOfType", VorelLuaPlain::member (&M::isControllerOfType))
            .def ("isAllNotesOff", VorelLuaPlain::member (&M::isAllNotesOff))
            .def ("isAllSoundOff", VorelLuaPlain::member (&M::isAllSoundOff))
            .def ("isMetaEvent", &isMeta)
            .def ("getMetaEventType", &metaTypeOf)
            .def ("getMetaEventData", &metaDataOf)
            .def ("getMetaEventLength", &metaLengthOf)
            .def ("isTrackMetaEvent", &isTrackMeta)
            .def ("isEndOfTrackMetaEvent", &isEndOfTrack)
            .def ("isTrackNameEvent", &isTrackName)
            .def ("isTextMetaEvent", &isTextMeta)
            .def ("getTextFromTextMetaEvent", &textOfMeta)
            .def ("isTempoMetaEvent", &isTempo)
            .def ("getTempoMetaEventTickLength", &tempoTickLength)
            .def ("getTempoSecondsPerQuarterNote", &tempoSecondsPerQuarter)
            .def ("isTimeSignatureMetaEvent", &isTimeSignature)
            .def ("getTimeSignatureInfo", &timeSignatureOf, pure_out_value (_2) + pure_out_value (_3))
            .def ("isKeySignatureMetaEvent", &isKeySignature)
            .def ("getKeySignatureNumberOfSharpsOrFlats", &sharpsOrFlatsOf)
            .def ("isMidiChannelMetaEvent", &isChannelMeta)
            .def ("getMidiChannelMetaEventChannel", &channelOfMeta)
            .def ("isActiveSense", VorelLuaPlain::member (&M::isActiveSense))
            .def ("isMidiStart", VorelLuaPlain::member (&M::isMidiStart))
            .def ("isMidiContinue", VorelLuaPlain::member (&M::isMidiContinue))
            .def ("isMidiStop", VorelLuaPlain::member (&M::isMidiStop))
            .def ("isMidiClock", VorelLuaPlain::member (&M::isMidiClock))
            .def ("isSongPositionPointer", VorelLuaPlain::member (&M::isSongPositionPointer))
            .def ("getSongPositionPointerMidiBeat", VorelLuaPlain::member (&M::getSongPositionPointerMidiBeat));

    // Gives scripts a constructor of block, count and time stamp. The plain constructor with three
    // arguments takes a number first, so the type of the first argument separates the two.
    VorelLuaFactoryConstructor::add (message, &fromBytes);
    // The stream form takes five arguments, more than any other constructor of this class, so the
    // count alone picks it out.
    VorelLuaFactoryConstructor::add (message, &fromStreamBytes);

    // This is where the classes reach the Lua state, so the chain above and both factory
    // constructors have to be complete by now. The tag class only makes the name SmpteTimecodeType
    // known; the fps values themselves belong to MidiMessage.
    module (L)
    [
        class_<SmpteTimecodeTypeTag> ("SmpteTimecodeType"),
        message
    ];
}
