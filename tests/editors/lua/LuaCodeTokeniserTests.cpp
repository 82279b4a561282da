#include "editors/lua/VorelLuaCodeTokeniser.h"
#include <gtest/gtest.h>

namespace
{
    // The tokens of the whole text, each as a letter for its type and its text without the white
    // space before it: "I:a C:--b".
    juce::String tokensOf (const juce::String& text)
    {
        static const char letters[] = "ECKOINFSBP";
        juce::CodeDocument document;
        document.replaceAllContent (text);
        VorelLuaCodeTokeniser tokeniser;
        juce::CodeDocument::Iterator source (document);
        juce::StringArray tokens;

        while (! source.isEOF())
        {
            source.skipWhitespace();

            if (source.isEOF())
                break;

            const auto start = source.getPosition();
            const auto type = tokeniser.readNextToken (source);
            const auto end = source.getPosition();

            if (end == start)
            {
                tokens.add ("no progress");
                break;
            }

            tokens.add (juce::String::charToString ((juce::juce_wchar) (type >= 0 && type < 10 ? letters[type] : '?'))
                        + ":" + document.getTextBetween ({ document, start }, { document, end }));
        }

        return tokens.joinIntoString (" ");
    }
}

TEST (EditorsLuaTokeniser, ReadsEachInputAsItsTokens)
{
    struct Case { const char* input; const char* tokens; };
    const Case cases[] =
    {
        // Numbers: integer, hexadecimal, float, exponent, a leading point, a sign taken into the number.
        { "x = 42 + 0x1F", "I:x O:= N:42 O:+ N:0x1F" },
        { "y = 1.5e3 * .5", "I:y O:= F:1.5e3 O:* F:.5" },
        { "3-1-2", "N:3 N:-1 N:-2" },
        { "a - b", "I:a O:- I:b" },
        { "s .. t", "I:s P:. P:. I:t" },
        // Comments: to the end of the line, right after a word, block comments across lines.
        { "a--b\nc", "I:a C:--b I:c" },
        { "-- note\nreturn", "C:-- note K:return" },
        { "--[[ one\ntwo ]] x", "C:--[[ one\ntwo ]] I:x" },
        { "--[==[ a ]] b ]==] y", "C:--[==[ a ]] b ]==] I:y" },
        { "--[[ never\nclosed", "C:--[[ never\nclosed" },
        { "--[ not long\nz", "C:--[ not long I:z" },
        // Strings: both quotation marks, escapes, long brackets of any level across lines.
        { "print('it\\'s', \"two\")", "I:print B:( S:'it\\'s' P:, S:\"two\" B:)" },
        { "t = [[a\nb]] u", "I:t O:= S:[[a\nb]] I:u" },
        { "[=[ ]] ]=]", "S:[=[ ]] ]=]" },
        { "[[ never closed\nstill", "S:[[ never closed\nstill" },
        // An unfinished string ends with its line, unless the line break is escaped.
        { "s = \"abc\nx", "I:s O:= S:\"abc I:x" },
        { "'a\\\nb' c", "S:'a\\\nb' I:c" },
        { "'open", "S:'open" },
        // Keywords, exactly and by their length.
        { "function elseif local nil", "K:function K:elseif K:local K:nil" },
        { "Function goto @public @interface", "I:Function I:goto I:@public K:@interface" },
        { "functionfunctionX _end end_ end", "I:functionfunctionX I:_end I:end_ K:end" },
        // Operators, brackets, punctuation and what is none of them.
        { "a ~= b == c <= d >> e", "I:a O:~ O:= I:b O:== I:c O:<= I:d O:>> I:e" },
        { "#t / 2 % 3 ^ 4", "O:# I:t O:/ N:2 O:% N:3 O:^ N:4" },
        { "f(a[1], {b}); c:d", "I:f B:( I:a B:[ N:1 B:] P:, B:{ I:b B:} B:) P:; I:c P:: I:d" },
        { "x $ y", "I:x E:$ I:y" },
        { "", "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (tokensOf (c.input), juce::String (c.tokens)) << c.input;
}

TEST (EditorsLuaTokeniser, ColoursEachTypeByItsName)
{
    VorelLuaCodeTokeniser tokeniser;
    const auto scheme = tokeniser.getDefaultColourScheme();

    struct Case { const char* name; juce::uint32 colour; };
    const Case cases[] =
    {
        { "Error", 0xffcc0000 }, { "Comment", 0xff3c3c3c }, { "Keyword", 0xff0000cc }, { "Operator", 0xff225500 },
        { "Identifier", 0xff000000 }, { "Integer", 0xff880000 }, { "Float", 0xff885500 }, { "String", 0xff990099 },
        { "Bracket", 0xff000055 }, { "Punctuation", 0xff004400 },
    };

    ASSERT_EQ (scheme.types.size(), (int) std::size (cases));

    for (int i = 0; i < (int) std::size (cases); ++i)
    {
        EXPECT_EQ (scheme.types[i].name, juce::String (cases[i].name)) << i;
        EXPECT_EQ (scheme.types[i].colour, juce::Colour (cases[i].colour)) << i;
    }
}
