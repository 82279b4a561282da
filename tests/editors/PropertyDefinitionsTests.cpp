/*
 * Pins the shape of the built-in catalogue by counts and samples: how many entries it holds and of
 * which types, the constants that follow them, how lookups and choice lists behave, and how the
 * vendor list is ordered. The tests read one shared set of definitions, handed out as const, so
 * none depends on another having run. Choice lists are parsed from made-up entries as well as from
 * catalogue ones, and the last test builds a set of its own from broken text. Adding or removing a
 * catalogue entry means changing the expected counts with it.
 */
#include "editors/VorelPropertyDefinitions.h"
#include <gtest/gtest.h>
#include <iostream>
#include <map>

// The built-in property catalogue and vendor list as the editors read them: their structure, not
// their bytes.

namespace
{
    const VorelPropertyDefinitions& builtIn()
    {
        // Built at the first call and kept until the process ends, so the documents are not read
        // again for each test.
        static VorelPropertyDefinitions definitions;
        return definitions;
    }

    // One text per list keeps a failure readable on one line. A list with no items and a list with
    // one empty item both give an empty text.
    juce::String joined (const juce::StringArray& texts)      { return texts.joinIntoString ("|"); }

    // Wraps the text in a throwaway entry, so a list can be tried that no catalogue entry has. It
    // still goes through the built-in set, because "@name" is looked up among that set's
    // constants.
    juce::StringArray choicesOf (const juce::String& defaults)
    {
        juce::ValueTree definition ("id");
        definition.setProperty ("defaults", defaults, nullptr);
        return builtIn().getDefaultChoices (definition);
    }

    // The stored values for the same text; the value at an index belongs to the choice at that
    // index.
    juce::StringArray valuesOf (const juce::String& defaults)
    {
        juce::ValueTree definition ("id");
        definition.setProperty ("defaults", defaults, nullptr);
        return builtIn().getDefaultValues (definition);
    }
}

TEST (EditorsPropertyCatalogue, HoldsItsEntriesThenItsConstantsUnderTheRoot)
{
    const auto& ids = builtIn().getIdTree();
    ASSERT_EQ (ids.getType().toString(), "vorelIds");

    int entries = 0;
    // The constants are a child of the same root, so children are counted by type: 750 entries and
    // one constants node make the 751 below.
    for (const auto& child : ids)
        if (child.getType().toString() == "id")
            ++entries;

    // With the switch of the script module "usb", a setting of this program's own.
    EXPECT_EQ (750, entries);
    EXPECT_EQ (751, ids.getNumChildren());
    // Tree equality means the same underlying node, not equal content, so a copy of the constants
    // would fail here.
    EXPECT_EQ (ids.getChild (ids.getNumChildren() - 1), builtIn().getConstantsTree());
    EXPECT_EQ (builtIn().getConstantsTree().getType().toString(), "constants");
}

TEST (EditorsPropertyCatalogue, CountsItsEntriesPerType)
{
    std::map<juce::String, int> counts;
    for (const auto& child : builtIn().getIdTree())
        if (child.getType().toString() == "id")
            ++counts[child.getProperty ("type").toString()];

    // The twenty counts add up to 750, the total in the test above. Type texts are counted
    // untrimmed, so "Readonly" and "Readonly " are two keys.
    const std::map<juce::String, int> expected {
        { "Bool", 137 }, { "Numeric", 133 }, { "Colour", 132 }, { "Text", 114 }, { "LuaMethod", 79 },
        { "VarNumeric", 39 }, { "VarText", 33 }, { "Font", 22 }, { "ReadOnly", 18 }, { "MultiLine", 10 },
        { "Expression", 7 }, { "SysEx", 7 }, { "MultiLineSmall", 5 }, { "ActionButton", 4 },
        { "FileProperty", 4 }, { "ModulatorList", 2 }, { "MultiMidi", 1 }, { "Timestamp", 1 },
        { "Readonly", 1 }, { "Readonly ", 1 } };

    std::cout << "type            entries\n";
    // The quotes make a trailing space in a type visible. The longest, "MultiLineSmall", takes
    // exactly 16 characters with them.
    for (const auto& [type, count] : counts)
        std::cout << ("\"" + type + "\"").paddedRight (' ', 16) << count << "\n";

    // Comparing whole maps also catches a type that is not expected at all, not just a wrong
    // count.
    EXPECT_EQ (expected, counts);
}

TEST (EditorsPropertyCatalogue, EveryEntryHasANameADescriptionAndAType)
{
    // Gathers the gaps as "name.attribute" so that one run reports them together; an entry without
    // a name shows up as ".name". A text of blanks counts as missing.
    juce::StringArray missing;
    for (const auto& child : builtIn().getIdTree())
        if (child.getType().toString() == "id")
            for (auto* attribute : { "name", "text", "type" })
                if (child.getProperty (attribute).toString().trim().isEmpty())
                    missing.add (child.getProperty ("name").toString() + "." + attribute);

    EXPECT_TRUE (missing.isEmpty()) << joined (missing);
}

TEST (EditorsPropertyCatalogue, LookupsFindTheFirstEntryAndExactNamesOnly)
{
    struct Case { const char* name; const char* type; const char* text; };
    const Case cases[] = {
        { "modulatorValue", "ReadOnly", "Current modulator value" },
        { "modulatorGlobalVariable", "Numeric", "Modulator attached to global variable" },
        { "uiPanelZoom", "Numeric", "Zoom ratio" },
        { "panelPropertyDisplayIDs", "Bool", "Display property IDs instead of full descriptions" },
        { "uiComboSelectedId", "Readonly ", "Current selected item ID" },
        { "uiXYSurfaceDestinationX", "ModulatorList", "Destination modulator for X axis" },
        { "midiMessageMultiList", "MultiMidi", "Multi Message list" },
        { "time", "Timestamp", "Timestamp" },
        { "luaPanelMidiReceived", "LuaMethod", "Called when a panel receives a MIDI message" },
        { "vorelColourScheme", "VarText", "Colour scheme" },
    };

    for (const auto& c : cases)
    {
        // A name that is not found gives an invalid tree, whose properties read as empty texts, so
        // both comparisons fail without a crash.
        const auto definition = builtIn().getDefinition (juce::Identifier (c.name));
        EXPECT_EQ (definition.getProperty ("type").toString(), c.type) << c.name;
        EXPECT_EQ (definition.getProperty ("text").toString(), c.text) << c.name;
    }

    // Listed twice; the first (global settings) is found.
    int logToFile = 0;
    for (const auto& child : builtIn().getIdTree())
        if (child.getProperty ("name").toString() == "vorelLogToFile")
            ++logToFile;
    EXPECT_EQ (2, logToFile);
    // Both entries have the same name, so position tells them apart: the one found must come
    // directly after vorelMaxExportedVstParameters.
    EXPECT_EQ (builtIn().getIdTree().indexOf (builtIn().getDefinition ("vorelLogToFile")),
               builtIn().getIdTree().indexOf (builtIn().getDefinition ("vorelMaxExportedVstParameters")) + 1);

    // The two entries kept in a comment do not exist, nor does a name in another case.
    EXPECT_FALSE (builtIn().getDefinition ("uiFileListShowHiddenFiles").isValid());
    EXPECT_FALSE (builtIn().getDefinition ("uiFileListWildcard").isValid());
    EXPECT_FALSE (builtIn().getDefinition ("ModulatorValue").isValid());
    // This is the name of a constant, and the lookup does not reach into the constants.
    EXPECT_FALSE (builtIn().getDefinition ("justification").isValid());

    // The limits are compared as text, so the way they are written counts too: "0.0001" must not
    // become "1e-4".
    const auto max = builtIn().getDefinition ("modulatorMax");
    EXPECT_EQ (max.getProperty ("min").toString() + " " + max.getProperty ("max").toString() + " "
                   + max.getProperty ("int").toString(), "-65536 65536 0.0001");
    EXPECT_EQ (builtIn().getDefinition ("modulatorCustomName").getProperty ("section").toString(), "Modulator");
}

TEST (EditorsPropertyCatalogue, HoldsTheThirteenConstants)
{
    struct Case { const char* name; int items; const char* first; const char* last; };
    const Case cases[] = {
        { "justification", 16, "left=1", "bottomRight=18" },
        { "gradient", 4, "None=0", "Radial=3" },
        { "imageLayout", 12, "tile=8192", "centred=36" },
        { "relativePosition", 5, "none", "right" },
        { "midiInputChannel", 17, "All Channels=0", "Channel 16=16" },
        { "midiOutputChannel", 16, "Channel 1=1", "Channel 16=16" },
        { "mouseCursor", 11, "ParentCursor=0", "UpDownResizeCursor=10" },
        { "imageEffect", 3, "No Effect", "Shadow" },
        { "dynamicContent", 5, "None=0", "Program=3" },
        { "lcdFonts", 10, "LCD=0", "60sekuntia=9" },
        { "internalFunctions", 2, "-- None=0", "MIDI Device Selection=1" },
        { "lookandfeel", 4, "V4", "V1" },
        { "colourSchemes", 4, "Dark", "Light" },
    };

    const auto& constants = builtIn().getConstantsTree();
    ASSERT_EQ (13, constants.getNumChildren());

    // Case i is compared with child i, so the order of the constants is part of the check.
    for (int i = 0; i < (int) std::size (cases); ++i)
    {
        const auto& c = cases[i];
        const auto constant = constants.getChild (i);
        EXPECT_EQ (constant.getProperty ("name").toString(), c.name);

        juce::StringArray items;
        // Commas inside either kind of quote do not split an item. The "=number" part stays on,
        // which is why the expected first and last items include it.
        items.addTokens (constant.getProperty ("value").toString(), ",", "'\"");
        EXPECT_EQ (c.items, items.size()) << c.name;
        EXPECT_EQ (items[0], c.first) << c.name;
        EXPECT_EQ (items[items.size() - 1], c.last) << c.name;
    }
}

TEST (EditorsPropertyDefinitions, ReadsTypeNamesExactly)
{
    struct Case { const char* text; int type; };
    // The first nineteen cases cover the numbers 0 to 18. The last six show the fallback: a
    // difference in case or a stray blank makes the text unrecognised, and it is read as 1, the
    // same as "Text".
    const Case cases[] = {
        { "Numeric", 0 }, { "Text", 1 }, { "MultiLine", 2 }, { "MultiLineSmall", 3 }, { "Bool", 4 },
        { "VarNumeric", 5 }, { "VarText", 6 }, { "Colour", 7 }, { "Font", 8 }, { "MultiMidi", 9 },
        { "SysEx", 10 }, { "LuaMethod", 11 }, { "ActionButton", 12 }, { "Expression", 13 },
        { "UnknownProperty", 14 }, { "ReadOnly", 15 }, { "FileProperty", 16 }, { "Timestamp", 17 },
        { "ModulatorList", 18 },
        { "Readonly", 1 }, { "Readonly ", 1 }, { "", 1 }, { "bool", 1 }, { "NUMERIC", 1 }, { " Bool", 1 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.type, VorelPropertyDefinitions::propertyTypeFromString (c.text)) << "\"" << c.text << "\"";
}

TEST (EditorsPropertyDefinitions, SplitsChoiceListsWithQuotesAndConstants)
{
    struct Case { const char* defaults; const char* choices; const char* values; };
    // A comma separates items and one "=" separates a choice from its value; without "=" the
    // choice is its own value. Quotes protect both signs and stay in the choice, so "'x=y'=3"
    // gives 'x=y' and 3. An item with two bare "=" is left whole. "@name" stands for that
    // constant's list, and an unknown name gives no items.
    const Case cases[] = {
        { "CC=0,Aftertouch=1", "CC|Aftertouch", "0|1" },
        { "LinearHorizontal,Rotary", "LinearHorizontal|Rotary", "LinearHorizontal|Rotary" },
        { "\"a,b\"=1,c=2", "\"a,b\"|c", "1|2" },
        { "'x=y'=3,z", "'x=y'|z", "3|z" },
        { "a=b=c,d", "a=b=c|d", "a=b=c|d" },
        { "", "", "" },
        { "@dynamicContent", "None|Modulator List|Filesystem|Bank|Program", "0|1|2|Bank|3" },
        { "@colourSchemes", "Dark|Midnight|Grey|Light", "Dark|Midnight|Grey|Light" },
        { "@noSuchConstant", "", "" },
        { "@", "", "" },
        { "Mute/UnMute", "Mute/UnMute", "Mute/UnMute" },
    };

    std::cout << "defaults                     choices                                     values\n";
    for (const auto& c : cases)
    {
        std::cout << juce::String (c.defaults).paddedRight (' ', 29) << joined (choicesOf (c.defaults)).paddedRight (' ', 44)
                  << joined (valuesOf (c.defaults)) << "\n";
        EXPECT_EQ (joined (choicesOf (c.defaults)), c.choices) << c.defaults;
        EXPECT_EQ (joined (valuesOf (c.defaults)), c.values) << c.defaults;
    }

    const auto justification = builtIn().getDefinition ("componentLabelJustification");
    const auto choices = builtIn().getDefaultChoices (justification);
    const auto values = builtIn().getDefaultValues (justification);
    ASSERT_EQ (16, choices.size());
    EXPECT_EQ (choices[0], "left");
    EXPECT_EQ (choices[15], "bottomRight");
    EXPECT_EQ (values[0], "1");
    EXPECT_EQ (values[15], "18");
    // The index found among the choices is used on the values, since the two lists pair up by
    // position.
    EXPECT_EQ (values[choices.indexOf ("centred")], "36");

    const auto sliderStyle = builtIn().getDefinition ("uiSliderStyle");
    // The styles have no separate values, so both lists are equal; the count of 7 below keeps two
    // empty lists from passing.
    EXPECT_EQ (builtIn().getDefaultChoices (sliderStyle), builtIn().getDefaultValues (sliderStyle));
    EXPECT_EQ (7, builtIn().getDefaultChoices (sliderStyle).size());
}

TEST (EditorsMidiVendors, ListsThePublishedIdsSortedByName)
{
    const auto& vendors = builtIn().getVendorTree();
    ASSERT_EQ (vendors.getType().toString(), "vendors");
    ASSERT_EQ (304, vendors.getNumChildren());

    int threeByte = 0, oneByte = 0;
    // Sorted by the id's text, not its number: "004003" comes before "01" because the second
    // characters already differ. The first, previous and last lookups below rely on this.
    std::map<juce::String, juce::StringArray> namesById;

    for (const auto& vendor : vendors)
    {
        const auto id = vendor.getProperty ("id").toString();
        // Lower-case digits fail here. An empty id would pass this line but ends in the failure
        // branch below.
        EXPECT_TRUE (id.containsOnly ("0123456789ABCDEF")) << id;
        if (id.length() == 6 && id.startsWith ("00"))
            ++threeByte;
        else if (id.length() == 2)
            ++oneByte;
        else
            ADD_FAILURE() << "id " << id;

        namesById[id].add (vendor.getProperty ("name").toString());
    }

    EXPECT_EQ (240, threeByte);
    EXPECT_EQ (64, oneByte);
    EXPECT_EQ (namesById.begin()->first, "000074");
    // The six-digit ids start with "00" and so sort before "01", which makes the one just before
    // it the highest of them.
    EXPECT_EQ (std::prev (namesById.find ("01"))->first, "004003");
    EXPECT_EQ (namesById.rbegin()->first, "5F");

    struct Case { const char* id; const char* names; };
    const Case cases[] = {
        { "000074", "Ta Horng Musical Instrument" }, { "00007A", "Nvidia" }, { "000100", "Shure incorporated" },
        { "01", "Sequential Circuits" }, { "07", "Kurzweil" }, { "5F", "SD Card Association" },
        { "40", "Kawai|Kawai Musical Instruments MFG. CO. Ltd" }, { "41", "Roland|Roland Corporation" },
        { "42", "Korg|Korg Inc." }, { "43", "Yamaha|Yamaha Corporation" },
        { "44", "Casio|Casio Computer Co. Ltd" },
    };

    std::cout << "id      names\n";
    for (const auto& c : cases)
    {
        // A copy is sorted, so the expected text does not depend on the order in which the tree
        // lists two vendors with one id.
        auto names = namesById[c.id];
        names.sort (false);
        std::cout << juce::String (c.id).paddedRight (' ', 8) << joined (names) << "\n";
        EXPECT_EQ (joined (names), c.names) << c.id;
    }

    juce::StringArray duplicated;
    for (const auto& [id, names] : namesById)
        if (names.size() > 1)
            duplicated.add (id);
    // The map yields ids in order, so the joined text is already sorted. Five ids with two names
    // each mean 304 vendors share 299 ids.
    EXPECT_EQ (joined (duplicated), "40|41|42|43|44");

    // Code-point order: upper-case initials first, "e-Tek Labs (Forte Tech)" among the last.
    juce::StringArray inTreeOrder;
    for (const auto& vendor : vendors)
        inTreeOrder.add (vendor.getProperty ("name").toString());
    // Neighbouring names may be equal but must not go down.
    for (int i = 1; i < inTreeOrder.size(); ++i)
        EXPECT_LE (inTreeOrder[i - 1].compare (inTreeOrder[i]), 0) << inTreeOrder[i - 1] << " / " << inTreeOrder[i];
    EXPECT_EQ (inTreeOrder[0], "1 Come Tech");
    // By code point "Z" is 0x5A and "e" is 0x65, so the lower-case name comes after Zoom; an order
    // that ignores case would put it before.
    EXPECT_GT (inTreeOrder.indexOf ("e-Tek Labs (Forte Tech)"), inTreeOrder.indexOf ("Zoom Corporation"));
}

TEST (EditorsPropertyDefinitions, DocumentsThatDoNotParseLeaveEmptyTrees)
{
    VorelPropertyDefinitions broken ("<vorelIds><id name=", "not xml");
    // The entries fall back to a valid but empty tree of type "vorel", not "vorelIds", while the
    // constants and vendors stay invalid trees.
    EXPECT_EQ (broken.getIdTree().getType().toString(), "vorel");
    EXPECT_EQ (0, broken.getIdTree().getNumChildren());
    EXPECT_FALSE (broken.getConstantsTree().isValid());
    EXPECT_FALSE (broken.getVendorTree().isValid());
    EXPECT_FALSE (broken.getDefinition ("modulatorValue").isValid());
    // The lookup gives an invalid tree here, and asking that for its choices must give an empty
    // list, so callers can chain the two calls.
    EXPECT_TRUE (broken.getDefaultChoices (broken.getDefinition ("componentLabelJustification")).isEmpty());
}
