#include "panel/VorelPanel.h"
#include "application/VorelLog.h"
#include "core/VorelIds.h"

// Reading panel files: .panel (XML), .panelz (zlib-compressed XML), .bpanel (binary tree stream)
// and .bpanelz (the binary stream, compressed). Files are read whole into memory, within a size
// limit, and checked before the framework turns them into trees, so a corrupt or hostile file gives
// an invalid tree instead of a crash.

namespace
{
    // Larger than any panel with its resources; anything bigger is not read.
    constexpr juce::int64 maxPanelFileBytes = 512 * 1024 * 1024;

    // Deeper than any panel tree; deeper nesting would exhaust the stack of the recursive readers.
    constexpr int maxTreeDepth = 256;

    bool readWholeFile (const juce::File& file, juce::MemoryBlock& data)
    {
        if (! file.existsAsFile() || file.getSize() > maxPanelFileBytes)
            return false;

        return file.loadFileAsData (data);
    }

    bool inflate (const juce::MemoryBlock& compressed, juce::MemoryBlock& result)
    {
        juce::MemoryInputStream source (compressed, false);
        juce::GZIPDecompressorInputStream inflater (&source, false, juce::GZIPDecompressorInputStream::zlibFormat);
        juce::MemoryOutputStream out (result, false);
        char buffer[65536];

        for (;;)
        {
            const int numRead = inflater.read (buffer, (int) sizeof (buffer));

            if (numRead <= 0)
                break;

            if ((juce::int64) out.getDataSize() + numRead > maxPanelFileBytes)
                return false;

            out.write (buffer, (size_t) numRead);
        }

        out.flush();
        result.setSize (out.getDataSize());
        return true;
    }

    // Walks the framework's binary tree stream without building anything, checking every count and
    // length against the bytes that are really there.
    struct BinaryTreeChecker
    {
        const juce::uint8* data;
        size_t size;
        size_t pos = 0;

        size_t remaining() const    { return size - pos; }

        bool readByte (int& value)
        {
            if (pos >= size)
                return false;

            value = data[pos++];
            return true;
        }

        bool readString()
        {
            while (pos < size)
                if (data[pos++] == 0)
                    return true;

            return false;
        }

        bool readCompressedInt (juce::int64& value)
        {
            int sizeByte = 0;

            if (! readByte (sizeByte))
                return false;

            const int numBytes = sizeByte & 0x7f;

            if (numBytes > 4 || remaining() < (size_t) numBytes)
                return false;

            juce::uint32 magnitude = 0;

            for (int i = 0; i < numBytes; ++i)
                magnitude |= (juce::uint32) data[pos++] << (8 * i);

            value = (sizeByte & 0x80) != 0 ? -(juce::int64) magnitude : (juce::int64) magnitude;
            return true;
        }

        bool readNode (int depth)
        {
            if (depth > maxTreeDepth || ! readString())
                return false;

            juce::int64 numProperties = 0;

            if (! readCompressedInt (numProperties) || numProperties < 0 || (size_t) numProperties > remaining())
                return false;

            for (juce::int64 i = 0; i < numProperties; ++i)
            {
                juce::int64 numBytes = 0;

                if (! readString() || ! readCompressedInt (numBytes) || numBytes < 0
                     || (size_t) numBytes > remaining())
                    return false;

                // Arrays (kind 7) are read element by element with counts of their own; panel
                // files never hold them.
                if (numBytes > 0 && data[pos] == 7)
                    return false;

                pos += (size_t) numBytes;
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

    // A rough count of element nesting in XML text: enough to refuse documents nested deeper than
    // any panel before the recursive parser sees them.
    bool xmlNestingIsSane (const juce::String& text)
    {
        int depth = 0;
        auto p = text.getCharPointer();

        while (! p.isEmpty())
        {
            if (*p != '<')
            {
                ++p;
                continue;
            }

            if (p.compareUpTo (juce::CharPointer_ASCII ("<!--"), 4) == 0)
            {
                const int end = p.indexOf (juce::CharPointer_ASCII ("-->"));
                if (end < 0) return true;
                p += end + 3;
                continue;
            }

            if (p.compareUpTo (juce::CharPointer_ASCII ("<![CDATA["), 9) == 0)
            {
                const int end = p.indexOf (juce::CharPointer_ASCII ("]]>"));
                if (end < 0) return true;
                p += end + 3;
                continue;
            }

            ++p;

            if (*p == '/')
            {
                --depth;
                continue;
            }

            if (*p == '?' || *p == '!')
                continue;

            // An opening tag: find its end, which says whether it closes itself.
            juce::juce_wchar previous = 0;

            while (! p.isEmpty() && *p != '>')
                previous = p.getAndAdvance();

            if (previous != '/' && ++depth > maxTreeDepth)
                return false;
        }

        return true;
    }

    juce::ValueTree failXml (const juce::String& reason)
    {
        if (reason.isNotEmpty())
            VorelLog::log (reason, VorelLogLevel::Error);

        VorelLog::log ("VorelPanel::openXmlPanel can't open panel", VorelLogLevel::Error);
        return {};
    }
}

bool VorelPanel::isPanelFile (const juce::File& file)
{
    return file.hasFileExtension ("bpanel;bpanelz;panel;panelz");
}

juce::ValueTree VorelPanel::openPanel (const juce::File& file)
{
    juce::ValueTree tree;

    if (file.hasFileExtension ("panelz;panel"))
        tree = openXmlPanel (file);
    else if (file.hasFileExtension ("bpanelz;bpanel"))
        tree = openBinPanel (file);

    if (tree.isValid())
        tree.setProperty (Ids::panelFilePath, file.getFullPathName(), nullptr);

    return tree;
}

juce::ValueTree VorelPanel::openXmlPanel (const juce::File& file)
{
    juce::String text;

    if (file.hasFileExtension ("panelz"))
    {
        juce::MemoryBlock compressed, inflated;

        if (! readWholeFile (file, compressed))
            VorelLog::log ("VorelPanel::openXmlPanel can't create input stream for file: " + file.getFullPathName(),
                           VorelLogLevel::Error);
        else if (inflate (compressed, inflated))
            text = juce::String::fromUTF8 ((const char*) inflated.getData(),
                                           (int) strnlen ((const char*) inflated.getData(), inflated.getSize()));
    }
    else if (file.hasFileExtension ("panel"))
    {
        juce::MemoryBlock data;

        if (readWholeFile (file, data))
            text = juce::String::fromUTF8 ((const char*) data.getData(), (int) data.getSize());
    }
    else
    {
        return failXml ("VorelPanel::openXmlPanel unknown file type");
    }

    std::unique_ptr<juce::XmlElement> root;

    if (text.isNotEmpty() && xmlNestingIsSane (text))
        root = juce::parseXML (text);

    if (root == nullptr)
        return failXml ("VorelPanel::openXmlPanel can't parse file contents as XML");

    return juce::ValueTree::fromXml (*root);
}

juce::ValueTree VorelPanel::openBinPanel (const juce::File& file)
{
    juce::MemoryBlock data;

    if (file.hasFileExtension ("bpanelz"))
    {
        juce::MemoryBlock compressed;

        if (! readWholeFile (file, compressed) || ! inflate (compressed, data))
            return {};
    }
    else if (file.hasFileExtension ("bpanel"))
    {
        if (! readWholeFile (file, data))
            return {};
    }
    else
    {
        return {};
    }

    BinaryTreeChecker checker { static_cast<const juce::uint8*> (data.getData()), data.getSize() };

    if (data.isEmpty() || ! checker.readNode (0))
        return {};

    return juce::ValueTree::readFromData (data.getData(), checker.pos);
}
