// A script's menu, alert window, text query and input hooks as a user meets them: the editor started
// with a panel whose custom component opens a menu, then an alert window with a modal handler, then a
// text query when it is clicked, and reports the key presses and drags it receives. Answered with
// real mouse and key events on the display; the script writes what it got to a file in the program's
// home folder.
#include "components/ComponentTestSupport.h"
#include "support/ExpectedPicture.h"
#include "support/ProgramGuiTest.h"
#include "lua/LuaTextQueryAnswer.h"
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace
{
    const juce::Colour padColour (0xff3060a0);

    juce::StringArray waitForLine (const juce::File& file, const juce::String& lineStart, int timeoutMs)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        juce::StringArray lines;

        do
        {
            lines = juce::StringArray::fromLines (file.loadFileAsString().trim());

            for (auto& line : lines)
                if (line.startsWith (lineStart))
                    return lines;

            juce::Thread::sleep (100);
        }
        while (juce::Time::getMillisecondCounter() < end);

        return lines;
    }

    // The bounds of the pixels of the colour in the picture; empty when there are none.
    juce::Rectangle<int> areaOfColour (const juce::Image& picture, juce::Colour colour)
    {
        juce::Rectangle<int> area;

        for (int y = 0; y < picture.getHeight(); ++y)
            for (int x = 0; x < picture.getWidth(); ++x)
                if (CanvasTest::near (picture.getPixelAt (x, y), colour, 6))
                    area = area.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : area.getUnion ({ x, y, 1, 1 });

        return area;
    }

    // A modifier key held down or let go, as a user's finger on the keyboard.
    struct HeldKey
    {
        explicit HeldKey (unsigned long keySymbol) : display (XOpenDisplay (nullptr)), symbol (keySymbol)
        {
            set (true);
        }

        ~HeldKey()
        {
            set (false);

            if (display != nullptr)
                XCloseDisplay (display);
        }

        void set (bool down)
        {
            if (display == nullptr)
                return;

            XTestFakeKeyEvent (display, XKeysymToKeycode (display, (KeySym) symbol), down ? True : False, CurrentTime);
            XSync (display, False);
            juce::Thread::sleep (100);
        }

        Display* display;
        unsigned long symbol;
    };

    juce::Image grab (VorelTest::XWindowDriver& x, juce::Rectangle<int> area)
    {
        return x.grabScreen().getClippedImage (area).createCopy().convertedToFormat (juce::Image::ARGB);
    }
}

struct LuaScriptDialogsGui : public VorelTest::ProgramGuiTest {};

TEST_F (LuaScriptDialogsGui, MenuAlertQueryKeysAndDragsReachTheScript)
{
    VorelTest::RunningProgram program;
    unsigned long window = 0;
    ASSERT_TRUE (startWithPanel (program, "dialogs/ScriptDialogs.panel", "ScriptDialogs.panel", "Script Dialogs", window));
    const auto events = home.getChildFile ("events.txt");

    // The pad, found by its colour once it is painted.
    juce::Rectangle<int> pad;

    for (int attempt = 0; attempt < 50 && pad.getWidth() < 150; ++attempt)
    {
        juce::Thread::sleep (200);
        pad = areaOfColour (grab (x, x.getScreenBounds (window)), padColour);
    }

    ASSERT_GE (pad.getWidth(), 150) << "the pad was not painted";
    const juce::Point<int> inPad (pad.getX() + 30, pad.getY() + 30);

    // A click on the pad opens the script's menu at the mouse, items 30 high; the click on its second
    // item is the script's result.
    ASSERT_TRUE (x.click (window, inPad));
    juce::Thread::sleep (800);
    const auto windowOrigin = x.getScreenBounds (window).getPosition();
    const auto menuArea = juce::Rectangle<int> (160, 100) + windowOrigin + inPad;
    EXPECT_TRUE (VorelTest::looksLikeExpectedPicture (grab (x, menuArea), VorelTest::getFixture ("dialogs/ScriptMenu-expected.png"), 0.97));
    ASSERT_TRUE (x.click (window, inPad + juce::Point<int> (40, 47)));

    auto lines = waitForLine (events, "menu=", 10000);
    EXPECT_TRUE (lines.contains ("menu=2")) << lines.joinIntoString (" | ");

    // The alert window: Return is its Store button's shortcut; the handler hears 1 before the loop returns it.
    unsigned long alert = 0;
    ASSERT_TRUE (x.waitForWindow ("Store patch", 15000, alert, program.pid));
    juce::Thread::sleep (500);
    const auto alertBounds = x.getScreenBounds (alert);
    EXPECT_TRUE (VorelTest::looksLikeExpectedPicture (grab (x, alertBounds), VorelTest::getFixture ("dialogs/ScriptAlert-expected.png"), 0.97));
    x.click (alert, { alertBounds.getWidth() / 2, 40 });
    juce::Thread::sleep (200);
    x.pressKey (XK_Return, false);

    lines = waitForLine (events, "loop=", 10000);
    const int handlerLine = lines.indexOf ("handler=1:2");
    EXPECT_GE (handlerLine, 0) << lines.joinIntoString (" | ");
    EXPECT_EQ (handlerLine + 1, lines.indexOf ("loop=1")) << lines.joinIntoString (" | ");

    // The text query: a new name typed into its field and OK, the row's first button, pressed.
    unsigned long query = 0;
    ASSERT_TRUE (x.waitForWindow ("Patch name", 15000, query, program.pid));
    juce::Thread::sleep (600);
    ASSERT_TRUE (VorelTest::typeIntoTextQueryAndPressOk (x, query, grab (x, x.getScreenBounds (query)), "Lead 7"));

    lines = waitForLine (events, "ready", 10000);
    EXPECT_TRUE (lines.contains ("query=1:Lead 7")) << lines.joinIntoString (" | ");

    // Shift and the left arrow on the pad, which takes the focus when clicked.
    ASSERT_TRUE (x.click (window, inPad));
    lines = waitForLine (events, "up", 5000);
    {
        const HeldKey shift (XK_Shift_L);
        x.pressKey (XK_Left, false);
    }
    lines = waitForLine (events, "key=", 5000);
    EXPECT_TRUE (lines.contains ("key=true:true:true:false")) << lines.joinIntoString (" | ");

    // A drag across the pad with Control held: the command key here, so the command flag's test holds.
    {
        const HeldKey control (XK_Control_L);
        ASSERT_TRUE (x.drag (window, inPad, inPad + juce::Point<int> (100, 20)));
    }
    lines = waitForLine (events, "drag=", 5000);
    EXPECT_TRUE (lines.contains ("drag=true:true:true:true:false:true")) << lines.joinIntoString (" | ");
    EXPECT_TRUE (program.isRunning());
}
