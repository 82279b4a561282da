// The modulator list as a user meets it: the real program with a panel of 1,000 sliders, the list
// opened from the Panel menu, sorted by a click on a column title, and a row clicked, which selects
// that slider on the canvas.
#include "core/VorelIds.h"
#include "support/ExpectedPicture.h"
#include "support/ProgramGuiTest.h"
#include <X11/keysym.h>

namespace
{
    const juce::StringArray menuNames { "File", "Edit", "View", "Panel", "MIDI", "Programs", "Tools", "Help" };

    // The framework's menu bar layout: each item as wide as its text in a font 0.7 times the bar's
    // height, plus the bar's height.
    juce::Point<int> menuBarItemCentre (int index, int barHeight = 24)
    {
        const juce::Font font ((float) barHeight * 0.7f);
        int x = 0;
        for (int i = 0; i < index; ++i)
            x += font.getStringWidth (menuNames[i]) + barHeight;
        return { x + (font.getStringWidth (menuNames[index]) + barHeight) / 2, barHeight / 2 };
    }

    // A saved panel of 1,000 sliders, 20 to a row, 40 pixels apart. The names run backwards
    // ("knob-999" first), and knob-n stands at the n-th place of the grid, so that sorting by name
    // brings the slider of the canvas's top-left corner to the top of the list.
    juce::String thousandSliderPanel()
    {
        juce::ValueTree panel (Ids::panel);
        panel.setProperty (Ids::name, "Thousand", nullptr);
        juce::ValueTree editor (Ids::uiPanelEditor);
        editor.setProperty (Ids::uiPanelCanvasRectangle, "0 0 800 2000", nullptr);
        panel.appendChild (editor, nullptr);

        for (int i = 0; i < 1000; ++i)
        {
            const int place = 999 - i;
            juce::ValueTree modulator (Ids::modulator);
            modulator.setProperty (Ids::name, "knob-" + juce::String (place), nullptr)
                     .setProperty (Ids::vstIndex, i, nullptr)
                     .setProperty (Ids::modulatorValue, place % 128, nullptr);
            juce::ValueTree component (Ids::component);
            component.setProperty (Ids::uiType, "uiSlider", nullptr)
                     .setProperty (Ids::componentRectangle,
                                   juce::Rectangle<int> ((place % 20) * 40, (place / 20) * 40, 40, 40).toString(), nullptr);
            modulator.appendChild (component, nullptr);
            juce::ValueTree midi (Ids::midi);
            midi.setProperty (Ids::midiMessageType, 0, nullptr).setProperty (Ids::midiMessageVorelNumber, place % 128, nullptr);
            modulator.appendChild (midi, nullptr);
            panel.appendChild (modulator, nullptr);
        }

        return panel.createXml()->toString();
    }

    struct EditorsModulatorListProgramGui : public VorelTest::ProgramGuiTest
    {
        juce::Image grab (juce::Rectangle<int> area) const
        {
            return x.grabScreen().getClippedImage (area).createCopy().convertedToFormat (juce::Image::ARGB);
        }

        // Kept in the temporary folder for a look when a comparison fails.
        static void keep (const juce::Image& image, const juce::String& name)
        {
            const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("actual-" + name);
            file.deleteFile();
            juce::FileOutputStream out (file);
            juce::PNGImageFormat().writeImageToStream (image, out);
        }

        static juce::File expected (const juce::String& name)
        {
            return VorelTest::getFixture ("editors/modlist/" + name);
        }

        // Waits until the window is mapped at the width.
        juce::Rectangle<int> waitForWidth (unsigned long window, int width) const
        {
            auto bounds = x.getScreenBounds (window);
            for (int waited = 0; bounds.getWidth() != width && waited < 10000; waited += 200)
            {
                juce::Thread::sleep (200);
                bounds = x.getScreenBounds (window);
            }
            return bounds;
        }
    };
}

TEST_F (EditorsModulatorListProgramGui, OpensFromThePanelMenuSortsByAClickAndSelectsOnTheCanvas)
{
    const auto panelFile = temp.folder.getChildFile ("Thousand.panel");
    ASSERT_TRUE (panelFile.replaceWithText (thousandSliderPanel()));

    VorelTest::RunningProgram program;
    unsigned long window = 0;
    ASSERT_TRUE (startAndWaitForWindow (program, { panelFile.getFullPathName() }, "Thousand", window));
    x.moveWindow (window, { 0, 0 });
    juce::Thread::sleep (1500);

    // Panel > Modulator list: the fourth item (the separator is skipped by the keys).
    unsigned long list = 0;
    for (int attempt = 0; attempt < 3 && list == 0; ++attempt)
    {
        x.click (window, menuBarItemCentre (3));
        juce::Thread::sleep (1000);
        for (int i = 0; i < 4; ++i)
        {
            x.pressKey (XK_Down, false);
            juce::Thread::sleep (150);
        }
        x.pressKey (XK_Return, false);
        x.waitForWindow ("Thousand/Panel modulator list", 8000, list, program.pid);
    }
    ASSERT_NE (list, 0u) << "the modulator list did not open from the Panel menu";

    // A tool window opens at the tool windows' first size.
    const auto first = waitForWidth (list, 800);
    ASSERT_EQ (first.getWidth(), 800);
    x.moveWindow (list, { 480, 300 });
    juce::Thread::sleep (1000);
    const auto listBounds = x.getScreenBounds (list);
    const auto windowBounds = x.getScreenBounds (window);

    // The canvas's top-left corner: the sliders knob-0 to knob-4 in the panel's first row.
    const juce::Rectangle<int> canvasCorner (windowBounds.getX(), windowBounds.getY(), 400, 200);

    // A click on the title of the first column sorts by name: knob-0 comes first.
    x.click (list, { 20, 24 + 10 });
    juce::Thread::sleep (1500);
    const auto sorted = grab (listBounds.withHeight (160));
    keep (sorted, "modlist-sorted.png");
    EXPECT_TRUE (VorelTest::looksLikeExpectedPicture (sorted, expected ("modlist-sorted.png"), 0.97));

    // A click on the first row selects knob-0, on the canvas too.
    const auto before = grab (canvasCorner);
    x.click (list, { 40, 24 + 20 + 11 });
    juce::Thread::sleep (1500);
    const auto selected = grab (canvasCorner);
    keep (selected, "modlist-canvas-selected.png");
    keep (before, "modlist-canvas-before.png");
    EXPECT_LT (VorelTest::matchingShare (selected, before, 24), 0.999) << "the canvas shows the selection";
    EXPECT_TRUE (VorelTest::looksLikeExpectedPicture (selected, expected ("modlist-canvas-selected.png"), 0.97));
    keep (grab (listBounds.withHeight (160)), "modlist-row-selected.png");
    EXPECT_TRUE (VorelTest::looksLikeExpectedPicture (grab (listBounds.withHeight (160)),
                                                      expected ("modlist-row-selected.png"), 0.97));

    for (int attempt = 0; attempt < 6 && program.isRunning(); ++attempt)
    {
        x.requestClose (window);
        program.waitForExit (5000);
    }
}
