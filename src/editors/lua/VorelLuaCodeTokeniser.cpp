/*
 * Cuts Lua text into tokens, one per call, by looking at the first character after white space and
 * handing over to a helper for strings, comments, numbers and words. Each helper moves the shared
 * iterator past what it recognised. Except at the end of the text, a call consumes at least one
 * character, so a caller that loops over the tokens gets through the whole text. The returned type
 * is also the index of its colour in the default scheme.
 */
#include "editors/lua/VorelLuaCodeTokeniser.h"

namespace
{
    using Iterator = juce::CodeDocument::Iterator;

    // The level of a long bracket that opens at the iterator ("[[" is 0, "[==[" is 2), consumed;
    // -1, with nothing consumed, when none opens there.
    int readLongBracketOpening (Iterator& source)
    {
        if (source.peekNextChar() != '[')
            return -1;

        // Looks ahead on a copy and assigns it back only on success. For "[=x" the copy counts one
        // "=", meets "x" and is dropped, so the caller still stands at the "[".
        Iterator ahead (source);
        ahead.skip();
        int level = 0;

        while (ahead.peekNextChar() == '=')
        {
            ahead.skip();
            ++level;
        }

        if (ahead.peekNextChar() != '[')
            return -1;

        ahead.skip();
        source = ahead;
        return level;
    }

    // Consumes to the closing bracket of that level, or to the end of the text when it never closes.
    void skipLongBracketBody (Iterator& source, int level)
    {
        while (! source.isEOF())
        {
            if (source.nextChar() != ']')
                continue;

            // A copy again, because the bracket that ends a failed attempt may begin the real one.
            // At level 2, "]=]==]" fails at the first "]" with one "=", and the second "]" then
            // closes it.
            Iterator ahead (source);
            int equals = 0;

            while (ahead.peekNextChar() == '=')
            {
                ahead.skip();
                ++equals;
            }

            if (equals == level && ahead.peekNextChar() == ']')
            {
                ahead.skip();
                source = ahead;
                return;
            }
        }
    }

    // A quoted string ends at its own quotation mark; an unfinished one ends with its line (a line
    // break escaped by a backslash continues it, as in Lua), so that typing a quotation mark does not
    // turn the rest of the method into a string.
    void skipShortString (Iterator& source)
    {
        const auto quote = source.nextChar();

        while (! source.isEOF())
        {
            const auto c = source.peekNextChar();

            // The line break is left for the next call to skip as white space.
            if (c == '\n' || c == '\r')
                return;

            source.skip();

            if (c == quote)
                return;

            // Skipping the character after a backslash keeps an escaped quotation mark from ending
            // the string.
            if (c == '\\' && ! source.isEOF())
                source.skip();
        }
    }

    void skipToEndOfLine (Iterator& source)
    {
        while (! source.isEOF() && source.peekNextChar() != '\n' && source.peekNextChar() != '\r')
            source.skip();
    }

    // A comment from its "--": a long bracket right after it makes a block comment.
    void skipComment (Iterator& source)
    {
        // The caller has consumed the "--". The bracket has to follow directly: "--[[" opens a
        // block, "-- [[" is a comment to the end of the line.
        const auto level = readLongBracketOpening (source);

        if (level >= 0)
            skipLongBracketBody (source, level);
        else
            skipToEndOfLine (source);
    }

    // "@" is accepted for the keywords that begin with it, such as "@property".
    bool isIdentifierStart (juce::juce_wchar c)
    {
        return juce::CharacterFunctions::isLetter (c) || c == '_' || c == '@';
    }

    bool isIdentifierBody (juce::juce_wchar c)
    {
        return juce::CharacterFunctions::isLetterOrDigit (c) || c == '_' || c == '@';
    }

    // Consumes the whole word but keeps only its first 20 characters. A cut word cannot pass for a
    // keyword, since isKeyword() refuses more than 16.
    int readIdentifier (Iterator& source)
    {
        constexpr int maxKeptLength = 20;
        juce::String word;
        int length = 0;

        while (isIdentifierBody (source.peekNextChar()))
        {
            const auto c = source.nextChar();

            if (length++ < maxKeptLength)
                word += juce::String::charToString (c);
        }

        return VorelLuaCodeTokeniser::isKeyword (word) ? juce::LuaTokeniser::tokenType_keyword
                                                       : juce::LuaTokeniser::tokenType_identifier;
    }

    // The framework's number scanner; the iterator is left where it was when no number starts there.
    int readNumber (Iterator& source)
    {
        // The scanner answers with the C++ tokeniser's types, which are translated here to the Lua
        // tokeniser's. Whatever is neither integer nor float counts as no number.
        const auto type = juce::CppTokeniserFunctions::parseNumber (source);

        if (type == juce::CPlusPlusCodeTokeniser::tokenType_integer)
            return juce::LuaTokeniser::tokenType_integer;

        if (type == juce::CPlusPlusCodeTokeniser::tokenType_float)
            return juce::LuaTokeniser::tokenType_float;

        return -1;
    }
}

bool VorelLuaCodeTokeniser::isKeyword (const juce::String& word)
{
    static const juce::StringArray keywords
    {
        "if", "or", "in", "do",
        "and", "end", "for", "nil", "not",
        "then", "true", "else",
        "false", "local", "until", "while", "break",
        "repeat", "return", "elseif",
        "function", "@interface", "@synthesize", "@dynamic", "@private", "@property", "@protected"
    };

    // The length test spares most long names and single letters the walk through the list. The
    // comparison is case-sensitive, so "End" is an identifier.
    return word.length() >= 2 && word.length() <= 16 && keywords.contains (word);
}

int VorelLuaCodeTokeniser::readNextToken (juce::CodeDocument::Iterator& source)
{
    source.skipWhitespace();
    const auto c = source.peekNextChar();

    switch (c)
    {
        // The iterator gives 0 at the end of the text, where there is nothing to consume.
        case 0:
            return tokenType_error;

        case '0': case '1': case '2': case '3': case '4':
        case '5': case '6': case '7': case '8': case '9':
        case '.':
        {
            // A dot may start a number, as in ".5". Otherwise it is punctuation by itself, so ".."
            // comes out as two tokens.
            const auto type = readNumber (source);

            if (type >= 0)
                return type;

            source.skip();
            return c == '.' ? tokenType_punctuation : tokenType_error;
        }

        case ',': case ';': case ':':
            source.skip();
            return tokenType_punctuation;

        case '[':
        {
            // Tried first because "[[" starts a string, while the "[" of "t[1]" is a plain
            // bracket.
            const auto level = readLongBracketOpening (source);

            if (level >= 0)
            {
                skipLongBracketBody (source, level);
                return tokenType_string;
            }

            source.skip();
            return tokenType_bracket;
        }

        case '(': case ')': case '{': case '}': case ']':
            source.skip();
            return tokenType_bracket;

        case '"': case '\'':
            skipShortString (source);
            return tokenType_string;

        case '+':
            source.skip();
            // Takes one more character if it is either of the two, so "++" and "+=" are each one
            // token.
            juce::CppTokeniserFunctions::skipIfNextCharMatches (source, '+', '=');
            return tokenType_operator;

        case '-':
        {
            source.skip();

            // The comment test has to come before the number and operator tests, which would take
            // the first "-" alone.
            if (source.peekNextChar() == '-')
            {
                source.skip();
                skipComment (source);
                return tokenType_comment;
            }

            // The minus is already consumed, so it shares the number's token and colour: "-5" is
            // one integer.
            const auto type = readNumber (source);

            if (type >= 0)
                return type;

            juce::CppTokeniserFunctions::skipIfNextCharMatches (source, '=');
            return tokenType_operator;
        }

        case '*': case '%': case '=': case '!': case '/':
            source.skip();
            juce::CppTokeniserFunctions::skipIfNextCharMatches (source, '=');
            return tokenType_operator;

        case '?': case '~': case '#':
            source.skip();
            return tokenType_operator;

        case '<': case '>': case '|': case '&': case '^':
            source.skip();
            // Up to two more characters: first the same one again, then "=". That makes "<", "<<",
            // "<=" and "<<=" one token each.
            juce::CppTokeniserFunctions::skipIfNextCharMatches (source, c);
            juce::CppTokeniserFunctions::skipIfNextCharMatches (source, '=');
            return tokenType_operator;

        default:
            break;
    }

    if (isIdentifierStart (c))
        return readIdentifier (source);

    // An unknown character becomes an error token of its own, and reading goes on after it.
    source.skip();
    return tokenType_error;
}

juce::CodeEditorComponent::ColourScheme VorelLuaCodeTokeniser::getDefaultColourScheme()
{
    struct Type { const char* name; juce::uint32 colour; };
    // The code editor looks a colour up by token type as an index, so these rows must stay in the
    // order of the Lua tokeniser's type values. The names do not take part in that lookup.
    static const Type types[] =
    {
        { "Error",       0xffcc0000 },
        { "Comment",     0xff3c3c3c },
        { "Keyword",     0xff0000cc },
        { "Operator",    0xff225500 },
        { "Identifier",  0xff000000 },
        { "Integer",     0xff880000 },
        { "Float",       0xff885500 },
        { "String",      0xff990099 },
        { "Bracket",     0xff000055 },
        { "Punctuation", 0xff004400 }
    };

    juce::CodeEditorComponent::ColourScheme scheme;

    for (const auto& t : types)
        scheme.set (t.name, juce::Colour (t.colour));

    return scheme;
}
