// A panel named on the command line, as a user starts the program with one: its hand-written XML
// is read while the window is made, its scripts run from the first load, its opaque background and
// labels show on the first screens, and a drag on its slider reaches a script that writes a label.
#include "support/ProgramGuiTest.h"
#include "support/ExpectedPicture.h"
#include <gtest/gtest.h>

namespace
{
    const juce::Colour panelBackground (0xff30506a);
    constexpr int panelWidth = 340, panelHeight = 180;

    // Written by hand, with references in the script code, the way a user edits a panel file.
    const char* const panelText = R"(<?xml version="1.0" encoding="UTF-8"?>
<panel name="Startup Panel" panelVersionMajor="2" panelVersionMinor="7" luaPanelLoaded="onLoaded">
  <luaManager>
    <luaManagerMethods>
      <luaMethod luaMethodName="onLoaded" luaMethodSource="0"
                 luaMethodCode="function onLoaded(mode)&#10;  panel:getModulatorByName(&quot;status&quot;):getComponent():setPropertyString(&quot;uiLabelText&quot;, &quot;Scripts ready&quot;)&#10;end"/>
      <luaMethod luaMethodName="showValue" luaMethodSource="0"
                 luaMethodCode="function showValue(mod, value, source)&#10;  if value &gt;= 0 then&#10;    panel:getModulatorByName(&quot;readout&quot;):getComponent():setPropertyString(&quot;uiLabelText&quot;, &quot;Cutoff &quot; .. value)&#10;  end&#10;end"/>
    </luaManagerMethods>
  </luaManager>
  <uiPanelEditor uiPanelEditMode="0" uiPanelCanvasRectangle="0 0 340 180" uiPanelBackgroundGradientType="0"
                 uiPanelBackgroundColour="0xff30506a"/>
  <modulator name="cutoff" vstIndex="0" modulatorIsStatic="0" modulatorValue="0" modulatorMax="127"
             luaModulatorValueChange="showValue">
    <component componentVisibleName="Cutoff" uiType="uiSlider" componentRectangle="20 20 300 50"
               uiSliderStyle="LinearHorizontal"/>
    <midi midiMessageType="0" midiMessageChannel="1" midiMessageVorelNumber="74"/>
  </modulator>
  <modulator name="status" modulatorIsStatic="1">
    <component uiType="uiLabel" componentRectangle="20 90 300 30" uiLabelText="Scripts off"
               uiLabelBgColour="0xffffffff" componentLabelVisible="0"/>
  </modulator>
  <modulator name="readout" modulatorIsStatic="1">
    <component uiType="uiLabel" componentRectangle="20 130 300 30" uiLabelText="Cutoff ?"
               uiLabelBgColour="0xffffffff" componentLabelVisible="0"/>
  </modulator>
</panel>
)";

    bool isBackground (const juce::Image& screen, int x, int y)
    {
        if (! screen.getBounds().contains (x, y))
            return false;

        const auto c = screen.getPixelAt (x, y);
        return std::abs (c.getRed() - panelBackground.getRed()) <= 3
            && std::abs (c.getGreen() - panelBackground.getGreen()) <= 3
            && std::abs (c.getBlue() - panelBackground.getBlue()) <= 3;
    }

    // The panel's top-left corner on the screen: the first point of the window from which the
    // background reaches the panel's empty corners and the strip between slider and labels.
    juce::Point<int> findPanel (const juce::Image& screen, juce::Rectangle<int> window)
    {
        for (int y = window.getY(); y < window.getBottom(); ++y)
            for (int x = window.getX(); x < window.getRight(); ++x)
                if (isBackground (screen, x, y) && isBackground (screen, x + 8, y + 8)
                    && isBackground (screen, x + panelWidth - 4, y + 2) && isBackground (screen, x + 2, y + panelHeight - 4)
                    && isBackground (screen, x + panelWidth - 4, y + panelHeight - 4) && isBackground (screen, x + 160, y + 80))
                    return { x, y };

        return { -1, -1 };
    }

    struct ApplicationProgramStartupGui : public VorelTest::ProgramGuiTest
    {
        // The panel's area of the screen once it looks like the expected picture, or as it was when
        // the time ran out (the script's label may be written just after the first paint).
        juce::Image waitForPanelPicture (juce::Rectangle<int> area, const juce::File& expected)
        {
            juce::Image shot;
            const auto end = juce::Time::getMillisecondCounter() + 10000;

            do
            {
                juce::Thread::sleep (200);
                const auto screen = x.grabScreen();
                shot = screen.getClippedImage (area).createCopy().convertedToFormat (juce::Image::ARGB);

                if (juce::String (getenv ("VOREL_WRITE_EXPECTED_IMAGES")).isEmpty() && labelsMatch (shot, expected))
                    break;
            }
            while (juce::Time::getMillisecondCounter() < end);

            return shot;
        }

        // A label's text is too small a share of the panel to tell one text from another: the labels
        // are compared on their own, closely.
        static bool labelsMatch (const juce::Image& shot, const juce::File& expected)
        {
            const auto picture = juce::ImageFileFormat::loadFrom (expected);

            for (const auto label : { juce::Rectangle<int> (20, 90, 300, 30), juce::Rectangle<int> (20, 130, 300, 30) })
                if (! picture.isValid()
                    || VorelTest::matchingShare (shot.getClippedImage (label), picture.getClippedImage (label), 24) < 0.995)
                    return false;

            return true;
        }

        void expectPanelLooksLike (const juce::Image& shot, const juce::File& expected)
        {
            EXPECT_TRUE (VorelTest::looksLikeExpectedPicture (shot, expected, 0.97)) << expected.getFileName();
            EXPECT_TRUE (labelsMatch (shot, expected)) << "the labels' texts differ from " << expected.getFileName();
        }
    };
}

TEST_F (ApplicationProgramStartupGui, ACommandLinePanelShowsWithItsScriptsAndADragReachesThem)
{
    const auto panelFile = temp.folder.getChildFile ("Startup Panel.panel");
    ASSERT_TRUE (panelFile.replaceWithText (panelText));

    VorelTest::RunningProgram program;
    unsigned long window = 0;
    ASSERT_TRUE (startAndWaitForWindow (program, { panelFile.getFullPathName() }, "Startup Panel", window));
    x.moveWindow (window, { 0, 0 });

    juce::Point<int> panel { -1, -1 };
    const auto end = juce::Time::getMillisecondCounter() + 30000;

    while (panel.x < 0 && juce::Time::getMillisecondCounter() < end)
    {
        juce::Thread::sleep (200);
        panel = findPanel (x.grabScreen(), x.getScreenBounds (window));
    }

    ASSERT_GE (panel.x, 0) << "the panel never showed its background";
    const juce::Rectangle<int> area (panel.x, panel.y, panelWidth, panelHeight);
    const auto windowTopLeft = x.getScreenBounds (window).getPosition();
    const auto at = [&] (int px, int py) { return panel - windowTopLeft + juce::Point<int> (px, py); };

    // The load hook has written its label: the scripts ran from the start.
    const auto loaded = VorelTest::getFixture ("startup/CommandLinePanel-loaded.png");
    expectPanelLooksLike (waitForPanelPicture (area, loaded), loaded);

    // A drag to the slider's right end takes it to 127; its value-change method writes the readout.
    x.drag (window, at (40, 45), at (335, 45), 12);
    x.moveMouse (window, at (-10, -10));

    const auto dragged = VorelTest::getFixture ("startup/CommandLinePanel-dragged.png");
    expectPanelLooksLike (waitForPanelPicture (area, dragged), dragged);

    EXPECT_TRUE (program.isRunning());
}
