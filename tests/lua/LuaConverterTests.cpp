// How framework strings, string references and variants cross into and out of Lua, and which
// overloads the binding layer picks for them.
#include "lua/LuaTestSupport.h"
#include "lua/VorelLuaObject.h"

using VorelTest::LuaPanelFixture;

namespace
{
    // These hold what the C++ side received, apart from what goes back to Lua, so the two
    // directions can be checked separately. Each call overwrites them, so a test has to read them
    // straight after the call.
    juce::String lastString;
    juce::var lastVar;

    juce::String keepString (const juce::String& s)     { lastString = s; return s; }
    juce::var keepVar (const juce::var& v)              { lastVar = v; return v; }
    juce::String refToString (juce::StringRef r)        { return juce::String (r); }
    // Three variants holding different types, to show which of them survive the way into Lua.
    juce::var boolVar()                                 { return true; }
    juce::var int64Var()                                { return (juce::int64) 5; }
    juce::var intVar()                                  { return 7; }

    void bindProbes (lua_State* L)
    {
        luabind::module (L)
        [
            luabind::def ("keepString", &keepString),
            luabind::def ("keepVar", &keepVar),
            luabind::def ("refToString", &refToString),
            luabind::def ("boolVar", &boolVar),
            luabind::def ("int64Var", &int64Var),
            luabind::def ("intVar", &intVar)
        ];
    }

    struct ConverterFixture : LuaPanelFixture
    {
        // The base class is constructed first, so the Lua state already exists when the probes are
        // bound to it.
        ConverterFixture()  { bindProbes (state()); }
    };
}

TEST (LuaConverters, StringsCrossAsUtf8BothWays)
{
    ConverterFixture f;

    struct Case { const char* luaBytes; juce::String expected; };
    // The doubled backslashes leave the escapes for Lua to decode. \195\169 is C3 A9, the UTF-8
    // form of U+00E9. \176 is B0, a continuation byte with nothing before it, and in \240\7 the
    // lead byte F0 lacks its continuation bytes, so in both cases each byte becomes one character
    // of the same value.
    const Case cases[] = {
        { "'plain'", "plain" },
        { "'\\195\\169'", juce::String::charToString ((juce::juce_wchar) 0xe9) },            // UTF-8 e-acute
        { "'\\226\\130\\172 5'", juce::String::charToString ((juce::juce_wchar) 0x20ac) + " 5" },
        { "'\\176'", juce::String::charToString ((juce::juce_wchar) 0xb0) },                 // not UTF-8: byte for byte
        { "'\\240\\7'", juce::String::charToString ((juce::juce_wchar) 0xf0) + juce::String::charToString ((juce::juce_wchar) 7) },
        { "String('x')", "x" },
    };

    for (const auto& c : cases)
    {
        ASSERT_TRUE (f.run (juce::String ("back = keepString(") + c.luaBytes + ")"));
        EXPECT_EQ (lastString, c.expected) << c.luaBytes;
    }

    // A framework string reaches Lua as its UTF-8 bytes.
    ASSERT_TRUE (f.run ("back = keepString('\\195\\132B') n = #back b1, b2, b3 = back:byte(1, 3)"));
    // Two characters but three bytes: U+00C4 takes C3 84 and the B takes 42. Lua's length operator
    // counts bytes.
    EXPECT_EQ (f.get<int> ("n"), 3);
    EXPECT_EQ (f.get<int> ("b1"), 0xc3);
    EXPECT_EQ (f.get<int> ("b2"), 0x84);
    EXPECT_EQ (f.get<int> ("b3"), 0x42);
}

TEST (LuaConverters, NonStringsDoNotMatchAStringParameter)
{
    ConverterFixture f;

    // The number is the telling case: Lua's own C functions would accept 5 where a string is
    // wanted, but this converter does not.
    for (auto* argument : { "5", "nil", "{}", "true", "MemoryBlock()" })
    {
        const auto error = f.runError (juce::String ("keepString(") + argument + ")");
        EXPECT_TRUE (error.contains ("No matching overload found, candidates:")) << argument << ": " << error;
    }
}

TEST (LuaConverters, VariantsKeepNumbersAndStringsOnly)
{
    ConverterFixture f;

    // Lua 5.1 numbers are doubles, so even a whole 5 arrives as a double and not as an int.
    ASSERT_TRUE (f.run ("keepVar(5)"));
    EXPECT_TRUE (lastVar.isDouble());
    EXPECT_EQ ((double) lastVar, 5.0);

    ASSERT_TRUE (f.run ("keepVar('\\195\\169')"));
    EXPECT_TRUE (lastVar.isString());
    EXPECT_EQ (lastVar.toString(), juce::String::charToString ((juce::juce_wchar) 0xe9));

    // In contrast to a String parameter, these arguments do not fail the call: it succeeds and the
    // value is lost, arriving as a void variant.
    for (auto* argument : { "true", "nil", "{}", "print", "MemoryBlock()" })
    {
        ASSERT_TRUE (f.run (juce::String ("keepVar(") + argument + ")"));
        EXPECT_TRUE (lastVar.isVoid()) << argument;
    }

    // On the way out, bool and int64 variants become nil without an error, while int and string
    // variants keep their value.
    ASSERT_TRUE (f.run ("a = type(boolVar()) b = type(int64Var()) c = intVar() d = keepVar('x')"));
    EXPECT_EQ (f.getText ("a"), "nil");
    EXPECT_EQ (f.getText ("b"), "nil");
    EXPECT_EQ (f.get<int> ("c"), 7);
    EXPECT_EQ (f.getText ("d"), "x");
}

TEST (LuaConverters, StringReferencesReadLuaBytesAsUtf8)
{
    ConverterFixture f;
    // The last call uses a dot instead of a colon, so 'xy' itself takes the place of the object,
    // and the plain Lua string is converted to a String for it. That is why the result is "XY" and
    // not "ABC".
    ASSERT_TRUE (f.run ("a = refToString('\\195\\169') b = refToString(StringRef()) "
                        "s = String('abc') c = s:startsWith('ab') d = s.toUpperCase('xy')"));
    EXPECT_EQ (f.getText ("a"), "\xc3\xa9");
    EXPECT_EQ (f.getText ("b"), "");
    EXPECT_TRUE (f.get<bool> ("c"));
    EXPECT_EQ (f.getText ("d"), "XY");

    EXPECT_TRUE (f.runError ("refToString(5)").contains ("No matching overload found"));
    EXPECT_TRUE (f.runError ("s = String('abc') s:startsWith(1)").contains ("No matching overload found"));
}

TEST (LuaConverters, AmbiguousOverloadsAreTheTextPairs)
{
    ConverterFixture f;

    // A Lua string fits both the String and the plain-text overload.
    for (auto* code : { "s = String('abc') s:compare('abc')",
                        "s = String('abc') s:equalsIgnoreCase('ABC')",
                        "s = String('abc') s:compareIgnoreCase('abc')",
                        "StringRef('abc')" })
        EXPECT_TRUE (f.runError (code).contains ("Ambiguous, candidates:")) << code;

    // A String object picks the String overload, nil the plain-text one.
    ASSERT_TRUE (f.run ("s = String('abc') a = s:compare(String('abc')) b = s:equalsIgnoreCase(String('ABC')) "
                        "c = s:compare(nil) d = s:equalsIgnoreCase(nil) e = String(''):equalsIgnoreCase(nil)"));
    // Nil acts as an empty text: "abc" sorts after it, so the comparison is positive, and only the
    // empty String equals it.
    EXPECT_EQ (f.get<int> ("a"), 0);
    EXPECT_TRUE (f.get<bool> ("b"));
    EXPECT_GT (f.get<int> ("c"), 0);
    EXPECT_FALSE (f.get<bool> ("d"));
    EXPECT_TRUE (f.get<bool> ("e"));
}

TEST (LuaConverters, PropertyAccessOfTreeObjects)
{
    LuaPanelFixture f;

    struct Case { const char* code; const char* property; juce::var expected; };
    // Underscores and hyphens are both accepted in a property name, and each setter stores its own
    // type in the tree.
    const Case cases[] = {
        { "panel:setPropertyInt('luaTest_1', 5)", "luaTest_1", 5 },
        { "panel:setPropertyDouble('luaTest_2', 2.5)", "luaTest_2", 2.5 },
        { "panel:setPropertyString('luaTest-3', '\\195\\169')", "luaTest-3", juce::String::charToString ((juce::juce_wchar) 0xe9) },
    };

    for (const auto& c : cases)
    {
        ASSERT_TRUE (f.run (c.code));
        EXPECT_EQ (f.panel->getPanelTree().getProperty (c.property), c.expected) << c.code;
    }

    // A name with a character that is not an identifier's changes nothing.
    const int before = f.panel->getPanelTree().getNumProperties();
    // The empty name is ignored just like the one with a space. Both calls still succeed, so a
    // script gets no sign that nothing was stored, and only the unchanged property count shows it.
    ASSERT_TRUE (f.run ("panel:setPropertyInt('lua test', 1) panel:setPropertyString('', 'x')"));
    EXPECT_EQ (f.panel->getPanelTree().getNumProperties(), before);

    // A property that is missing, or whose name is not valid, reads as an empty string or 0
    // instead of raising an error.
    ASSERT_TRUE (f.run ("a = panel:getPropertyInt('luaTest_1') b = panel:getPropertyString('missing') "
                        "c = panel:getPropertyDouble('luaTest_2') d = panel:getPropertyInt('lua test')"));
    EXPECT_EQ (f.get<int> ("a"), 5);
    EXPECT_EQ (f.getText ("b"), "");
    EXPECT_EQ (f.get<double> ("c"), 2.5);
    EXPECT_EQ (f.get<int> ("d"), 0);
}

TEST (LuaConverters, ColourPropertiesAreHexWithoutLeadingZeros)
{
    LuaPanelFixture f;
    VorelLuaObject& object = *f.panel;

    // The text can be shorter than eight digits: with alpha 0, 00ff0000 is stored as "ff0000", and
    // the all-zero colour as "0" and not as an empty text. Code that reads it back must treat the
    // absent leading digits as zeros.
    object.setPropertyColour ("luaColourA", juce::Colour (0xffff0000));
    object.setPropertyColour ("luaColourB", juce::Colour (0x00ff0000));
    object.setPropertyColour ("luaColourC", juce::Colour (0x00000000));

    EXPECT_EQ (f.panel->getPanelTree().getProperty ("luaColourA").toString(), "ffff0000");
    EXPECT_EQ (f.panel->getPanelTree().getProperty ("luaColourB").toString(), "ff0000");
    EXPECT_EQ (f.panel->getPanelTree().getProperty ("luaColourC").toString(), "0");

    // Removing takes the property out of the tree altogether, which is not the same as leaving it
    // there with an empty value.
    object.removeProperty ("luaColourA");
    EXPECT_FALSE (f.panel->getPanelTree().hasProperty ("luaColourA"));
}
