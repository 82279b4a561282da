// The panel's own XML reader against the framework's path for a table of texts: the same tree
// (types, property order, value kinds and texts, children) or the same refusal in the same words,
// and the reader taking the forms panel files are written in instead of handing them on.
#include "core/VorelPanelFileFormat.h"
#include "core/VorelPanelXmlReader.h"
#include "core/VorelIds.h"
#include <gtest/gtest.h>

namespace
{
    // Where two trees first differ, in words; empty when they are the same, value kinds included.
    juce::String difference (const juce::ValueTree& a, const juce::ValueTree& b, const juce::String& path = {})
    {
        // The path grows by one type per level, so a report on a nested element begins like
        // "/panel/modulator/component".
        const auto here = path + "/" + a.getType().toString();

        if (a.getType() != b.getType())
            return here + ": type " + b.getType().toString();

        // Equal counts are established before the loop, so each index is valid in both trees.
        if (a.getNumProperties() != b.getNumProperties())
            return here + ": " + juce::String (a.getNumProperties()) + " properties against " + juce::String (b.getNumProperties());

        for (int i = 0; i < a.getNumProperties(); ++i)
        {
            // Names are compared by position, which makes order count: z, a against a, z is
            // reported as "property 0 is z against a".
            const auto name = a.getPropertyName (i);

            if (name != b.getPropertyName (i))
                return here + ": property " + juce::String (i) + " is " + name.toString() + " against " + b.getPropertyName (i).toString();

            const auto& x = a.getProperty (name);
            const auto& y = b.getProperty (name);

            // Tells binary, string and everything else apart, so the number 12 differs from the
            // text "12". Two values that are neither string nor binary, such as an int and a
            // double, pass here and are compared by their text. The check also guarantees that y
            // holds a block whenever x does, which the dereferences below rely on.
            if (x.isBinaryData() != y.isBinaryData() || x.isString() != y.isString())
                return here + ": " + name.toString() + " has another kind";

            // Byte for byte: the framework's block comparison hands memcmp null pointers when empty.
            const auto sameBytes = [] (const juce::MemoryBlock& m, const juce::MemoryBlock& n)
            {
                return m.getSize() == n.getSize() && (m.getSize() == 0 || memcmp (m.getData(), n.getData(), m.getSize()) == 0);
            };

            if (x.isBinaryData() ? ! sameBytes (*x.getBinaryData(), *y.getBinaryData())
                                 : x.toString().toStdString() != y.toString().toStdString())
                return here + ": " + name.toString() + " is \"" + x.toString() + "\" against \"" + y.toString() + "\"";
        }

        if (a.getNumChildren() != b.getNumChildren())
            return here + ": " + juce::String (a.getNumChildren()) + " children against " + juce::String (b.getNumChildren());

        for (int i = 0; i < a.getNumChildren(); ++i)
        {
            // Goes depth first and returns at the first difference, so later ones are not
            // reported.
            const auto inChild = difference (a.getChild (i), b.getChild (i), here);

            if (inChild.isNotEmpty())
                return inChild;
        }

        return {};
    }

    // nested (2) gives <n0 d="0"><n1 d="1"></n1></n0>. The second loop counts down so that the
    // innermost element closes first; with closed false the elements stay open.
    juce::String nested (int levels, bool closed = true)
    {
        juce::String text;

        for (int i = 0; i < levels; ++i)
            text << "<n" << i << " d=\"" << i << "\">";

        if (closed)
            for (int i = levels; --i >= 0;)
                text << "</n" << i << ">";

        return text;
    }

    // manyAttributes (2) gives <panel a0="0" a1="1"/>. The names must differ, because a repeated
    // attribute would be refused for that reason and not test the count.
    juce::String manyAttributes (int count)
    {
        juce::String text ("<panel");

        for (int i = 0; i < count; ++i)
            text << " a" << i << "=\"" << i << "\"";

        return text + "/>";
    }

    // A tree as panel files hold it, binary data and text that needs escaping included.
    juce::String writtenPanel()
    {
        // The tests compare the two ways of reading with each other, not with this tree, so it
        // does not matter if a value changes kind on being written.
        juce::ValueTree tree (Ids::panel);
        // Holds characters of two and four bytes in UTF-8, markup characters, both kinds of quotes
        // and a tab. The long characters also give the prefix test places where a cut falls inside
        // a character.
        tree.setProperty (Ids::name, juce::String::fromUTF8 ("Pan \xc3\xa9l \xf0\x9f\x8e\xb9 & \"Co\" <1>\t'x'"), nullptr);
        // Line breaks and trailing spaces would be lost if a reader normalised or trimmed
        // attribute values.
        tree.setProperty (Ids::panelAuthorDesc, "line one\r\nline two\n  three  ", nullptr);
        tree.setProperty (Ids::panelMidiProgram, 12, nullptr);
        // The zero at the start would end the data at once if it were handled as a C string. The
        // cast is needed because 0xff does not fit a signed char in a braced list.
        const char bytes[] = { 0, 1, 2, (char) 0xff, 64 };
        tree.setProperty (Ids::panelResources, juce::var (juce::MemoryBlock (bytes, sizeof (bytes))), nullptr);
        // An empty block is still binary, and it exercises the size check in sameBytes.
        tree.setProperty (Ids::panelVersionMajor, juce::var (juce::MemoryBlock()), nullptr);
        juce::ValueTree modulator (Ids::modulator);
        modulator.setProperty (Ids::name, "", nullptr);
        juce::ValueTree component (Ids::component);
        component.setProperty (Ids::uiType, "uiSlider", nullptr);
        modulator.appendChild (component, nullptr);
        tree.appendChild (modulator, nullptr);
        tree.appendChild (juce::ValueTree (Ids::luaManager), nullptr);
        return VorelPanelFileFormat::createXmlText (tree);
    }

    // The shipped panel's file as it stands in the sources, written by hand with comments (a
    // missing file reads as no text, which the case's expectations fail on).
    juce::String shippedPanelText()
    {
        // Climbs two levels from the fixtures directory, so moving either folder breaks this case.
        return juce::File (VOREL_TEST_FIXTURES).getParentDirectory().getParentDirectory()
                   .getChildFile ("panels/k2000/K2000.panel").loadFileAsString();
    }

    struct ReaderCase
    {
        // Shown through SCOPED_TRACE when a case fails, since the test itself is known only by its
        // index.
        const char* what;
        juce::String text;
        bool readerTakesIt;     // false: the framework's path reads or refuses it
        // Whether the framework's path gives a valid tree. It is independent of readerTakesIt in
        // one direction only: a text that the reader leaves alone may still be accepted, but each
        // row that the reader takes is also accepted.
        bool accepted;
    };

    // A juce::String built directly from a char pointer expects ASCII, so texts with bytes above
    // 127 have to come through here.
    juce::String utf8 (const char* text)    { return juce::String::fromUTF8 (text); }

    // Limits are tried from both sides. maxTreeDepth levels are read and one more is refused; a
    // reference of eight digits, &#00000065;, is taken and one of nine is refused. One attribute
    // more than the reader takes is no error, as the framework's path still reads it. In "1000.zz"
    // the count before the dot promises far more data than the two characters after it can hold.
    std::vector<ReaderCase> readerCases()
    {
        return {
            { "a panel as saved", writtenPanel(), true, true },
            { "the shipped panel's file", shippedPanelText(), true, true },
            { "a root that closes itself", "<panel/>", true, true },
            { "declaration, CR LF lines, nesting",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<panel a=\"1\" b=\"2\">\r\n  <modulator c=\"3\"><component d=\"4\"/></modulator>\r\n  <modulator/>\r\n</panel>\r\n",
              true, true },
            { "property order kept", "<p z=\"1\" a=\"2\" m=\"3\" b=\"\" y=\"5\"/>", true, true },
            { "the five entities, in any case",
              "<p v=\"&amp;&lt;&gt;&quot;&apos;\" w=\"&AMP;&Lt;&gT;&QUOT;&Apos;\" x=\"a&amp;b&amp;\"/>", true, true },
            { "character references", "<p v=\"&#65;&#x263A;&#X1F600;&#xe9;&#10;&#13;&#9;\" w=\"&#00000065;\"/>", true, true },
            { "UTF-8 in values and text", utf8 ("<p v=\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\">\xc3\xa9t\xc3\xa9</p>"), true, true },
            { "white space in values kept", "<p v=\"  a\tb\r\nc\n \" w='\r'/>", true, true },
            { "white space around equals, none between values", "<p a = \"1\"\tb\r\n=\n'2'c=\"3\"/>", true, true },
            { "quotes of the other kind inside values", "<p a='say \"hi\"' b=\"it's\"/>", true, true },
            { "angle brackets inside values", "<p a=\"<b> x > y\"/>", true, true },
            { "comments before, between, inside text and after",
              "<!-- c1 --><?xml version=\"1.0\"?><!-- c2 -->\n<p><!-- c3 --><a/>text<!-- <b/> -->more<b/></p><!-- end -->\n", true, true },
            { "processing instructions before the root", "<?xml version=\"1.0\"?><?other thing?>\n<p a=\"1\"/>", true, true },
            { "text and CDATA have no place in a tree", "<p>some &amp; text<![CDATA[ <x/> & ]]><a/>  tail </p>", true, true },
            { "closing tags are not compared", "<a><b></c><d/></a>", true, true },
            { "an empty binary attribute", "<p base64:x=\"0.\" y=\"1\"/>", true, true },
            { "nesting at the limit", nested (VorelPanelFileFormat::maxTreeDepth), true, true },
            { "a name met again in later elements", "<p a=\"1\"><q a=\"2\" p=\"3\"/><q a=\"4\"/></p>", true, true },

            // Texts the framework's path reads or refuses on its own.
            { "more attributes than the reader takes", manyAttributes (VorelPanelXmlReader::maxAttributesPerElement + 1), false, true },
            { "a name beyond ASCII", utf8 ("<p\xc3\xa4nel v\xc3\xa9=\"1\"/>"), false, false },
            { "a byte order mark", utf8 ("\xef\xbb\xbf<p a=\"1\"/>"), false, false },
            { "space after the opening bracket", "< p a=\"1\"/>", false, true },
            { "vertical tab as white space", "<p\va=\"1\"/>", false, true },
            { "text after the root", "<p a=\"1\"/>junk", false, true },
            { "a comment inside a tag", "<p <!-- x --> a=\"1\"/>", false, false },
            { "an unquoted value", "<p a=1 b=\"2\"/>", false, true },
            { "an attribute without a value", "<p a b=\"2\"/>", false, false },
            { "an element after the root", "<p/><q/>", false, true },

            // Refusals, in the framework path's words.
            { "nothing but text", "hello", false, false },
            { "a DTD", "<!DOCTYPE p [<!ENTITY e \"x\">]><p a=\"&e;\"/>", false, false },
            { "a DTD in lower case", "<!doctype p><p/>", false, false },
            { "an instruction inside the elements", "<p><?pi x?><a/></p>", false, false },
            { "an instruction inside a value", "<p a=\"<?x?>\"/>", false, false },
            { "an unknown entity", "<p a=\"&nbsp;\"/>", false, false },
            { "an ampersand alone in text", "<p>a & b</p>", false, false },
            { "a reference to no character", "<p a=\"&#0;\" b=\"&#xD800;\"/>", false, false },
            { "a reference beyond Unicode", "<p a=\"&#x110000;\"/>", false, false },
            { "a reference with too many digits", "<p a=\"&#000000065;\"/>", false, false },
            { "nesting beyond the limit", nested (VorelPanelFileFormat::maxTreeDepth + 1), false, false },
            { "cut short inside a value", "<p a=\"1", false, false },
            { "cut short inside the elements", "<p><a>", false, false },
            { "cut short inside a closing tag", "<p><a></a></p", false, false },
            { "an unclosed comment", "<p><!-- x </p>", false, false },
            { "an unclosed CDATA section", "<p><![CDATA[ x </p>", false, false },
            { "an attribute twice", "<p a=\"1\" b=\"2\" a=\"3\"/>", false, false },
            { "a binary attribute twice", "<p base64:a=\"0.\" base64:a=\"0.\"/>", false, false },
            { "a property as text and as binary", "<p a=\"1\" base64:a=\"0.\"/>", false, false },
            { "a binary attribute without a name", "<p base64:=\"0.\"/>", false, false },
            { "a binary count the text does not cover", "<p base64:a=\"1000.zz\"/>", false, false },
            { "a binary count that is no number", "<p base64:a=\"x.zz\"/>", false, false },
            { "a reference inside binary data", "<p base64:a=\"1.&amp;z\"/>", false, false },
        };
    }

    // The parameter is an index into readerCases(), so inserting a row shifts the numbers of the
    // tests behind it.
    class PanelXmlReaderAgainstFramework : public ::testing::TestWithParam<size_t> {};
}

TEST_P (PanelXmlReaderAgainstFramework, GivesTheFrameworksTreeOrRefusal)
{
    // The table has to stay in a local variable, because c refers to an element of it.
    const auto cases = readerCases();
    const auto& c = cases[GetParam()];
    SCOPED_TRACE (c.what);

    // The framework's path runs first and its refusal is copied at once, since getLastRefusal()
    // tells only about the latest parse and the next one replaces it.
    const auto expected = VorelPanelFileFormat::parseXmlTextThroughFramework (c.text);
    const auto expectedRefusal = VorelPanelFileFormat::getLastRefusal();
    // Checks the row itself against the framework, so a wrong expectation in the table is noticed
    // before the reader is judged.
    ASSERT_EQ (c.accepted, expected.isValid()) << expectedRefusal;

    const auto tree = VorelPanelFileFormat::parseXmlText (c.text);
    // Compared for accepted texts as well, so both paths must also leave the same value behind
    // after a success.
    EXPECT_EQ (expectedRefusal, VorelPanelFileFormat::getLastRefusal());
    ASSERT_EQ (expected.isValid(), tree.isValid());

    if (expected.isValid())
        EXPECT_EQ (juce::String(), difference (expected, tree));

    juce::ValueTree direct;
    // Calls the reader without the fallback. The checks above would still pass if it handed each
    // text on to the framework; this one pins down which forms it reads itself.
    EXPECT_EQ (c.readerTakesIt, VorelPanelXmlReader::read (c.text.toRawUTF8(), c.text.getNumBytesAsUTF8(), direct));
    // When the reader declines a text, it must not leave a half-built tree in the output.
    EXPECT_EQ (c.readerTakesIt, direct.isValid());

    if (c.readerTakesIt && expected.isValid())
        EXPECT_EQ (juce::String(), difference (expected, direct));
}

// Range() excludes its end, so the last index is size() - 1. The cast gives both bounds the same
// type, which the template needs to deduce its parameter. The table is built here for its size and
// again in each test, so it must come out the same each time.
INSTANTIATE_TEST_SUITE_P (PanelXmlTexts, PanelXmlReaderAgainstFramework, ::testing::Range ((size_t) 0, readerCases().size()));

// Every prefix of a saved panel: a cut-short file is refused as the framework's path refuses it,
// and never read past its end.
TEST (PanelXmlReader, EveryPrefixOfASavedPanelGetsTheFrameworksAnswer)
{
    const auto text = writtenPanel();
    // Points into text's own storage, so text must stay alive and unchanged throughout the loop.
    const auto* bytes = text.toRawUTF8();
    const auto size = text.getNumBytesAsUTF8();

    // The last round covers the whole text, so the complete panel is checked along with its cut
    // forms.
    for (size_t length = 1; length <= size; ++length)
    {
        // A prefix in its own block, so that a read past its end is a sanitizer report.
        std::unique_ptr<char[]> copy (new char[length]);
        // No terminating zero is copied, so the reader has to go by the length it is given.
        memcpy (copy.get(), bytes, length);
        juce::ValueTree direct;
        // Runs before the check for a split character, so even those lengths are tried for reading
        // past the end; only the comparison with the framework is skipped for them.
        const bool taken = VorelPanelXmlReader::read (copy.get(), length, direct);

        const auto prefix = juce::String::fromUTF8 (bytes, (int) length);
        const auto expected = VorelPanelFileFormat::parseXmlTextThroughFramework (prefix);

        // A prefix that ends inside a character is not UTF-8; the reader only sees whole texts.
        if (prefix.getNumBytesAsUTF8() != length)
            continue;

        // If the framework refused the prefix, expected is invalid and has no type. A prefix
        // wrongly taken by the reader therefore shows up here as a difference in type.
        if (taken)
            ASSERT_EQ (juce::String(), difference (expected, direct)) << "prefix of " << (int) length << " bytes";
        else
            ASSERT_FALSE (direct.isValid());

        // The usual entry point, with its fallback, must reach the framework's verdict for each
        // prefix. Only validity is compared here; the wording of refusals is covered by the table
        // of cases.
        const auto tree = VorelPanelFileFormat::parseXmlText (prefix);
        ASSERT_EQ (expected.isValid(), tree.isValid()) << "prefix of " << (int) length << " bytes";
    }
}
