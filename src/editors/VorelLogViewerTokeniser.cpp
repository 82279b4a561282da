/*
 * Colours log text by the bracketed tag that starts a line. readNextToken() returns the tag's
 * index as the token type and takes the rest of the line with it; the editor uses that number as
 * an index into the scheme from getDefaultColourScheme(). The order of the names must therefore
 * match the VorelLogLevel values.
 */
#include "editors/VorelLogViewerTokeniser.h"
#include "core/VorelLog.h"

namespace
{
    void skipRestOfLine (juce::CodeDocument::Iterator& source)
    {
        while (! source.isEOF())
        {
            const auto c = source.nextChar();

            if (c == '\n')
                break;
        }
    }
}

int VorelLogViewerTokeniser::readNextToken (juce::CodeDocument::Iterator& source)
{
    source.skipWhitespace();

    if (source.peekNextChar() != '[')
    {
        source.skip();
        return 0;
    }

    source.skip();
    juce::String tag;

    // The tag field is eight characters wide, padded with spaces: "[WARN    ]" reads as "WARN"
    // plus four spaces, is trimmed and gives type 1, while "MIDI OUT" fills the field.
    for (int i = 0; i < 8 && ! source.isEOF(); ++i)
        tag += juce::String::charToString (source.nextChar());

    tag = tag.trim();
    int type = 0;

    if (source.peekNextChar() == ']')
    {
        static const char* const names[] = { "INFO", "WARN", "ERROR", "DEBUG", "LUA", "MIDI IN",
                                             "MIDI OUT", "LUA ERR", "LUA RERR", "TRANS" };
        type = unknownTag;

        for (int i = 0; i < (int) std::size (names); ++i)
        {
            if (tag == names[i])
            {
                type = i;
                break;
            }
        }
    }

    skipRestOfLine (source);
    return type;
}

juce::CodeEditorComponent::ColourScheme VorelLogViewerTokeniser::getDefaultColourScheme()
{
    juce::CodeEditorComponent::ColourScheme scheme;

    for (int i = 0; i <= 9; ++i)
        scheme.set (VorelLog::levelToTag ((VorelLogLevel) i), VorelLog::levelToColour ((VorelLogLevel) i));

    return scheme;
}
