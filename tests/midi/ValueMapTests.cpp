/*
 * Checks a map that gives list positions a number and a text, from parsing through lookup,
 * stepping and editing to combo boxes and copies. Two numberings run side by side: the non-mapped
 * value is an entry's position, the mapped value is the number assigned to it. Beside the entries
 * the map keeps a sorted list of numbers, a current position, and headings or separators keyed by
 * position. The tests read these parts separately, because parsing, setPair, clear and copyFrom
 * have to keep them in step.
 */
#include "midi/VorelValueMap.h"
#include <gtest/gtest.h>
#include <vector>

namespace
{
    // Lists the numbers in entry order, unlike getNumericValues, which gives them sorted.
    juce::String numbersOf (const VorelValueMap& map)
    {
        juce::StringArray numbers;

        for (const auto& entry : map.getMap())
            numbers.add (juce::String (entry.numericValue));

        return numbers.joinIntoString (",");
    }

    juce::String textsOf (const VorelValueMap& map)
    {
        juce::StringArray texts;

        for (const auto& entry : map.getMap())
            texts.add (entry.textRepresentation);

        return texts.joinIntoString ("|");
    }

    // What a combo box shows: items as "text#id", headings as "[text]", separators as "---".
    juce::String comboContents (juce::ComboBox& combo)
    {
        juce::StringArray shown;

        // The iterator starts before the first item, so next() both tests and advances, and the
        // loop needs no third step.
        for (juce::PopupMenu::MenuItemIterator i (*combo.getRootMenu()); i.next();)
        {
            const auto& item = i.getItem();

            if (item.isSectionHeader)
                shown.add ("[" + item.text + "]");
            else if (item.isSeparator)
                shown.add ("---");
            else
                shown.add (item.text + "#" + juce::String (item.itemID));
        }

        return shown.joinIntoString (" ");
    }
}

TEST (MidiValueMap, ParsesEntriesFromText)
{
    struct Case { const char* text; const char* texts; const char* numbers; const char* sorted; };
    // An entry without "=" takes its line number counted from 0. Lines starting with "__" make no
    // entry but still count, so the first entry after "__SECTION Waves" gets 1. A number is read
    // as far as it goes: " -7x" is -7 and "abc" is 0. Equal numbers are all kept in the sorted
    // list, as in "1,1,2".
    const Case cases[] =
    {
        { "Off=0\nLow=32\nHigh=127", "Off|Low|High", "0,32,127", "0,32,127" },
        { "Sine\nSaw\nSquare", "Sine|Saw|Square", "0,1,2", "0,1,2" },
        { "C\nB\nA", "C|B|A", "0,1,2", "0,1,2" },
        { "__SECTION Waves\nC\nB\nA", "C|B|A", "1,2,3", "1,2,3" },
        { "10=5\n20=3", "10|20", "5,3", "3,5" },
        { "Low=abc", "Low", "0", "0" },
        { "Low= -7x\nHigh=+8", "Low|High", "-7,8", "-7,8" },
        { "Off=0\r\nOn\r\nMid=64\r", "Off|On\r|Mid", "0,1,64", "0,1,64" },
        { "  \nOff=0\n On=1 \n X \n", "Off| On| X", "0,1,2", "0,1,2" },  // only the whole text is trimmed
        { "", "", "", "" },
        { "A=1\n\nB=2", "A||B", "1,1,2", "1,1,2" },                     // an empty line takes its line number
        { "A=1=2\nB", "|B", "0,1", "0,1" },                             // so does one with two "="
        { "\"a=b\"=5\n'x\ny'=6", "\"a=b\"|'x\ny'", "5,6", "5,6" },     // quotes keep "=" and line breaks
        { "__FOO\n__SEPARATOR\nX", "X", "2", "2" },
    };

    for (const auto& c : cases)
    {
        VorelValueMap map;
        map.parseString (c.text);
        EXPECT_EQ (textsOf (map), c.texts) << c.text;
        EXPECT_EQ (numbersOf (map), c.numbers) << c.text;

        juce::StringArray sorted;

        for (const int n : map.getNumericValues())
            sorted.add (juce::String (n));

        EXPECT_EQ (sorted.joinIntoString (","), c.sorted) << c.text;
    }
}

TEST (MidiValueMap, LooksUpIndexesNumbersAndTexts)
{
    VorelValueMap map;
    // Low and AlsoLow share 32 to show that a lookup by number answers with the first such entry.
    map.parseString ("Off=0\nLow=32\nHigh=127\nAlsoLow=32");

    EXPECT_EQ (map.getMappedMin(), 0);
    EXPECT_EQ (map.getMappedMax(), 127);
    EXPECT_EQ (map.getNonMappedMin(), 0);
    EXPECT_EQ (map.getNonMappedMax(), 3);
    EXPECT_EQ (map.getIndexForValue (32), 1);
    EXPECT_EQ (map.getIndexForValue (5), -1);
    EXPECT_TRUE (map.mappedValueExists (127));
    EXPECT_FALSE (map.mappedValueExists (126));
    EXPECT_EQ (map.getMappedValue (2), 127);
    // A position out of range gives 0, which can also be a real number, as for Off; an unknown
    // text below gives -1 instead.
    EXPECT_EQ (map.getMappedValue (4), 0);
    EXPECT_EQ (map.getMappedValue (-1), 0);
    EXPECT_EQ (map.getMappedValue (juce::String ("High")), 127);
    EXPECT_EQ (map.getMappedValue (juce::String ("high")), -1);
    EXPECT_EQ (map.getNonMappedValue ("Low"), 1);
    EXPECT_EQ (map.getNonMappedValue ("Nope"), -1);
    EXPECT_EQ (map.getTextForIndex (3), "AlsoLow");
    EXPECT_EQ (map.getTextForIndex (4), "");

    VorelValueMap empty;
    EXPECT_EQ (empty.getMappedMin(), 0);
    EXPECT_EQ (empty.getMappedMax(), 0);
    EXPECT_EQ (empty.getNonMappedMax(), -1);
    EXPECT_EQ (empty.getCurrentMappedValue(), 0);
    EXPECT_EQ (empty.getCurrentText(), "");
}

TEST (MidiValueMap, CurrentPositionStepsAroundAndMayPointNowhere)
{
    VorelValueMap map;
    map.parseString ("A=10\nB=20\nC=30");

    // Position 2 is the last of three, so one step up wraps to 0 and one step down wraps back to
    // 2.
    map.setCurrentNonMappedValue (2);
    map.increment();
    EXPECT_EQ (map.getCurrentNonMappedValue(), 0);
    map.decrement();
    EXPECT_EQ (map.getCurrentNonMappedValue(), 2);
    EXPECT_EQ (map.getCurrentMappedValue(), 30);
    EXPECT_EQ (map.getCurrentText(), "C");

    map.setCurrentMappedValue (20);
    EXPECT_EQ (map.getCurrentNonMappedValue(), 1);

    // A number that no entry has moves the position to -1, and reading there gives 0 and an empty
    // text.
    map.setCurrentMappedValue (99);
    EXPECT_EQ (map.getCurrentNonMappedValue(), -1);
    EXPECT_EQ (map.getCurrentMappedValue(), 0);
    EXPECT_EQ (map.getCurrentText(), "");

    // The position is stored as given, even past the end; the reads deal with it in the same way
    // as with -1.
    map.setCurrentNonMappedValue (1000);
    EXPECT_EQ (map.getCurrentMappedValue(), 0);
    EXPECT_EQ (map.getCurrentText(), "");

    // Parsing keeps the position; clearing resets it.
    map.parseString ("X=1");
    EXPECT_EQ (map.getCurrentNonMappedValue(), 1000);
    map.clear();
    EXPECT_EQ (map.getCurrentNonMappedValue(), 0);
    EXPECT_EQ (map.getNumValues(), 0);
    EXPECT_TRUE (map.getNumericValues().isEmpty());
}

TEST (MidiValueMap, SetPairReplacesAppendsAndTheReplacedNumberLeavesTheSortedNumbers)
{
    VorelValueMap map;
    map.parseString ("Lo=0\nHi=127");

    // Position 5 lies past the end, so the pair is appended and lands at position 2.
    map.setPair (5, 64, "Mid");
    map.setPair (0, 10, "Lower");
    // A negative position adds no entry, but its number 3 joins the sorted numbers and becomes the
    // mapped minimum below.
    map.setPair (-1, 3, "Nowhere");

    EXPECT_EQ (textsOf (map), "Lower|Hi|Mid");
    EXPECT_EQ (numbersOf (map), "10,127,64");

    juce::StringArray sorted;

    for (const int n : map.getNumericValues())
        sorted.add (juce::String (n));

    // Lo's 0 went with its entry: the mapped limits follow the entries that are left.
    EXPECT_EQ (sorted.joinIntoString (","), "3,10,64,127");
    EXPECT_EQ (map.getMappedMin(), 3);

    // Refilling the same positions (a dynamic combo refreshed) never grows the numbers.
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 3; ++i)
            map.setPair (i, i, "Entry");

    sorted.clear();

    for (const int n : map.getNumericValues())
        sorted.add (juce::String (n));

    // The first round swaps 10, 127 and 64 for 0, 1 and 2, and later rounds take out what they put
    // back. The 3 belongs to no entry, so no replacement removes it.
    EXPECT_EQ (sorted.joinIntoString (","), "0,1,2,3");
    EXPECT_EQ (map.getMappedMax(), 3);
}

TEST (MidiValueMap, HeadingsAndSeparatorsStandInFrontOfTheNextEntry)
{
    VorelValueMap map;
    // The key is the position of the entry that follows. Of two headings in a row the later one
    // wins, so 4 holds "B", and a heading after the last entry is kept at 5, one past the end.
    map.parseString ("Sine=0\n__SEPARATOR\nSaw=1\n__SECTION Filters\nLow=5\n__SECTION\nHigh=6\n__SECTION A\n__SECTION B\nLast=7\n__SECTION Tail");

    const auto& data = map.getAdditionalData();
    EXPECT_FALSE (data.contains (0));
    EXPECT_EQ (data[1], "");
    EXPECT_EQ (data[2], "Filters");
    // Presence is asked separately, since a heading without text is stored as an empty string.
    EXPECT_TRUE (data.contains (3));
    EXPECT_EQ (data[3], "");
    EXPECT_EQ (data[4], "B");
    EXPECT_EQ (data[5], "Tail");

    // The heading is what follows the first space: "__SECTIONHead" has no space and so no text,
    // and of two spaces the second is kept. The reference taken above sees these later additions.
    map.addAdditionalData (0, "__SECTIONHead");
    EXPECT_EQ (data[0], "");
    map.addAdditionalData (0, "__SECTION  Two  words");
    EXPECT_EQ (data[0], " Two  words");
    map.addAdditionalData (9, "__OTHER");
    EXPECT_FALSE (data.contains (9));
}

TEST (MidiValueMap, FillsComboBoxesWithHeadingsSeparatorsAndItemIds)
{
    struct Case { const char* text; const char* shown; };
    // Item ids are the position plus one, since a JUCE combo box keeps id 0 for no selection.
    const Case cases[] =
    {
        { "__SECTION Oscillators\nSine=0\nSaw=1", "[Oscillators] Sine#1 Saw#2" },
        { "Sine=0\n__SEPARATOR\nSaw=1\n__SECTION Filters\nLow=5", "Sine#1 --- Saw#2 [Filters] Low#3" },
        { "A=1\n=2\nC=3", "A#1 C#3" },                     // no item for an empty text, ids keep positions
        { "", "" },
    };

    for (const auto& c : cases)
    {
        VorelValueMap map;
        map.parseString (c.text);

        juce::ComboBox combo;
        // An item from before the fill shows that passing true clears the box first.
        combo.addItem ("old", 99);
        map.fillCombo (combo, true);
        EXPECT_EQ (comboContents (combo), c.shown) << c.text;
    }

    VorelValueMap map;
    map.parseString ("B=1");
    juce::ComboBox combo;
    combo.addItem ("A", 50);
    // With false the old item stays in front, and B still gets id 1, because ids come from the
    // map's positions and not from what the box holds.
    map.fillCombo (combo, false);
    EXPECT_EQ (comboContents (combo), "A#50 B#1");
}

TEST (MidiValueMap, DescribesItselfAsText)
{
    VorelValueMap map;
    map.parseString ("Low=0\nHigh=127");
    EXPECT_EQ (map.toString(), "MAP:  mappedMax=127, mappedMin=0, values:\n{0}: ( \"Low\" [0] )\n{1}: ( \"High\" [127] )\n");

    EXPECT_EQ (VorelValueMap().toString(), "MAP:  mappedMax=0, mappedMin=0, values:\n");
}

TEST (MidiValueMap, CopiesAreWholeAndIndependent)
{
    VorelValueMap map;
    map.parseString ("__SECTION S\nA=3\nB=1");
    map.setCurrentNonMappedValue (1);

    VorelValueMap copy;
    // The copy starts with an entry and a separator of its own at position 0, so anything left
    // over would show after copyFrom.
    copy.parseString ("__SEPARATOR\nX=9");
    copy.copyFrom (map);
    EXPECT_EQ (textsOf (copy), "A|B");
    EXPECT_EQ (copy.getNumericValues()[0], 1);
    EXPECT_EQ (copy.getCurrentNonMappedValue(), 1);
    EXPECT_EQ (copy.getAdditionalData()[0], "S");

    // Copying a map onto itself must keep its contents; clearing the target before reading the
    // source would lose them.
    map.copyFrom (map);
    EXPECT_EQ (textsOf (map), "A|B");

    const VorelValueMap constructed (map);
    VorelValueMap assigned;
    assigned = map;
    // Cleared only after both copies exist, so storage shared with the source would show up as
    // missing entries.
    map.clear();
    EXPECT_EQ (textsOf (constructed), "A|B");
    EXPECT_EQ (textsOf (assigned), "A|B");
    EXPECT_EQ (assigned.getAdditionalData()[0], "S");
}
