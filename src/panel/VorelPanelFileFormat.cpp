/*
 * Turns a panel's value tree into bytes and back in two forms, XML text and the framework's binary
 * tree stream, each plain or zlib-compressed. Encoding makes the text or stream first and then, if
 * asked, passes it through deflate. Decoding goes the other way: inflate, then a structure check
 * ahead of the framework's own reader or parser, and for XML one more check of the binary
 * attributes before a tree is built. Refusals come back as an invalid tree, null or false, and
 * nothing is kept between calls.
 */
#include "panel/VorelPanelFileFormat.h"

#include <zlib.h>

namespace
{
    // Walks the binary tree stream without building anything, checking every count and length against
    // the bytes that are really there and each value's length against its kind, so that the
    // framework's reader, which trusts them, only ever sees a stream it reads exactly.
    struct BinaryTreeChecker
    {
        // The bytes are borrowed and must outlive the checker. The read methods keep pos at or
        // below size; otherwise the unsigned subtraction in remaining() would wrap to a huge
        // number.
        const juce::uint8* data;
        size_t size;
        size_t pos = 0;

        size_t remaining() const    { return size - pos; }

        // A string with at least one character before its zero byte.
        bool readName()
        {
            // The zero byte is part of the distance: "a" with its zero moves pos by 2 and passes,
            // a lone zero moves it by 1 and fails. Running out of bytes before a zero fails too.
            const auto start = pos;

            while (pos < size)
                if (data[pos++] == 0)
                    return pos - start > 1;

            return false;
        }

        // Reads the stream's variable-length integer: a size byte whose low seven bits give the
        // number of bytes that follow and whose top bit is the sign, then the magnitude, lowest
        // byte first. The bytes 02 2C 01 give 300, 81 05 gives -5, and a single 00 gives 0.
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
            // The length covers a one-byte kind marker plus the payload, hence 5 for a 32-bit
            // integer and 9 for a double. A length of 0 has no marker at all and is accepted as an
            // empty value.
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
                    case 4: case 6:     if (numBytes != 9) return false; break;   // double, 64-bit integer
                    case 5: case 8:     break;                                     // text, binary data
                    default:            return false;                              // arrays and the unknown
                }
            }

            pos += (size_t) numBytes;
            return true;
        }

        bool readNode (int depth)
        {
            // The depth is tested before anything is read, so a long chain of nested nodes ends
            // the recursion here instead of using up the stack.
            if (depth > VorelPanelFileFormat::maxTreeDepth || ! readName())
                return false;

            juce::int64 numProperties = 0;

            // A property takes at least three bytes, two for the name and one for the value's
            // length, so a count above the bytes left can't be true and is refused before the loop
            // starts.
            if (! readCompressedInt (numProperties) || numProperties < 0 || (size_t) numProperties > remaining())
                return false;

            for (juce::int64 i = 0; i < numProperties; ++i)
                if (! readName() || ! readValue())
                    return false;

            juce::int64 numChildren = 0;

            if (! readCompressedInt (numChildren) || numChildren < 0 || (size_t) numChildren > remaining())
                return false;

            for (juce::int64 i = 0; i < numChildren; ++i)
                if (! readNode (depth + 1))
                    return false;

            return true;
        }
    };

    // A scan of the element nesting of XML text, with quoted attribute values, comments, CDATA and
    // processing instructions skipped: enough to refuse documents the recursive parser would descend
    // too deeply into, and documents with a DTD.
    bool xmlStructureIsSane (const juce::String& text)
    {
        int depth = 0;
        auto p = text.getCharPointer();

        const auto skipPast = [&p] (const char* terminator)
        {
            const int end = p.indexOf (juce::CharPointer_ASCII (terminator));

            if (end < 0)
                return false;

            p += end + (int) strlen (terminator);
            return true;
        };

        while (! p.isEmpty())
        {
            if (*p != '<')
            {
                ++p;
                continue;
            }

            if (p.compareUpTo (juce::CharPointer_ASCII ("<!--"), 4) == 0)
            {
                // With no terminator the rest of the text lies inside the comment and can open no
                // further element, so the scan ends and leaves the verdict to the parser.
                if (! skipPast ("-->"))
                    return true;

                continue;
            }

            if (p.compareUpTo (juce::CharPointer_ASCII ("<![CDATA["), 9) == 0)
            {
                if (! skipPast ("]]>"))
                    return true;

                continue;
            }

            // A DTD can declare entities that expand to far more text than the document holds, so
            // it is refused whole, in upper or lower case.
            if (p.compareIgnoreCaseUpTo (juce::CharPointer_ASCII ("<!DOCTYPE"), 9) == 0
                 || p.compareIgnoreCaseUpTo (juce::CharPointer_ASCII ("<!ENTITY"), 8) == 0)
                return false;

            if (p.compareUpTo (juce::CharPointer_ASCII ("<?"), 2) == 0)
            {
                if (! skipPast ("?>"))
                    return true;

                continue;
            }

            ++p;

            if (*p == '/')
            {
                --depth;
                continue;
            }

            // An opening tag: find its end outside quoted values, which says whether it closes itself.
            juce::juce_wchar previous = 0, quote = 0;

            while (! p.isEmpty())
            {
                const auto c = p.getAndAdvance();

                if (quote != 0)
                {
                    if (c == quote)
                        quote = 0;

                    previous = c;
                    continue;
                }

                if (c == '"' || c == '\'')
                    quote = c;
                else if (c == '>')
                    break;

                previous = c;
            }

            // previous is the character just before the closing '>'. A slash there means the
            // element closes itself and adds no depth. If the tag ends with the attribute b="x/",
            // it is the closing quote instead and the element counts as open, which is why quoted
            // characters update previous too.
            if (previous != '/' && ++depth > VorelPanelFileFormat::maxTreeDepth)
                return false;
        }

        return true;
    }

    // Binary attributes are decoded by the tree conversion, which sizes the block from the count
    // in the text: each must be a sound memory-block text.
    bool binaryAttributesAreSound (const juce::XmlElement& element, int depth)
    {
        if (depth > VorelPanelFileFormat::maxTreeDepth)
            return false;

        // Value trees store binary properties in XML as attributes whose names begin with base64:,
        // and only these are checked.
        for (int i = 0; i < element.getNumAttributes(); ++i)
            if (element.getAttributeName (i).startsWith ("base64:")
                 && ! VorelPanelFileFormat::isSoundMemoryBlockText (element.getAttributeValue (i)))
                return false;

        for (auto* child : element.getChildIterator())
            if (! binaryAttributesAreSound (*child, depth + 1))
                return false;

        return true;
    }
}

juce::String VorelPanelFileFormat::createXmlText (const juce::ValueTree& tree)
{
    auto xml = tree.createXml();

    if (xml == nullptr)
        return {};

    juce::XmlElement::TextFormat format;
    format.lineWrapLength = 60;
    format.newLineChars = "\r\n";
    format.customEncoding = "UTF-8";
    return xml->toString (format);
}

juce::MemoryBlock VorelPanelFileFormat::encodeXml (const juce::ValueTree& tree, bool compressed)
{
    const auto text = createXmlText (tree);

    // getNumBytesAsUTF8 leaves the zero byte out, so the text abc is 3 bytes in the plain form and
    // 4 bytes going into deflate. textFromUTF8 stops at the first zero, so both forms decode to
    // the same text.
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
    // The scan must come before parseXML, which descends recursively into nested elements. The
    // attribute check needs parsed elements, so it comes after, but still before a tree is made
    // from them.
    if (text.isEmpty() || ! xmlStructureIsSane (text))
        return {};

    auto root = juce::parseXML (text);

    if (root == nullptr || ! binaryAttributesAreSound (*root, 0))
        return {};

    return root;
}

juce::ValueTree VorelPanelFileFormat::parseXmlText (const juce::String& text)
{
    auto root = parseXml (text);

    if (root == nullptr)
        return {};

    return juce::ValueTree::fromXml (*root);
}

juce::ValueTree VorelPanelFileFormat::readBinaryStream (const void* data, size_t size)
{
    if (data == nullptr || size == 0)
        return {};

    BinaryTreeChecker checker { static_cast<const juce::uint8*> (data), size };

    if (! checker.readNode (0))
        return {};

    // Only the bytes the checker walked are handed on, so anything after the root node is ignored:
    // with a 120-byte tree in a 200-byte block the framework sees 120.
    return juce::ValueTree::readFromData (data, checker.pos);
}

juce::String VorelPanelFileFormat::textFromUTF8 (const void* data, size_t size)
{
    if (data == nullptr || size == 0)
        return {};

    const auto* text = static_cast<const char*> (data);
    // The data need not end in a zero byte, so the search for one is bounded by size.
    const auto length = strnlen (text, size);
    return juce::String::fromUTF8 (text, (int) juce::jmin (length, (size_t) std::numeric_limits<int>::max()));
}

juce::MemoryBlock VorelPanelFileFormat::deflate (const void* data, size_t size, int level)
{
    juce::MemoryOutputStream out;
    {
        // Window bits 0 asks the framework for the zlib format with a 15-bit window.
        juce::GZIPCompressorOutputStream zipper (out, level, 0);

        if (size > 0)
            zipper.write (data, size);

        // flush() writes the end of the zlib stream, so nothing may go into the zipper after it,
        // and out must not be read before it.
        zipper.flush();
    }

    return out.getMemoryBlock();
}

bool VorelPanelFileFormat::inflate (const void* data, size_t size, juce::MemoryBlock& result)
{
    result.reset();

    // The same limit applies to the packed and the unpacked size.
    if (data == nullptr || size == 0 || size > (size_t) maxDataBytes)
        return false;

    z_stream stream {};

    if (inflateInit (&stream) != Z_OK)
        return false;

    stream.next_in = static_cast<Bytef*> (const_cast<void*> (data));
    stream.avail_in = (uInt) size;

    juce::MemoryOutputStream out (result, false);
    unsigned char buffer[65536];
    int status = Z_OK;

    // Each round fills at most one buffer: 150000 unpacked bytes come out as 65536, 65536 and
    // 18928. The last round reports Z_STREAM_END, and its bytes are still written before the loop
    // ends.
    while (status == Z_OK)
    {
        stream.next_out = buffer;
        stream.avail_out = (uInt) sizeof (buffer);
        status = ::inflate (&stream, Z_NO_FLUSH);

        if (status != Z_OK && status != Z_STREAM_END)
            break;

        const auto produced = sizeof (buffer) - stream.avail_out;

        // Tested before the write, so out never grows past maxDataBytes however strongly the input
        // is compressed.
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

    // Failures inside the loop leave it by break and not by return, so that zlib's state is
    // released here in each case.
    inflateEnd (&stream);
    out.flush();

    // Anything but a complete stream is a failure, even if part of it was unpacked. Callers must
    // go by the returned bool, not by what result holds.
    if (status != Z_STREAM_END)
    {
        result.reset();
        return false;
    }

    result.setSize (out.getDataSize());
    return true;
}

bool VorelPanelFileFormat::readFile (const juce::File& file, juce::MemoryBlock& result)
{
    result.reset();

    if (! file.existsAsFile() || file.getSize() > maxDataBytes)
        return false;

    return file.loadFileAsData (result);
}

juce::String VorelPanelFileFormat::toMemoryBlockText (const juce::MemoryBlock& data)
{
    // The framework's own text form, not standard Base64: the byte count in decimal, a dot, then
    // one character for each six bits.
    return data.toBase64Encoding();
}

bool VorelPanelFileFormat::isSoundMemoryBlockText (const juce::String& text)
{
    const int dot = text.indexOfChar ('.');

    // One to ten digits can't overflow the 64-bit number read next, and containsOnly keeps out
    // signs and spaces.
    if (dot <= 0 || dot > 10 || ! text.substring (0, dot).containsOnly ("0123456789"))
        return false;

    const auto count = text.substring (0, dot).getLargeIntValue();

    if (count < 0 || count > maxDataBytes)
        return false;

    // Six bits a character: the characters after the dot must cover the count.
    const auto needed = (count * 8 + 5) / 6;
    // The division rounds up: 3 bytes need 4 characters, 4 bytes need 6, and 0 bytes need none.
    // More characters than needed are accepted, and which characters they are is not checked here.
    return (juce::int64) (text.length() - dot - 1) >= needed;
}

bool VorelPanelFileFormat::fromMemoryBlockText (const juce::String& text, juce::MemoryBlock& result)
{
    result.reset();

    if (! isSoundMemoryBlockText (text))
        return false;

    return result.fromBase64Encoding (text);
}
