// A custom component's paint callback drawing through its "Graphics": the pattern it draws, the
// context emptied after the call, states the script leaves open, and a failing callback.
#include "components/ComponentTestSupport.h"
#include "components/VorelCustomComponent.h"
#include "support/AnsweringDialogs.h"

namespace
{
    using CanvasTest::near;
    using CanvasTest::pixelOf;

    struct ComponentCustomPaint : public ::testing::Test, public CanvasTest::PanelCanvas
    {
        // A size of 40 by 20 is what the pixel positions in the tests and the coordinates in their
        // scripts rely on.
        ComponentCustomPaint()
        {
            custom.setSize (40, 20);
        }

        // The method is added before the property names it, because the name is looked up when the
        // property changes.
        void paintWith (const juce::String& name, const juce::String& code)
        {
            addMethod (name, code);
            custom.setProperty (Ids::uiCustomPaintCallback, name, false);
        }

        // Drawn at scale 1 and clipped to the component, so a pixel of the image has the same
        // coordinates as in the script.
        juce::Image snapshot()      { return custom.createComponentSnapshot (custom.getLocalBounds(), true, 1.0f); }

        // Counts the log lines that start with this method's name in the error prefix, so errors
        // of other methods don't count. Asking again gives the total so far, not just the new
        // lines.
        int errorLinesFor (const juce::String& name)
        {
            int count = 0;

            for (const auto& line : log.deliveredLines())
                if (line.startsWith ("Callback error: [" + name + "]"))
                    ++count;

            return count;
        }

        // Members are initialised in the order they are declared, so the dialogs are in place
        // before the component is made.
        AnsweringDialogs& dialogs = VorelTest::installAnsweringDialogs();
        VorelCustomComponent& custom = dynamic_cast<VorelCustomComponent&> (add (Ids::uiCustomComponent));
    };
}

TEST_F (ComponentCustomPaint, ThePaintCallbackDrawsItsPatternIntoTheSnapshot)
{
    paintWith ("drawPattern",
               "function drawPattern (c, g)\n"
               "  g:fillAll (Colour (0xff000080))\n"
               "  g:setColour (Colour (0xffffffff))\n"
               "  g:fillRect (2, 2, 2, 2)\n"
               "  g:setColour (Colour (0xffff0000))\n"
               "  g:fillRect (Rectangle (34, 0, 4, 4))\n"
               "  g:setColour (Colour (0xff00ff00))\n"
               "  g:drawLine (0, 19.5, 40, 19.5, 1)\n"
               "  kept = g\n"
               "end");

    const auto image = snapshot();

    struct Expected { int x, y; juce::uint32 argb; };
    // The points lie on both sides of the edges. The white square covers 2 to 3 in both
    // directions, so (4, 4) is background again; the red one covers x 34 to 37 and y 0 to 3. The
    // line is 1 thick around y = 19.5 and fills exactly row 19.
    const Expected expected[] = {
        { 0, 0, 0xff000080 }, { 1, 1, 0xff000080 }, { 2, 2, 0xffffffff }, { 3, 3, 0xffffffff }, { 4, 4, 0xff000080 },
        { 34, 0, 0xffff0000 }, { 37, 3, 0xffff0000 }, { 38, 1, 0xff000080 }, { 36, 4, 0xff000080 }, { 10, 19, 0xff00ff00 },
    };

    for (const auto& e : expected)
        EXPECT_TRUE (near (image.getPixelAt (e.x, e.y), juce::Colour (e.argb)))
            << e.x << "," << e.y << ": " << image.getPixelAt (e.x, e.y).toString();

    // The context is gone after the paint: a script that kept it gets an error, not a crash.
    auto& lua = *panel.getLuaManager();
    // The script stored its context in the global "kept", which outlives the paint; the call on it
    // must fail as a script error.
    EXPECT_FALSE (lua.runCode ("kept:fillAll (Colour (0xffffffff))", "later"));
    EXPECT_TRUE (lua.getLastError().contains ("No matching overload found")) << lua.getLastError();

    // Every paint hands a fresh, usable context.
    EXPECT_TRUE (near (snapshot().getPixelAt (3, 3), juce::Colour (0xffffffff)));
}

TEST_F (ComponentCustomPaint, StatesAndLayersTheScriptLeavesOpenAreClosedAfterTheCall)
{
    paintWith ("leavesOpen",
               "function leavesOpen (c, g)\n"
               "  g:fillAll (Colour (0xff000000))\n"
               "  g:saveState()\n"
               "  g:setOrigin (20, 0)\n"
               "  g:beginTransparencyLayer (0.5)\n"
               "  g:setColour (Colour (0xffffffff))\n"
               "  g:fillRect (0, 0, 4, 4)\n"
               "end");

    const auto image = snapshot();
    // The origin moved by 20 puts the square at x 20 to 23. White at half opacity over black is
    // about 128, or 80 in hex, with a little room for rounding.
    EXPECT_TRUE (near (image.getPixelAt (21, 1), juce::Colour (0xff808080), 3)) << image.getPixelAt (21, 1).toString();
    // The square would be here if the origin had not moved.
    EXPECT_TRUE (near (image.getPixelAt (1, 1), juce::Colour (0xff000000)));
    EXPECT_EQ (errorLinesFor ("leavesOpen"), 0);

    // Restoring the framework's own states is refused: the callback fails instead.
    paintWith ("popsTooMuch", "function popsTooMuch (c, g) g:restoreState() g:restoreState() end");
    // The script restores twice without having saved, so it reaches for states that are not its
    // own.
    snapshot();
    EXPECT_EQ (errorLinesFor ("popsTooMuch"), 1);
}

// A callback that failed is marked invalid and not run again, otherwise each repaint would log the
// same error.
TEST_F (ComponentCustomPaint, AFailingCallbackIsLoggedOnceAndLeftAloneByTheNextRepaint)
{
    paintWith ("failing",
               "function failing (c, g)\n"
               "  paints = (paints or 0) + 1\n"
               "  g:fillAll (Colour (0xff00ff00))\n"
               "  error ('display broke')\n"
               "end");

    // What was drawn before the error stays in the picture.
    EXPECT_TRUE (near (snapshot().getPixelAt (5, 5), juce::Colour (0xff00ff00)));
    EXPECT_EQ (errorLinesFor ("failing"), 1);
    ASSERT_NE (custom.getAttachedMethod (Ids::uiCustomPaintCallback), nullptr);
    EXPECT_FALSE (custom.getAttachedMethod (Ids::uiCustomPaintCallback)->isValid());

    const auto again = snapshot();
    // The second picture is empty because the callback wasn't called; the count of 1 in "paints"
    // confirms it.
    EXPECT_EQ (again.getPixelAt (5, 5).getAlpha(), 0);
    EXPECT_EQ (luaNumber ("paints"), 1.0);
    EXPECT_EQ (errorLinesFor ("failing"), 1);
}
