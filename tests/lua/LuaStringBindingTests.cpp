// Script strings, string arrays, results, integer ranges and random numbers.
#include "lua/LuaTestSupport.h"

using VorelTest::LuaPanelFixture;

// Covers how text crosses between Lua and String objects, and which side may start a join or reach
// a member.
TEST (LuaStrings, ConstructorsAndJoining)
{
    LuaPanelFixture f;
    // The escapes are the two UTF-8 bytes of one accented letter. Without a length they are
    // decoded to one character; with the length 2 each byte counts as a character of its own. The
    // last line reaches toLowerCase through an object, with the text passed as its argument.
    ASSERT_TRUE (f.run ("a = String('\\195\\169'):length()\n"
                        "b = String('\\195\\169', 2):length()\n"
                        "c = String(2.5)\n"
                        "d = String('x') + '\\195\\169'\n"
                        "e = type(String('x') + String('y'))\n"
                        "g = String('abc'):toUpperCase()\n"
                        "h = String('abc').toLowerCase(g)"));
    EXPECT_EQ (f.get<int> ("a"), 1);
    EXPECT_EQ (f.get<int> ("b"), 2);
    EXPECT_EQ (f.getText ("d"), "x\xc3\xa9");
    // Joining two String objects yields a plain Lua string, not another object.
    EXPECT_EQ (f.getText ("e"), "string");
    EXPECT_EQ (f.getText ("g"), "ABC");
    EXPECT_EQ (f.getText ("h"), "abc");

    // The join needs the String object on the left, and a member called through the class instead
    // of an object is refused by name.
    EXPECT_TRUE (f.runError ("x = 'a' + String('b')").isNotEmpty());
    EXPECT_TRUE (f.runError ("String.toLowerCase('A')").contains ("no static 'toLowerCase' in class 'String'"));
}

// Runs each expression on one shared text and compares the result as text. Positions count from 0
// and an end is exclusive, so substring(1, 3) of "hello world" is "el", and the search for 'o'
// from 5 finds the one at 7. Characters are passed as codes, hence string.byte; padding 11
// characters to 13 adds two stars.
TEST (LuaStrings, MembersWorkOnObjectsAndLuaStrings)
{
    LuaPanelFixture f;

    struct Case { const char* expression; const char* expected; };
    const Case cases[] = {
        { "s:substring(1, 3)", "el" },
        { "s:substring(2)", "llo world" },
        { "s:replace('o', '0', false)", "hell0 w0rld" },
        { "s:fromFirstOccurrenceOf(' ', false, false)", "world" },
        { "s:upToLastOccurrenceOf('o', true, false)", "hello wo" },
        { "tostring(s:indexOf('o'))", "4" },
        { "tostring(s:indexOf(5, 'o'))", "7" },
        { "tostring(s:contains('lo w'))", "true" },
        { "tostring(s:matchesWildcard('h*d', false))", "true" },
        { "s:paddedLeft(string.byte('*'), 13)", "**hello world" },
        { "s:quoted(string.byte(\"'\"))", "'hello world'" },
        { "s.repeatedString('ab', 3)", "ababab" },
        { "s.trim('  x  ')", "x" },
        { "tostring(String('42abc'):getIntValue())", "42" },
        { "tostring(String('ff'):getHexValue32())", "255" },
        { "s:toUTF8():getAddress()", "hello world" },
    };

    // Stays a global across the runs below, as the expressions return new values and leave it
    // unchanged.
    ASSERT_TRUE (f.run ("s = String('hello world')"));

    for (const auto& c : cases)
    {
        ASSERT_TRUE (f.run (juce::String ("r = ") + c.expression));
        EXPECT_EQ (f.getText ("r"), c.expected) << c.expression;
    }

    // Appending at most 2 characters of "cdef" to "ab" gives "abcd", and after the swap u holds
    // "2".
    ASSERT_TRUE (f.run ("t = String('ab') t:append(String('cdef'), 2) u = String('1') v = String('2') u:swapWith(v) "
                        "r = t:toLowerCase() .. u:toLowerCase()"));
    EXPECT_EQ (f.getText ("r"), "abcd2");
    // A Lua string cannot be changed in place, so appending to one must fail.
    EXPECT_TRUE (f.runError ("('x'):append('y', 1)").isNotEmpty());
}

TEST (LuaStrings, StringArraysAnswerGetEverywhere)
{
    LuaPanelFixture f;
    // Indexes 3 and -1 lie outside the three entries and give empty text, hence "[]" at the end of
    // r. The quoted token counts as one and keeps its quotes, a length of -1 joins through to the
    // end, and a range of 100 is cut to the entries there are.
    ASSERT_TRUE (f.run ("a = StringArray() a:add('one') a:add('two') a:add('three')\n"
                        "r = a:get(0) .. a:get(1) .. a:get(2) .. '[' .. a:get(3) .. a:get(-1) .. ']'\n"
                        "n = a:addTokens('x y \"z w\"', true)\n"
                        "j = a:joinIntoString(',', 0, -1)\n"
                        "a:removeRange(0, 100)\n"
                        "empty = a:size()\n"
                        "p = StringPairArray and true"));
    EXPECT_EQ (f.getText ("r"), "onetwothree[]");
    EXPECT_EQ (f.get<int> ("n"), 3);
    EXPECT_EQ (f.getText ("j"), "one,two,three,x,y,\"z w\"");
    EXPECT_EQ (f.get<int> ("empty"), 0);

    // The arrays of C texts cannot be built by scripts.
    EXPECT_TRUE (f.runError ("StringArray(nil, 2)").contains ("No matching overload found"));
}

TEST (LuaStrings, ResultsAndTheirStaticMembers)
{
    LuaPanelFixture f;
    // Nothing can be created below /dev/null, but that outcome is not checked: r0 only supplies an
    // object through which 'ok' and 'fail' are reached, since the class itself refuses them.
    ASSERT_TRUE (f.run (""
                        "r0 = File('/dev/null/x'):createDirectory()\n"
                        "ok = r0.ok():wasOk()\n"
                        "bad = r0.fail('\\195\\169 went wrong')\n"
                        "message = bad:getErrorMessage()\n"
                        "failed = bad:failed()"));
    EXPECT_TRUE (f.get<bool> ("ok"));
    EXPECT_EQ (f.getText ("message"), "\xc3\xa9 went wrong");
    EXPECT_TRUE (f.get<bool> ("failed"));
    EXPECT_TRUE (f.runError ("Result.ok()").contains ("no static 'ok' in class 'Result'"));
}

TEST (LuaStrings, RangesAndRandomNumbers)
{
    LuaPanelFixture f;
    // A range leaves out its end, so 10 is not in 5 to 10, while its union with 20 to 30 spans the
    // gap and ends at 30. Equal seeds give equal sequences, compared here over an integer and then
    // a double. The large-number calls, one with the limit 0, only have to return without an
    // error.
    ASSERT_TRUE (f.run ("r = Range(5, 10)\n"
                        "len = r:getLength()\n"
                        "c1 = r:contains(7) c2 = r:contains(Range(6, 8)) c3 = r:contains(10)\n"
                        "u = r:getUnionWith(Range(20, 30)):getEnd()\n"
                        "a = Random(42) b = Random(42)\n"
                        "same = a:nextInt(1000) == b:nextInt(1000) and a:nextDouble() == b:nextDouble()\n"
                        "shared = Random.getSystemRandom() ~= nil\n"
                        "zero = Random(1):nextLargeNumber(BigInteger(0)) ~= nil\n"
                        "big = Random(1):nextLargeNumber(BigInteger(1000))"));
    EXPECT_EQ (f.get<int> ("len"), 5);
    EXPECT_TRUE (f.get<bool> ("c1"));
    EXPECT_TRUE (f.get<bool> ("c2"));
    EXPECT_FALSE (f.get<bool> ("c3"));
    EXPECT_EQ (f.get<int> ("u"), 30);
    EXPECT_TRUE (f.get<bool> ("same"));
    EXPECT_TRUE (f.get<bool> ("shared"));
}

TEST (LuaStrings, RandomFillsOnlyLiveScriptBlocks)
{
    LuaPanelFixture f;
    // A zeroed block of 64 bytes prints as 128 zeros, so any other text means it was written.
    // Asking for 4096 bytes in a block of 4 must write nothing at all, not even the part that
    // fits, and nil is passed over without an error.
    ASSERT_TRUE (f.run ("m = MemoryBlock(64, true)\n"
                        "Random(7):fillBitsRandomly(m:getData(), 64)\n"
                        "filled = m:toHexString(0) ~= string.rep('0', 128)\n"
                        "n = MemoryBlock(4, true)\n"
                        "Random(7):fillBitsRandomly(n:getData(), 4096)\n"
                        "Random(7):fillBitsRandomly(nil, 16)\n"
                        "untouched = n:toHexString(0)"));
    EXPECT_TRUE (f.get<bool> ("filled"));
    EXPECT_EQ (f.getText ("untouched"), "00000000");
}
