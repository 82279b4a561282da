// Hostile and damaged panel files: truncated and corrupted files of each form, decompression bombs,
// XML that would make the parser expand, loop or run past the text, and a panel whose identifiers and
// resource names try to reach outside their folders when it is opened and restored.
#include "application/VorelManagerFixture.h"
#include "core/VorelPanelFileFormat.h"
#include "support/AnsweringDialogs.h"
#include "core/VorelIds.h"

namespace
{
    juce::MemoryBlock fixtureBytes (const juce::String& name)
    {
        juce::MemoryBlock data;
        VorelTest::getFixture ("files/" + name).loadFileAsData (data);
        return data;
    }

    // Hands the file back so that a call can be nested inside openPanel. Each write replaces the
    // whole content, which lets the tests reuse one name for many cases.
    juce::File write (const juce::File& file, const void* data, size_t size)
    {
        file.replaceWithData (data, size);
        return file;
    }

    // The byte count leaves out the terminating zero, so the file ends with the last character of
    // the text.
    juce::File write (const juce::File& file, const juce::String& text)
    {
        return write (file, text.toRawUTF8(), text.getNumBytesAsUTF8());
    }

    // Each entry serves both as the ending of a golden file's name and as the extension that makes
    // openPanel choose the matching reader.
    const char* const forms[] = { "panel", "panelz", "bpanel", "bpanelz" };
}

TEST (PanelFileHostile, TruncatedAndCorruptedFilesOfEachFormOpenAsNothing)
{
    VorelTest::TemporaryFolder temp;

    for (const auto* form : forms)
    {
        const auto good = fixtureBytes (juce::String ("mini.") + form);
        // Guards against a missing golden file, which would give an empty block. Above 40 bytes
        // the five cuts are all different and shorter than the file, and each damaged position
        // lies inside it: 41 bytes give cuts of 1, 2, 13, 20 and 38.
        ASSERT_GT (good.getSize(), 40u) << form;
        const auto file = temp.folder.getChildFile (juce::String ("damaged.") + form);

        // Cut anywhere, the file never opens into a partial tree.
        for (size_t cut : { (size_t) 1, (size_t) 2, good.getSize() / 3, good.getSize() / 2, good.getSize() - 3 })
        {
            // The last cut takes three bytes because the XML text ends with a bracket, CR and LF.
            // Taking only two would leave a complete document. In the compressed forms it leaves
            // one byte of the four-byte checksum.
            write (file, good.getData(), cut);
            EXPECT_FALSE (VorelPanel::openPanel (file).isValid()) << form << " cut at " << cut;
        }

        // Bytes overwritten in the middle: whatever comes out, nothing crashes, and a compressed
        // file fails its check.
        for (int position : { 0, 1, 5, (int) good.getSize() / 2, (int) good.getSize() - 2 })
        {
            // A new copy for each position, so that one byte at a time is wrong.
            juce::MemoryBlock damaged (good);
            // XOR with a value other than zero changes the byte whatever it held before.
            static_cast<juce::uint8*> (damaged.getData())[position] ^= 0x5a;
            write (file, damaged.getData(), damaged.getSize());
            const auto tree = VorelPanel::openPanel (file);

            // The plain forms have no checksum, and a changed letter inside a value can still give
            // a readable panel, so nothing is asked of their result.
            if (juce::String (form).endsWith ("z"))
                EXPECT_FALSE (tree.isValid()) << form << " damaged at " << position;
        }
    }
}

TEST (PanelFileHostile, DecompressionBombsAreRefused)
{
    VorelTest::TemporaryFolder temp;

    // A little more than the limit once inflated, a few hundred kilobytes on disk.
    juce::MemoryOutputStream packed;
    {
        // The inner braces matter: the compressor writes out the rest of its data when it is
        // destroyed, and packed must be complete before its size is read below.
        juce::GZIPCompressorOutputStream zipper (packed, 1, 0);
        // The text begins like a real panel, with an attribute left open, so that the spaces that
        // follow count as one very long value.
        const juce::String start ("<panel name=\"bomb\" panelAuthorDesc=\"");
        zipper.write (start.toRawUTF8(), start.getNumBytesAsUTF8());
        juce::HeapBlock<char> spaces (1 << 20);
        memset (spaces.get(), ' ', 1 << 20);

        // Comparing with <= makes the last block pass the limit. With a limit of 3 MiB, the loop
        // would run for 0, 1, 2 and 3 MiB and write 4 MiB.
        for (juce::int64 written = 0; written <= VorelPanelFileFormat::maxDataBytes; written += 1 << 20)
            zipper.write (spaces.get(), 1 << 20);
    }

    // Confirms that the file on disk stays under 4 MiB, so the test really is about the inflated
    // size.
    ASSERT_LT (packed.getDataSize(), 4u << 20);

    VorelTest::LogCapture capture;

    for (const auto* form : { "panelz", "bpanelz" })
    {
        // Both extensions get the same bytes. For bpanelz the content is no binary tree either, so
        // only the XML reader's log line below shows that the size was the reason.
        const auto file = write (temp.folder.getChildFile (juce::String ("bomb.") + form), packed.getData(), packed.getDataSize());
        EXPECT_FALSE (VorelPanel::openPanel (file).isValid()) << form;
    }

    EXPECT_TRUE (capture.deliveredLines().contains ("VorelPanel::openXmlPanel can't parse file contents as XML: "
                                                    "its data inflates to more than any panel holds"))
        << capture.deliveredLines().joinIntoString ("\n");
}

TEST (PanelFileHostile, XmlThatWouldExpandLoopOrOverrunIsRefused)
{
    VorelTest::TemporaryFolder temp;

    // The description appears in the failure message. Several texts sit just past a limit:
    // &#x110000; is one beyond the last code point, U+10FFFF, and "4000.AA" claims 4000 bytes
    // while its two characters can carry only 12 bits.
    struct Case { const char* what; juce::String text; };
    const Case cases[] = {
        { "recursive entity",        "<!DOCTYPE p [<!ENTITY x \"&x;\">]><panel a=\"&x;\"/>" },
        { "entity expansion",        "<!DOCTYPE p [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]><panel a=\"&b;\"/>" },
        { "lower-case doctype",      "<!doctype p SYSTEM \"/etc/passwd\"><panel/>" },
        { "instruction in content",  "<panel><m/><?pi x?>text</panel>" },
        { "instruction in a bad tag", "<panel>\r\n  <m=e=\"A <?xml v=\"1\"?>\r\n\rp\n<anel name=\"x\" pan" },
        { "huge character",          "<panel a=\"&#99999999999;\"/>" },
        { "code point beyond range", "<panel a=\"&#x110000;\"/>" },
        { "unclosed reference",      "<panel a=\"&#3946&#96;\"/>" },
        { "character zero",          "<panel a=\"&#0;\"/>" },
        { "reference cut by a return", "<panel><modulator name=\"m&#2\r;\"/></panel>" },
        { "reference in content cut by a return", "<panel><luaMethod>&#2\r;</luaMethod></panel>" },
        { "reference to a surrogate", "<panel a=\"&#xDC00;\"/>" },
        { "reference to U+FFFE",     "<panel a=\"&#65534;\"/>" },
        { "reference to U+FFFF",     "<panel a=\"&#xffff;\"/>" },
        { "attribute named twice",   "<panel a=\"1\" a=\"2\"/>" },
        { "empty binary named twice", "<panel base64:d=\"0.\" base64:d=\"0.\"/>" },
        // One of the two does not decode: the tree holds "base64:d" as text and "d" as binary.
        { "binary named twice, one broken", "<panel base64:d=\"!\" base64:d=\"4.AHv.+C\"/>" },
        { "undefined entity",        "<panel a=\"&nbsp;\"/>" },
        { "entity swallowing a tag", "<panel a=\"&g\"/></m b=\"&#96@&#9:\"/><x c=\";\"/>" },
        { "binary claiming gigabytes", "<panel base64:data=\"99999999999.AAAA\"/>" },
        { "binary claiming too much", "<panel base64:data=\"4000.AA\"/>" },
        { "binary right after a value", "<panel a=\"1\"base64:data=\"99999999999.AAAA\"/>" },
        { "binary without a count",  "<panel a=\"1\" base64:data=\"UTAA\"/>" },
        { "binary without a name",   "<panel base64:=\"4.AHv.+C\"/>" },   // could never be saved as binary
        { "an attribute twice",      "<panel a=\"1\"><m b=\"1\" b=\"2\"/></panel>" },
        { "text and binary of one name", "<panel a=\"1\" base64:a=\"4.AHv.+C\"/>" },
        { "self-closing in a value", juce::String ("<panel>") + juce::String::repeatedString ("<a x=\"/>\">", 5000) + "</panel>" },
    };

    for (const auto& c : cases)
    {
        const auto file = write (temp.folder.getChildFile ("hostile.panel"), c.text);
        EXPECT_FALSE (VorelPanel::openPanel (file).isValid()) << c.what;
    }

    // Text that is not UTF-8: the first byte of a four-byte character at the very end.
    const char cut[] = { '<', 'p', ' ', 'a', '=', '"', 'x', '"', '/', '>', (char) 0xf0 };
    // The array has no terminating zero and sizeof passes exactly its eleven bytes. The lead byte
    // 0xf0 announces three more that are not there, so a decoder that trusted it would read past
    // the end.
    EXPECT_FALSE (VorelPanel::openPanel (write (temp.folder.getChildFile ("cut.panel"), cut, sizeof (cut))).isValid());

    juce::MemoryOutputStream binary;
    binary.write ("panel", 6);
    binary.writeCompressedInt (1);
    binary.write ("name", 5);
    // The value size of three covers the kind marker, the byte 0xe2 and the closing zero.
    binary.writeCompressedInt (3);
    // Marker 5 stands for a string in the framework's stream format. The 0xe2 after it begins a
    // three-byte character, but only the zero follows.
    binary.writeByte (5);
    binary.writeByte ((char) 0xe2);
    binary.writeByte (0);
    binary.writeCompressedInt (0);
    EXPECT_FALSE (VorelPanel::openPanel (write (temp.folder.getChildFile ("cut.bpanel"), binary.getData(), binary.getDataSize())).isValid());

    // An encoded surrogate is no character of UTF-8.
    const char surrogate[] = { '<', 'p', ' ', 'a', '=', '"', (char) 0xed, (char) 0xa0, (char) 0x80, '"', '/', '>' };
    // The bytes ed a0 80 decode to U+D800, the first of the surrogates, which UTF-8 does not
    // allow.
    EXPECT_FALSE (VorelPanel::openPanel (write (temp.folder.getChildFile ("surrogate.panel"), surrogate, sizeof (surrogate))).isValid());

    // One property twice with an empty binary block: the framework's reader would compare the two
    // blocks through null pointers.
    juce::MemoryOutputStream twice;
    twice.write ("panel", 6);
    twice.writeCompressedInt (2);

    for (int i = 0; i < 2; ++i)
    {
        twice.write ("d", 2);
        // A size of one leaves room for the marker alone. Marker 8 means binary data, so the block
        // that follows it is empty.
        twice.writeCompressedInt (1);
        twice.writeByte (8);
    }

    // Closes the tree with a child count of zero, so that the repeated property is the only thing
    // wrong with the stream.
    twice.writeCompressedInt (0);
    EXPECT_FALSE (VorelPanel::openPanel (write (temp.folder.getChildFile ("twice.bpanel"), twice.getData(), twice.getDataSize())).isValid());

    // Well-formed references and a leading declaration still read.
    const auto fine = write (temp.folder.getChildFile ("fine.panel"),
                             juce::String ("<?xml version=\"1.0\"?><!-- note & -->"
                                           "<panel a=\"&#233;&#x1F600;&amp;\" b=\"&LT;&quot;&Apos;&gt;\"/>"));
    const auto tree = VorelPanel::openPanel (fine);
    ASSERT_TRUE (tree.isValid());
    // The references are decimal, hexadecimal and named: 233 becomes c3 a9, 1F600 becomes f0 9f 98
    // 80, and the entity becomes a plain ampersand.
    EXPECT_EQ (juce::String (juce::CharPointer_UTF8 ("\xc3\xa9\xf0\x9f\x98\x80&")), tree.getProperty ("a").toString());
    // Entity names are taken without regard to case, as &LT; and &Apos; show.
    EXPECT_EQ (juce::String ("<\"'>"), tree.getProperty ("b").toString());
}

TEST (PanelFileHostile, AHostilePanelRestoredWritesNothingOutsideItsFolders)
{
    VorelTest::ManagerFixture fixture;
    VorelTest::TemporaryFolder temp;
    auto& dialogs = VorelTest::installAnsweringDialogs();
    const auto settings = fixture.manager->getSettingsDirectory();
    // The folder above the settings is where two steps up from a panel's resource folder would
    // land, so it is watched for stray files at the end.
    const auto outside = settings.getParentDirectory();

    const char* identifiers[] = { "../x", "/tmp/x", "~" };

    for (const auto* uid : identifiers)
    {
        juce::ValueTree saved (Ids::panel);
        saved.setProperty (Ids::name, "hostile", nullptr);
        saved.setProperty (Ids::panelUID, uid, nullptr);
        saved.setProperty (Ids::panelShowDialogs, false, nullptr);
        juce::ValueTree list (Ids::resourceExportList);

        for (const auto* name : { "../../escaped.txt", "/tmp/escaped.txt", "~/escaped.txt", "a\\..\\..\\escaped.txt" })
        {
            juce::ValueTree node (Ids::resource);
            // The name and the file property both carry the escaping path, so that neither can be
            // used unchecked when the resource file is placed.
            node.setProperty (Ids::resourceName, name, nullptr);
            node.setProperty (Ids::resourceFile, name, nullptr);
            node.setProperty (Ids::resourceData, juce::MemoryBlock ("x", 1).toBase64Encoding(), nullptr);
            list.appendChild (node, nullptr);
        }

        saved.appendChild (list, nullptr);
        const auto file = temp.folder.getChildFile ("hostile.bpanel");
        const auto data = VorelPanelFileFormat::encodeBinary (saved, false);
        // Going through a file makes the tree pass the same reader as any panel a user opens.
        write (file, data.getData(), data.getSize());

        auto* panel = fixture.manager->addPanel ({});
        dialogs.answers.assign (8, 1);
        EXPECT_EQ (juce::String(), panel->restoreState (VorelPanel::openPanel (file))) << uid;

        const auto folder = panel->getResourceManager().getResourcesDirectory();
        // The resource folder must lie directly in the settings folder. An identifier "../x" used
        // as it stands would put it next to that folder instead.
        EXPECT_EQ (settings, folder.getParentDirectory()) << uid;
        // The four entries are kept under names that stay inside, not dropped. Without this count,
        // the loop below would also pass on an empty list.
        EXPECT_EQ (4, panel->getResourceManager().getNumResources()) << uid;

        for (auto* resource : panel->getResourceManager().getResourcesCopy())
            EXPECT_EQ (folder, resource->getFile().getParentDirectory()) << uid << " " << resource->getName();
    }

    // From a folder inside the settings, "../../escaped.txt" goes up twice and would end exactly
    // here.
    EXPECT_FALSE (outside.getChildFile ("escaped.txt").exists());
    EXPECT_FALSE (outside.getChildFile ("x").exists());
    EXPECT_FALSE (juce::File ("/tmp/escaped.txt").exists());
    // Covers the identifier "/tmp/x" taken as an absolute folder, with a resource written into it.
    EXPECT_FALSE (juce::File ("/tmp/x/escaped.txt").exists());
    EXPECT_FALSE (juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("escaped.txt").exists());
}
