// The value widgets as a user meets them: the program started with a saved panel of one widget of
// each kind, driven by real mouse and key events on the display. A value-change script of the
// panel writes down, for every change, the bytes its modulator put out, so that the test reads what
// each gesture sent from outside the program.
#include "components/ComponentTestSupport.h"
#include "support/RunningProgram.h"
#include "support/XWindowDriver.h"
#include "support/ProgramGuiTest.h"
#include <X11/keysym.h>

namespace
{
    const juce::Colour panelBackground (0xffd0d0d0);

    juce::File expectedImage (const juce::String& name)
    {
        return VorelTest::getFixture ("widgets/" + name);
    }

    // The saved fixture with a value-change method on every modulator that appends
    // "name value source bytes" to sent.txt in the program's home folder.
    juce::String scriptedPanelText (const juce::File& fixture)
    {
        auto xml = juce::parseXML (fixture);
        jassert (xml != nullptr);

        auto* manager = xml->createNewChildElement ("luaManager");
        auto* method = manager->createNewChildElement ("luaManagerMethods")->createNewChildElement ("luaMethod");
        method->setAttribute ("luaMethodName", "sent");
        method->setAttribute ("luaMethodSource", 0);
        method->setAttribute ("luaMethodCode",
                              "function sent(mod, value, source)\n"
                              "  local f = io.open(os.getenv(\"HOME\") .. \"/sent.txt\", \"a\")\n"
                              "  f:write(mod:getName() .. \" \" .. value .. \" \" .. source .. \" \""
                              " .. mod:getMidiMessage():getData():toHexString(1) .. \"\\n\")\n"
                              "  f:close()\n"
                              "end\n");

        for (auto* modulator : xml->getChildWithTagNameIterator ("modulator"))
        {
            modulator->setAttribute ("luaModulatorValueChange", "sent");

            // The plain button clicks on the press and repeats while it is held.
            if (modulator->getStringAttribute ("name") == "button")
                if (auto* component = modulator->getChildByName ("component"))
                {
                    component->setAttribute ("uiButtonContent", "0\n1\n2\n3\n4\n5\n6\n7\n8\n9");
                    component->setAttribute ("uiButtonTriggerOnMouseDown", 1);
                    component->setAttribute ("uiButtonRepeat", 1);
                    component->setAttribute ("uiButtonRepeatRate", 80);
                }
        }

        return xml->toString();
    }

    // Compares an area of the screen with its expected picture.
    void expectLooksAsExpected (const juce::Image& screen, juce::Rectangle<int> area, const juce::String& name)
    {
        const auto shot = screen.getClippedImage (area).createCopy().convertedToFormat (juce::Image::ARGB);
        EXPECT_TRUE (VorelTest::looksLikeExpectedPicture (shot, expectedImage (name), 0.97)) << name;
    }

    // The panel's top-left corner on the screen: the first point of the window from which the
    // panel's background runs right and down over the whole 420 by 260 panel's empty corners.
    juce::Point<int> findPanel (const juce::Image& screen, juce::Rectangle<int> window)
    {
        const auto isBackground = [&] (int x, int y)
        {
            return screen.getBounds().contains (x, y) && CanvasTest::near (screen.getPixelAt (x, y), panelBackground, 3);
        };

        for (int y = window.getY(); y < window.getBottom(); ++y)
            for (int x = window.getX(); x < window.getRight(); ++x)
                if (isBackground (x, y) && isBackground (x + 8, y + 8) && isBackground (x + 415, y + 2)
                    && isBackground (x + 2, y + 255) && isBackground (x + 415, y + 255))
                    return { x, y };

        return { -1, -1 };
    }

    struct Program
    {
        VorelTest::XWindowDriver& x;
        juce::File home;
        VorelTest::RunningProgram running;
        unsigned long window = 0;
        juce::Point<int> panelInWindow;

        juce::StringArray sentLines() const
        {
            return juce::StringArray::fromLines (home.getChildFile ("sent.txt").loadFileAsString().trim());
        }

        // Waits until a line of the modulator with these bytes (hex, without blanks) was written.
        bool waitForSent (const juce::String& modulator, const juce::String& bytes, int timeoutMs = 5000) const
        {
            const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

            do
            {
                for (const auto& line : sentLines())
                {
                    const auto parts = juce::StringArray::fromTokens (line, " ", {});
                    if (parts.size() >= 4 && parts[0] == modulator
                        && parts.joinIntoString ("", 3).removeCharacters (" ") == bytes)
                        return true;
                }
                juce::Thread::sleep (50);
            }
            while (juce::Time::getMillisecondCounter() < end);

            return false;
        }

        int linesOf (const juce::String& modulator) const
        {
            int n = 0;
            for (const auto& line : sentLines())
                n += line.startsWith (modulator + " ") ? 1 : 0;
            return n;
        }

        juce::Point<int> at (int panelX, int panelY) const    { return panelInWindow + juce::Point<int> (panelX, panelY); }

        void click (int panelX, int panelY) const
        {
            x.moveMouse (window, at (panelX, panelY));
            x.setButton (true);
            x.setButton (false);
        }

        juce::Rectangle<int> screenArea (juce::Rectangle<int> inPanel) const
        {
            return inPanel + x.getScreenBounds (window).getPosition() + panelInWindow;
        }
    };

    struct ComponentValueWidgetsProgramGui : public VorelTest::ProgramGuiTest
    {
    };
}

// Every gesture a user makes on the widgets, in the program: clicks on the buttons, a held button
// repeating, the combo's list opened, an item chosen and the next one taken with a key, the wheel
// over a fixed slider and drags on the image sliders. Each sends its bytes; the screen shows the
// open list and the panel after the gestures as expected.
TEST_F (ComponentValueWidgetsProgramGui, GesturesOnEachWidgetSendTheirBytesAndTheScreenShowsThem)
{
    const auto panelFile = temp.folder.getChildFile ("Value Widgets.panel");
    ASSERT_TRUE (panelFile.replaceWithText (scriptedPanelText (VorelTest::getFixture ("widgets/ValueWidgets.panel"))));

    Program program { x, home };
    ASSERT_TRUE (startAndWaitForWindow (program.running, { panelFile.getFullPathName() }, "Value Widgets", program.window));
    x.moveWindow (program.window, { 0, 0 });

    // The panel is found on the screen once it is painted.
    juce::Point<int> panel { -1, -1 };
    const auto end = juce::Time::getMillisecondCounter() + 30000;

    while (panel.x < 0 && juce::Time::getMillisecondCounter() < end)
    {
        juce::Thread::sleep (200);
        panel = findPanel (x.grabScreen(), x.getScreenBounds (program.window));
    }

    ASSERT_GE (panel.x, 0) << "the panel never showed";
    program.panelInWindow = panel - x.getScreenBounds (program.window).getPosition();

    // A press on the repeating button clicks at once and again while held; letting go stops it.
    x.moveMouse (program.window, program.at (55, 30));
    x.setButton (true);
    EXPECT_TRUE (program.waitForSent ("button", "b01401"));
    EXPECT_TRUE (program.waitForSent ("button", "b01403")) << "the held button repeats";
    x.setButton (false);
    juce::Thread::sleep (300);
    const int afterRelease = program.linesOf ("button");
    juce::Thread::sleep (400);
    EXPECT_EQ (afterRelease, program.linesOf ("button")) << "the repeat stops when the button is let go";

    program.click (155, 30);
    EXPECT_TRUE (program.waitForSent ("toggle", "b0157f"));
    program.click (255, 30);
    EXPECT_TRUE (program.waitForSent ("imageButton", "b01601"));

    // The combo's list opens under it with its three items; keys move through it and Return
    // chooses Sine.
    program.click (360, 30);
    juce::Thread::sleep (800);
    expectLooksAsExpected (x.grabScreen(), program.screenArea ({ 300, 0, 120, 160 }), "ValueWidgetsProgram-combo-open.png");
    x.pressKey (XK_Down, false);
    x.pressKey (XK_Down, false);
    x.pressKey (XK_Return, false);
    EXPECT_TRUE (program.waitForSent ("combo", "b01702"));

    // The closed combo keeps the keyboard: the up key takes the item before.
    juce::Thread::sleep (300);
    x.pressKey (XK_Up, false);
    EXPECT_TRUE (program.waitForSent ("combo", "b01701"));

    // One notch of the wheel over the fixed slider takes its next stop.
    x.scrollWheel (program.window, program.at (60, 95), 1);
    EXPECT_TRUE (program.waitForSent ("fixed", "b01840"));

    x.drag (program.window, program.at (255, 110), program.at (255, 110 - 200));
    EXPECT_TRUE (program.waitForSent ("imageSlider", "b0197f"));
    x.drag (program.window, program.at (360, 110), program.at (360, 110 - 200));
    EXPECT_TRUE (program.waitForSent ("fixedImage", "b01a1e"));

    x.moveMouse (program.window, program.at (-5, -5));
    juce::Thread::sleep (600);
    expectLooksAsExpected (x.grabScreen(), program.screenArea ({ 0, 0, 420, 260 }), "ValueWidgetsProgram-expected.png");

    // The program is still there after all of it (it is ended with the test).
    EXPECT_TRUE (program.running.isRunning());
}
