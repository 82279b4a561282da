/*
 * Pins down how a MIDI message object turns its settings tree into bytes, and how received bytes
 * or hex text become settings again. Tests write properties into the tree with set or describe, or
 * call the setters, and compare toString with the expected hex. Match patterns are checked
 * alongside, with ff standing where a value goes. Owned messages take their channel, processor and
 * variables from a fake owner, which plain messages lack. Changes take effect one property at a
 * time, so the order of the writes is often part of what is tested.
 */
#include "core/VorelIds.h"
#include "midi/VorelMidiMessage.h"
#include "midi/VorelOwnedMidiMessage.h"
#include "MidiTestSupport.h"
#include <gtest/gtest.h>

using MidiTest::hexOf;

namespace
{
    using Type = VorelMidiMessageType;

    // Writes to the tree instead of calling a setter, so the message has to react to the tree
    // change by itself. The nullptr means that no undo manager records it.
    void set (VorelMidiMessage& message, const juce::Identifier& property, const juce::var& value)
    {
        message.getMessageTree().setProperty (property, value, nullptr);
    }

    // The order in which a panel's editor sets a message up: channel and number, then the type,
    // then a value.
    void describe (VorelMidiMessage& message, int type, int channel, int number, int value)
    {
        set (message, Ids::midiMessageChannel, channel);
        set (message, Ids::midiMessageVorelNumber, number);
        set (message, Ids::midiMessageType, type);
        set (message, Ids::midiMessageVorelValue, value);
    }

    // Colons separate parts and commas separate fields. Controller 10 takes the low seven bits of
    // the value and controller 11 the high seven; -1 in the last field marks a byte to be filled
    // from the value.
    const char* const multiList = "CC,ByteValue,LSB7bitValue,10,-1:CC,ByteValue,MSB7bitValue,11,-1";
}

TEST (MidiMessage, NewMessageIsNoneWithTheDefaultTree)
{
    VorelMidiMessage message;
    const auto& tree = message.getMessageTree();

    EXPECT_EQ (message.getType(), Type::None);
    EXPECT_EQ (message.getMidiMessageArray().size(), 0);
    EXPECT_EQ (message.getData().getSize(), 0u);
    EXPECT_EQ (message.getSize(), 0);
    EXPECT_EQ (message.toString(), "");
    // There is no part to read from here, so channel, number and value come out as 1, 1 and 0, the
    // same as the tree's defaults below.
    EXPECT_EQ (message.getChannel(), 1);
    EXPECT_EQ (message.getNumber(), 1);
    EXPECT_EQ (message.getValue(), 0);
    EXPECT_TRUE (message.getInitializationResult().wasOk());

    // A ValueTree keeps its properties in the order they were first set, so this pins the sequence
    // as well as the names.
    const juce::Identifier order[] = { Ids::midiMessageType, Ids::midiMessageChannelOverride, Ids::midiMessageChannel,
                                       Ids::midiMessageVorelNumber, Ids::midiMessageVorelValue,
                                       Ids::midiMessageMultiList, Ids::midiMessageSysExFormula };
    ASSERT_EQ (tree.getType(), Ids::midi);
    ASSERT_EQ (tree.getNumProperties(), 7);

    for (int i = 0; i < 7; ++i)
        EXPECT_EQ (tree.getPropertyName (i), order[i]);

    // 9 is the number of Type::None, the tenth entry in the list of type names, which counts from
    // 0.
    EXPECT_EQ ((int) tree[Ids::midiMessageType], 9);
    EXPECT_FALSE ((bool) tree[Ids::midiMessageChannelOverride]);
    EXPECT_EQ ((int) tree[Ids::midiMessageChannel], 1);
    EXPECT_EQ ((int) tree[Ids::midiMessageVorelNumber], 1);
    EXPECT_EQ ((int) tree[Ids::midiMessageVorelValue], 0);
    EXPECT_EQ (tree[Ids::midiMessageMultiList].toString(), "");
    EXPECT_EQ (tree[Ids::midiMessageSysExFormula].toString(), "");

    EXPECT_EQ (VorelMidiMessage (Ids::controllerMIDI).getMessageTree().getType(), Ids::controllerMIDI);
}

TEST (MidiMessage, BuildsTheBytesOfEveryTypeOnEveryChannel)
{
    struct Case { int type; const char* bytes; };
    // %x stands for the channel nibble.
    const Case cases[] =
    {
        { 0, "b%x 07 64" }, { 1, "a%x 07 64" }, { 2, "d%x 64" }, { 3, "9%x 07 64" }, { 4, "8%x 07 64" },
        { 5, "" }, { 6, "" }, { 7, "c%x 64" }, { 8, "e%x 64 00" }, { 9, "" },
        { 10, "f8" }, { 11, "fb" }, { 12, "fc" }, { 13, "fa" }, { 14, "f0 f7" },
    };

    for (const int channel : { 1, 3, 16 })
    {
        for (const auto& c : cases)
        {
            VorelMidiMessage message;
            describe (message, c.type, channel, 7, 100);

            // Channels count from 1 and the nibble from 0: channel 3 gives 2 and channel 16 gives
            // f, which is one hex digit each time.
            const auto expected = juce::String (c.bytes).replace ("%x", juce::String::toHexString (channel - 1));
            EXPECT_EQ (message.toString(), expected) << "type " << c.type << " channel " << channel;
            EXPECT_EQ ((int) message.getType(), c.type);
        }
    }
}

TEST (MidiMessage, ChannelOutsideOneToSixteenNeverLeaksIntoTheStatus)
{
    struct Case { int type; int channel; const char* bytes; };
    // Channels are limited, not wrapped: 0 and -3 end at channel 1 (nibble 0), while 17, 32, 255
    // and 1000 end at channel 16 (nibble f).
    const Case cases[] =
    {
        { 0, 0, "b0 07 64" }, { 0, -3, "b0 07 64" }, { 0, 17, "bf 07 64" }, { 0, 255, "bf 07 64" },
        { 7, 17, "cf 64" },                 // unlimited, 16 would turn a program change into D0
        { 8, 32, "ef 64 00" },              // ... and 31 a pitch wheel into FF, a system reset
        { 3, 1000, "9f 07 64" },
    };

    for (const auto& c : cases)
    {
        VorelMidiMessage message;
        describe (message, c.type, c.channel, 7, 100);
        EXPECT_EQ (message.toString(), c.bytes) << "type " << c.type << " channel " << c.channel;
        EXPECT_LE (message.getChannel(), 16);
        EXPECT_GE (message.getChannel(), 1);

        // Changing the channel of the built message, through the tree or directly, keeps its kind too.
        const int kind = message.getPart (0).getStatus() & 0xf0;
        // Only the upper four bits are compared, because the channel itself may change here. -3
        // becomes -2 through the tree and -9 directly; 1000 becomes 1001 and 3000.
        set (message, Ids::midiMessageChannel, c.channel + 1);
        EXPECT_EQ (message.getPart (0).getStatus() & 0xf0, kind) << "type " << c.type;
        message.setChannel (c.channel * 3);
        EXPECT_EQ (message.getPart (0).getStatus() & 0xf0, kind) << "type " << c.type;
    }

    VorelMidiMessage pitch;
    describe (pitch, 8, 1, 7, 0);
    // 32 is limited to 16, which gives ef; added unlimited, e0 + 31 would be ff.
    pitch.setChannel (32);
    EXPECT_EQ (pitch.toString(), "ef 00 00");
}

TEST (MidiMessage, FillsValuesIntoEachKindOfMessage)
{
    struct Case { int type; int number; int value; const char* bytes; int readBack; };
    // Seven-bit values are limited to 0..127, so 200 reads back as 127 and -5 as 0. The pitch
    // wheel has 14 bits: 8192 is 64 * 128, which gives 00 40, and 20000 stops at 16383 (7f 7f).
    const Case cases[] =
    {
        { 0, 7, 0, "b0 07 00", 0 },
        { 0, 7, 64, "b0 07 40", 64 },
        { 0, 7, 200, "b0 07 7f", 127 },
        { 0, 7, -5, "b0 07 00", 0 },
        { 1, 7, 99, "a0 07 63", 99 },
        { 2, 7, 99, "d0 63", 99 },
        { 3, 60, 64, "90 3c 40", 64 },
        { 3, 60, 300, "90 3c 7f", 127 },
        { 4, 60, 1, "80 3c 01", 1 },
        { 7, 7, 5, "c0 05", 5 },
        { 8, 7, 8192, "e0 00 40", 8192 },
        { 8, 7, 20000, "e0 7f 7f", 16383 },
        { 8, 7, 0, "e0 00 00", 0 },
    };

    for (const auto& c : cases)
    {
        VorelMidiMessage message;
        // Built with value 0, so a data byte other than 0 below can only come from setValue.
        describe (message, c.type, 1, c.number, 0);
        message.setValue (c.value);
        EXPECT_EQ (message.toString(), c.bytes) << "type " << c.type << " value " << c.value;
        EXPECT_EQ (message.getValue(), c.readBack) << "type " << c.type << " value " << c.value;
    }
}

TEST (MidiMessage, FillsNumbersAndReadsThemBack)
{
    struct Case { int type; int number; const char* bytes; int readBack; };
    // Numbers wrap to seven bits where values are limited: 200 - 128 is 72 (0x48) and 300 - 256 is
    // 44 (0x2c). Kinds without a number byte read back -1.
    const Case cases[] =
    {
        { 0, 7, "b0 07 00", 7 },
        { 0, 200, "b0 48 00", 72 },
        { 1, 127, "a0 7f 00", 127 },
        { 3, 300, "90 2c 00", 44 },
        { 4, 60, "80 3c 00", 60 },
        { 7, 50, "c0 00", 0 },              // the program byte is the value
        { 2, 50, "d0 00", -1 },
        { 8, 50, "e0 00 00", -1 },
    };

    for (const auto& c : cases)
    {
        VorelMidiMessage message;
        describe (message, c.type, 1, 1, 0);
        message.setNumber (c.number);
        EXPECT_EQ (message.toString(), c.bytes) << "type " << c.type;
        EXPECT_EQ (message.getNumber(), c.readBack) << "type " << c.type;
    }

    VorelMidiMessage program;
    // The tree's number 1 plays no part here: the single data byte holds the value 5, and
    // getNumber reads that same byte.
    describe (program, 7, 1, 1, 5);
    EXPECT_EQ (program.toString(), "c0 05");
    EXPECT_EQ (program.getNumber(), 5);
}

TEST (MidiMessage, ClockMessagesIgnoreValuesAndNumbers)
{
    for (const int type : { 10, 11, 12, 13 })
    {
        VorelMidiMessage message;
        describe (message, type, 1, 1, 0);
        const auto before = message.toString();

        // These messages are a single status byte with no data to fill, so both calls must leave
        // the bytes alone and both getters answer -1.
        message.setValue (100);
        message.setNumber (100);
        EXPECT_EQ (message.toString(), before);
        EXPECT_EQ (message.getSize(), 1);
        EXPECT_EQ (message.getValue(), -1);
        EXPECT_EQ (message.getNumber(), -1);
    }
}

TEST (MidiMessage, SysExValuesNeedTheOwnersProcessor)
{
    VorelMidiMessage plain;
    // The formula has to be in the tree before the type. Setting the type builds the bytes, while
    // a later formula change does nothing on a message without a processor, as shown further down.
    set (plain, Ids::midiMessageSysExFormula, "F0 43 10 xx F7");
    set (plain, Ids::midiMessageType, 5);
    // xx is the place for the value and holds 00 until something fills it.
    EXPECT_EQ (plain.toString(), "f0 43 10 00 f7");
    plain.setValue (5);
    EXPECT_EQ (plain.toString(), "f0 43 10 00 f7");
    EXPECT_EQ (plain.getValue(), -1);

    // Without a processor a formula change does not rebuild.
    set (plain, Ids::midiMessageSysExFormula, "F0 44 F7");
    EXPECT_EQ (plain.toString(), "f0 43 10 00 f7");

    MidiTest::FakeOwner owner;
    VorelOwnedMidiMessage owned (owner);
    set (owned, Ids::midiMessageType, 5);
    // Here the formula may come after the type, because the owner has a processor and the change
    // rebuilds the bytes.
    set (owned, Ids::midiMessageSysExFormula, "F0 43 10 xx F7");
    owned.setValue (5);
    EXPECT_EQ (owned.toString(), "f0 43 10 05 f7");
    EXPECT_EQ (owned.getValue(), 5);

    // A formula change rebuilds with the tree's value, on the owner's channel.
    owner.channel = 4;
    // The value is written before the formula so that the rebuild finds it in the tree.
    set (owned, Ids::midiMessageVorelValue, 300);
    set (owned, Ids::midiMessageSysExFormula, "F0 1y LS MS z2 F7");
    // Channel 4 is nibble 3, so 1y becomes 13. 300 is 2 * 128 + 44, so LS is 2c and MS is 02. z2
    // is a checksum over the two bytes before it: 44 + 2 is 46, and 128 - 46 is 82 (0x52).
    EXPECT_EQ (owned.toString(), "f0 13 2c 02 52 f7");
    EXPECT_EQ (owned.getValue(), 300);

    // An owner alone is not enough: this one has no processor, so LS stays 00 although setValue
    // asks for 9.
    MidiTest::FakeOwner withoutProcessor (false);
    VorelOwnedMidiMessage unprocessed (withoutProcessor);
    set (unprocessed, Ids::midiMessageSysExFormula, "F0 LS F7");
    set (unprocessed, Ids::midiMessageType, 5);
    unprocessed.setValue (9);
    EXPECT_EQ (unprocessed.toString(), "f0 00 f7");
}

TEST (MidiMessage, MultiListsSplitTheValueOverTheirParts)
{
    VorelMidiMessage message;
    set (message, Ids::midiMessageType, 6);
    set (message, Ids::midiMessageMultiList, multiList);
    // 300 is 2 * 128 + 44, so the low part gets 2c and the high part 02. getValue puts the two
    // halves together again.
    message.setValue (300);

    ASSERT_EQ (message.getMidiMessageArray().size(), 2);
    EXPECT_EQ (hexOf (message.getPart (0).getMidiMessage()), "b0 0a 2c");
    EXPECT_EQ (hexOf (message.getPart (1).getMidiMessage()), "b0 0b 02");
    EXPECT_EQ (message.getValue(), 300);
    // The pattern joins the parts in order, each with ff at its own value byte.
    EXPECT_EQ (hexOf (message.getMidiPattern()), "b0 0a ff b0 0b ff");

    const auto buffer = message.getMidiBuffer();
    juce::StringArray events;

    for (const auto metadata : buffer)
        events.add (juce::String (metadata.samplePosition) + ":" + hexOf (metadata.getMessage()));

    // Each part gets its own sample position, counting from 1, which keeps the parts in order
    // inside the buffer.
    EXPECT_EQ (events.joinIntoString ("|"), "1:b0 0a 2c|2:b0 0b 02");
}

TEST (MidiMessage, MultiPartsCarryingTheNumberTakeNoValue)
{
    VorelMidiMessage message;
    set (message, Ids::midiMessageType, 6);
    // -2 in the last field takes the message's number and -1 its value. With number 42 and value 7
    // the parts become 63 2a (controller 99 with 42) and 06 07.
    set (message, Ids::midiMessageMultiList, "CC,ByteValue,ByteValue,99,-2:CC,ByteValue,ByteValue,6,-1");
    set (message, Ids::midiMessageVorelNumber, 42);
    set (message, Ids::midiMessageVorelValue, 7);

    EXPECT_EQ (message.toString(), "b0 63 2a b0 06 07");
    EXPECT_EQ (message.getValue(), 7);
    EXPECT_EQ (message.getNumber(), 42);
    // The number is fixed once it is set, so 2a stands in the pattern as itself and only the value
    // byte is ff.
    EXPECT_EQ (hexOf (message.getMidiPattern()), "b0 63 2a b0 06 ff");

    // Part 0 carries the number and refuses a value; 5 and -1 are no valid part indexes and are
    // ignored.
    message.setPartValue (0, 100);
    message.setPartValue (5, 100);
    message.setPartValue (-1, 100);
    EXPECT_EQ (message.toString(), "b0 63 2a b0 06 07");
}

TEST (MidiMessage, BlankMultiListKeepsThePartsThereAre)
{
    VorelMidiMessage multi;
    set (multi, Ids::midiMessageType, 6);
    set (multi, Ids::midiMessageMultiList, multiList);
    // Whitespace alone counts as blank, so the two parts built before must survive.
    multi.setMultiMessageList ("  \n ");
    EXPECT_EQ (multi.getMidiMessageArray().size(), 2);

    VorelMidiMessage cc;
    describe (cc, 0, 1, 7, 5);
    // Switching to Multi with an empty list changes the type but leaves the controller part and
    // its bytes as they were.
    set (cc, Ids::midiMessageType, 6);
    EXPECT_EQ (cc.getType(), Type::Multi);
    EXPECT_EQ (cc.toString(), "b0 07 05");
}

TEST (MidiMessage, MalformedMultiListsGiveDefinedParts)
{
    struct Case { const char* list; const char* bytes; };
    // A part without usable fields becomes f0 f7 instead of being skipped, so the three empty
    // parts of "::" give three of them. A colon inside quotes does not split, which leaves one
    // part there. A SysEx part adds no bytes.
    const Case cases[] =
    {
        { "CC", "f0 f7" },
        { "::", "f0 f7 f0 f7 f0 f7" },
        { "CC,ByteValue,ByteValue,1,-1:junk", "b0 01 00 f0 f7" },
        { "'CC:x',a,b,c,d", "f0 f7" },
        { "SysEx,ByteValue,ByteValue,0,0", "" },
    };

    for (const auto& c : cases)
    {
        VorelMidiMessage message;
        set (message, Ids::midiMessageType, 6);
        set (message, Ids::midiMessageMultiList, c.list);
        // Filling in a value must also cope with these parts and leave their bytes as listed.
        message.setValue (0);
        EXPECT_EQ (message.toString(), c.bytes) << c.list;
    }
}

TEST (MidiMessage, ReadsTypeChannelNumberAndValueBackFromReceivedBytes)
{
    struct Case { const char* bytes; Type type; int channel; int number; int value; const char* built; };
    // B1 is channel 2, as the nibble counts from 0. A note-on with velocity 0 is read as a
    // note-off and built again as 80. Bytes that match no type leave the defaults: None, channel
    // 1, number 1, value 0 and no parts.
    const Case cases[] =
    {
        { "B1 07 64", Type::CC, 2, 7, 100, "b1 07 64" },
        { "A2 3C 10", Type::Aftertouch, 3, 60, 16, "a2 3c 10" },
        { "9F 3C 40", Type::NoteOn, 16, 60, 64, "9f 3c 40" },
        { "90 3C 00", Type::NoteOff, 1, 60, 0, "80 3c 00" },
        { "80 3C 40", Type::NoteOff, 1, 60, 64, "80 3c 40" },
        { "D5 22", Type::ChannelPressure, 6, -1, 0x22, "d5 22" },
        { "C0 05", Type::ProgramChange, 1, 5, 5, "c0 05" },
        { "E0 00 40", Type::PitchWheel, 1, -1, 8192, "e0 00 40" },
        { "F8", Type::MidiClock, 1, -1, -1, "f8" },
        { "FA", Type::MidiClockStart, 1, -1, -1, "fa" },
        { "F0 01 02 F7", Type::SysEx, 1, 1, -1, "f0 01 02 f7" },
        { "F2 01 02", Type::None, 1, 1, 0, "" },
        { "07 08", Type::None, 1, 1, 0, "" },
        { "B1 07", Type::CC, 2, 7, 0, "b1 07 00" },         // a short message: missing bytes read 0
    };

    for (const auto& c : cases)
    {
        // The raw block and the juce::MidiMessage constructor must agree, so both objects go
        // through the same checks.
        const VorelMidiMessage fromBlock (MidiTest::bytes (c.bytes));
        const VorelMidiMessage fromMidi (MidiTest::midi (c.bytes));

        for (const auto* message : { &fromBlock, &fromMidi })
        {
            EXPECT_EQ (message->getType(), c.type) << c.bytes;
            EXPECT_EQ (message->getChannel(), c.channel) << c.bytes;
            EXPECT_EQ (message->getNumber(), c.number) << c.bytes;
            EXPECT_EQ (message->getValue(), c.value) << c.bytes;
            EXPECT_EQ (message->toString(), c.built) << c.bytes;
            EXPECT_TRUE (message->getInitializationResult().wasOk());
        }
    }

    const VorelMidiMessage sensing (MidiTest::bytes ("FE"));
    // FE is recognised as type 14, for which the bytes built are f0 f7, as in the table of all
    // types above.
    EXPECT_EQ ((int) sensing.getType(), 14);
    EXPECT_EQ (sensing.toString(), "f0 f7");

    // The extra parentheses keep this from being parsed as a function declaration. An empty block
    // is no error, whereas empty hex text is.
    const VorelMidiMessage nothing ((juce::MemoryBlock()));
    EXPECT_EQ (nothing.getType(), Type::None);
    EXPECT_TRUE (nothing.getInitializationResult().wasOk());
}

TEST (MidiMessage, HexTextConstructorChecksItsText)
{
    struct Case { const char* text; Type type; const char* bytes; const char* error; };
    // Spaces may stand anywhere, so "B1076 4" reads as b1 07 64. Empty text is reported as invalid
    // hex, while blanks or a single digit pass that check, give no whole byte and get the second
    // error.
    const Case cases[] =
    {
        { "F0 7E 7F 06 01 F7", Type::SysEx, "f0 7e 7f 06 01 f7", "" },
        { "b1 07 64", Type::CC, "b1 07 64", "" },
        { "B1076 4", Type::CC, "b1 07 64", "" },
        { "B1 07 6", Type::CC, "b1 07 00", "" },            // an odd last digit is dropped
        { "F0 7G", Type::None, "", "Initial string is not a valid HEX data string" },
        { "F0,7E", Type::None, "", "Initial string is not a valid HEX data string" },
        { "\"F0\"", Type::None, "", "Initial string is not a valid HEX data string" },
        { "", Type::None, "", "Initial string is not a valid HEX data string" },
        { "   ", Type::None, "", "String passed to constructor resulted in zero size memory" },
        { "7", Type::None, "", "String passed to constructor resulted in zero size memory" },
    };

    for (const auto& c : cases)
    {
        const VorelMidiMessage message (c.text);
        EXPECT_EQ (message.getType(), c.type) << c.text;
        EXPECT_EQ (message.toString(), c.bytes) << c.text;
        EXPECT_EQ (message.getInitializationResult().getErrorMessage(), c.error) << c.text;
    }

    // The type, channel, number and value found in the text must also reach the tree, not just the
    // parts.
    const VorelMidiMessage cc (juce::String ("B1 07 64"));
    EXPECT_EQ (cc.getChannel(), 2);
    EXPECT_EQ ((int) cc.getMessageTree()[Ids::midiMessageChannel], 2);
    EXPECT_EQ ((int) cc.getMessageTree()[Ids::midiMessageVorelNumber], 7);
    EXPECT_EQ ((int) cc.getMessageTree()[Ids::midiMessageVorelValue], 100);
}

TEST (MidiMessage, HexTextFailuresAreLogged)
{
    // The capture has to exist before the two messages, because their constructors do the logging.
    MidiTest::LogCapture capture;
    VorelMidiMessage invalid ("xyz");
    VorelMidiMessage blank ("  ");

    const auto lines = capture.delivered();
    ASSERT_EQ (lines.size(), 2);
    EXPECT_EQ (lines[0], "[WARN    ] VorelMidiMessage::ctor initial string is not a valid HEX data string");
    EXPECT_EQ (lines[1], "[WARN    ] VorelMidiMessage::ctor string passed to constructor resulted in zero size memory string:");
}

TEST (MidiMessage, OwnedMessagesTakeTheOwnersChannelLimitedToOneToSixteen)
{
    struct Case { int ownerChannel; bool overrideOn; int treeChannel; const char* bytes; };
    // Without the override the owner's channel counts and the tree's 9 is ignored; with it the
    // tree's channel counts and the owner's 5 is ignored. Whichever is used is limited: 99 gives
    // nibble f and 0 gives nibble 0.
    const Case cases[] =
    {
        { 5, false, 1, "b4 07 00" },
        { 0, false, 9, "b0 07 00" },
        { 99, false, 9, "bf 07 00" },
        { 5, true, 9, "b8 07 00" },
        { 5, true, 99, "bf 07 00" },
        { 5, true, 0, "b0 07 00" },
    };

    for (const auto& c : cases)
    {
        MidiTest::FakeOwner owner;
        owner.channel = c.ownerChannel;
        VorelOwnedMidiMessage message (owner);
        // The override goes in before describe, since switching it later does not change a status
        // byte that is already built.
        set (message, Ids::midiMessageChannelOverride, c.overrideOn);
        describe (message, 0, c.treeChannel, 7, 0);
        EXPECT_EQ (message.toString(), c.bytes) << c.ownerChannel << " " << c.overrideOn << " " << c.treeChannel;

        // setChannel ignores its argument: the owned channel is the one that counts.
        message.setChannel (3);
        EXPECT_EQ (message.toString(), c.bytes);
    }
}

TEST (MidiMessage, ChannelOverrideAloneLeavesTheStatus)
{
    MidiTest::FakeOwner owner;
    owner.channel = 5;
    VorelOwnedMidiMessage message (owner);
    describe (message, 0, 9, 7, 0);
    EXPECT_EQ (message.toString(), "b4 07 00");

    // The bytes and getChannel differ for now: getChannel answers the tree's 9, while the status
    // keeps b4 from the owner's channel 5. Only the next channel write brings it up to date, and
    // 10 then gives b9.
    set (message, Ids::midiMessageChannelOverride, true);
    EXPECT_EQ (message.toString(), "b4 07 00");
    EXPECT_EQ (message.getChannel(), 9);

    set (message, Ids::midiMessageChannel, 10);
    EXPECT_EQ (message.toString(), "b9 07 00");
}

TEST (MidiMessage, MatchPatternFollowsTheMessage)
{
    struct Case { int type; const char* pattern; };
    // Data bytes stay below 0x80, so ff can mark the value without being mistaken for one. Pitch
    // wheel, None and clock messages have no pattern, even where they do have bytes.
    const Case cases[] =
    {
        { 0, "b0 07 ff" }, { 1, "a0 07 ff" }, { 2, "d0 ff" }, { 3, "90 07 ff" }, { 4, "80 07 ff" },
        { 7, "c0 ff" }, { 8, "" }, { 9, "" }, { 10, "" }, { 14, "f0 f7" },
    };

    for (const auto& c : cases)
    {
        VorelMidiMessage message;
        describe (message, c.type, 1, 7, 100);
        EXPECT_EQ (hexOf (message.getMidiPattern()), c.pattern) << "type " << c.type;
    }

    MidiTest::FakeOwner owner;
    // These become k0 = -1 and k1 = 5. In the pattern k1 gives 05, while the negative k0 and the
    // k9 that has no entry both give 00. xx and the checksum z2 depend on the value, so both are
    // ff.
    owner.variables.addArray ({ -1, 5 });
    VorelOwnedMidiMessage sysex (owner);
    set (sysex, Ids::midiMessageType, 5);
    set (sysex, Ids::midiMessageSysExFormula, "F0 43 10 4C 00 00 7E xx k1 k0 k9 z2 F7");
    EXPECT_EQ (hexOf (sysex.getMidiPattern()), "f0 43 10 4c 00 00 7e ff 05 00 00 ff f7");

    // The pattern is rebuilt on setting changes, not on values.
    VorelMidiMessage cc;
    describe (cc, 0, 1, 7, 0);
    cc.setValue (99);
    EXPECT_EQ (hexOf (cc.getMidiPattern()), "b0 07 ff");
    set (cc, Ids::midiMessageVorelNumber, 8);
    EXPECT_EQ (hexOf (cc.getMidiPattern()), "b0 08 ff");
    set (cc, Ids::midiMessageChannel, 2);
    EXPECT_EQ (hexOf (cc.getMidiPattern()), "b1 08 ff");
}

TEST (MidiMessage, RestoresSavedTreesPropertyByProperty)
{
    // The numbers are stored as text, as in a tree that was read from XML, and "7.0" has to come
    // out as number 7.
    juce::ValueTree saved (Ids::midi);
    saved.setProperty (Ids::midiMessageType, "0", nullptr);
    saved.setProperty (Ids::midiMessageChannelOverride, "0", nullptr);
    saved.setProperty (Ids::midiMessageChannel, "3", nullptr);
    saved.setProperty (Ids::midiMessageVorelNumber, "7.0", nullptr);
    saved.setProperty (Ids::midiMessageVorelValue, "100", nullptr);
    saved.setProperty (Ids::midiMessageMultiList, "", nullptr);
    saved.setProperty (Ids::midiMessageSysExFormula, "F0 xx F7", nullptr);

    VorelMidiMessage message;
    message.restoreState (saved);
    // Channel 3 is nibble 2 and the value 100 is 0x64, so the text values gave the same bytes as
    // numbers would.
    EXPECT_EQ (message.toString(), "b2 07 64");
    // The saved formula is not taken over by this plain message of type 0, while the owned SysEx
    // message below does use it.
    EXPECT_EQ (message.getMessageTree()[Ids::midiMessageSysExFormula].toString(), "");

    MidiTest::FakeOwner owner;
    VorelOwnedMidiMessage sysex (owner);
    saved.setProperty (Ids::midiMessageType, 5, nullptr);
    saved.setProperty (Ids::midiMessageVorelValue, 5, nullptr);
    saved.setProperty (Ids::midiMessageSysExFormula, "F0 43 10 xx F7", nullptr);
    saved.appendChild (juce::ValueTree ("extra"), nullptr);
    sysex.restoreState (saved);
    EXPECT_EQ (sysex.toString(), "f0 43 10 05 f7");
    // Children of the saved tree are copied along with its properties.
    EXPECT_EQ (sysex.getMessageTree().getNumChildren(), 1);

    // Restoring from its own tree changes nothing and copies its children once.
    sysex.restoreState (sysex.getMessageTree());
    EXPECT_EQ (sysex.toString(), "f0 43 10 05 f7");
    EXPECT_EQ (sysex.getMessageTree().getNumChildren(), 2);

    VorelMidiMessage multi;
    juce::ValueTree savedMulti (Ids::midi);
    savedMulti.setProperty (Ids::midiMessageType, 6, nullptr);
    // Channel 2 must reach every part of the list, hence b1 in both. 300 is split into 2c and 02
    // as before.
    savedMulti.setProperty (Ids::midiMessageChannel, 2, nullptr);
    savedMulti.setProperty (Ids::midiMessageMultiList, multiList, nullptr);
    multi.restoreState (savedMulti);
    multi.setValue (300);
    EXPECT_EQ (multi.toString(), "b1 0a 2c b1 0b 02");
}

TEST (MidiMessage, CopyingNeverRewritesTheSourcesSettings)
{
    VorelMidiMessage multi;
    set (multi, Ids::midiMessageType, 6);
    set (multi, Ids::midiMessageMultiList, multiList);
    multi.setValue (300);

    const VorelMidiMessage copy (multi);
    // The copy takes over the filled bytes of all the parts, although its type is that of a single
    // controller.
    EXPECT_EQ (copy.toString(), "b0 0a 2c b0 0b 02");
    EXPECT_EQ (copy.getType(), Type::CC);                         // described by its first part
    EXPECT_EQ (multi.getType(), Type::Multi);
    EXPECT_EQ ((int) multi.getMessageTree()[Ids::midiMessageType], 6);
    EXPECT_EQ (multi.toString(), "b0 0a 2c b0 0b 02");
    EXPECT_EQ (multi.getValue(), 300);

    // A source without parts keeps its settings too; the copy starts from the defaults.
    VorelMidiMessage empty;
    set (empty, Ids::midiMessageType, 6);
    set (empty, Ids::midiMessageSysExFormula, "F0 xx F7");
    const VorelMidiMessage emptyCopy (empty);
    EXPECT_EQ (emptyCopy.getType(), Type::None);
    EXPECT_EQ ((int) empty.getMessageTree()[Ids::midiMessageType], 6);
    EXPECT_EQ (empty.getMessageTree()[Ids::midiMessageSysExFormula].toString(), "F0 xx F7");
}

TEST (MidiMessage, AssignmentSharesTheOthersTree)
{
    VorelMidiMessage source, target;
    describe (source, 0, 1, 7, 1);
    describe (target, 3, 2, 60, 1);
    // A ValueTree is a reference to shared data, so this keeps the target's former tree alive for
    // the last check.
    auto oldTree = target.getMessageTree();

    target = source;
    EXPECT_EQ (target.toString(), "b0 07 01");
    // Equality of two ValueTrees means that both refer to the same data, not that their contents
    // look alike.
    EXPECT_EQ (target.getMessageTree(), source.getMessageTree());

    // One write to the shared tree has to reach both messages, as each keeps its own bytes.
    set (source, Ids::midiMessageVorelValue, 5);
    EXPECT_EQ (target.toString(), "b0 07 05");
    EXPECT_EQ (source.toString(), "b0 07 05");

    // The target must have stopped listening to its former tree, or this 9 would end up in its
    // bytes.
    oldTree.setProperty (Ids::midiMessageVorelValue, 9, nullptr);
    EXPECT_EQ (target.toString(), "b0 07 05");
}

TEST (MidiMessage, PartsCanBeAddedClearedAndReadSafely)
{
    VorelMidiMessage message;
    message.addMidiMessage (juce::MidiMessage::controllerEvent (2, 7, 9));
    message.addMidiMessage (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100));
    EXPECT_EQ (message.toString(), "b1 07 09 90 3c 64");
    EXPECT_EQ (hexOf (message.getMidiPattern()), "b1 07 ff 90 3c ff");
    // An index outside the parts gives an empty SysEx, f0 f7, so callers get a message they can
    // read in any case.
    EXPECT_EQ (hexOf (message.getPart (7).getMidiMessage()), "f0 f7");
    EXPECT_EQ (hexOf (message.getPart (-1).getMidiMessage()), "f0 f7");

    message.clear();
    EXPECT_EQ (message.getSize(), 0);
    EXPECT_EQ (message.getMidiPattern().getSize(), 0u);

    // Calling the setter builds the part at once and needs no processor, unlike a change of the
    // formula property on a plain message.
    message.setSysExFormula ("F0 01 F7");
    EXPECT_EQ (message.toString(), "f0 01 f7");
    // An empty formula still leaves one part, but a part without bytes, and getMidiBuffer adds no
    // event for it.
    message.setSysExFormula ("");
    EXPECT_EQ (message.getMidiMessageArray().size(), 1);
    EXPECT_EQ (message.getSize(), 0);
    EXPECT_EQ (message.getMidiBuffer().getNumEvents(), 0);
}

TEST (MidiMessage, TypeNamesAreTheFifteenShownInEditors)
{
    const auto names = VorelMidiMessage::getMidiMessageTypeNames();
    // The position in this list is the type number used in the tree, with CC at 0 and ActiveSense
    // at 14, so moving a name would change what saved numbers mean.
    EXPECT_EQ (names.joinIntoString (","),
               "CC,Aftertouch,ChannelPressure,NoteOn,NoteOff,SysEx,Multi,ProgramChange,PitchWheel,None,"
               "MidiClock,MidiContinue,MidiStop,MidiStart,ActiveSense");
}

TEST (MidiMessage, UnknownTypesAreStoredAndKeepTheParts)
{
    VorelMidiMessage message;
    // A controller is built first so that there are parts to keep when the type turns unknown.
    describe (message, 0, 1, 7, 5);
    set (message, Ids::midiMessageType, 20);
    // getType hands back the stored 20 unchanged, so code that switches on the type has to expect
    // values outside 0..14.
    EXPECT_EQ ((int) message.getType(), 20);
    EXPECT_EQ (message.toString(), "b0 07 05");

    set (message, Ids::midiMessageType, -4);
    EXPECT_EQ (message.toString(), "b0 07 05");
}
