/*
 * Feeds random settings and texts to the MIDI message, its text parser and the value map, and
 * asserts only what must hold for any input: a channel from 1 to 16, a size that agrees with the
 * data, an empty message after a failed parse. Many results are thrown away on purpose, because
 * getting through the call is the check. Both tests draw from fixed seeds, so a failing round
 * comes back on the next run as long as the order of the draws stays the same.
 */
#include "core/VorelIds.h"
#include "midi/VorelMidiHelpers.h"
#include "midi/VorelOwnedMidiMessage.h"
#include "midi/VorelValueMap.h"
#include "MidiTestSupport.h"
#include <gtest/gtest.h>

namespace
{
    // Texts made of the characters that mean something to formulas, lists and maps.
    juce::String randomText (juce::Random& random, int maxLength)
    {
        static const char alphabet[] = " :;,=\"'\n\r_xyzwknopLSMslri1490FAtbuvGy-";
        juce::String text;
        // nextInt leaves out its upper bound, so the plus one lets the full length occur; length
        // 0, an empty text, is among the inputs too.
        const int length = random.nextInt (maxLength + 1);

        for (int i = 0; i < length; ++i)
            text += juce::String::charToString ((juce::juce_wchar) (juce::uint8) alphabet[random.nextInt ((int) sizeof (alphabet) - 1)]);

        return text;
    }
}

// Whatever a panel file holds, a message describes itself without reading outside its bytes and
// never puts a channel into a status that is not a channel message.
TEST (MidiMalformedInput, RandomSettingsGiveDefinedMessages)
{
    juce::Random random (0x5eed);
    MidiTest::FakeOwner owner;
    // Two of the three values, -1 and 300, do not fit a MIDI data byte (0 to 127).
    owner.variables.addArray ({ 1, -1, 300 });

    for (int round = 0; round < 1500; ++round)
    {
        owner.channel = random.nextInt ({ -40, 40 });
        VorelOwnedMidiMessage message (owner);
        auto& tree = message.getMessageTree();

        tree.setProperty (Ids::midiMessageChannelOverride, random.nextBool(), nullptr);
        tree.setProperty (Ids::midiMessageChannel, random.nextInt ({ -300, 300 }), nullptr);
        tree.setProperty (Ids::midiMessageType, random.nextInt ({ -2, 17 }), nullptr);
        tree.setProperty (Ids::midiMessageSysExFormula, randomText (random, 40), nullptr);
        tree.setProperty (Ids::midiMessageMultiList, randomText (random, 60), nullptr);
        tree.setProperty (Ids::midiMessageVorelNumber, random.nextInt ({ -1000, 100000 }), nullptr);
        tree.setProperty (Ids::midiMessageVorelValue, random.nextInt ({ -1000, 100000 }), nullptr);
        // Set a second time, to 5 or 6 (the range leaves out its end), so that the change of type
        // meets a formula and a list already in the tree.
        tree.setProperty (Ids::midiMessageType, random.nextInt ({ 5, 7 }), nullptr);

        // Without a bound nextInt covers the whole int range, negative numbers included.
        message.setValue (random.nextInt());
        message.setNumber (random.nextInt());
        message.setChannel (random.nextInt());

        EXPECT_GE (message.getChannel(), 1);
        EXPECT_LE (message.getChannel(), 16);
        EXPECT_EQ ((int) message.getData().getSize(), message.getSize());
        juce::ignoreUnused (message.getValue(), message.getNumber(), message.toString(), message.getMidiBuffer());

        const VorelMidiMessage copy (message);
        const VorelMidiMessage received (message.getData());
        juce::ignoreUnused (copy.getValue(), received.getValue());
        EXPECT_TRUE (compareMidiPattern (message.getMidiPattern(), message.getMidiPattern()));
    }
}

TEST (MidiMalformedInput, RandomHexTextsAndValueMapsGiveDefinedResults)
{
    juce::Random random (0xbeef);

    for (int round = 0; round < 1500; ++round)
    {
        const auto text = randomText (random, 50);

        const VorelMidiMessage message (text);
        if (message.getInitializationResult().failed())
        {
            EXPECT_EQ (message.getType(), VorelMidiMessageType::None) << text;
            EXPECT_EQ (message.getSize(), 0) << text;
        }

        VorelValueMap map;
        map.parseString (text);

        // Goes one index too far at both ends; an empty map is asked for -1 and 0.
        for (int i = -1; i <= map.getNumValues(); ++i)
            juce::ignoreUnused (map.getTextForIndex (i), map.getMappedValue (i));

        map.increment();
        map.decrement();
        juce::ignoreUnused (map.getCurrentText(), map.getCurrentMappedValue(), map.toString());

        juce::ComboBox combo;
        map.fillCombo (combo, true);
        EXPECT_LE (combo.getNumItems(), map.getNumValues());
    }
}
