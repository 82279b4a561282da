// A script's text-input window and multiple-file chooser as a user meets them: the editor started
// with a panel whose script asks for a name and then for files, answered with real key and mouse
// events on the display. The script writes what it got to a file in the program's home folder.
#include "components/ComponentTestSupport.h"
#include "support/ExpectedPicture.h"
#include "support/RunningProgram.h"
#include "support/XWindowDriver.h"
#include "lua/LuaTextQueryAnswer.h"
#include <X11/keysym.h>

namespace
{
    // Once the panel is open, one timer call asks for a name, then for files in the home folder's
    // "dumps", and writes the answers, one a line, to answers.txt.
    const char* const askingPanel =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<panel name=\"Asking\" luaPanelLoaded=\"loaded\"><uiPanelEditor/>"
        "<luaManager><luaManagerMethods>"
        "<luaMethod luaMethodName=\"loaded\" luaMethodSource=\"0\" luaMethodCode=\""
        "function loaded(mode)&#10;"
        "  timer:setCallback(1, function()&#10;"
        "    timer:stopTimer(1)&#10;"
        "    local home = os.getenv('HOME')&#10;"
        "    local name = utils.askForTextInputWindow('Patch name', 'Name the patch to store', 'Init', 'Name', false, 'OK', 'Cancel')&#10;"
        "    local out = io.open(home .. '/answers.txt', 'w') out:write('name=' .. name .. '\\n') out:close()&#10;"
        "    local chosen = {}&#10;"
        "    utils:openMultipleFilesWindow('Choose dumps', File(home .. '/dumps'), '*.syx', true, chosen)&#10;"
        "    out = io.open(home .. '/answers.txt', 'a')&#10;"
        "    for i, f in ipairs(chosen) do out:write('file=' .. f:getFileName() .. '\\n') end&#10;"
        "    out:write('done\\n') out:close()&#10;"
        "  end)&#10;"
        "  timer:startTimer(1, 500)&#10;"
        "end\"/>"
        "</luaManagerMethods></luaManager></panel>\r\n";

    juce::StringArray waitForAnswers (const juce::File& file, const juce::String& lastLine, int timeoutMs)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        juce::StringArray lines;

        do
        {
            lines = juce::StringArray::fromLines (file.loadFileAsString().trim());
            if (lines.contains (lastLine))
                break;
            juce::Thread::sleep (100);
        }
        while (juce::Time::getMillisecondCounter() < end);

        return lines;
    }
}

TEST (LuaUtilsWindowsGui, TheTextInputWindowAndTheMultipleFileChooserAnswerTheScript)
{
    VorelTest::XWindowDriver x;
    VOREL_REQUIRE_DISPLAY (x);

    VorelTest::TemporaryFolder temp;
    const auto home = temp.folder.getChildFile ("home");
    const auto dumps = home.getChildFile ("dumps");
    ASSERT_TRUE (dumps.createDirectory());
    ASSERT_TRUE (dumps.getChildFile ("bank-a.syx").replaceWithText ("a"));
    ASSERT_TRUE (dumps.getChildFile ("bank-b.syx").replaceWithText ("b"));
    const auto panelFile = temp.folder.getChildFile ("Asking.panel");
    ASSERT_TRUE (panelFile.replaceWithText (askingPanel));
    const auto answers = home.getChildFile ("answers.txt");

    VorelTest::RunningProgram program;
    ASSERT_TRUE (program.start (home, { panelFile.getFullPathName() }));

    // The text-input window, with its field showing the initial text. A busy machine may paint it
    // late: the picture is taken again until it matches or time is up.
    unsigned long asking = 0;
    ASSERT_TRUE (x.waitForWindow ("Patch name", 30000, asking, program.pid));
    const auto expected = juce::ImageFileFormat::loadFrom (VorelTest::getFixture ("pictures/text-input-window.png"))
                              .convertedToFormat (juce::Image::ARGB);
    juce::Rectangle<int> bounds;
    juce::Image shot;
    double matching = 0.0;

    for (int attempt = 0; attempt < 20 && matching < 0.97; ++attempt)
    {
        juce::Thread::sleep (400);
        bounds = x.getScreenBounds (asking);
        shot = x.grabScreen().getClippedImage (bounds).createCopy().convertedToFormat (juce::Image::ARGB);
        matching = VorelTest::matchingShare (shot, expected, 24);
    }

    {
        const auto keep = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("actual-text-input-window.png");
        keep.deleteFile();
        juce::FileOutputStream out (keep);
        juce::PNGImageFormat().writeImageToStream (shot, out);
    }
    ASSERT_TRUE (expected.isValid()) << "no expected picture; this run's is in the temporary folder";
    EXPECT_GE (matching, 0.97) << "this run's picture is in the temporary folder";

    ASSERT_TRUE (VorelTest::typeIntoTextQueryAndPressOk (x, asking, shot, "Lead 7"));

    auto lines = waitForAnswers (answers, "name=Lead 7", 10000);
    EXPECT_TRUE (lines.contains ("name=Lead 7")) << lines.joinIntoString (" | ");

    // The multiple-file chooser opens in the dumps folder: a click in its list, Ctrl+A selects both
    // files and Return opens them. A list still being read takes no selection: try again.
    unsigned long chooser = 0;
    ASSERT_TRUE (x.waitForWindow ("Choose dumps", 30000, chooser, program.pid));

    for (int attempt = 0; attempt < 3 && ! lines.contains ("done"); ++attempt)
    {
        juce::Thread::sleep (800);
        bounds = x.getScreenBounds (chooser);
        x.click (chooser, { bounds.getWidth() / 2, bounds.getHeight() / 2 });
        juce::Thread::sleep (300);
        x.pressKey (XK_a, true);
        juce::Thread::sleep (300);
        x.pressKey (XK_Return, false);
        lines = waitForAnswers (answers, "done", 5000);
    }

    EXPECT_EQ (juce::StringArray ({ "name=Lead 7", "file=bank-a.syx", "file=bank-b.syx", "done" }), lines)
        << lines.joinIntoString (" | ");
    EXPECT_TRUE (program.isRunning());
}
