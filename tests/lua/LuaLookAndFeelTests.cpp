// The script look-and-feel: functions stored by scripts replace the framework's drawing and values,
// painted headless into images; failures keep the operation's error result and are logged once.
#include "lua/LuaTestSupport.h"
#include "lua/LuaLookAndFeelTestSupport.h"
#include "lua/lookandfeel/LookAndFeelBase.h"
#include <climits>

using VorelTest::LuaPanelFixture;
using VorelTest::samePixels;
using VorelTest::ensureControlClasses;

namespace
{
    // The look-and-feel a script made and keeps in the global lf.
    LookAndFeelBase& scriptLookAndFeel (LuaPanelFixture& f)
    {
        // The script's global is what keeps the object alive. The returned reference holds
        // nothing, so it is good only until a script clears lf and the collector runs.
        EXPECT_TRUE (f.run ("lf = LookAndFeel()"));
        LookAndFeelBase* lookAndFeel = nullptr;
        EXPECT_TRUE (lookAndFeelFromScript (f.global ("lf"), lookAndFeel).wasOk());
        return *lookAndFeel;
    }

    // Painting the component sends its drawing through the look-and-feel set on it, with no window
    // needed. The image has the component's size, so pixel positions read by the tests are
    // component coordinates, and a component must have a size before it is passed in.
    juce::Image paintToImage (juce::Component& component)
    {
        // The last argument clears the image. Pixels that no drawing touches therefore read as 0,
        // and two paintings can be compared pixel by pixel.
        juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
        juce::Graphics g (image);
        component.paintEntireComponent (g, false);
        return image;
    }

    // Counts lines, not occurrences: a line that holds the text twice adds one. The match is
    // case-sensitive, and the log is not emptied between calls, so later counts in a test include
    // the earlier failures.
    int countLinesContaining (LuaPanelFixture& f, const juce::String& part)
    {
        int count = 0;

        for (auto& line : f.linesOf (VorelLogLevel::Warn))
            count += line.contains (part) ? 1 : 0;

        return count;
    }

    // Ties a label to a script look-and-feel for the length of a test. Declare it after the
    // fixture: it is then destroyed first and lets go of the look-and-feel before the fixture
    // ends.
    struct ScriptLabel
    {
        explicit ScriptLabel (LookAndFeelBase& lookAndFeel)
        {
            label.setText ("Volume", juce::dontSendNotification);
            label.setColour (juce::Label::backgroundColourId, juce::Colours::white);
            // The tests' pixel positions rest on this size: at y 10, x 5, 30 and 55 fall near the
            // left edge, in the middle and near the right edge of the 60 pixels.
            label.setSize (60, 20);
            label.setLookAndFeel (&lookAndFeel);
        }

        ~ScriptLabel()      { label.setLookAndFeel (nullptr); }

        juce::Label label;
    };
}

// The framework picture is taken while no function is stored, then serves twice: against a plain
// LookAndFeel_V2, which shows what the fallback drawing is, and against the label after the
// function is removed.
TEST (LuaLookAndFeel, ALabelIsRestyledByAScriptFunctionAndRestoredWhenItIsRemoved)
{
    LuaPanelFixture f;
    ensureControlClasses (f.state());
    auto& lookAndFeel = scriptLookAndFeel (f);
    ScriptLabel target (lookAndFeel);

    const auto framework = paintToImage (target.label);
    juce::LookAndFeel_V2 plain;
    target.label.setLookAndFeel (&plain);
    EXPECT_TRUE (samePixels (framework, paintToImage (target.label))) << "no function: the framework's own drawing";
    // The plain look-and-feel is declared after the label, so it is destroyed before it. The label
    // has to be moved off it again, which the rest of the test needs anyway.
    target.label.setLookAndFeel (&lookAndFeel);

    // With a width of 60 the red rectangle covers x 0 to 29 over a green fill, so x 5 reads red
    // and x 55 green. Both colours differ from the label's white background, so neither can come
    // from the framework.
    ASSERT_TRUE (f.run ("lf:setMethod ('drawLabel', function (g, label)\n"
                        "    g:fillAll (Colour (0xff00ff00))\n"
                        "    g:setColour (Colour (0xffff0000))\n"
                        "    g:fillRect (0, 0, label:getWidth() / 2, label:getHeight())\n"
                        "end)"));
    const auto restyled = paintToImage (target.label);
    EXPECT_EQ (restyled.getPixelAt (5, 10).getARGB(), 0xffff0000u);
    EXPECT_EQ (restyled.getPixelAt (55, 10).getARGB(), 0xff00ff00u);

    // Storing nil removes the function, and the operation falls back to the framework from the
    // next painting on.
    ASSERT_TRUE (f.run ("lf:setMethod ('drawLabel', nil)"));
    EXPECT_TRUE (samePixels (framework, paintToImage (target.label)));
    EXPECT_EQ (countLinesContaining (f, "LookAndFeel"), 0);
}

// Failures are counted per operation. Repeated calls add no line, and storing a function again,
// even the same one, lets that operation log once more without touching the count of the others.
TEST (LuaLookAndFeel, ARaisingFunctionKeepsTheErrorResultAndIsLoggedOnceUntilItIsSetAgain)
{
    LuaPanelFixture f;
    ensureControlClasses (f.state());
    auto& lookAndFeel = scriptLookAndFeel (f);
    ScriptLabel target (lookAndFeel);

    // One function fails before it gives a value, the other after it has already drawn. The two
    // cover the result of a value operation and the partial picture of a drawing one.
    ASSERT_TRUE (f.run ("function failing() error ('width lost') end\n"
                        "function failingPaint (g, label) g:fillAll (Colour (0xff0000ff)) error ('paint lost') end\n"
                        "lf:setMethod ('getDefaultScrollbarWidth', failing)\n"
                        "lf:setMethod ('drawLabel', failingPaint)"));

    for (int i = 0; i < 5; ++i)
    {
        // After a failure the caller gets 0, the error result of this operation, and not the
        // framework's width. The result stays the same on the calls that log nothing.
        EXPECT_EQ (lookAndFeel.getDefaultScrollbarWidth(), 0);
        paintToImage (target.label);
    }

    EXPECT_EQ (countLinesContaining (f, "width lost"), 1);
    EXPECT_EQ (countLinesContaining (f, "paint lost"), 1);

    // What the function drew before it failed stands; the framework does not draw over it.
    EXPECT_EQ (paintToImage (target.label).getPixelAt (30, 10).getARGB(), 0xff0000ffu);

    ASSERT_TRUE (f.run ("lf:setMethod ('getDefaultScrollbarWidth', failing)"));
    EXPECT_EQ (lookAndFeel.getDefaultScrollbarWidth(), 0);
    EXPECT_EQ (lookAndFeel.getDefaultScrollbarWidth(), 0);
    EXPECT_EQ (countLinesContaining (f, "width lost"), 2);
    // Only the width function was stored again. The drawing function has failed six times by now,
    // five in the loop and once for the pixel check, and still has its single line.
    EXPECT_EQ (countLinesContaining (f, "paint lost"), 1);

    // A value that cannot be called fails the same way, logged once too.
    ASSERT_TRUE (f.run ("lf:setMethod ('getDefaultScrollbarWidth', 42)"));
    // The wording of this failure is not checked, so the test compares the number of all warning
    // lines before and after the two calls.
    const auto linesBefore = f.linesOf (VorelLogLevel::Warn).size();
    EXPECT_EQ (lookAndFeel.getDefaultScrollbarWidth(), 0);
    EXPECT_EQ (lookAndFeel.getDefaultScrollbarWidth(), 0);
    EXPECT_EQ (f.linesOf (VorelLogLevel::Warn).size(), linesBefore + 1);
}

// The Graphics a drawing function receives belongs to that one call. A script that keeps it gets
// an error on later use instead of reaching a context that is gone, and such an error must not
// disturb the following paintings.
TEST (LuaLookAndFeel, AGraphicsKeptFromADrawingCallFailsAfterTheCallAndTheNextCallStillDraws)
{
    LuaPanelFixture f;
    ensureControlClasses (f.state());
    auto& lookAndFeel = scriptLookAndFeel (f);
    ScriptLabel target (lookAndFeel);

    // Each call fills with the next of two colours, and stores a field in its context's object.
    ASSERT_TRUE (f.run ("colours = { Colour (0xffff0000), Colour (0xff00ff00) }\n"
                        "calls = 0\n"
                        "lf:setMethod ('drawLabel', function (g, label)\n"
                        "    calls = calls + 1\n"
                        "    fieldSeen = tostring (g.mark)\n"
                        "    g.mark = calls\n"
                        "    kept = g\n"
                        "    g:fillAll (colours[(calls - 1) % 2 + 1])\n"
                        "end)"));

    // Each entry is run after a painting has ended. They cover drawing, state changes and a query,
    // because every one of them needs the context that the kept object no longer has.
    const char* const uses[] =
    {
        "kept:fillAll (Colour (0xff0000ff))",
        "kept:setColour (Colour (0xff0000ff)) kept:fillRect (0, 0, 5, 5)",
        "kept:saveState()",
        "kept:restoreState()",
        "bounds = kept:getClipBounds()",
        "kept:drawText ('x', 0, 0, 10, 10, Justification (Justification.left), false)",
    };

    const juce::uint32 colours[] = { 0xffff0000u, 0xff00ff00u };
    int calls = 0;

    for (const auto* use : uses)
    {
        const auto image = paintToImage (target.label);
        // The index follows the script's own counter: call 1 picks Lua entry (1 - 1) % 2 + 1 = 1,
        // red, just as calls 0 picks colours[0] here. The alternation shows that each picture
        // comes from a fresh run of the function.
        EXPECT_EQ (image.getPixelAt (30, 10).getARGB(), colours[calls++ % 2]) << "the call before: " << use;
        EXPECT_TRUE (f.runError (use).contains ("No matching overload found")) << use;
    }

    const auto last = paintToImage (target.label);
    EXPECT_EQ (last.getPixelAt (30, 10).getARGB(), colours[calls++ % 2]);
    // Six uses and the last painting make seven calls on both sides, so none was skipped after an
    // error and the failed uses did not run the function.
    EXPECT_EQ (f.get<int> ("calls"), calls);
    EXPECT_EQ (f.getText ("fieldSeen"), "nil") << "each call's object starts without the fields of the one before";
    EXPECT_EQ (countLinesContaining (f, "LookAndFeel"), 0);
}

// Drawing calls can nest, since a script may paint a component from inside its own drawing
// function. Each level needs its own context object, and the end of the inner call must leave the
// outer one usable.
TEST (LuaLookAndFeel, ANestedDrawingCallDrawsIntoItsOwnContext)
{
    LuaPanelFixture f;
    ensureControlClasses (f.state());
    auto& lookAndFeel = scriptLookAndFeel (f);
    ScriptLabel target (lookAndFeel);

    // The outer call paints the same label into an image of its own, which asks the look-and-feel
    // again while the outer call runs, then goes on drawing.
    ASSERT_TRUE (f.run ("depth = 0\n"
                        "lf:setMethod ('drawLabel', function (g, label)\n"
                        "    depth = depth + 1\n"
                        "    if depth == 1 then\n"
                        "        outer = g\n"
                        "        g:fillAll (Colour (0xffff0000))\n"
                        "        nestedImage = Image (Image.ARGB, label:getWidth(), label:getHeight(), true)\n"
                        "        label:paintEntireComponent (Graphics (nestedImage), false)\n"
                        "        g:setColour (Colour (0xff0000ff))\n"
                        "        g:fillRect (0, 0, 10, label:getHeight())\n"
                        "    else\n"
                        "        inner = g\n"
                        "        innerIsOuter = rawequal (g, outer)\n"
                        "        g:fillAll (Colour (0xff00ff00))\n"
                        "        g:setColour (Colour (0xffffff00))\n"
                        "        g:fillRect (50, 0, 10, label:getHeight())\n"
                        "    end\n"
                        "    depth = depth - 1\n"
                        "end)"));

    // Several frames show that nothing is left over from a nested call. The script's depth returns
    // to 0 at the end of each outer call, so every frame starts in the outer branch again.
    for (int frame = 0; frame < 3; ++frame)
    {
        const auto image = paintToImage (target.label);
        // The outer call fills red, lets the nested one run, then paints x 0 to 9 blue. Reading
        // blue at x 5 proves its context still worked, while red at x 55 shows that the nested
        // yellow strip went elsewhere.
        EXPECT_EQ (image.getPixelAt (5, 10).getARGB(), 0xff0000ffu) << "the outer call draws on after the nested one";
        EXPECT_EQ (image.getPixelAt (30, 10).getARGB(), 0xffff0000u);
        EXPECT_EQ (image.getPixelAt (55, 10).getARGB(), 0xffff0000u) << "the nested call drew into the outer context";

        // The comparisons run in Lua and come back as one text. The nested image must be green at
        // x 30 and x 5 and yellow at x 55, where its strip covers 50 to 59, and must lack the
        // outer call's blue.
        ASSERT_TRUE (f.run ("nested = tostring (nestedImage:getPixelAt (30, 10):getARGB() == 0xff00ff00) .. ' '"
                            "  .. tostring (nestedImage:getPixelAt (55, 10):getARGB() == 0xffffff00) .. ' '"
                            "  .. tostring (nestedImage:getPixelAt (5, 10):getARGB() == 0xff00ff00) .. ' '"
                            "  .. tostring (innerIsOuter)"));
        EXPECT_EQ (f.getText ("nested"), "true true true false") << "frame " << frame;

        // Both objects are globals from the frame just painted. Once the outermost call has
        // returned, neither the outer nor the inner one may still draw.
        EXPECT_TRUE (f.runError ("outer:fillAll (Colour (0xff000000))").contains ("No matching overload found"));
        EXPECT_TRUE (f.runError ("inner:fillAll (Colour (0xff000000))").contains ("No matching overload found"));
    }

    EXPECT_EQ (countLinesContaining (f, "LookAndFeel"), 0);
}

// A script may save a state or begin a layer and not close it. What is left open has to be unwound
// when the function returns, or the reduced clip would carry over into whatever is painted next
// with the same Graphics.
TEST (LuaLookAndFeel, StatesAndLayersADrawingFunctionLeavesOpenAreClosedAfterEachCall)
{
    LuaPanelFixture f;
    ensureControlClasses (f.state());
    auto& lookAndFeel = scriptLookAndFeel (f);
    ScriptLabel target (lookAndFeel);

    // The fill goes into a transparency layer inside a 10 by 10 clip. Nothing in the function ends
    // the layer, so the green reaches the image only if the caller ends it.
    ASSERT_TRUE (f.run ("lf:setMethod ('drawLabel', function (g, label)\n"
                        "    g:saveState()\n"
                        "    g:reduceClipRegion (0, 0, 10, 10)\n"
                        "    g:beginTransparencyLayer (1.0)\n"
                        "    g:fillAll (Colour (0xff00ff00))\n"
                        "end)"));

    // The test makes its own Graphics here because it has to look at the clip after the painting,
    // which paintToImage would have thrown away.
    for (int frame = 0; frame < 3; ++frame)
    {
        juce::Image image (juce::Image::ARGB, 60, 20, true);
        juce::Graphics g (image);
        target.label.paintEntireComponent (g, false);

        EXPECT_EQ (g.getClipBounds(), image.getBounds()) << "frame " << frame;
        EXPECT_EQ (image.getPixelAt (5, 5).getARGB(), 0xff00ff00u) << "the layer is drawn when it is closed";
        // This point lies outside the 10 by 10 clip and stays transparent: the clip was in force
        // during the fill, and the framework added no drawing of its own.
        EXPECT_EQ (image.getPixelAt (30, 15).getARGB(), 0u);
    }

    EXPECT_EQ (countLinesContaining (f, "LookAndFeel"), 0);
}

// The function drops the last script reference to its own look-and-feel and forces a collection in
// the middle of the call. The C++ side must therefore not touch the object's members after the
// function returns.
TEST (LuaLookAndFeel, ALookAndFeelCollectedByItsOwnDrawingFunctionEndsTheCallSafely)
{
    LuaPanelFixture f;
    ensureControlClasses (f.state());
    // The reference goes straight to the label and is not kept, since it dangles once the drawing
    // function has run.
    ScriptLabel target (scriptLookAndFeel (f));

    ASSERT_TRUE (f.run ("lf:setMethod ('drawLabel', function (g, label)\n"
                        "    kept = g\n"
                        "    lf = nil\n"
                        "    collectgarbage ('collect')\n"
                        "    g:fillAll (Colour (0xff00ff00))\n"
                        "end)"));

    const auto image = paintToImage (target.label);
    EXPECT_EQ (image.getPixelAt (30, 10).getARGB(), 0xff00ff00u) << "the context outlives the look-and-feel for the call";
    // A component holds its look-and-feel by a weak reference, so after the object's destruction
    // the label finds the default one. No explicit reset is needed.
    EXPECT_EQ (&target.label.getLookAndFeel(), &juce::LookAndFeel::getDefaultLookAndFeel());
    EXPECT_TRUE (f.runError ("kept:fillAll (Colour (0xff000000))").contains ("No matching overload found"));
    // Collecting the kept context object after its call has ended must not reach the destroyed
    // look-and-feel. The label then paints once more, now with the default one.
    ASSERT_TRUE (f.run ("kept = nil collectgarbage ('collect')"));
    paintToImage (target.label);
}

// Each row stores a Lua function, asks the operation from C++ as the framework would, and compares
// the answer as text. The table shows both the conversions of good results and the error result of
// each kind of operation.
TEST (LuaLookAndFeel, ValueOperationsTruncateAndConvertTheirResults)
{
    LuaPanelFixture f;
    ensureControlClasses (f.state());
    auto& lf = scriptLookAndFeel (f);

    juce::Slider slider;
    // The maximum of 42 is what the getSliderThumbRadius row returns, which shows that the script
    // receives this very slider as its argument.
    slider.setRange (0.0, 42.0);
    juce::ComboBox box;
    const auto asText = [] (juce::Rectangle<int> r) { return r.toString(); };

    struct Row
    {
        const char* operation;
        const char* function;       // Lua function stored under the operation's name
        // Turns the answer into text so that numbers, fonts, shapes and pointers fit one table.
        // The lambdas capture the locals above by reference and must not outlive this test.
        std::function<juce::String()> ask;
        juce::String expected;
    };

    // Integers are cut toward zero, so 12.9 gives 12 and -3.5 gives -3; 1e300 is held at INT_MAX
    // and 0/0 gives 0. The string '12' is not converted. For a bool, 0 counts as true as in Lua,
    // and nil or an error gives this operation's error result, also true. Fonts fall back to a
    // height of 14, shapes to an empty path and effects to null.
    const std::vector<Row> rows
    {
        { "getDefaultScrollbarWidth", "function() return 12.9 end",   [&] { return juce::String (lf.getDefaultScrollbarWidth()); }, "12" },
        { "getDefaultScrollbarWidth", "function() return -3.5 end",   [&] { return juce::String (lf.getDefaultScrollbarWidth()); }, "-3" },
        { "getDefaultScrollbarWidth", "function() return 1e300 end",  [&] { return juce::String (lf.getDefaultScrollbarWidth()); }, juce::String (INT_MAX) },
        { "getDefaultScrollbarWidth", "function() return 0/0 end",    [&] { return juce::String (lf.getDefaultScrollbarWidth()); }, "0" },
        { "getDefaultScrollbarWidth", "function() return nil end",    [&] { return juce::String (lf.getDefaultScrollbarWidth()); }, "0" },
        { "getDefaultScrollbarWidth", "function() return '12' end",   [&] { return juce::String (lf.getDefaultScrollbarWidth()); }, "0" },
        { "getDefaultScrollbarWidth", "function() return true end",   [&] { return juce::String (lf.getDefaultScrollbarWidth()); }, "0" },
        { "getAlertBoxWindowFlags",   "function() return 7.99 end",   [&] { return juce::String (lf.getAlertBoxWindowFlags()); }, "7" },
        { "getTabButtonOverlap",      "function (depth) return depth * 2 end", [&] { return juce::String (lf.getTabButtonOverlap (5)); }, "10" },
        { "getSliderThumbRadius",     "function (s) return s:getMaximum() end", [&] { return juce::String (lf.getSliderThumbRadius (slider)); }, "42" },
        { "areScrollbarButtonsVisible", "function() return false end", [&] { return juce::String (lf.areScrollbarButtonsVisible() ? "true" : "false"); }, "false" },
        { "areScrollbarButtonsVisible", "function() return 0 end",    [&] { return juce::String (lf.areScrollbarButtonsVisible() ? "true" : "false"); }, "true" },
        { "areScrollbarButtonsVisible", "function() return nil end",  [&] { return juce::String (lf.areScrollbarButtonsVisible() ? "true" : "false"); }, "true" },
        { "areScrollbarButtonsVisible", "function() error ('x') end", [&] { return juce::String (lf.areScrollbarButtonsVisible() ? "true" : "false"); }, "true" },
        { "getPopupMenuFont",         "function() return Font (20, Font.bold) end", [&] { auto font = lf.getPopupMenuFont(); return juce::String (font.getHeight()) + (font.isBold() ? " bold" : ""); }, "20 bold" },
        { "getPopupMenuFont",         "function() return 20 end",     [&] { return juce::String (lf.getPopupMenuFont().getHeight()); }, "14" },
        { "getComboBoxFont",          "function (b) return nil end",  [&] { return juce::String (lf.getComboBoxFont (box).getHeight()); }, "14" },
        { "getTickShape",             "function (h) local p = Path() p:addRectangle (0, 0, h, h) return p end", [&] { return asText (lf.getTickShape (8.0f).getBounds().toNearestInt()); }, "0 0 8 8" },
        { "getTickShape",             "function (h) error ('no tick') end", [&] { return juce::String (lf.getTickShape (8.0f).isEmpty() ? "empty" : "shape"); }, "empty" },
        { "getTooltipBounds",         "function (t, p, a) called = true return Rectangle (1, 2, 3, 4) end", [&] { return asText (lf.getTooltipBounds ("tip", {}, { 0, 0, 100, 100 })); }, "0 0 0 0" },
        { "createFileChooserHeaderText", "function (t, i) error ('x') end", [&] { return lf.createFileChooserHeaderText ("Open", "Pick one").getText(); }, "OpenPick one" },
        { "createFileChooserHeaderText", "function (t, i) return AttributedString (t .. ': ' .. i) end", [&] { return lf.createFileChooserHeaderText ("Open", "Pick one").getText(); }, "Open: Pick one" },
        { "getSliderEffect",          "function (s) return nil end",  [&] { return juce::String (lf.getSliderEffect (slider) == nullptr ? "none" : "effect"); }, "none" },
        { "getSliderEffect",          "function (s) return 5 end",    [&] { return juce::String (lf.getSliderEffect (slider) == nullptr ? "none" : "effect"); }, "none" },
        { "getScrollbarEffect",       "function() return LookAndFeel.createGlowEffect() end", [&] { return juce::String (dynamic_cast<juce::GlowEffect*> (lf.getScrollbarEffect()) != nullptr ? "glow" : "none"); }, "glow" },
        { "createCaretComponent",     "function (c) return nil end",  [&] { return juce::String (std::unique_ptr<juce::CaretComponent> (lf.createCaretComponent (nullptr)) == nullptr ? "none" : "caret"); }, "none" },
    };

    for (const auto& row : rows)
    {
        ASSERT_TRUE (f.run (juce::String ("lf:setMethod ('") + row.operation + "', " + row.function + ")")) << row.function;
        EXPECT_EQ (row.ask(), row.expected) << row.operation << ": " << row.function;
        // Removing the function keeps the rows independent of each other, and the comparisons with
        // the plain look-and-feel after the loop need every operation to be empty again.
        ASSERT_TRUE (f.run (juce::String ("lf:setMethod ('") + row.operation + "', nil)"));
    }

    // The comparison turns a global that was never set into false, so the text is readable whether
    // or not the function ran.
    ASSERT_TRUE (f.run ("calledText = tostring (called == true)"));
    EXPECT_EQ (f.getText ("calledText"), "false") << "a screen position has no script class: the function is never called";

    // Without a function each operation is the framework's.
    juce::LookAndFeel_V2 plain;
    EXPECT_EQ (lf.getDefaultScrollbarWidth(), plain.getDefaultScrollbarWidth());
    EXPECT_EQ (lf.getPopupMenuFont().getHeight(), plain.getPopupMenuFont().getHeight());
    EXPECT_EQ (lf.getTickShape (8.0f).getBounds(), plain.getTickShape (8.0f).getBounds());
}

// The rows run in order on one look-and-feel, and each expected width depends on the rows before
// it. Moving or inserting a row can change what the later ones must give.
TEST (LuaLookAndFeel, SetImplementationStoresTheFunctionsOfAValidTableAndNothingElse)
{
    LuaPanelFixture f;
    auto& lf = scriptLookAndFeel (f);
    const int plain = juce::LookAndFeel_V2().getDefaultScrollbarWidth();

    struct Row
    {
        const char* code;
        int expectedWidth;
        const char* expectedError;  // part of the error the call raises, or nullptr
    };

    // The first row stores 21, and the invalid values after it must leave that in place:
    // non-tables, an empty table, entries that are not functions, and a name in the wrong case. A
    // numeric key raises an error as well. Removing twice is allowed and brings back the
    // framework's width, after which 30 and then 31 replace each other.
    const std::vector<Row> rows
    {
        { "lf:setImplementation ({ getDefaultScrollbarWidth = function() return 21 end, getMenuWindowFlags = 3 })", 21, nullptr },
        { "lf:setImplementation (nil)", 21, nullptr },
        { "lf:setImplementation (5)", 21, nullptr },
        { "lf:setImplementation ({})", 21, nullptr },
        { "lf:setImplementation ({ getDefaultScrollbarWidth = 'text' })", 21, nullptr },
        { "lf:setImplementation ({ getDefaultScrollbarWidth = { 1, 2 } })", 21, nullptr },
        { "lf:setImplementation ({ getdefaultscrollbarwidth = function() return 5 end })", 21, nullptr },
        { "lf:setImplementation ({ [1] = function() return 5 end })", 21, "unable to make cast" },
        { "lf:setMethod ('getDefaultScrollbarWidth', nil) lf:setMethod ('getDefaultScrollbarWidth', nil)", plain, nullptr },
        { "lf:setImplementation ({ getDefaultScrollbarWidth = function() return 30 end })", 30, nullptr },
        { "lf:setMethod ('getDefaultScrollbarWidth', function() return 31 end)", 31, nullptr },
    };

    for (const auto& row : rows)
    {
        if (row.expectedError != nullptr)
            EXPECT_TRUE (f.runError (row.code).contains (row.expectedError)) << row.code;
        else
            ASSERT_TRUE (f.run (row.code));

        // The width is also read after the row that raises an error, to show that the failed call
        // did not change the stored function.
        EXPECT_EQ (lf.getDefaultScrollbarWidth(), row.expectedWidth) << row.code;
    }

    EXPECT_EQ (lf.getMenuWindowFlags(), juce::LookAndFeel_V2().getMenuWindowFlags()) << "a number stored nothing";
}

// The framework deletes what a creation operation returns. An object may therefore be passed on
// only if the script value owns it, and ownership must leave that value at the same moment; in
// other cases the framework's own box is made instead.
TEST (LuaLookAndFeel, CreationResultsPassToTheFrameworkOnlyWhenTheScriptOwnsThem)
{
    LuaPanelFixture f;
    ensureControlClasses (f.state());
    auto& lf = scriptLookAndFeel (f);

    juce::Label hostLabel;
    // Assigning a raw pointer gives the script a value that does not own the label. The label
    // lives on this function's stack, so handing it over as a result would end in deleting a stack
    // object.
    luabind::globals (f.state())["hostLabel"] = &hostLabel;

    auto slider = std::make_unique<juce::Slider>();

    // The framework's own box after nil, after an error and for an object someone else owns.
    for (const char* function : { "function (s) return nil end", "function (s) error ('no box') end",
                                  "function (s) return hostLabel end", "function (s) return 5 end" })
    {
        ASSERT_TRUE (f.run (juce::String ("lf:setMethod ('createSliderTextBox', ") + function + ")"));
        // The unique_ptr plays the framework's part and deletes the box. With the host label in
        // it, that deletion would be the very error the test guards against.
        std::unique_ptr<juce::Label> box (lf.createSliderTextBox (*slider));
        ASSERT_NE (box, nullptr) << function;
        EXPECT_NE (box.get(), &hostLabel) << function;
    }

    ASSERT_TRUE (f.run ("made = LookAndFeel.createLabel()\n"
                        "lf:setMethod ('createSliderTextBox', function (s) return made end)"));
    // A SafePointer watches the label without owning it, so the test decides when the label is
    // deleted and can still compare addresses before that.
    const juce::Component::SafePointer<juce::Label> made (lf.createSliderTextBox (*slider));
    ASSERT_NE (made, nullptr);
    EXPECT_EQ (made.getComponent(), f.get<juce::Label*> ("made"));

    // Handed over once, it is the framework's: the same object is not handed over twice.
    std::unique_ptr<juce::Label> second (lf.createSliderTextBox (*slider));
    EXPECT_NE (second.get(), made.getComponent());

    // The framework deletes it; the script's value then goes without deleting it again.
    delete made.getComponent();
    // The script value still exists here although its object is already deleted. Collecting it
    // would delete the label a second time if the hand-over had not taken the ownership away.
    ASSERT_TRUE (f.run ("made = nil collectgarbage ('collect')"));
}

// Objects from the factory functions start out owned by their script values. The test follows two
// ways they can end: freed by the collector, or kept by a parent that deletes them later.
TEST (LuaLookAndFeel, FactoryObjectsThatNothingTakesOverAreFreedWithTheirScriptValue)
{
    LuaPanelFixture f;

    ASSERT_TRUE (f.run ("loose = LookAndFeel.createDrawablePath()\n"
                        "composite = LookAndFeel.createDrawableComposite()\n"
                        "child = LookAndFeel.createDrawableText()\n"
                        "glow = LookAndFeel.createGlowEffect()\n"
                        "shadow = LookAndFeel.createDropShadowEffect()"));

    // Drawables are components, so a SafePointer can show their deletion by turning null. Effects
    // are not components, which is why only their types are checked below.
    const juce::Component::SafePointer<juce::Drawable> loose (f.get<juce::Drawable*> ("loose"));
    const juce::Component::SafePointer<juce::Drawable> composite (f.get<juce::Drawable*> ("composite"));
    const juce::Component::SafePointer<juce::Drawable> child (f.get<juce::Drawable*> ("child"));
    EXPECT_NE (dynamic_cast<juce::GlowEffect*> (f.get<juce::ImageEffectFilter*> ("glow")), nullptr);
    EXPECT_NE (dynamic_cast<juce::DropShadowEffect*> (f.get<juce::ImageEffectFilter*> ("shadow")), nullptr);
    ASSERT_TRUE (loose != nullptr && composite != nullptr && child != nullptr);
    // From here the child has a parent, and DrawableComposite deletes its children when it is
    // destroyed. The child's script value must respect that when it is collected, or the child
    // would be deleted twice.
    composite->addAndMakeVisible (child.getComponent());

    // A child in its composite stays while the composite lives; the composite takes it along.
    ASSERT_TRUE (f.run ("loose = nil child = nil glow = nil shadow = nil collectgarbage ('collect')"));
    EXPECT_EQ (loose, nullptr);
    EXPECT_NE (child, nullptr);
    EXPECT_EQ (child->getParentComponent(), composite.getComponent());

    ASSERT_TRUE (f.run ("composite = nil collectgarbage ('collect')"));
    EXPECT_EQ (composite, nullptr);
    EXPECT_EQ (child, nullptr);
}

// A component keeps a plain pointer to its effect and does not own it. An effect that a script
// creates and returns without storing must therefore be kept alive on the C++ side after its Lua
// value is gone.
TEST (LuaLookAndFeel, AnEffectHandedToTheFrameworkOutlivesTheScriptValue)
{
    LuaPanelFixture f;
    auto& lf = scriptLookAndFeel (f);

    ASSERT_TRUE (f.run ("lf:setMethod ('getSliderEffect', function (s) return LookAndFeel.createGlowEffect() end)"));

    juce::Slider slider;
    // Setting the look-and-feel makes the slider ask for its effect at once and keep the pointer.
    // The collection comes after this line so that it can remove the temporary Lua value.
    slider.setLookAndFeel (&lf);
    ASSERT_TRUE (f.run ("collectgarbage ('collect')"));

    auto* glow = dynamic_cast<juce::GlowEffect*> (slider.getComponentEffect());
    ASSERT_NE (glow, nullptr);
    juce::Image image (juce::Image::ARGB, 20, 20, true);
    juce::Graphics g (image);
    slider.setSize (20, 20);
    // Painting runs the component's picture through the effect, so the kept pointer is really used
    // after the collection and not just compared.
    slider.paintEntireComponent (g, false);
    slider.setLookAndFeel (nullptr);
}

TEST (LuaLookAndFeel, ALookAndFeelWhoseScriptValueIsCollectedLeavesItsUsers)
{
    LuaPanelFixture f;
    juce::Label label;
    // The label is the only user and keeps no ownership. When the script value is collected, the
    // object is destroyed even though a component is still set to it.
    label.setLookAndFeel (&scriptLookAndFeel (f));
    ASSERT_TRUE (f.run ("lf = nil collectgarbage ('collect')"));
    EXPECT_EQ (&label.getLookAndFeel(), &juce::LookAndFeel::getDefaultLookAndFeel());
}

// Checks the generated text piece by piece, then runs it, since a template that looks right could
// still fail to compile or to make a usable class.
TEST (LuaLookAndFeel, TheMethodTemplateDeclaresAScriptClassDerivedFromLookAndFeel)
{
    LuaPanelFixture f;
    const auto code = f.methods().getTemplateForProperty ("myLook", "LookAndFeel");

    EXPECT_TRUE (code.startsWith ("class 'myLook' (LookAndFeel)\n\nfunction myLook:__init()\n")) << code;
    EXPECT_FALSE (code.contains ("__method_name"));
    // The whole line must match, with its leading tab. The index counts from 0, so the call of the
    // base constructor stands on the eighth line.
    EXPECT_EQ (juce::StringArray::fromLines (code).indexOf ("\tLookAndFeel.__init(self)"), 7);
    // Each stub is commented out until a user fills it in. Its argument types and names stand in a
    // Lua block comment, as the function gets them all through the one parameter p.
    EXPECT_TRUE (code.contains ("-- function myLook:drawButtonBackground (--[[ Graphics p.g, Button p.button, Colour "
                                "p.backgroundColourRef, bool p.isMouseOverButton, bool p.isButtonDown --]] p)\n-- end\n"));
    EXPECT_TRUE (code.contains ("-- function myLook:getDefaultScrollbarWidth (--[[  --]] p)\n--\t return int\n-- end\n"));
    // This operation is left out because a function stored for it is not called, as the value
    // table above shows.
    EXPECT_FALSE (code.contains ("getTooltipBounds"));

    int stubs = 0;

    for (auto& line : juce::StringArray::fromLines (code))
        stubs += line.startsWith ("-- function myLook:") ? 1 : 0;

    // Counts the stubs by how their lines start. An operation added to or removed from the
    // template changes this number.
    EXPECT_EQ (stubs, 100);

    // The class it declares is made and filled like the look-and-feel itself.
    ASSERT_TRUE (f.run (code + "\nlook = myLook()\nlook:setMethod ('getDefaultScrollbarWidth', function() return 9 end)"));
    LookAndFeelBase* look = nullptr;
    // An object of the derived script class must convert to the same C++ base as a plain
    // LookAndFeel, so that it can be set on components in the same way.
    ASSERT_TRUE (lookAndFeelFromScript (f.global ("look"), look).wasOk());
    ASSERT_NE (look, nullptr);
    EXPECT_EQ (look->getDefaultScrollbarWidth(), 9);
}
