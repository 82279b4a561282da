// libFuzzer entry for one panel file reader, chosen at build time: the bytes of a .panel, .panelz,
// .bpanel or .bpanelz file go through the reader the program uses for that form. Whatever the input,
// the reader must return (a tree or an invalid tree) without a crash or a sanitizer report. A tree it
// accepts is written out again and read back, and what comes back must be the same tree, so that
// lost or changed data is found as well as crashes: in both binary forms always (they keep every
// value's type), and in both XML forms when the tree came from XML (the XML forms keep every value
// as text, and only a tree read from XML is sure to have names an XML document can carry). XML text
// is also read through the framework's path, whose tree or refusal the panel's own reader must match.
#include "core/VorelPanelFileFormat.h"
#include <cstring>

#ifndef VOREL_FUZZ_XML
 #error "VOREL_FUZZ_XML and VOREL_FUZZ_COMPRESSED choose the reader"
#endif

namespace
{
    bool sameValue (const juce::var& a, const juce::var& b)
    {
        if (a.isVoid() || b.isVoid())           return a.isVoid() && b.isVoid();
        if (a.isBool() || b.isBool())           return a.isBool() && b.isBool() && (bool) a == (bool) b;
        if (a.isInt() || b.isInt())             return a.isInt() && b.isInt() && (int) a == (int) b;
        if (a.isInt64() || b.isInt64())         return a.isInt64() && b.isInt64() && (juce::int64) a == (juce::int64) b;
        if (a.isString() || b.isString())       return a.isString() && b.isString() && a.toString() == b.toString();

        if (a.isDouble() || b.isDouble())
        {
            // Bit for bit: the framework's comparison calls near values equal.
            const double x = a, y = b;
            return a.isDouble() && b.isDouble() && std::memcmp (&x, &y, sizeof (x)) == 0;
        }

        if (a.isBinaryData() || b.isBinaryData())
        {
            if (! (a.isBinaryData() && b.isBinaryData()))
                return false;

            // Byte for byte; the framework's own comparison hands memcmp a null pointer for an
            // empty block.
            const auto& x = *a.getBinaryData();
            const auto& y = *b.getBinaryData();
            return x.getSize() == y.getSize()
                && (x.getSize() == 0 || std::memcmp (x.getData(), y.getData(), x.getSize()) == 0);
        }

        if (a.isArray() || b.isArray())
        {
            if (! (a.isArray() && b.isArray()) || a.size() != b.size())
                return false;

            for (int i = 0; i < a.size(); ++i)
                if (! sameValue (a[i], b[i]))
                    return false;

            return true;
        }

        return false;   // nothing a reader makes
    }

    // The type, the properties in their order with their values and types, the children in order.
    bool sameTree (const juce::ValueTree& a, const juce::ValueTree& b)
    {
        if (a.getType() != b.getType() || a.getNumProperties() != b.getNumProperties()
            || a.getNumChildren() != b.getNumChildren())
            return false;

        for (int i = 0; i < a.getNumProperties(); ++i)
        {
            const auto name = a.getPropertyName (i);

            if (name != b.getPropertyName (i) || ! sameValue (a.getProperty (name), b.getProperty (name)))
                return false;
        }

        for (int i = 0; i < a.getNumChildren(); ++i)
            if (! sameTree (a.getChild (i), b.getChild (i)))
                return false;

        return true;
    }

    void expectSame (const juce::ValueTree& written, const juce::ValueTree& readBack)
    {
        if (! readBack.isValid() || ! sameTree (written, readBack))
            __builtin_trap();
    }

    // The panel's own XML reader and the framework's path must agree on every text: the same tree,
    // or the same refusal in the same words.
    void expectReadersAgree (const void* data, size_t size, bool compressed)
    {
        juce::MemoryBlock inflated;

        if (compressed)
        {
            if (! VorelPanelFileFormat::inflate (data, size, inflated))
                return;

            data = inflated.getData();
            size = inflated.getSize();
        }

        const auto text = VorelPanelFileFormat::textFromUTF8 (data, size);

        if (text.isEmpty())
            return;

        const auto viaFramework = VorelPanelFileFormat::parseXmlTextThroughFramework (text);
        const auto frameworkRefusal = VorelPanelFileFormat::getLastRefusal();
        const auto viaReader = VorelPanelFileFormat::parseXmlText (text);

        if (viaFramework.isValid() != viaReader.isValid() || frameworkRefusal != VorelPanelFileFormat::getLastRefusal()
             || (viaFramework.isValid() && ! sameTree (viaFramework, viaReader)))
            __builtin_trap();
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const bool fromXml = VOREL_FUZZ_XML != 0;
    const bool compressed = VOREL_FUZZ_COMPRESSED != 0;

    const auto tree = fromXml ? VorelPanelFileFormat::decodeXml (data, size, compressed)
                              : VorelPanelFileFormat::decodeBinary (data, size, compressed);

    if (fromXml)
        expectReadersAgree (data, size, compressed);

    if (! tree.isValid())
        return 0;

    for (const bool compress : { false, true })
    {
        const auto binary = VorelPanelFileFormat::encodeBinary (tree, compress);
        expectSame (tree, VorelPanelFileFormat::decodeBinary (binary.getData(), binary.getSize(), compress));

        if (fromXml)
        {
            const auto xml = VorelPanelFileFormat::encodeXml (tree, compress);
            expectSame (tree, VorelPanelFileFormat::decodeXml (xml.getData(), xml.getSize(), compress));
        }
    }

    if (! fromXml)
        VorelPanelFileFormat::createXmlText (tree);

    return 0;
}
