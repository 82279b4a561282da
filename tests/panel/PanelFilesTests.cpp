/*
 * Writes panel files without the program's own savers and reads them back through VorelPanel. The
 * streams come from the framework's ValueTree writer, its XML text or bytes laid out by hand, and
 * are deflated where a compressed form is needed. Well-formed files must keep their content, and
 * in the binary forms their value kinds, while broken, oversized or too deeply nested ones must
 * give an invalid tree. Each test works in its own temporary folder, and the extension of the file
 * name decides how the bytes are read.
 */
#include "panel/VorelPanel.h"
#include "support/VorelTestHelpers.h"
#include "core/VorelIds.h"
#include <gtest/gtest.h>

namespace
{
    juce::MemoryBlock binaryOf (const juce::ValueTree& tree)
    {
        juce::MemoryOutputStream out;
        tree.writeToStream (out);
        return out.getMemoryBlock();
    }

    // Takes one byte from each int, the first in memory, which on a little-endian machine is the
    // low one: 0xff adds the single byte ff.
    juce::MemoryBlock bytes (std::initializer_list<int> values)
    {
        juce::MemoryBlock block;

        for (auto v : values)
            block.append (&v, 1);

        return block;
    }

    juce::MemoryBlock compressed (const juce::MemoryBlock& data)
    {
        // The compressor lives in an inner scope so that its destructor finishes the zlib stream
        // before the block is taken. Without that, the end of the data would be missing.
        juce::MemoryOutputStream out;
        {
            juce::GZIPCompressorOutputStream zipper (out, 6);   // window bits 0: the zlib format
            if (! data.isEmpty())
                zipper.write (data.getData(), data.getSize());
        }
        return out.getMemoryBlock();
    }

    juce::ValueTree samplePanel()
    {
        juce::ValueTree tree (Ids::panel);
        tree.setProperty (Ids::name, "Sample", nullptr);
        tree.setProperty (Ids::panelMidiProgram, 12, nullptr);
        tree.setProperty (Ids::panelMidiGlobalDelay, 2.5, nullptr);
        tree.setProperty (Ids::panelShowDialogs, true, nullptr);
        juce::ValueTree modulator (Ids::modulator);
        modulator.setProperty (Ids::name, "knob", nullptr);
        tree.appendChild (modulator, nullptr);
        return tree;
    }
}

TEST (PanelFiles, BinaryFormsReadBackWithTheirKinds)
{
    VorelTest::TemporaryFolder temp;
    const auto tree = samplePanel();

    const auto plain = temp.folder.getChildFile ("s.bpanel");
    // Both temporary blocks live until the end of the statement, so the pointer stays valid during
    // the write, and encoding the same tree twice gives the same size.
    plain.replaceWithData (binaryOf (tree).getData(), binaryOf (tree).getSize());
    const auto packed = temp.folder.getChildFile ("s.BPANELZ");
    const auto zipped = compressed (binaryOf (tree));
    packed.replaceWithData (zipped.getData(), zipped.getSize());

    for (const auto& file : { plain, packed })
    {
        const auto read = VorelPanel::openPanel (file);
        ASSERT_TRUE (read.isValid()) << file.getFileName();
        EXPECT_TRUE (read.getProperty (Ids::panelMidiGlobalDelay).isDouble());
        EXPECT_EQ (file.getFullPathName(), read.getProperty (Ids::panelFilePath).toString());
        EXPECT_EQ (juce::String ("knob"), read.getChild (0).getProperty (Ids::name).toString());
    }
}

TEST (PanelFiles, XmlFormsReadBackAsText)
{
    VorelTest::TemporaryFolder temp;
    const auto xml = samplePanel().toXmlString();

    const auto plain = temp.folder.getChildFile ("s.panel");
    plain.replaceWithText (xml);

    // The extra byte is the string's terminating zero, so the compressed file carries it after the
    // text.
    juce::MemoryBlock withZero (xml.toRawUTF8(), xml.getNumBytesAsUTF8() + 1);
    const auto zipped = compressed (withZero);
    const auto packed = temp.folder.getChildFile ("s.PANELZ");
    packed.replaceWithData (zipped.getData(), zipped.getSize());

    for (const auto& file : { plain, packed })
    {
        const auto read = VorelPanel::openPanel (file);
        ASSERT_TRUE (read.isValid()) << file.getFileName();
        EXPECT_EQ (juce::var ("12"), read.getProperty (Ids::panelMidiProgram));
        EXPECT_EQ (1, read.getNumChildren());
    }

    EXPECT_FALSE (VorelPanel::openPanel (temp.folder.getChildFile ("s.txt")).isValid());
    // Neither file exists in this check, so the answer depends on the name alone.
    EXPECT_TRUE (VorelPanel::isPanelFile (temp.folder.getChildFile ("x.BPanelZ")));
    EXPECT_FALSE (VorelPanel::isPanelFile (temp.folder.getChildFile ("x.panelx")));
}

TEST (PanelFiles, CorruptBinaryGivesAnInvalidTree)
{
    const auto good = binaryOf (samplePanel());
    juce::MemoryBlock truncated (good.getData(), good.getSize() / 2);

    // Deeper than any panel: one child per level.
    juce::MemoryOutputStream deep;
    // Each level is a one-letter type with its zero, no properties and one child, so 2000 levels
    // take only a few bytes each. The last one announces a child that never comes.
    for (int i = 0; i < 2000; ++i)
    {
        deep.write ("n", 2);
        deep.writeCompressedInt (0);
        deep.writeCompressedInt (1);
    }

    // A hand-written stream holds a name ending in zero, then counts that start with their own
    // length. In "huge property count", 4 ff ff ff 7f reads as 2147483647. In "negative count",
    // the top bit of 0x81 is the sign and one byte follows, which gives -1.
    struct Case { const char* what; juce::MemoryBlock data; };
    const Case cases[] = {
        { "empty",                {} },
        { "truncated",            truncated },
        { "no terminating zero",  bytes ({ 'p', 'a', 'n' }) },
        { "huge property count",  bytes ({ 'p', 0, 4, 0xff, 0xff, 0xff, 0x7f }) },
        { "negative count",       bytes ({ 'p', 0, 0x81, 1, 0 }) },
        { "five-byte count",      bytes ({ 'p', 0, 5, 1, 1, 1, 1, 1, 0 }) },
        { "value longer than file", bytes ({ 'p', 0, 1, 1, 'a', 0, 4, 0xff, 0xff, 0xff, 0x7f, 5 }) },
        { "huge child count",     bytes ({ 'p', 0, 0, 4, 0xff, 0xff, 0xff, 0x7f }) },
        { "array value",          bytes ({ 'p', 0, 1, 1, 'a', 0, 2, 7, 0, 0 }) },
        { "not a number",         bytes ({ 'p', 0, 1, 1, 'a', 0, 1, 9, 4, 0, 0, 0, 0, 0, 0, 0xf8, 0x7f, 0 }) },
        { "short integer",        bytes ({ 'p', 0, 1, 1, 'a', 0, 1, 2, 1, 5, 0 }) },
        { "empty property name",  bytes ({ 'p', 0, 1, 1, 0, 1, 1, 2, 0 }) },
        { "nested too deep",      deep.getMemoryBlock() },
        // A count that leaves a property name to start at the very end (found by the fuzz check).
        { "name at the end",      bytes ({ 'p', 'a', 'n', 'e', 'l', 0, 1, 9, 'n', 'a', 'm', 0, 1, 5, 1, 12, 0, 0, ':', ':', ':', ':', ':', ':', ':', ':', ':', ':', ':', ':', ':', ':', ':', ':', ':', ':', 'a', 'n', '0', 'a', 0, 0 }) },
    };

    VorelTest::TemporaryFolder temp;

    for (const auto& c : cases)
    {
        const auto plain = temp.folder.getChildFile ("c.bpanel");
        plain.replaceWithData (c.data.getData(), c.data.getSize());
        EXPECT_FALSE (VorelPanel::openBinPanel (plain).isValid()) << c.what;

        // The same bytes go through the inflating path too, so a stream that is broken only after
        // decompression must be refused as well.
        const auto packed = temp.folder.getChildFile ("c.bpanelz");
        const auto zipped = compressed (c.data);
        packed.replaceWithData (zipped.getData(), zipped.getSize());
        EXPECT_FALSE (VorelPanel::openBinPanel (packed).isValid()) << c.what;
    }

    // The content is a good binary stream that was never compressed. The extension demands zlib
    // data, and the reader does not fall back to the plain form.
    const auto notZlib = temp.folder.getChildFile ("z.bpanelz");
    notZlib.replaceWithData (good.getData(), good.getSize());
    EXPECT_FALSE (VorelPanel::openBinPanel (notZlib).isValid());
}

TEST (PanelFiles, HostileXmlGivesAnInvalidTree)
{
    VorelTest::TemporaryFolder temp;
    const auto file = temp.folder.getChildFile ("h.panel");

    // The elements are opened 100000 deep and never closed. A parser that calls itself for each
    // level could run out of stack here.
    file.replaceWithText (juce::String::repeatedString ("<a>", 100000));
    EXPECT_FALSE (VorelPanel::openXmlPanel (file).isValid());

    file.replaceWithText ("");
    EXPECT_FALSE (VorelPanel::openXmlPanel (file).isValid());

    // Self-closing elements and comments do not count as nesting.
    file.replaceWithText ("<panel>" + juce::String::repeatedString ("<m/><!-- <x> -->", 1000) + "</panel>");
    const auto tree = VorelPanel::openXmlPanel (file);
    ASSERT_TRUE (tree.isValid());
    // Exactly 1000 children shows that the comments added none, and that the <x> inside them was
    // not taken for an element.
    EXPECT_EQ (1000, tree.getNumChildren());
}
