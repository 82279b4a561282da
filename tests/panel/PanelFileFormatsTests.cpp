// The four panel file forms as bytes: the XML text and the binary tree stream of a small tree against
// golden files, the compressed forms' headers and payloads, round trips with their property kinds,
// opening by extension, and the savers' script hook and failures.
#include "application/VorelManagerFixture.h"
#include "core/VorelPanelFileFormat.h"
#include "support/AnsweringDialogs.h"
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaMethodManager.h"
#include "core/VorelIds.h"

namespace
{
    // A small tree with every kind of value, a long attribute line, escaping and nesting.
    juce::ValueTree miniPanel()
    {
        // Each property here is part of the golden files: adding, removing, reordering or changing
        // one alters the bytes that the two golden tests compare, so mini.panel, mini.bpanel and
        // their compressed versions must change with it. The count of nine properties on the root
        // is also checked directly in the binary test.
        juce::ValueTree tree (Ids::panel);
        tree.setProperty (Ids::name, "Mini", nullptr);
        tree.setProperty (Ids::panelMidiProgram, 12, nullptr);
        tree.setProperty (Ids::panelMidiGlobalDelay, 2.5, nullptr);
        tree.setProperty (Ids::panelShowDialogs, true, nullptr);
        tree.setProperty (Ids::panelMidiPauseOut, false, nullptr);
        // Five thousand million does not fit in 32 bits (the largest int is 2147483647), so this
        // value has to travel as an int64 and shows whether a form narrows it.
        tree.setProperty (Ids::panelVersionMinor, (juce::int64) 5000000000LL, nullptr);
        // The two bytes c3 a9 are one character, U+00E9 or 233 in decimal. Together with the
        // markup characters, the caret, the backquote and the tab they make up the escapes that
        // the XML test spells out.
        tree.setProperty (Ids::panelAuthorName, juce::String::fromUTF8 ("A & \"B\" <c> \xc3\xa9^`\t"), nullptr);
        // The line break sits inside a value, so the XML form has to write it as references and
        // keep it apart from the CR LF that ends each line of the file.
        tree.setProperty (Ids::panelAuthorDesc, "line one\r\nline two", nullptr);
        // The last byte has its top bit set and needs the cast, since 0xff does not fit a signed
        // char inside braces.
        const char bytes[] = { 1, 2, 3, (char) 0xff };
        tree.setProperty (Ids::panelResources, juce::var (juce::MemoryBlock (bytes, sizeof (bytes))), nullptr);

        juce::ValueTree modulator (Ids::modulator);
        modulator.setProperty (Ids::name, "knob", nullptr);
        // A double with no fraction: its text has to stay "10000.0" and must not shrink to
        // "10000".
        modulator.setProperty (Ids::modulatorValue, 10000.0, nullptr);
        juce::ValueTree component (Ids::component);
        component.setProperty (Ids::uiType, "uiSlider", nullptr);
        modulator.appendChild (component, nullptr);
        tree.appendChild (modulator, nullptr);
        // A child with neither properties nor children, for the shortest element each form can
        // write.
        tree.appendChild (juce::ValueTree (Ids::luaManager), nullptr);
        return tree;
    }

    // The load result is not checked. A file that cannot be read leaves the block empty, which
    // then shows up as a mismatch with the encoded bytes.
    juce::MemoryBlock fixtureBytes (const char* name)
    {
        juce::MemoryBlock data;
        VorelTest::getFixture (juce::String ("files/") + name).loadFileAsData (data);
        return data;
    }

    // EXPECT is used because a gtest ASSERT returns without a value and cannot stand in a function
    // that returns one. After a failure the caller still gets whatever is in the block, and its
    // own comparison fails as well.
    juce::MemoryBlock inflated (const juce::MemoryBlock& data)
    {
        juce::MemoryBlock out;
        EXPECT_TRUE (VorelPanelFileFormat::inflate (data.getData(), data.getSize(), out));
        return out;
    }

    // The length is passed along because a block of file bytes has no terminating zero to stop at.
    juce::String asText (const juce::MemoryBlock& data)
    {
        return juce::String::fromUTF8 (static_cast<const char*> (data.getData()), (int) data.getSize());
    }

    // Members are built in the order they are declared, and that order matters: the panel comes
    // from the fixture's manager, so the fixture must stand before it. gtest builds a new instance
    // for each test, so neither the files nor the recorded dialogs of one test reach the next.
    struct PanelFileSaving : public ::testing::Test
    {
        VorelTest::ManagerFixture fixture;
        VorelTest::TemporaryFolder temp;
        VorelPanel& panel = *fixture.manager->addPanel ({});
        AnsweringDialogs& dialogs = VorelTest::installAnsweringDialogs();
    };
}

TEST (PanelFileFormats, XmlTextMatchesTheGoldenFile)
{
    const auto data = VorelPanelFileFormat::encodeXml (miniPanel(), false);
    const auto golden = fixtureBytes ("mini.panel");

    // Comparing as text first gives a readable difference on failure; the block comparison after
    // it is the exact one, byte for byte.
    EXPECT_EQ (asText (golden), asText (data));
    EXPECT_TRUE (data == golden);

    const auto text = asText (data);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<panel "));
    EXPECT_TRUE (text.endsWith ("</panel>\r\n"));
    // Once the CR LF pairs are taken out, any line feed left over must have stood alone. The break
    // inside panelAuthorDesc does not disturb this, as it is written as references.
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n')) << "every line ends with CR LF";
    // The byte count equals the character count only when each character takes one byte. A raw
    // U+00E9 would add two bytes for one character and make the two differ.
    EXPECT_EQ ((int) data.getSize(), text.length()) << "escaping leaves pure ASCII";
    // Markup characters get named entities and the rest decimal references: U+00E9 is 233, the
    // caret 94, the backquote 96 and the tab 9.
    EXPECT_TRUE (text.contains ("panelAuthorName=\"A &amp; &quot;B&quot; &lt;c&gt; &#233;&#94;&#96;&#9;\""));
    EXPECT_TRUE (text.contains ("line one&#13;&#10;line two"));
    // The prefix on the attribute name marks a binary value, and the number before the dot is its
    // size in bytes, four here. Reading relies on the prefix to give back a block instead of text.
    EXPECT_TRUE (text.contains ("base64:panelResources=\"4."));
    EXPECT_TRUE (text.contains ("modulatorValue=\"10000.0\""));
}

TEST (PanelFileFormats, BinaryStreamMatchesTheGoldenFile)
{
    const auto data = VorelPanelFileFormat::encodeBinary (miniPanel(), false);
    EXPECT_TRUE (data == fixtureBytes ("mini.bpanel"));

    // The stream opens with the type name, its zero byte and the property count (nine, in one byte).
    const auto* bytes = static_cast<const juce::uint8*> (data.getData());
    // Makes sure that the eight bytes compared next exist, and stops the test if they do not.
    ASSERT_GT (data.getSize(), 8u);
    // Five letters and a zero make six bytes. The count is a compressed integer: a byte saying how
    // many bytes follow, 1, and then the value, 9. memcmp is needed because a string comparison
    // would stop at the zero inside.
    EXPECT_EQ (0, memcmp (bytes, "panel\0\x01\x09", 8));
}

TEST (PanelFileFormats, CompressedFormsCarryThePlainBytes)
{
    const auto tree = miniPanel();

    struct Case { bool xml; int secondHeaderByte; juce::MemoryBlock plain; };
    const auto xmlText = VorelPanelFileFormat::encodeXml (tree, false);
    // The compressed XML form holds one byte more than the plain text, so the expected payload is
    // a copy with that byte added. xmlText itself stays unchanged for the comparison at the end of
    // the test.
    juce::MemoryBlock xmlWithZero (xmlText);
    xmlWithZero.append ("", 1);

    // In a zlib header the top two bits of the second byte tell the level: 0xda gives 3, the
    // strongest, and 0x9c gives 2, the default. A saver that changed its level would fail here
    // even though its files still read back.
    const Case cases[] = {
        { true,  0xda, xmlWithZero },                                       // level 9, with the closing zero byte
        { false, 0x9c, VorelPanelFileFormat::encodeBinary (tree, false) },  // the default level, the stream alone
    };

    for (const auto& c : cases)
    {
        const auto packed = c.xml ? VorelPanelFileFormat::encodeXml (tree, true)
                                  : VorelPanelFileFormat::encodeBinary (tree, true);
        const auto* bytes = static_cast<const juce::uint8*> (packed.getData());
        ASSERT_GT (packed.getSize(), 2u);
        EXPECT_EQ (0x78, bytes[0]) << c.xml;
        EXPECT_EQ (c.secondHeaderByte, bytes[1]) << c.xml;
        // The inflated payloads are compared, not the packed bytes, so the test does not depend on
        // how a particular zlib build lays out its deflate data.
        EXPECT_TRUE (inflated (packed) == c.plain) << c.xml;
    }

    // The golden compressed files read back into the small tree.
    EXPECT_TRUE (VorelPanelFileFormat::decodeXml (fixtureBytes ("mini.panelz").getData(),
                                                  fixtureBytes ("mini.panelz").getSize(), true)
                     .isEquivalentTo (VorelPanelFileFormat::decodeXml (xmlText.getData(), xmlText.getSize(), false)));
    // The binary golden file is held against the tree itself. The XML one above is held against
    // decoded plain text, which has been through the same loss of kinds.
    EXPECT_TRUE (VorelPanelFileFormat::decodeBinary (fixtureBytes ("mini.bpanelz").getData(),
                                                     fixtureBytes ("mini.bpanelz").getSize(), true)
                     .isEquivalentTo (tree));
}

TEST (PanelFileFormats, RoundTripsKeepKindsInBinaryAndTextInXml)
{
    const auto tree = miniPanel();

    for (const bool compressed : { false, true })
    {
        const auto bin = VorelPanelFileFormat::encodeBinary (tree, compressed);
        const auto fromBin = VorelPanelFileFormat::decodeBinary (bin.getData(), bin.getSize(), compressed);
        EXPECT_TRUE (fromBin.isEquivalentTo (tree)) << compressed;
        // Equality of juce vars ignores their type, so the string "12" would pass the comparison
        // above in place of the number 12. The kinds therefore need checks of their own.
        EXPECT_TRUE (fromBin.getProperty (Ids::panelMidiProgram).isInt());
        EXPECT_TRUE (fromBin.getProperty (Ids::panelMidiGlobalDelay).isDouble());
        EXPECT_TRUE (fromBin.getProperty (Ids::panelShowDialogs).isBool());
        EXPECT_TRUE (fromBin.getProperty (Ids::panelVersionMinor).isInt64());
        EXPECT_TRUE (fromBin.getProperty (Ids::panelResources).isBinaryData());

        const auto xml = VorelPanelFileFormat::encodeXml (tree, compressed);
        const auto fromXml = VorelPanelFileFormat::decodeXml (xml.getData(), xml.getSize(), compressed);
        ASSERT_TRUE (fromXml.isValid()) << compressed;
        // The kind is checked apart from the value for the same reason: the equality on the next
        // line would also accept the number 12.
        EXPECT_TRUE (fromXml.getProperty (Ids::panelMidiProgram).isString());
        EXPECT_EQ (juce::var ("12"), fromXml.getProperty (Ids::panelMidiProgram));
        // A true bool is written as the digit 1, not as a word, and comes back as that text.
        EXPECT_EQ (juce::var ("1"), fromXml.getProperty (Ids::panelShowDialogs));
        EXPECT_EQ (juce::var ("2.5"), fromXml.getProperty (Ids::panelMidiGlobalDelay));
        EXPECT_EQ (tree.getProperty (Ids::panelAuthorName), fromXml.getProperty (Ids::panelAuthorName));
        EXPECT_EQ (tree.getProperty (Ids::panelAuthorDesc), fromXml.getProperty (Ids::panelAuthorDesc));
        // getBinaryData returns null for a var of any other kind, so this has to stop the test
        // before the blocks are dereferenced.
        ASSERT_TRUE (fromXml.getProperty (Ids::panelResources).isBinaryData());
        EXPECT_TRUE (*fromXml.getProperty (Ids::panelResources).getBinaryData()
                     == *tree.getProperty (Ids::panelResources).getBinaryData());
        EXPECT_EQ (juce::String ("uiSlider"), fromXml.getChild (0).getChild (0).getProperty (Ids::uiType).toString());
    }
}

TEST (PanelFileFormats, OpeningChoosesTheFormByExtensionWithoutCase)
{
    VorelTest::TemporaryFolder temp;
    const auto tree = miniPanel();

    struct Case { const char* name; bool xml; bool compressed; };
    // Mixed case in three of the names shows that the extension is compared without regard to
    // case, while each of the four combinations of form and compression appears once.
    const Case cases[] = { { "a.panel", true, false }, { "b.PANELZ", true, true },
                           { "c.BPanel", false, false }, { "d.bpanelZ", false, true } };

    for (const auto& c : cases)
    {
        const auto file = temp.folder.getChildFile (c.name);
        const auto data = c.xml ? VorelPanelFileFormat::encodeXml (tree, c.compressed)
                                : VorelPanelFileFormat::encodeBinary (tree, c.compressed);
        ASSERT_TRUE (file.replaceWithData (data.getData(), data.getSize()));

        const auto read = VorelPanel::openPanel (file);
        ASSERT_TRUE (read.isValid()) << c.name;
        // miniPanel sets no path, so the value can only have come from opening the file.
        EXPECT_EQ (file.getFullPathName(), read.getProperty (Ids::panelFilePath).toString()) << c.name;
        EXPECT_EQ (juce::String ("knob"), read.getChild (0).getProperty (Ids::name).toString()) << c.name;
        EXPECT_TRUE (VorelPanel::isPanelFile (file));
    }

    // Another extension opens nothing and logs nothing, whatever the file holds.
    VorelTest::LogCapture capture;
    const auto other = temp.folder.getChildFile ("MyPanel.txt");
    // The copy holds a panel that opened in the loop above, so the new extension is the only
    // reason left for refusing it.
    temp.folder.getChildFile ("a.panel").copyFileTo (other);
    EXPECT_FALSE (VorelPanel::isPanelFile (other));
    EXPECT_FALSE (VorelPanel::openPanel (other).isValid());
    EXPECT_TRUE (capture.deliveredLines().isEmpty());

    // The XML reader refuses a binary extension with its two log lines.
    EXPECT_FALSE (VorelPanel::openXmlPanel (temp.folder.getChildFile ("c.BPanel")).isValid());
    // c.BPanel exists and opened through openPanel in the loop, so the refusal comes from its
    // extension. The whole list is compared, which means an extra or reordered line fails too.
    EXPECT_EQ (juce::StringArray ({ "VorelPanel::openXmlPanel unknown file type",
                                    "VorelPanel::openXmlPanel can't open panel" }), capture.deliveredLines());
}

TEST (PanelFileFormats, AnXmlRootOfAnotherTypeOpensAsThatType)
{
    VorelTest::TemporaryFolder temp;
    const auto file = temp.folder.getChildFile ("m.panel");
    // The file carries a path of its own, so the test can tell a path that is replaced on opening
    // from one that is only filled in when absent.
    ASSERT_TRUE (file.replaceWithText ("<modulator name=\"x\" panelFilePath=\"/elsewhere\"><component/></modulator>"));

    const auto tree = VorelPanel::openPanel (file);
    ASSERT_TRUE (tree.isValid());
    EXPECT_TRUE (tree.hasType (Ids::modulator));
    EXPECT_EQ (file.getFullPathName(), tree.getProperty (Ids::panelFilePath).toString())
        << "the opened file's path replaces the stored one";
}

TEST_F (PanelFileSaving, SaversWriteEachFormAfterTheScriptHook)
{
    auto& methods = panel.getLuaManager()->getMethodManager();
    // The hook stores the kind number it receives in a panel property, which makes both the
    // argument and the moment of the call visible in the saved file.
    methods.addMethod ({}, "onSaved", "function onSaved(kind, file) panel:setPropertyString('panelAuthorName', 'kind' .. kind) end",
                       "", juce::Uuid(), false);
    // Ties the method to the saved event by its name, so the string must match the name given to
    // addMethod.
    panel.setProperty (Ids::luaPanelSaved, "onSaved", false);

    // The kind is 0 for XML and 2 for binary, plus 1 when compressed: binary and compressed gives
    // 3.
    struct Case { const char* name; bool xml; bool compressed; int kind; };
    const Case cases[] = { { "s.panel", true, false, 0 }, { "s.panelz", true, true, 1 },
                           { "s.bpanel", false, false, 2 }, { "s.bpanelz", false, true, 3 } };

    for (const auto& c : cases)
    {
        const auto file = temp.folder.getChildFile (c.name);
        const auto result = c.xml ? VorelPanel::savePanelXml (file, &panel, c.compressed)
                                  : VorelPanel::savePanelBin (file, &panel, c.compressed);
        ASSERT_TRUE (result.wasOk()) << c.name << result.getErrorMessage();

        const auto read = VorelPanel::openPanel (file);
        ASSERT_TRUE (read.isValid()) << c.name;
        // The panel keeps the value from one round to the next. If a saver encoded the tree before
        // calling the hook, s.panelz would still hold "kind0" from the first round instead of
        // "kind1".
        EXPECT_EQ ("kind" + juce::String (c.kind), read.getProperty (Ids::panelAuthorName).toString())
            << "what the hook changed is in the file: " << c.name;
        EXPECT_EQ (panel.getName(), read.getProperty (Ids::name).toString());
        EXPECT_TRUE (read.getChildWithName (Ids::luaManager).isValid());
    }

    // The pattern is a wildcard, not a regular expression: it matches names that begin with a dot,
    // which none of the four saved files does.
    EXPECT_TRUE (temp.folder.findChildFiles (juce::File::findFiles, false, ".*").isEmpty())
        << "no temporary file is left behind";
    EXPECT_TRUE (dialogs.asked.empty());
}

TEST_F (PanelFileSaving, ReadOnlyTargetsAndMissingFoldersAreRefusedWithTheFileUntouched)
{
    const auto readOnly = temp.folder.getChildFile ("old.panel");
    ASSERT_TRUE (readOnly.replaceWithText ("old contents"));
    ASSERT_TRUE (readOnly.setReadOnly (true));

    const auto xmlResult = VorelPanel::savePanelXml (readOnly, &panel, false);
    EXPECT_EQ ("savePanelXml now write access to file: " + readOnly.getFullPathName(), xmlResult.getErrorMessage());
    // The name ends in .panel while the compressed binary form is asked for; the refusal for lack
    // of write access comes all the same.
    const auto binResult = VorelPanel::savePanelBin (readOnly, &panel, true);
    EXPECT_EQ ("savePanelBin now write access to file: " + readOnly.getFullPathName(), binResult.getErrorMessage());
    EXPECT_EQ (juce::String ("old contents"), readOnly.loadFileAsString());
    // One alert for each refused saver. It must be an ASSERT because the next lines index into the
    // list.
    ASSERT_EQ (2u, dialogs.asked.size());
    EXPECT_EQ (juce::String ("Can't save panel"), dialogs.asked[0].title);
    EXPECT_EQ (juce::String ("I can't write to the specified file"), dialogs.asked[0].text);

    // The parent folder does not exist, and the check below shows that saving does not create it.
    const auto nowhere = temp.folder.getChildFile ("missing").getChildFile ("p.bpanel");
    EXPECT_EQ ("savePanelBin replaceWithData() failed on destination file " + nowhere.getFullPathName(),
               VorelPanel::savePanelBin (nowhere, &panel, false).getErrorMessage());
    EXPECT_EQ ("savePanelXml replaceWithData() failed on destination file " + nowhere.getFullPathName(),
               VorelPanel::savePanelXml (nowhere, &panel, false).getErrorMessage());
    EXPECT_EQ (2u, dialogs.asked.size()) << "no alert for a failed replace";
    EXPECT_FALSE (nowhere.getParentDirectory().exists());

    // The target is still read-only, yet the message is about the pointer, so the panel is checked
    // before the file is.
    EXPECT_EQ (juce::String ("Invalid panel pointer"), VorelPanel::savePanelBin (readOnly, nullptr, false).getErrorMessage());
}
