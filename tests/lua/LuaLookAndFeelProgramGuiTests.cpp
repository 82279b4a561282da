// The script look-and-feel as a user meets it: the program started with a saved panel whose script
// draws its button's background green, and a click on the panel's toggle makes the script take the
// function away again and repaint the button. The screen shows the framework's button from then on,
// without the mouse ever passing over the button.
#include "support/ProgramGuiTest.h"
#include "support/PanelProgram.h"
#include "support/ScreenWaits.h"

namespace
{
    const juce::Colour panelBackground (0xffd0d0d0);
    const juce::Colour scriptGreen (0xff00ff00);

    // The widgets' panel with the two methods: "styled" when the panel is loaded, "plain" when the
    // toggle changes (it notes that it ran in plain.txt of the home folder).
    juce::String styledPanelText()
    {
        auto xml = juce::parseXML (VorelTest::getFixture ("widgets/ValueWidgets.panel"));
        jassert (xml != nullptr);
        xml->setAttribute ("luaPanelLoaded", "styled");

        auto* methods = xml->createNewChildElement ("luaManager")->createNewChildElement ("luaManagerMethods");
        VorelTest::addScriptMethod (*methods, "styled",
                                    "function styled(mode)\n"
                                    "  lf = LookAndFeel()\n"
                                    "  lf:setMethod('drawButtonBackground', function(g, b) g:fillAll(Colour(0xff00ff00)) end)\n"
                                    "  panel:getComponent('button'):setCustomLookAndFeel(lf)\n"
                                    "end\n");
        VorelTest::addScriptMethod (*methods, "plain",
                                    "function plain(mod, value, source)\n"
                                    "  lf:setMethod('drawButtonBackground', nil)\n"
                                    "  panel:getComponent('button'):repaint()\n"
                                    "  local f = io.open(os.getenv('HOME') .. '/plain.txt', 'w') f:write('ran') f:close()\n"
                                    "end\n");

        for (auto* modulator : xml->getChildWithTagNameIterator ("modulator"))
            if (modulator->getStringAttribute ("name") == "toggle")
                modulator->setAttribute ("luaModulatorValueChange", "plain");

        return xml->toString();
    }

    struct LuaLookAndFeelProgramGui : public VorelTest::ProgramGuiTest
    {
        // The share of the button's pixels on the screen in the script's green.
        double greenShare (VorelTest::PanelProgram& program)
        {
            const auto area = program.screenArea ({ 10, 10, 90, 40 });
            const auto screen = x.grabScreen();
            int green = 0;

            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = area.getX(); x < area.getRight(); ++x)
                    green += screen.getPixelAt (x, y).getARGB() == scriptGreen.getARGB() ? 1 : 0;

            return green / (double) (area.getWidth() * area.getHeight());
        }
    };
}

TEST_F (LuaLookAndFeelProgramGui, TheButtonIsDrawnByTheFrameworkAgainOnceTheScriptTakesItsFunctionAway)
{
    const auto panelFile = temp.folder.getChildFile ("Styled.panel");
    ASSERT_TRUE (panelFile.replaceWithText (styledPanelText()));

    VorelTest::PanelProgram program { x, home };
    ASSERT_TRUE (startAndWaitForWindow (program.running, { panelFile.getFullPathName() }, "Value Widgets", program.window));
    x.moveWindow (program.window, { 0, 0 });
    ASSERT_TRUE (program.waitForPanel (panelBackground, { 420, 260 })) << "the panel never showed";

    // Nowhere near the button: the pointer never enters it, so the button never repaints itself.
    x.moveMouse (program.window, program.at (300, 240));
    EXPECT_TRUE (VorelTest::waitFor ([&] { return greenShare (program) > 0.5; }, 10000)) << "the script's look";

    program.click (155, 30);
    const auto ran = home.getChildFile ("plain.txt");
    ASSERT_TRUE (VorelTest::waitFor ([&] { return ran.existsAsFile(); }, 10000)) << "the toggle's script ran";
    EXPECT_TRUE (VorelTest::waitFor ([&] { return greenShare (program) == 0.0; }, 10000))
        << "the framework's button after the script's repaint; green share now " << greenShare (program);
    EXPECT_TRUE (program.running.isRunning());
}
