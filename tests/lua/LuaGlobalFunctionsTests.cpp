// The global script functions: arithmetic helpers, conversions, console output and the classes
// "juce" and "VorelNative".
#include "lua/LuaTestSupport.h"

using VorelTest::LuaPanelFixture;

// Each expression is assigned to r and read back as a double. Expressions that give a boolean are
// turned into 1 or 0 in the script so that one table can hold them all.
TEST (LuaGlobalFunctions, ArithmeticHelpers)
{
    LuaPanelFixture f;

    struct Case { const char* expression; double expected; };
    // Halves go to the even neighbour in roundToInt (2.5 gives 2, 3.5 gives 4), while
    // roundToIntAccurate takes 2.5 to 3. Zero counts as a power of two. int64ToInt keeps the low
    // 32 bits, so 4294967296 + 5 gives 5. frexp and modf accept nil for their second result and
    // return the first: 8 is 0.5 times 2 to the 4th, hence 0.5.
    const Case cases[] = {
        { "roundToInt(2.5)", 2 }, { "roundToInt(3.5)", 4 }, { "roundToInt(-2.5)", -2 }, { "roundToInt(-2.6)", -3 },
        { "roundDoubleToInt(0.5)", 0 }, { "roundToIntAccurate(2.5)", 3 }, { "roundFloatToInt(1.5)", 2 },
        { "isPowerOfTwo(0) and 1 or 0", 1 }, { "isPowerOfTwo(64) and 1 or 0", 1 }, { "isPowerOfTwo(6) and 1 or 0", 0 },
        { "nextPowerOfTwo(5)", 8 }, { "nextPowerOfTwo(8)", 8 }, { "nextPowerOfTwo(1)", 1 },
        { "jlimit(0, 10, -3)", 0 }, { "jlimit(0, 10, 12)", 10 }, { "jlimit(0, 10, 4)", 4 },
        { "jmax(1, 5)", 5 }, { "jmax(1, 5, 3)", 5 }, { "jmax(1, 5, 3, 9)", 9 }, { "jmin(4, 2, 3, 8)", 2 },
        { "isPositiveAndBelow(0, 1) and 1 or 0", 1 }, { "isPositiveAndBelow(1, 1) and 1 or 0", 0 },
        { "isPositiveAndNotGreaterThan(1, 1) and 1 or 0", 1 }, { "isPositiveAndNotGreaterThan(-1, 1) and 1 or 0", 0 },
        { "int64ToInt(4294967296 + 5)", 5 }, { "int64ToDouble(4294967296 + 5)", 4294967301.0 },
        { "cos(0)", 1 }, { "pow(2, 10)", 1024 }, { "fmodf(7, 3)", 1 }, { "floor(-1.5)", -2 },
        { "frexp(8, nil)", 0.5 }, { "modf(2.5, nil)", 0.5 },
        { "juce.double_Pi()", juce::MathConstants<double>::pi },
        { "juce.float_Pi()", (double) juce::MathConstants<float>::pi },
    };

    for (const auto& c : cases)
    {
        ASSERT_TRUE (f.run (juce::String ("r = ") + c.expression));
        // The comparison allows only a few units in the last place, which is tight enough to tell
        // the float pi from the double one.
        EXPECT_DOUBLE_EQ (f.get<double> ("r"), c.expected) << c.expression;
    }
}

TEST (LuaGlobalFunctions, TextConversionsKeepUtf8)
{
    LuaPanelFixture f;
    // Lua's escapes are decimal: \195\169 are the bytes C3 A9, one UTF-8 character that must pass
    // through unchanged. \176 alone is not valid UTF-8; it is taken as character 176 and comes
    // back as the two bytes C2 B0.
    ASSERT_TRUE (f.run ("a = J('\\195\\169') b = toJuceString('plain') c = J('\\176') d = L(String('\\195\\169')) e = toLuaString('x')"));
    EXPECT_EQ (f.getText ("a"), "\xc3\xa9");
    EXPECT_EQ (f.getText ("b"), "plain");
    EXPECT_EQ (f.getText ("c"), "\xc2\xb0");
    EXPECT_EQ (f.getText ("d"), "\xc3\xa9");
    EXPECT_EQ (f.getText ("e"), "x");
}

// console writes a control character as its name in brackets but keeps newline and tab, while
// print_debug passes the byte through as it is.
TEST (LuaGlobalFunctions, ConsoleNamesControlCharacters)
{
    LuaPanelFixture f;
    ASSERT_TRUE (f.run ("console('a\\1b\\ntab\\t!') print_debug('as \\1 is') _DBG('dbg') sleep(1)"));
    const auto lines = f.linesOf (VorelLogLevel::Lua);
    // Three entries, although the first holds a newline: a message is one entry however many lines
    // it has, and sleep adds none.
    ASSERT_EQ (lines.size(), 3);
    EXPECT_EQ (lines[0], "a[SOH]b\ntab\t!");
    EXPECT_EQ (lines[1], "as \x01 is");
    EXPECT_EQ (lines[2], "dbg");
}

TEST (LuaGlobalFunctions, KeyMappingAndNativeObject)
{
    LuaPanelFixture f;
    ASSERT_TRUE (f.run ("mapping = getNativeKeyMapping() kind = class_info(native).name"));
    const juce::String mapping (f.getText ("mapping"));
    // The mapping holds one "code: name" line per key. Asking for a newline before 65, or the very
    // start of the text, keeps a longer code that ends in 65 from matching.
    EXPECT_TRUE (mapping.contains ("\n65: A\n") || mapping.startsWith ("65: A\n")) << mapping.substring (0, 200);
    // JUCE describes a key it has no name for as # and a hex number. Such keys must not appear in
    // the mapping.
    EXPECT_FALSE (mapping.contains (": #"));
    EXPECT_EQ (f.getText ("kind"), "VorelNative");

    // Neither a panel nor nil fits a parameter list of getNativeObject, so the call stops at
    // overload matching.
    EXPECT_TRUE (f.runError ("VorelNative.getNativeObject(panel)").contains ("No matching overload found"));
    EXPECT_TRUE (f.runError ("VorelNative.getNativeObject(nil)").contains ("No matching overload found"));
}
