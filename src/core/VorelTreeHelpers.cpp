#include "core/VorelTreeHelpers.h"
#include <cstring>

namespace
{
    // Far deeper than any tree the system writes, far shallower than what the framework's recursive
    // parser survives on a thread's stack (it overflows at a few ten thousand levels).
    constexpr int maxXmlNesting = 1000;

    // True when no element of the text nests deeper than the limit. Comments, CDATA, processing
    // instructions and declarations are skipped, and quoted attribute values may hold '>'. The walk
    // goes byte by byte up to the terminating zero: every character it looks for is ASCII, and a
    // string made of malformed UTF-8 must not make it step past its end.
    bool isNestingBounded (const juce::String& xmlText)
    {
        const char* p = xmlText.toRawUTF8();
        int depth = 0;

        auto skipPast = [&p] (const char* terminator)
        {
            const auto* found = std::strstr (p, terminator);
            p = found != nullptr ? found + std::strlen (terminator) : p + std::strlen (p);
        };

        auto startsWith = [&p] (const char* what)    { return std::strncmp (p, what, std::strlen (what)) == 0; };

        while (*p != 0)
        {
            if (*p != '<')
            {
                ++p;
                continue;
            }

            if (startsWith ("<!--"))               skipPast ("-->");
            else if (startsWith ("<![CDATA["))     skipPast ("]]>");
            else if (startsWith ("<?"))            skipPast ("?>");
            else if (startsWith ("<!"))            skipPast (">");
            else if (startsWith ("</"))
            {
                --depth;
                skipPast (">");
            }
            else
            {
                // An opening tag: find its end outside quotes; "/>" closes it at once.
                ++p;
                char quote = 0, previous = 0;

                while (*p != 0)
                {
                    const auto c = *p++;

                    if (quote != 0)             { if (c == quote) quote = 0; }
                    else if (c == '"' || c == '\'') quote = c;
                    else if (c == '>')          break;

                    previous = c;
                }

                if (previous != '/' && ++depth > maxXmlNesting)
                    return false;
            }
        }

        return true;
    }
}

juce::ValueTree parseXmlToValueTree (const juce::String& xmlText)
{
    if (! isNestingBounded (xmlText))
        return {};

    if (auto xml = juce::parseXML (xmlText))
        return juce::ValueTree::fromXml (*xml);

    return {};
}

void copyValueTreeProperties (const juce::ValueTree& source, juce::ValueTree destination,
                              const juce::String& prefix)
{
    if (source.getNumProperties() == 0 || ! destination.isValid())
        return;

    // Last to first: properties new to the destination end up in reverse order, as stored states expect.
    for (int i = source.getNumProperties(); --i >= 0;)
    {
        const juce::Identifier name (source.getPropertyName (i));

        if (prefix.isNotEmpty() && ! name.toString().startsWith (prefix))
            continue;

        // Without undo; the tree itself stays silent when the value is unchanged.
        destination.setProperty (name, source.getProperty (name), nullptr);
    }
}
