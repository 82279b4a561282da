// Single script calls that used to take the program down (a division by zero, reads outside a
// number's words, a stack overflow, gigabytes of path, text that does not read back, minutes in one
// call): each gives a result or a script error, quickly.
#include "lua/LuaTestSupport.h"

using VorelTest::LuaPanelFixture;

namespace
{
    // A chunk, and either the text of tostring (r) it must leave or a part of the error it must raise.
    struct Case
    {
        // Runs as one chunk. In a result row it has to leave its answer in the global r, because
        // runCases appends a line that reads r.
        const char* code;
        // Compared only when errorPart is null, so the error rows put an empty text here that is
        // not looked at.
        const char* result;
        // Left out of a row it stays null, and that null is what selects the result check. A
        // fragment is enough, since it is searched for inside the message.
        const char* errorPart = nullptr;
    };

    // Takes the rows in order, choosing by errorPart between expecting a script error and
    // comparing r. The appended tostring line lets numbers, booleans and nil be compared as text.
    // The line break before it matters: without one, a chunk ending in "r = t" would run into the
    // next r and read as "tr".
    void runCases (std::initializer_list<Case> cases)
    {
        for (const auto& c : cases)
        {
            // Built inside the loop, so a row starts with its own fixture and cannot pass on a b
            // or r that an earlier row set.
            LuaPanelFixture f;

            if (c.errorPart != nullptr)
            {
                const auto error = f.runError (c.code);
                EXPECT_TRUE (error.contains (c.errorPart)) << c.code << "\n gave: " << error;
            }
            else if (f.run (juce::String (c.code) + "\nr = tostring (r)"))
            {
                EXPECT_EQ (f.getText ("r"), c.result) << c.code;
            }
        }
    }
}

// A class's constructor is reachable as its member __init: called on anything but the new object, it
// wrote through a null pointer or built a second object into a live one.
TEST (LuaHostileCalls, ConstructorsOnlyThroughTheirClass)
{
    // The error rows reach __init with a number or string as the object, on a live object by
    // method call, and on a live object passed by hand. The last row shows that ordinary
    // construction still works: 5 from toInteger, 0 attributes and 4 bytes add up to 9.
    runCases ({
        { "BigInteger.__init (5)", "", "a constructor is called through its class" },
        { "XmlElement.__init ('a')", "", "a constructor is called through its class" },
        { "b = BigInteger (5) b:__init (7)", "", "a constructor is called through its class" },
        { "m = MemoryBlock (4, true) m.__init (m, 8)", "", "a constructor is called through its class" },
        { "r = BigInteger (5):toInteger() + XmlElement ('a'):getNumAttributes() + MemoryBlock (4, true):getSize()", "9" },
    });
}

TEST (LuaHostileCalls, RectangleOfNoHeightOrWidth)
{
    // With true the ratio is width over height, with false height over width, and a zero divisor
    // gives 0. The integer Rectangle divides as integers, so 10 by 5 gives 2 one way and 5 / 10 =
    // 0 the other; RectangleFloat keeps the fraction, 10 / 4 = 2.5.
    runCases ({
        { "r = Rectangle (0, 0, 5, 0):getAspectRatio (true)", "0" },
        { "r = Rectangle (0, 0, 0, 5):getAspectRatio (false)", "0" },
        { "r = Rectangle (0, 0, 10, 5):getAspectRatio (true) .. ' ' .. Rectangle (0, 0, 10, 5):getAspectRatio (false)", "2 0" },
        { "r = RectangleFloat (0, 0, 10, 4):getAspectRatio (true)", "2.5" },
    });
}

// Positions outside the number read as clear bits, and changes that would make it too long leave
// it as it was. Rows that end in r = 'refused' discard what their calls return and only prove that
// the chunk reached its end.
TEST (LuaHostileCalls, BigIntegerPositionsAndSizes)
{
    // 5 is binary 101, so the next set bit from 1 is 2 and the next clear bit from 0 is 1.
    // Shifting 1 by 2147483647 leaves 1, and the shift by 5 then puts the highest bit at 5. Ranges
    // such as 2147483600 plus 100 pass the largest 32-bit integer, so an end computed in int would
    // overflow. The product would need bit 1100000 and comes out as zero, although both factors
    // are accepted. The toString rows also fix the minimum length (octal 377 padded to 00377) and
    // that zero gives an empty text.
    runCases ({
        { "r = BigInteger (5):getBitRangeAsInt (-40, 8)", "0" },
        { "r = BigInteger (5):getBitRangeAsInt (-2147483647, 32)", "0" },
        { "BigInteger (5):getBitRange (-100000, 8) BigInteger (5):getBitRange (-2147483647, 2147483647) r = 'refused'", "refused" },
        { "r = BigInteger (5):findNextSetBit (-1000000) .. ' ' .. BigInteger (5):findNextClearBit (-1000000)", "-1 -1" },
        { "r = BigInteger (5):findNextSetBit (1) .. ' ' .. BigInteger (5):findNextClearBit (0)", "2 1" },
        { "b = BigInteger (1) b:shiftBits (2147483647, 0) b:shiftBits (5, 0) r = b:getHighestBit()", "5" },
        { "b = BigInteger (1) b:setBit (2147483647) b:setBit (2147483647, true) b:insertBit (2147483647, true) r = b:getHighestBit()", "0" },
        { "b = BigInteger (1) b:setRange (2147483600, 100, true) b:setBitRangeAsInt (2147483647, 32, 7) r = b:getHighestBit()", "0" },
        { "b = BigInteger (1) b:setRange (-2147483648, 2147483647, true) r = b:getHighestBit()", "0" },
        { "b = BigInteger (0) b:loadFromMemoryBlock (MemoryBlock (1000000, true)) r = b:isZero()", "true" },
        { "b = BigInteger (1) b:shiftBits (1000000, 0) c = BigInteger (1) c:shiftBits (100000, 0) "
          "r = BigInteger (0) == b * c", "true" },
        { "Random (1):fillBitsRandomly (BigInteger (0), 2147483600, 2000) r = 'refused'", "refused" },
        { "b = BigInteger (0) b:parseString ('ff', 16) c = BigInteger (0) c:parseString ('-1234567890123456789012', 10) "
          "r = b:toString (10, 0) .. ' ' .. c:toString (10, 0) .. ' ' .. c:toString (16, 0) .. ' ' .. b:toString (8, 5) .. ' ' .. b:toString (2, 0)",
          "255 -1234567890123456789012 -42ed123b0bd8203a14 00377 11111111" },
        { "r = '[' .. BigInteger (0):toString (10, 0) .. ']'", "[]" },
    });
}

// The decimal text of the longest number a script may make would take minutes one digit at a time.
TEST (LuaHostileCalls, BigIntegerTextOfTheLongestNumbers)
{
    // A shift by 1048000 is still accepted: its hex text has 1048000 / 4 + 1 = 262001 digits,
    // while its decimal text is given up as empty. 2 to the power 100000 does get decimal text,
    // 30103 digits starting 9990020930, and r is that length and those digits run together.
    // Parsing 300000 hex digits would need 1200000 bits, so the number stays zero and its highest
    // bit is -1.
    runCases ({
        { "b = BigInteger (1) b:shiftBits (1048000, 0) r = #b:toString (10, 0) .. ' ' .. #b:toString (16, 0)", "0 262001" },
        { "b = BigInteger (1) b:shiftBits (100000, 0) t = b:toString (10, 0) r = #t .. t:sub (1, 10)", "301039990020930" },
        { "b = BigInteger (0) b:parseString (string.rep ('9', 100000), 10) r = b:getHighestBit()", "332192" },
        { "b = BigInteger (0) b:parseString (string.rep ('f', 300000), 16) r = b:getHighestBit()", "-1" },
        { "b = VorelLuaBigInteger (1) b:shiftBits (1048000, 0) r = #b:toString (10, 0)", "0" },
    });
}

// The depth limit exists because JUCE writes and deletes an element tree recursively, so the depth
// of the tree becomes depth of the stack.
TEST (LuaHostileCalls, XmlNestingNamesAndNumbers)
{
    // The first row grows the tree downwards, the second wraps an existing tree in new parents, so
    // a check that looked only at the parent's depth would miss the second. The root and 255
    // descendants make exactly 256 levels and can still be written out; a text element counts as
    // one more level and is refused there. A name may hold a colon, hyphen, underscore, dot and
    // digits but not start with a digit. Removing an attribute with a bad name raises nothing, and
    // an infinity written as text reads back as itself.
    runCases ({
        { "root = XmlElement ('r') e = root for i = 1, 300000 do e = e:createNewChildElement ('x') end", "",
          "elements may not nest deeper than 256 levels" },
        { "a = XmlElement ('a') for i = 1, 300 do local p = XmlElement ('p') p:addChildElement (a) a = p end", "",
          "elements may not nest deeper than 256 levels" },
        { "root = XmlElement ('r') e = root for i = 1, 255 do e = e:createNewChildElement ('x') end "
          "t = root:createDocument ('', true, false, 'UTF-8', 0) r = #t > 0", "true" },
        { "root = XmlElement ('r') e = root for i = 1, 255 do e = e:getFirstChildElement() or e:createNewChildElement ('x') end "
          "e:addTextElement ('t')", "", "elements may not nest deeper than 256 levels" },
        { "a = XmlElement ('a') a:setAttribute ('bad name <>', 'v')", "", "is not a name XML can hold" },
        { "a = XmlElement ('a') a:setAttribute ('1x', 5)", "", "is not a name XML can hold" },
        { "a = XmlElement ('bad <>')", "", "is not a name XML can hold" },
        { "a = XmlElement ('a') a:createNewChildElement ('b c')", "", "is not a name XML can hold" },
        { "a = XmlElement ('a') a:setAttribute ('ns:x-y_z.1', 'v') a:removeAttribute ('bad name') r = a:getStringAttribute ('ns:x-y_z.1')", "v" },
        { "a = XmlElement ('a') a:setAttribute ('n', 0/0) a:setAttribute ('p', 1/0) a:setAttribute ('m', -1/0) "
          "r = a:createDocument ('', true, false, 'UTF-8', 0) .. ' ' .. tostring (a:getDoubleAttribute ('m', 0))",
          "<a n=\"nan\" p=\"inf\" m=\"-inf\"/> -inf" },
    });
}

// An arc is stored as points along its angle, so the angle decides how much memory the path takes;
// for filling and measuring it is the size of the coordinates that counts.
TEST (LuaHostileCalls, ArcsAndPathsBeyondAnyScreen)
{
    // Angles of -20 and 20 pass, more than six full turns, so the limit leaves room for ordinary
    // scripts. Adding an ellipse of 1e38 is allowed; the error comes from the call that uses the
    // path, which is why the messages name fillPath and getLength. The last row guards against
    // refusing too much: an ellipse from -1000 to 1064 reaches far outside the 64 pixel image, yet
    // it is drawn and pixel 32, 32 is red.
    runCases ({
        { "Path():addArc (0, 0, 10, 10, 0, 1e9, true)", "", "addArc: an angle must be a number between" },
        { "Path():addArc (0, 0, 10, 10, 0/0, 1, true)", "", "addArc: an angle must be" },
        { "Path():addCentredArc (5, 5, 10, 10, 0, -1e9, 0, true)", "", "addCentredArc: an angle must be" },
        { "Path():addPieSegment (0, 0, 10, 10, 0, 1e9, 0.5)", "", "addPieSegment: an angle must be" },
        { "Path():addPieSegment (RectangleFloat (0, 0, 10, 10), 1e30, 0, 0)", "", "addPieSegment: an angle must be" },
        { "p = Path() p:addArc (0, 0, 10, 10, 0, 6.28, true) p:addPieSegment (0, 0, 10, 10, -20, 20, 0.5) r = p:isEmpty()", "false" },
        { "img = Image (Image.ARGB, 64, 64, true) g = Graphics (img) p = Path() p:addEllipse (0, 0, 1e38, 1e38) g:fillPath (p)", "",
          "fillPath: coordinates must lie within" },
        { "img = Image (Image.ARGB, 64, 64, true) Graphics (img):fillEllipse (0, 0, 1e38, 1e38)", "", "fillEllipse: coordinates must" },
        { "img = Image (Image.ARGB, 64, 64, true) Graphics (img):addTransform (AffineTransform.scale (1e30))", "", "addTransform:" },
        { "img = Image (Image.ARGB, 64, 64, true) p = Path() p:addEllipse (0, 0, 1e38, 1e38) r = p:getLength (AffineTransform(), 1)", "",
          "getLength: coordinates must" },
        { "img = Image (Image.ARGB, 64, 64, true) Graphics (img):fillCheckerBoard (RectangleFloat (0, 0, 64, 64), 1e-30, 1e-30, "
          "Colour (0xff000000), Colour (0xffffffff))", "", "fillCheckerBoard: the checks must be" },
        { "img = Image (Image.ARGB, 64, 64, true) g = Graphics (img) g:setColour (Colour (0xffff0000)) p = Path() "
          "p:addEllipse (-1000, -1000, 2064, 2064) g:fillPath (p) g:fillEllipse (0, 0, 64, 64) r = img:getPixelAt (32, 32):getRed()", "255" },
    });
}

TEST (LuaHostileCalls, HexTextOfLargeBlocksIsLinear)
{
    // Two digits for a byte make 8000000 characters from 4000000 bytes, and r is that count
    // followed by the first four zeros. The second row groups by two bytes and shows that no space
    // follows the last, shorter group.
    runCases ({
        { "t = MemoryBlock (4000000, true):toHexString (0) r = #t .. t:sub (1, 4)", "80000000000" },
        { "m = MemoryBlock ('0a 1b 2c') t = m:toHexString (2) r = t", "0a1b 2c" },
    });
}

// A component a getter gives back belongs to its owner. Kept by a script past its deletion, it used
// to be read as a live component (the binding layer's overload matching looked up its type through
// the freed object): now each use or pass of it is a script error naming it.
TEST (LuaHostileCalls, ComponentsKeptPastTheirDeletion)
{
    LuaPanelFixture f;
    auto holder = std::make_unique<juce::Component> ("knob holder");
    auto inner = std::make_unique<juce::Slider> ("inner knob");
    // A local that outlives the holder, so the script keeps one live component to call and to pass
    // deleted ones to.
    juce::Slider knob ("knob");
    holder->setSize (50, 40);
    holder->addAndMakeVisible (*inner);
    holder->addAndMakeVisible (knob);
    // The range comes before the value because a slider limits its value to its range; 7 lies
    // inside 0 to 10.
    inner->setRange (0.0, 10.0, 0.0);
    inner->setValue (7.0, juce::dontSendNotification);

    VorelLuaBinding::setGlobalPointer (f.state(), "knob", &knob);
    // The script takes p, s and top from getters while their components live. The inner slider was
    // added first and so is child 0, and s:getValue() works only because the getter hands it over
    // as a Slider. The holder has no parent, which makes it the top-level component too.
    ASSERT_TRUE (f.run ("p = knob:getParentComponent() s = p:getChildComponent (0) top = knob:getTopLevelComponent() "
                        "r = tostring (p == top) .. ' ' .. tostring (p == knob:getParentComponent()) .. ' ' .. tostring (p == knob) "
                        ".. ' ' .. p:getWidth() .. ' ' .. s:getValue() .. ' ' .. tostring (knob:isParentOf (p)) .. ' ' .. tostring (p:isParentOf (knob))"));
    EXPECT_EQ (f.getText ("r"), "true true false 50 7 false true");

    // Both go on the C++ side while p, s and top stay set in the script. Deleting the holder
    // detaches the knob without deleting it, so the knob's parent is nil in the last case.
    inner.reset();
    holder.reset();

    // These rows need the globals of this state, so they cannot go through runCases, which builds
    // a new fixture for a row. They use a deleted component both as the object called and as an
    // argument. The last row lists what stays allowed: comparing p and asking its type. The knob
    // was never given a size, hence the width 0.
    const Case cases[] = {
        { "p:getWidth()", "", "the component Component \"knob holder\" has been deleted" },
        { "top:isParentOf (knob)", "", "\"knob holder\" has been deleted" },
        { "s:getValue()", "", "the component Slider \"inner knob\" has been deleted" },
        { "s:setValue (1, 0)", "", "Slider \"inner knob\" has been deleted" },
        { "knob:isParentOf (p)", "", "\"knob holder\" has been deleted" },
        { "knob:addAndMakeVisible (s, -1)", "", "\"inner knob\" has been deleted" },
        { "Component():addChildComponent (p, -1)", "", "\"knob holder\" has been deleted" },
        { "r = tostring (p == p) .. ' ' .. tostring (p == knob) .. ' ' .. tostring (knob:getParentComponent()) "
          ".. ' ' .. knob:getWidth() .. ' ' .. type (p)", "true false nil 0 userdata" },
    };

    for (const auto& c : cases)
    {
        if (c.errorPart != nullptr)
        {
            const auto error = f.runError (c.code);
            EXPECT_TRUE (error.contains (c.errorPart)) << c.code << "\n gave: " << error;
        }
        else if (f.run (juce::String (c.code) + "\nr = tostring (r)"))
        {
            EXPECT_EQ (f.getText ("r"), c.result) << c.code;
        }
    }

    // With the three globals cleared, the collection can free their values, and that has to work
    // although the components are long gone.
    EXPECT_TRUE (f.run ("p = nil s = nil top = nil collectgarbage()"));
}

// A script number passed to an integer, float or enumeration parameter: NaN gives 0 (a float keeps
// it), a number beyond the type's range its nearest value, an enumeration the nearest value it
// holds (luabind cast them plainly, which is undefined for all of these). Integers within 64 bits
// convert as they always did.
TEST (LuaHostileCalls, NumbersBeyondTheirParameterType)
{
    // 4294967301 is 2^32 + 5: it fits 64 bits and wraps to 5, whereas 1e38 does not fit and goes
    // to the nearest int. Fractions are cut towards zero, -7.9 to -7. A float keeps infinities,
    // but 1e300 becomes the largest finite float. The stroke enumerations end at 2 and have no
    // fixed underlying type, so they can hold 0 to 3, and 3 is the nearest value to 1e38. x ~= x
    // is true only for NaN.
    runCases ({
        { "r = Rectangle (0/0, 0, 1, 1):getX()", "0" },
        { "r = Rectangle (1e38, -1e38, 1, 1):getX() .. ' ' .. Rectangle (1e38, -1e38, 1, 1):getY()", "2147483647 -2147483648" },
        { "r = Rectangle (1/0, -1/0, 1, 1):getX() .. ' ' .. Rectangle (1/0, -1/0, 1, 1):getY()", "2147483647 -2147483648" },
        { "r = Rectangle (4294967301, -7.9, 1, 1):getX() .. ' ' .. Rectangle (4294967301, -7.9, 1, 1):getY()", "5 -7" },
        { "x = RectangleFloat (0/0, 1e300, 1, 1):getX() r = tostring (x ~= x) .. ' ' .. RectangleFloat (0/0, 1e300, 1, 1):getY()",
          "true 3.4028234663853e+38" },
        { "r = RectangleFloat (-1e300, 1e38, 1, 1):getX() .. ' ' .. RectangleFloat (-1e300, 1e38, 1, 1):getY()",
          "-3.4028234663853e+38 9.9999996802857e+37" },
        { "r = RectangleFloat (1/0, -1/0, 1, 1):getX() .. ' ' .. RectangleFloat (1/0, -1/0, 1, 1):getY()", "inf -inf" },
        { "s = PathStrokeType (1, 1e38, -1e38) r = s:getJointStyle() .. ' ' .. s:getEndStyle()", "3 0" },
        { "s = PathStrokeType (1, 0/0, 1/0) r = s:getJointStyle() .. ' ' .. s:getEndStyle()", "0 3" },
        { "s = PathStrokeType (1, -1/0, 2) r = s:getJointStyle() .. ' ' .. s:getEndStyle()", "0 2" },
    });
}
