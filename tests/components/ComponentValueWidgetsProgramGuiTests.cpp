// The value widgets as a user meets them: the program started with a saved panel of one widget of
// each kind, driven by real mouse and key events on the display. A value-change script of the
// panel writes down, for every change, the bytes its modulator put out, so that the test reads what
// each gesture sent from outside the program.
#include "components/ComponentTestSupport.h"
#include "support/RunningProgram.h"
#include "support/XWindowDriver.h"
#include "support/ProgramGuiTest.h"
#include "support/PanelProgram.h"
#include <X11/keysym.h>

namespace
{
    const juce::Colour panelBackground (0xffd0d0d0);

    juce::File expectedImage (const juce::String& name)
    {
        return VorelTest::getFixture ("widgets/" + name);
    }

    // The saved fixture with the sent recorder; the plain button clicks on the press and repeats
    // while it is held.
    juce::String scriptedPanelText (const juce::File& fixture)
    {
        auto xml = VorelTest::withSentRecorder (fixture);

        for (auto* modulator : xml->getChildWithTagNameIterator ("modulator"))
            if (modulator->getStringAttribute ("name") == "button")
                if (auto* component = modulator->getChildByName ("component"))
                {
                    component->setAttribute ("uiButtonContent", "0\n1\n2\n3\n4\n5\n6\n7\n8\n9");
                    component->setAttribute ("uiButtonTriggerOnMouseDown", 1);
                    component->setAttribute ("uiButtonRepeat", 1);
                    component->setAttribute ("uiButtonRepeatRate", 80);
                }

        return xml->toString();
    }

    // Compares an area of the screen with its expected picture.
    void expectLooksAsExpected (const juce::Image& screen, juce::Rectangle<int> area, const juce::String& name)
    {
        const auto shot = screen.getClippedImage (area).createCopy().convertedToFormat (juce::Image::ARGB);
        EXPECT_TRUE (VorelTest::looksLikeExpectedPicture (shot, expectedImage (name), 0.97)) << name;
    }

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

    VorelTest::PanelProgram program { x, home };
    ASSERT_TRUE (startAndWaitForWindow (program.running, { panelFile.getFullPathName() }, "Value Widgets", program.window));
    x.moveWindow (program.window, { 0, 0 });

    // The panel is found on the screen once it is painted.
    ASSERT_TRUE (program.waitForPanel (panelBackground, { 420, 260 })) << "the panel never showed";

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
