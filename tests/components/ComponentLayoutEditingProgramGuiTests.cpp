// Building a panel by hand in the program, as a user does: through real mouse and key events on the
// display, sliders are added from the canvas menu, dragged, lasso-selected, copied and pasted, sent
// to a new layer made in the layer list, that layer hidden, two steps undone and the panel saved;
// the saved file holds the tree the gestures made.
#include "components/ComponentTestSupport.h"
#include "support/RunningProgram.h"
#include "support/XWindowDriver.h"
#include "support/ProgramGuiTest.h"
#include "support/PanelProgram.h"
#include <X11/keysym.h>

namespace
{
    const juce::Colour panelBackground (0xffd0d0d0);
    constexpr int menuBarHeight = 24;

    // The centre of a menu bar's item: each as wide as its text in a font 0.7 times the bar's
    // height, plus the bar's height, as the framework lays them out.
    juce::Point<int> menuBarItem (const juce::StringArray& names, int index)
    {
        const juce::Font font ((float) menuBarHeight * 0.7f);
        int left = 0;
        for (int i = 0; i < index; ++i)
            left += font.getStringWidth (names[i]) + menuBarHeight;
        return { left + (font.getStringWidth (names[index]) + menuBarHeight) / 2, menuBarHeight / 2 };
    }

    juce::Image shotOf (const VorelTest::XWindowDriver& x, juce::Rectangle<int> area)
    {
        return x.grabScreen().getClippedImage (area).createCopy().convertedToFormat (juce::Image::ARGB);
    }

    struct ComponentLayoutEditingProgramGui : public VorelTest::ProgramGuiTest
    {
        // The modulators of a saved panel file as "name type rectangle layer-name", in file order.
        static juce::StringArray describe (const juce::File& file)
        {
            juce::StringArray lines;
            auto xml = juce::parseXML (file);

            if (xml == nullptr)
                return { "no XML" };

            juce::StringPairArray layerNames;

            if (auto* editor = xml->getChildByName ("uiPanelEditor"))
                for (auto* layer : editor->getChildWithTagNameIterator ("uiPanelCanvasLayer"))
                    layerNames.set (layer->getStringAttribute ("uiPanelCanvasLayerUid"),
                                    layer->getStringAttribute ("uiPanelCanvasLayerName")
                                        + (layer->getBoolAttribute ("uiPanelCanvasLayerVisibility", true) ? "" : " (hidden)"));

            for (auto* modulator : xml->getChildWithTagNameIterator ("modulator"))
                if (auto* component = modulator->getChildByName ("component"))
                    lines.add (modulator->getStringAttribute ("name") + " " + component->getStringAttribute ("uiType") + " "
                               + component->getStringAttribute ("componentRectangle") + " "
                               + layerNames[component->getStringAttribute ("componentLayerUid")]);

            return lines;
        }

        // A slider from the canvas menu at the point: the first sub-menu, Sliders, and its first
        // item, uiSlider.
        // Walks a menu that is open with the keyboard: Down to the item, Right into a sub-menu and
        // Down there, then Return.
        void choose (int downs, int subMenuDowns = -1)
        {
            juce::Thread::sleep (700);

            for (int i = 0; i < downs; ++i)
            {
                x.pressKey (XK_Down, false);
                juce::Thread::sleep (120);
            }

            if (subMenuDowns >= 0)
            {
                x.pressKey (XK_Right, false);
                juce::Thread::sleep (400);

                for (int i = 0; i < subMenuDowns; ++i)
                {
                    x.pressKey (XK_Down, false);
                    juce::Thread::sleep (120);
                }
            }

            x.pressKey (XK_Return, false);
            juce::Thread::sleep (500);
        }

        void addSliderAt (VorelTest::PanelProgram& program, juce::Point<int> at)
        {
            x.rightClick (program.window, program.at (at.x, at.y));
            juce::Thread::sleep (500);
            x.pressKey (XK_Down, false);
            x.pressKey (XK_Right, false);
            juce::Thread::sleep (300);
            x.pressKey (XK_Return, false);
            juce::Thread::sleep (500);
        }
    };
}

TEST_F (ComponentLayoutEditingProgramGui, APanelBuiltByHandIsSavedAsTheGesturesMadeIt)
{
    const auto panelFile = copyFixture ("layout/EmptyEditPanel.panel", "Layout Panel.panel");
    ASSERT_TRUE (panelFile.existsAsFile());

    VorelTest::PanelProgram program { x, home };
    ASSERT_TRUE (startAndWaitForWindow (program.running, { panelFile.getFullPathName() }, "Layout Panel", program.window));
    x.moveWindow (program.window, { 0, 0 });
    ASSERT_TRUE (program.waitForPanel (panelBackground, { 480, 320 })) << "the panel never showed";

    for (const auto at : { juce::Point<int> (20, 20), juce::Point<int> (120, 20), juce::Point<int> (220, 20) })
        addSliderAt (program, at);

    // The first slider moves by a plain drag.
    x.drag (program.window, program.at (30, 30), program.at (30, 130));
    juce::Thread::sleep (300);

    // A lasso over the second and third, then ctrl + C and ctrl + V.
    x.drag (program.window, program.at (110, 10), program.at (300, 60));
    juce::Thread::sleep (300);
    x.moveMouse (program.window, program.at (400, 300));
    juce::Thread::sleep (600);
    const auto selectedShot = x.grabScreen().getClippedImage (program.screenArea ({ 0, 0, 480, 320 })).createCopy()
                                  .convertedToFormat (juce::Image::ARGB);
    EXPECT_TRUE (VorelTest::looksLikeExpectedPicture (selectedShot, VorelTest::getFixture ("layout/LayoutEditing-selected.png"), 0.97));

    x.pressKey (XK_c, true);
    x.pressKey (XK_v, true);
    juce::Thread::sleep (500);

    // The layer list from the Panel menu; a new layer from its Edit menu.
    const juce::StringArray mainMenus { "File", "Edit", "View", "Panel", "MIDI", "Programs", "Tools", "Help" };
    unsigned long layerWindow = 0;

    for (int attempt = 0; attempt < 3 && layerWindow == 0; ++attempt)
    {
        x.click (program.window, menuBarItem (mainMenus, 3));
        choose (4);
        x.waitForWindow ("Panel layers", 4000, layerWindow, program.running.pid);
    }

    ASSERT_NE (0ul, layerWindow) << "no layer window";
    x.moveWindow (layerWindow, { 620, 0 });
    juce::Thread::sleep (500);
    x.click (layerWindow, menuBarItem ({ "File", "Edit", "View" }, 1));
    choose (1);

    // The pasted pair goes to the new layer through the selection menu's "Send to layer".
    x.rightClick (program.window, program.at (184, 84));
    choose (9, 1);

    // The new layer's row is unticked: the layer and the pair hide.
    x.click (layerWindow, { 24, menuBarHeight + 40 + 20 });
    juce::Thread::sleep (600);
    EXPECT_TRUE (VorelTest::looksLikeExpectedPicture (shotOf (x, x.getScreenBounds (layerWindow).withHeight (menuBarHeight + 120)),
                                                      VorelTest::getFixture ("layout/LayoutEditing-layers.png"), 0.97));

    // Two steps undone, then the panel saved.
    x.click (program.window, program.at (420, 280));
    x.pressKey (XK_z, true);
    juce::Thread::sleep (300);
    x.pressKey (XK_z, true);
    juce::Thread::sleep (300);
    x.pressKey (XK_s, true);
    juce::Thread::sleep (1500);

    const juce::StringArray expected {
        "modulator-1 uiSlider 20 120 64 64 ",
    };
    EXPECT_EQ (expected.joinIntoString ("\n"), describe (panelFile).joinIntoString ("\n"));
}
