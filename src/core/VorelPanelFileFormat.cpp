#include "core/VorelPanelFileFormat.h"
#include "core/VorelPanelXmlReader.h"
#include "core/VorelTreeHelpers.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_set>
#include <zlib.h>

namespace
{
    // Why the last refusal on this thread refused its input, in words for the user.
    thread_local juce::String lastRefusal;

    bool refuse (const juce::String& why)
    {
        lastRefusal = why;
        return false;
    }

    // "line 3" for a byte of a text.
    juce::String lineOf (const char* text, size_t at)
    {
        return "line " + juce::String (1 + std::count (text, text + at, '\n'));
    }

    // A few bytes of a text as they stand, control characters written as escapes.
    juce::String excerpt (const char* text, size_t length, size_t from, size_t maxBytes = 16)
    {
        juce::String shown;

        for (size_t i = from; i < length && i < from + maxBytes; ++i)
        {
            const auto c = (unsigned char) text[i];

            if (c == '\r')                 shown << "\\r";
            else if (c == '\n')            shown << "\\n";
            else if (c == '\t')            shown << "\\t";
            else if (c < 0x20 || c >= 0x7f) shown << "\\x" << juce::String::toHexString ((int) c).paddedLeft ('0', 2);
            else                            shown << (char) c;

            if (c == ';' || c == '>')
                break;
        }

        return shown;
    }

    // Well-formed UTF-8: the framework's text functions step over a multi-byte character by its first
    // byte alone, so a cut or malformed sequence would make them run past the end of the text.
    bool isValidUTF8 (const juce::uint8* text, size_t size)
    {
        const auto bad = [text] (size_t at, const juce::String& what)
        {
            return refuse ("it is not well-formed UTF-8 text: " + what + " at byte " + juce::String ((juce::int64) at)
                           + " (" + lineOf (reinterpret_cast<const char*> (text), at) + ")");
        };

        size_t i = 0;

        while (i < size)
        {
            // Plain ASCII eight bytes at a time.
            if (i + 8 <= size)
            {
                juce::uint64 word;
                memcpy (&word, text + i, sizeof (word));

                if ((word & 0x8080808080808080ull) == 0)
                {
                    i += 8;
                    continue;
                }
            }

            const auto lead = text[i];

            if (lead < 0x80)
            {
                ++i;
                continue;
            }

            int extra = 0;
            juce::uint32 codePoint = 0;

            if ((lead & 0xe0) == 0xc0)          { extra = 1; codePoint = lead & 0x1fu; }
            else if ((lead & 0xf0) == 0xe0)     { extra = 2; codePoint = lead & 0x0fu; }
            else if ((lead & 0xf8) == 0xf0)     { extra = 3; codePoint = lead & 0x07u; }
            else                                return bad (i, "a byte that starts no character");

            if (size - i <= (size_t) extra)
                return bad (i, "a character cut off by the end of the text");

            for (int k = 1; k <= extra; ++k)
            {
                const auto next = text[i + (size_t) k];

                if ((next & 0xc0) != 0x80)
                    return bad (i, "a character cut short");

                codePoint = (codePoint << 6) | (next & 0x3fu);
            }

            // Overlong forms, surrogates (UTF-16 halves, no characters of their own) and beyond Unicode.
            const auto codePointText = [codePoint]
            {
                return "U+" + juce::String::toHexString ((int) codePoint).toUpperCase().paddedLeft ('0', 4);
            };

            if (codePoint > 0x10ffff)
                return bad (i, "a code point beyond Unicode");

            if (codePoint < (extra == 1 ? 0x80u : extra == 2 ? 0x800u : 0x10000u))
                return bad (i, "an overlong form of " + codePointText());

            if (codePoint >= 0xd800 && codePoint <= 0xdfff)
                return bad (i, "a surrogate (" + codePointText() + "), which is no character");

            i += (size_t) extra + 1;
        }

        return true;
    }

    // Walks the binary tree stream without building anything, checking every count and length against
    // the bytes that are really there and each value's length against its kind, so that the
    // framework's reader, which trusts them, only ever sees a stream it reads exactly.
    struct BinaryTreeChecker
    {
        const juce::uint8* data;
        size_t size;
        size_t pos = 0;

        size_t remaining() const    { return size - pos; }

        // A name of well-formed UTF-8 with at least one character before its zero byte, made of the
        // characters the framework's XML reader takes in a name (letters and digits, "_", "-", ":"
        // and "."), so that every tree read can be written as XML and read back.
        bool readName()
        {
            // A name needs at least its terminating zero.
            if (pos >= size)
                return false;

            const auto start = pos;
            bool ascii = true;

            while (pos < size)
            {
                const auto c = data[pos++];

                if (c == 0)
                    break;

                if (c >= 0x80)
                    ascii = false;
                else if (! ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                             || c == '_' || c == '-' || c == ':' || c == '.'))
                    return false;

                if (pos == size)
                    return false;
            }

            const auto length = pos - 1 - start;

            if (length == 0 || data[pos - 1] != 0)
                return false;

            if (ascii)
                return true;

            if (! isValidUTF8 (data + start, length))
                return false;

            for (juce::CharPointer_UTF8 p (reinterpret_cast<const char*> (data + start)); ! p.isEmpty();)
            {
                const auto c = p.getAndAdvance();

                if (c >= 0x80 && ! juce::CharacterFunctions::isLetterOrDigit (c))
                    return false;
            }

            return true;
        }

        bool readCompressedInt (juce::int64& value)
        {
            if (pos >= size)
                return false;

            const int sizeByte = data[pos++];
            const int numBytes = sizeByte & 0x7f;

            if (numBytes > 4 || remaining() < (size_t) numBytes)
                return false;

            juce::uint32 magnitude = 0;

            for (int i = 0; i < numBytes; ++i)
                magnitude |= (juce::uint32) data[pos++] << (8 * i);

            // The framework reads the magnitude into a signed 32-bit number.
            if (magnitude > 0x7fffffffu)
                return false;

            value = (sizeByte & 0x80) != 0 ? -(juce::int64) magnitude : (juce::int64) magnitude;
            return true;
        }

        bool readValue()
        {
            juce::int64 numBytes = 0;

            if (! readCompressedInt (numBytes) || numBytes < 0 || (size_t) numBytes > remaining())
                return false;

            if (numBytes > 0)
            {
                // The framework reads a number's bytes whatever length the value gives: the two must agree.
                switch (data[pos])
                {
                    case 1:             if (numBytes != 5) return false; break;   // 32-bit integer
                    case 2: case 3:     if (numBytes != 1) return false; break;   // true, false
                    case 6:             if (numBytes != 9) return false; break;   // 64-bit integer
                    case 4:                                                        // double, finite
                    {
                        if (numBytes != 9)
                            return false;

                        double value = 0;
                        memcpy (&value, data + pos + 1, sizeof (value));
                        value = juce::ByteOrder::swapIfBigEndian (value);

                        // Nothing in a panel is infinite or not a number, and the framework's text
                        // conversion of such a value is undefined.
                        if (! std::isfinite (value))
                            return false;

                        break;
                    }
                    case 5:             if (! isValidUTF8 (data + pos + 1, strnlen ((const char*) data + pos + 1, (size_t) numBytes - 1)))
                                            return false;
                                        break;                                     // text
                    case 8:             break;                                     // binary data
                    default:            return false;                              // arrays and the unknown
                }
            }

            pos += (size_t) numBytes;
            return true;
        }

        // Set when a refusal has a reason more telling than a damaged stream.
        juce::String why;

        bool readNode (int depth)
        {
            if (depth > VorelPanelFileFormat::maxTreeDepth)
            {
                why = "its elements nest deeper than " + juce::String (VorelPanelFileFormat::maxTreeDepth) + " levels";
                return false;
            }

            if (! readName())
                return false;

            juce::int64 numProperties = 0;

            if (! readCompressedInt (numProperties) || numProperties < 0 || (size_t) numProperties > remaining())
                return false;

            // A property named twice: the framework's reader compares the second value with the first,
            // and compares two empty binary blocks through null pointers. No tree holds a name twice.
            std::unordered_set<std::string_view> names;

            for (juce::int64 i = 0; i < numProperties; ++i)
            {
                const auto nameStart = pos;

                if (! readName())
                    return false;

                if (! names.emplace (reinterpret_cast<const char*> (data + nameStart), pos - 1 - nameStart).second)
                {
                    why = "an element holds the property \""
                          + juce::String::fromUTF8 (reinterpret_cast<const char*> (data + nameStart), (int) (pos - 1 - nameStart))
                          + "\" twice";
                    return false;
                }

                if (! readValue())
                    return false;
            }

            juce::int64 numChildren = 0;

            if (! readCompressedInt (numChildren) || numChildren < 0 || (size_t) numChildren > remaining())
                return false;

            for (juce::int64 i = 0; i < numChildren; ++i)
                if (! readNode (depth + 1))
                    return false;

            return true;
        }
    };

    // The digits of a character reference (after "&#"), decimal or hexadecimal after "x", closed by
    // ";": a code point from 1 to 0x10FFFF that is a character (no surrogate, not U+FFFE or U+FFFF).
    // The parser would turn anything else into text that the framework's UTF-8 writer cannot write
    // back faithfully, or that no XML document can hold.
    bool characterReferenceIsSane (const char* text, size_t length, size_t i)
    {
        const bool hex = i < length && (text[i] == 'x' || text[i] == 'X');

        if (hex)
            ++i;

        juce::int64 value = 0;
        int digits = 0;

        for (; i < length; ++i)
        {
            const auto c = text[i];
            const int digit = hex ? juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (unsigned char) c)
                                  : (c >= '0' && c <= '9' ? c - '0' : -1);
            if (digit < 0)
                break;

            value = value * (hex ? 16 : 10) + digit;

            if (++digits > 8)
                return false;
        }

        return digits > 0 && i < length && text[i] == ';' && value >= 1 && value <= 0x10ffff
                && ! (value >= 0xd800 && value <= 0xdfff) && value != 0xfffe && value != 0xffff;
    }

    // What follows an ampersand (at the given index), as the parser reads it: one of the five
    // predefined entities (in any case, as the parser compares them) or a sane character reference.
    // Any other name makes the parser take everything up to the next semicolon, quotes and tags
    // included, as the name of an entity that no document can define here (a DTD is refused), so
    // that what it reads is no longer what the text says.
    bool referenceIsSane (const char* text, size_t length, size_t ampersand)
    {
        const size_t i = ampersand + 1;

        if (i < length && text[i] == '#')
            return characterReferenceIsSane (text, length, i + 1);

        for (const auto* name : { "amp;", "quot;", "apos;", "lt;", "gt;" })
        {
            const auto n = strlen (name);

            if (i + n <= length && juce::CharPointer_ASCII (name).compareIgnoreCaseUpTo (juce::CharPointer_ASCII (text + i), (int) n) == 0)
                return true;
        }

        return false;
    }

    // The value of a binary attribute whose name starts at the given index: a memory-block text the
    // tree conversion can decode without sizing a block beyond what the text holds.
    bool binaryAttributeIsSound (const char* text, size_t length, size_t i)
    {
        while (i < length && text[i] != '=')
            ++i;

        while (i < length && (text[i] == '=' || text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
            ++i;

        if (i >= length || (text[i] != '"' && text[i] != '\''))
            return false;

        const auto quote = text[i++];
        const auto start = i;

        while (i < length && text[i] != quote)
        {
            // Entities would change the text before it is decoded; the form never needs them.
            if (text[i] == '&')
                return false;

            ++i;
        }

        return i < length && VorelPanelFileFormat::isSoundMemoryBlockText (juce::String (text + start, i - start));
    }

    // One scan of well-formed UTF-8 XML text, byte by byte (every character that matters here is
    // ASCII, and no byte of a multi-byte character looks like one), refusing what the framework's
    // recursive parser must not see: a DTD (its entities expand without bound), nesting deeper than
    // the limit, character references to no character, processing instructions after the first
    // element (the parser loops forever on one followed by text inside an element, however the tags
    // around it are formed), and a document cut short. Quoted values, comments and CDATA are skipped.
    bool xmlStructureIsSane (const char* text, size_t length)
    {
        int depth = 0;
        bool seenElement = false, pastProlog = false;

        const auto badReference = [&] (size_t at)
        {
            return refuse ("the reference \"" + excerpt (text, length, at) + "\" at " + lineOf (text, at)
                           + " is not one of the five entities nor a character that XML can hold");
        };

        const auto misplacedInstruction = [&] (size_t at)
        {
            return refuse ("it holds a processing instruction inside its elements (" + lineOf (text, at) + ")");
        };

        const auto cutShort = [&]
        {
            return refuse ("the document is cut short: it ends before its elements are closed");
        };

        const auto startsWith = [&] (size_t at, const char* what)
        {
            const auto n = strlen (what);
            return at + n <= length && memcmp (text + at, what, n) == 0;
        };

        const auto startsWithIgnoringCase = [&] (size_t at, const char* what)
        {
            const auto n = strlen (what);
            return at + n <= length && juce::String (text + at, n).equalsIgnoreCase (what);
        };

        // Past the next terminator; false when there is none.
        const auto skipPast = [&] (size_t& at, const char* terminator)
        {
            const auto n = strlen (terminator);

            for (; at + n <= length; ++at)
            {
                if (memcmp (text + at, terminator, n) == 0)
                {
                    at += n;
                    return true;
                }

                if (text[at] == '<' && text[at + 1] == '?' && pastProlog)
                    return false;
            }

            return false;
        };

        for (size_t i = 0; i < length;)
        {
            const auto c = text[i];

            if (c == '&')
            {
                if (! referenceIsSane (text, length, i))
                    return badReference (i);

                ++i;
                continue;
            }

            if (c != '<')
            {
                ++i;
                continue;
            }

            if (startsWith (i, "<!--"))
            {
                i += 4;

                if (! skipPast (i, "-->"))
                    return refuse ("a comment that starts at " + lineOf (text, i) + " is not closed");

                continue;
            }

            if (startsWith (i, "<![CDATA["))
            {
                i += 9;

                if (! skipPast (i, "]]>"))
                    return refuse ("a CDATA section that starts at " + lineOf (text, i) + " is not closed");

                continue;
            }

            if (text[i + 1] == '!' && (startsWithIgnoringCase (i, "<!DOCTYPE") || startsWithIgnoringCase (i, "<!ENTITY")))
                return refuse ("it holds a document type definition (" + lineOf (text, i) + "), which panels never have");

            if (startsWith (i, "<?"))
            {
                if (pastProlog)
                    return misplacedInstruction (i);

                i += 2;

                if (! skipPast (i, "?>"))
                    return refuse ("the declaration at " + lineOf (text, i) + " is not closed");

                continue;
            }

            if (text[i + 1] != '!')
                pastProlog = true;

            ++i;

            // A closing tag must be closed itself: a file cut inside one is not a whole document.
            if (i < length && text[i] == '/')
            {
                if (! skipPast (i, ">"))
                    return cutShort();

                --depth;
                continue;
            }

            // An opening tag: find its end outside quoted values, which says whether it closes
            // itself. References and instructions inside it are checked as well: the parser does
            // not always read a malformed tag the way it is written.
            char previous = 0, quote = 0;
            bool closed = false;

            for (; i < length; ++i)
            {
                const auto t = text[i];

                if (t == '&' && ! referenceIsSane (text, length, i))
                    return badReference (i);

                if (t == '<' && i + 1 < length && text[i + 1] == '?')
                    return misplacedInstruction (i);

                if (quote != 0)
                {
                    if (t == quote)
                        quote = 0;

                    previous = t;
                    continue;
                }

                // A binary attribute: the tree conversion sizes its block from the count in the text.
                // Its name may follow white space or, as the parser takes it, the previous value's
                // closing quote directly.
                if ((previous == ' ' || previous == '\t' || previous == '\r' || previous == '\n'
                      || previous == '"' || previous == '\'')
                     && startsWith (i, "base64:") && ! binaryAttributeIsSound (text, length, i + 7))
                    return refuse ("the binary attribute \"" + excerpt (text, length, i, 40).upToFirstOccurrenceOf ("=", false, false)
                                   + "\" at " + lineOf (text, i) + " is damaged: its byte count is not the data that follows it");

                if (t == '"' || t == '\'')
                {
                    quote = t;
                }
                else if (t == '>')
                {
                    closed = true;
                    ++i;
                    break;
                }

                previous = t;
            }

            // A tag cut off by the end of the text.
            if (! closed)
                return cutShort();

            seenElement = true;

            if (previous != '/' && ++depth > VorelPanelFileFormat::maxTreeDepth)
                return refuse ("its elements nest deeper than " + juce::String (VorelPanelFileFormat::maxTreeDepth)
                               + " levels (at " + lineOf (text, i) + ")");
        }

        if (! seenElement)
            return refuse ("it holds no XML element");

        // Every element that was opened was closed: the document is whole.
        return depth <= 0 || cutShort();
    }
}

juce::String VorelPanelFileFormat::createXmlText (const juce::ValueTree& tree)
{
    return valueTreeToXmlText (tree);
}

juce::MemoryBlock VorelPanelFileFormat::encodeXml (const juce::ValueTree& tree, bool compressed)
{
    const auto text = createXmlText (tree);

    if (! compressed)
        return { text.toRawUTF8(), text.getNumBytesAsUTF8() };

    // The compressed form carries the text's closing zero byte.
    return deflate (text.toRawUTF8(), text.getNumBytesAsUTF8() + 1, xmlCompressionLevel);
}

juce::MemoryBlock VorelPanelFileFormat::encodeBinary (const juce::ValueTree& tree, bool compressed)
{
    juce::MemoryOutputStream out;
    tree.writeToStream (out);

    if (! compressed)
        return out.getMemoryBlock();

    return deflate (out.getData(), out.getDataSize(), binaryCompressionLevel);
}

juce::String VorelPanelFileFormat::getLastRefusal()
{
    return lastRefusal;
}

juce::ValueTree VorelPanelFileFormat::decodeXml (const void* data, size_t size, bool compressed)
{
    if (! compressed)
        return parseXmlText (textFromUTF8 (data, size));

    juce::MemoryBlock inflated;

    if (! inflate (data, size, inflated))
        return {};

    return parseXmlText (textFromUTF8 (inflated.getData(), inflated.getSize()));
}

juce::ValueTree VorelPanelFileFormat::decodeBinary (const void* data, size_t size, bool compressed)
{
    if (! compressed)
        return readBinaryStream (data, size);

    juce::MemoryBlock inflated;

    if (! inflate (data, size, inflated))
        return {};

    return readBinaryStream (inflated.getData(), inflated.getSize());
}

std::unique_ptr<juce::XmlElement> VorelPanelFileFormat::parseXml (const juce::String& text)
{
    // An empty text keeps the reason it became empty (textFromUTF8 refusing it).
    if (text.isEmpty())
    {
        if (lastRefusal.isEmpty())
            refuse ("it holds no text");

        return {};
    }

    lastRefusal.clear();
    const auto* raw = text.toRawUTF8();

    if (! xmlStructureIsSane (raw, strlen (raw)))
        return {};

    auto xml = juce::parseXML (text);

    if (xml == nullptr)
        refuse ("it is not well-formed XML");

    return xml;
}

namespace
{
    // The framework's tree conversion turns an attribute written as base64:="..." into a property
    // without a name, which no binary stream can carry: such a tree could be opened but never saved
    // in the binary forms and read again.
    // Every property named, and no name twice in one element (the framework keeps both of an
    // attribute written twice, or as name and base64:name, and a binary save would drop one).
    // Names are pooled: one name, one address. A set keeps a huge element from taking square time.
    bool everyPropertyHasAName (const juce::ValueTree& tree)
    {
        std::unordered_set<const void*> seen;

        for (int i = 0; i < tree.getNumProperties(); ++i)
        {
            const auto name = tree.getPropertyName (i);

            if (name.toString().isEmpty())
                return refuse ("an element of type \"" + tree.getType().toString() + "\" holds a binary attribute without a name");

            if (! seen.insert (name.getCharPointer().getAddress()).second)
                return refuse ("an element of type \"" + tree.getType().toString() + "\" holds the property \""
                               + name.toString() + "\" twice");
        }

        for (const auto& child : tree)
            if (! everyPropertyHasAName (child))
                return false;

        return true;
    }
}

namespace
{
    // An attribute named twice in one element: the tree would hold the property twice and a binary
    // save would keep one of them.
    bool attributesAreUnique (const juce::XmlElement& element)
    {
        const int count = element.getNumAttributes();

        if (count > 1)
        {
            std::unordered_set<juce::String> names;

            for (int i = 0; i < count; ++i)
                if (! names.insert (element.getAttributeName (i)).second)
                    return refuse ("the element \"" + element.getTagName() + "\" holds the attribute \""
                                   + element.getAttributeName (i) + "\" twice");
        }

        for (auto* child : element.getChildIterator())
            if (! attributesAreUnique (*child))
                return false;

        return true;
    }
}

namespace
{
    // Whether an element may have named an attribute twice, read from the converted tree (which
    // keeps every attribute, in order): a name held twice, or a "base64:" name whose value did not
    // decode (the same attribute decoded would have lost the prefix). Walking an element's
    // attributes by index takes square time, so the elements are read that way only when the tree
    // says one may repeat itself. Names are pooled: one name, one address.
    bool mayRepeatAnAttribute (const juce::ValueTree& tree)
    {
        const int count = tree.getNumProperties();
        std::unordered_set<const void*> seen;
        seen.reserve ((size_t) count);

        for (int i = 0; i < count; ++i)
        {
            const auto name = tree.getPropertyName (i);

            if (! seen.insert (name.getCharPointer().getAddress()).second || name.toString().startsWith ("base64:"))
                return true;
        }

        for (const auto& child : tree)
            if (mayRepeatAnAttribute (child))
                return true;

        return false;
    }
}

juce::ValueTree VorelPanelFileFormat::parseXmlText (const juce::String& text)
{
    if (text.isNotEmpty())
    {
        juce::ValueTree tree;

        // The byte count by strlen: counting characters would be a pass over the text of its own.
        const auto* raw = text.toRawUTF8();

        if (VorelPanelXmlReader::read (raw, strlen (raw), tree))
        {
            lastRefusal.clear();
            return tree;
        }
    }

    return parseXmlTextThroughFramework (text);
}

juce::ValueTree VorelPanelFileFormat::parseXmlTextThroughFramework (const juce::String& text)
{
    auto root = parseXml (text);

    if (root == nullptr)
        return {};

    // The conversion only appends each attribute as a property, a repeated one too.
    auto tree = juce::ValueTree::fromXml (*root);

    if (mayRepeatAnAttribute (tree) && ! attributesAreUnique (*root))
        return {};

    return everyPropertyHasAName (tree) ? tree : juce::ValueTree();
}

juce::ValueTree VorelPanelFileFormat::readBinaryStream (const void* data, size_t size)
{
    if (data == nullptr || size == 0)
    {
        refuse ("it holds no data");
        return {};
    }

    BinaryTreeChecker checker { static_cast<const juce::uint8*> (data), size, 0, {} };

    if (! checker.readNode (0))
    {
        refuse (checker.why.isNotEmpty() ? checker.why
                                         : "its binary tree data is damaged or cut short (at byte "
                                               + juce::String ((juce::int64) checker.pos) + ")");
        return {};
    }

    return juce::ValueTree::readFromData (data, checker.pos);
}

juce::String VorelPanelFileFormat::textFromUTF8 (const void* data, size_t size)
{
    lastRefusal.clear();

    if (data == nullptr || size == 0)
    {
        refuse ("it holds no text");
        return {};
    }

    const auto* text = static_cast<const char*> (data);
    const auto length = juce::jmin (strnlen (text, size), (size_t) std::numeric_limits<int>::max());

    if (! isValidUTF8 (static_cast<const juce::uint8*> (data), length))
        return {};

    return juce::String::fromUTF8 (text, (int) length);
}

juce::MemoryBlock VorelPanelFileFormat::deflate (const void* data, size_t size, int level)
{
    // zlib directly rather than the framework's stream, whose final flush cannot report a failure:
    // every step is checked, and a stream that did not end whole gives nothing.
    z_stream stream {};

    if (deflateInit2 (&stream, level, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};

    juce::MemoryOutputStream out;
    unsigned char buffer[65536];
    auto* next = static_cast<const Bytef*> (data);
    size_t left = data != nullptr ? size : 0;
    int status = Z_OK;

    while (status == Z_OK)
    {
        // zlib counts input in 32 bits: large blocks go in pieces.
        if (stream.avail_in == 0 && left > 0)
        {
            const auto piece = (uInt) juce::jmin (left, (size_t) (1u << 30));
            stream.next_in = const_cast<Bytef*> (next);
            stream.avail_in = piece;
            next += piece;
            left -= piece;
        }

        stream.next_out = buffer;
        stream.avail_out = (uInt) sizeof (buffer);
        status = ::deflate (&stream, left == 0 ? Z_FINISH : Z_NO_FLUSH);

        if (status != Z_OK && status != Z_STREAM_END)
            break;

        if (! out.write (buffer, sizeof (buffer) - stream.avail_out))
        {
            status = Z_MEM_ERROR;
            break;
        }
    }

    const bool ended = deflateEnd (&stream) == Z_OK && status == Z_STREAM_END;

    if (! ended)
        return {};

    return out.getMemoryBlock();
}

bool VorelPanelFileFormat::inflate (const void* data, size_t size, juce::MemoryBlock& result)
{
    result.reset();

    if (data == nullptr || size == 0 || size > (size_t) maxDataBytes)
        return refuse (size == 0 ? juce::String ("it holds no data") : "it is larger than any panel");

    z_stream stream {};

    if (inflateInit (&stream) != Z_OK)
        return false;

    stream.next_in = static_cast<Bytef*> (const_cast<void*> (data));
    stream.avail_in = (uInt) size;

    juce::MemoryOutputStream out (result, false);
    unsigned char buffer[65536];
    int status = Z_OK;

    while (status == Z_OK)
    {
        stream.next_out = buffer;
        stream.avail_out = (uInt) sizeof (buffer);
        status = ::inflate (&stream, Z_NO_FLUSH);

        if (status != Z_OK && status != Z_STREAM_END)
            break;

        const auto produced = sizeof (buffer) - stream.avail_out;

        if ((juce::int64) out.getDataSize() + (juce::int64) produced > maxDataBytes)
        {
            status = Z_MEM_ERROR;
            break;
        }

        out.write (buffer, produced);

        // No progress with input left means the stream is cut short.
        if (status == Z_OK && produced == 0 && stream.avail_in == 0)
        {
            status = Z_BUF_ERROR;
            break;
        }
    }

    inflateEnd (&stream);
    out.flush();

    if (status != Z_STREAM_END)
    {
        result.reset();
        return refuse (status == Z_MEM_ERROR ? "its data inflates to more than any panel holds"
                                             : "its compressed data is damaged or cut short");
    }

    result.setSize (out.getDataSize());
    return true;
}

bool VorelPanelFileFormat::readFile (const juce::File& file, juce::MemoryBlock& result)
{
    result.reset();

    if (! file.existsAsFile())
        return refuse ("the file does not exist");

    if (file.getSize() > maxDataBytes)
        return refuse ("it is larger than any panel (" + juce::File::descriptionOfSizeInBytes (file.getSize()) + ")");

    return file.loadFileAsData (result) || refuse ("the file can't be read");
}

juce::String VorelPanelFileFormat::toMemoryBlockText (const juce::MemoryBlock& data)
{
    return data.toBase64Encoding();
}

bool VorelPanelFileFormat::isSoundMemoryBlockText (const juce::String& text)
{
    const int dot = text.indexOfChar ('.');

    if (dot <= 0 || dot > 10 || ! text.substring (0, dot).containsOnly ("0123456789"))
        return false;

    const auto count = text.substring (0, dot).getLargeIntValue();

    if (count < 0 || count > maxDataBytes)
        return false;

    // Six bits a character: the characters after the dot must cover the count.
    const auto needed = (count * 8 + 5) / 6;
    return (juce::int64) (text.length() - dot - 1) >= needed;
}

bool VorelPanelFileFormat::fromMemoryBlockText (const juce::String& text, juce::MemoryBlock& result)
{
    result.reset();

    if (! isSoundMemoryBlockText (text))
        return false;

    return result.fromBase64Encoding (text);
}
