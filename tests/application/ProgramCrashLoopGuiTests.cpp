#include "support/ProgramGuiTest.h"
#include <gtest/gtest.h>
#include <X11/keysym.h>
#include <csignal>

namespace
{
    using VorelTest::RunningProgram;

    // Gone, or a zombie nobody reaps (the crash report's process is the crashed one's child).
    bool hasEnded (int pid)
    {
        const auto stat = juce::File ("/proc/" + juce::String (pid) + "/stat").loadFileAsString();
        return stat.isEmpty() || stat.fromLastOccurrenceOf (")", false, false).trim().startsWithChar ('Z');
    }

    // A panel whose load notes itself in a file and, while the flag file exists, takes the program
    // down with a crash signal, as a script that hits a fault in the program would.
    juce::String crashingPanel (const juce::File& loads, const juce::File& flag)
    {
        const auto code = "function onLoaded(mode)\n"
                          "  local f = io.open(\"" + loads.getFullPathName() + "\", \"a\")\n"
                          "  f:write(\"load\\n\")\n"
                          "  f:close()\n"
                          "  local flag = io.open(\"" + flag.getFullPathName() + "\", \"r\")\n"
                          "  if flag then\n"
                          "    flag:close()\n"
                          "    os.execute(\"kill -SEGV $PPID; sleep 10\")\n"
                          "  end\n"
                          "end";

        juce::XmlElement panel ("panel");
        panel.setAttribute ("name", "Crash Panel");
        panel.setAttribute ("panelUID", "0000000000000000000000000000c4a5");
        panel.setAttribute ("luaPanelLoaded", "onLoaded");
        auto* method = panel.createNewChildElement ("luaManager")->createNewChildElement ("luaManagerMethods")
                            ->createNewChildElement ("luaMethod");
        method->setAttribute ("luaMethodName", "onLoaded");
        method->setAttribute ("luaMethodSource", 0);
        method->setAttribute ("luaMethodCode", code);
        panel.createNewChildElement ("uiPanelEditor")->setAttribute ("uiPanelCanvasRectangle", "0 0 300 200");
        return panel.toString();
    }

    int countLoads (const juce::File& loads)
    {
        auto lines = juce::StringArray::fromLines (loads.loadFileAsString());
        lines.removeEmptyStrings();
        return lines.size();
    }

    struct ApplicationProgramCrashLoopGui : public VorelTest::ProgramGuiTest
    {
        // Answers a box of the framework with a key, as a user would: the pointer and a click on its
        // text first, so that it has the keyboard.
        void answer (unsigned long box, unsigned long key)
        {
            const auto bounds = x.getScreenBounds (box);
            x.click (box, { bounds.getWidth() / 2, 30 });
            juce::Thread::sleep (300);
            x.pressKey (key, false);
        }

        // Answers until the box has done what its answer does: a box that has just been mapped may not
        // have the keyboard yet, and a key it never got is no answer (a user presses again).
        bool answerUntil (unsigned long box, unsigned long key, std::function<bool()> answered)
        {
            for (int attempt = 0; attempt < 5; ++attempt)
            {
                answer (box, key);

                if (VorelTest::runMessageLoopUntil (answered, 6000))
                    return true;
            }

            return false;
        }
    };
}

// A panel whose load crashes the program: the crash report opens nothing (it used to restore the
// state, load the panel, crash and report again, over and over), and the next start asks before it
// opens that panel again; left out, it stays out.
TEST_F (ApplicationProgramCrashLoopGui, APanelWhoseLoadCrashesNeitherLoopsNorOpensAgainUnasked)
{
    const auto program = temp.folder.getChildFile ("MirovoEditor");
    ASSERT_TRUE (juce::File (VOREL_PROGRAM_PATH).copyFileTo (program));
    ASSERT_TRUE (program.setExecutePermission (true));

    const auto loads = temp.folder.getChildFile ("loads.txt");
    const auto flag = temp.folder.getChildFile ("crash-now");
    const auto panelFile = temp.folder.getChildFile ("Crash Panel.panel");
    ASSERT_TRUE (panelFile.replaceWithText (crashingPanel (loads, flag)));

    // A session opens the panel and quits: the state it saves holds the panel.
    {
        RunningProgram first;
        unsigned long window = 0;
        ASSERT_TRUE (first.start (home, { panelFile.getFullPathName() }, program));
        ASSERT_TRUE (x.waitForWindow ("Crash Panel", 30000, window, first.pid));
        ASSERT_EQ (1, countLoads (loads));
        ASSERT_TRUE (x.requestClose (window));
        ASSERT_EQ (0, first.waitForExit (30000));
    }

    // The next start loads it from that state, and the load crashes the program.
    ASSERT_TRUE (flag.create());
    int reporter = 0;
    const std::unique_ptr<void, std::function<void (void*)>> guard (&reporter, [&] (void*)
    {
        if (reporter > 0 && ! hasEnded (reporter))
            kill (reporter, SIGKILL);
    });

    {
        RunningProgram second;
        ASSERT_TRUE (second.start (home, {}, program));
        unsigned long notice = 0;
        ASSERT_TRUE (x.waitForWindow ("Vorel has crashed", 30000, notice));
        reporter = x.getProcessId (notice);
        EXPECT_NE (reporter, second.pid);
        EXPECT_EQ (2, countLoads (loads));

        // Its OK button, clicked once the box has its final size: it is mapped first at the size of its
        // text and grows by its stack trace a moment later, so the place of the button moves.
        juce::Rectangle<int> noticeBounds;
        ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&]
        {
            const auto before = x.getScreenBounds (notice);
            juce::Thread::sleep (500);
            noticeBounds = x.getScreenBounds (notice);
            return ! noticeBounds.isEmpty() && noticeBounds == before;
        }, 10000));
        ASSERT_TRUE (x.click (notice, { noticeBounds.getWidth() / 2, noticeBounds.getHeight() - 40 }));
        ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return hasEnded (reporter); }, 30000)) << "the crash report quits";
        second.waitForExit (10000);
    }

    // No panel loaded in the crash report, so nothing crashed it and nothing reported again.
    juce::Thread::sleep (3000);
    EXPECT_EQ (0u, x.findWindow ("Vorel has crashed"));
    EXPECT_EQ (2, countLoads (loads)) << "the crash report loaded the panel";
    EXPECT_TRUE (program.withFileExtension (".crash").existsAsFile());

    // A normal start asks first; left out, the panel is not loaded and the program runs on.
    {
        RunningProgram third;
        ASSERT_TRUE (third.start (home, {}, program));
        unsigned long question = 0, window = 0;
        ASSERT_TRUE (x.waitForWindow ("Open panel again?", 30000, question, third.pid));
        EXPECT_EQ (2, countLoads (loads));
        ASSERT_TRUE (answerUntil (question, XK_Escape, [&] { return x.findWindow ("Open panel again?", third.pid) == 0; }));

        ASSERT_TRUE (x.waitForWindow ("Vorel", 30000, window, third.pid));
        juce::Thread::sleep (1500);
        EXPECT_TRUE (third.isRunning());
        EXPECT_EQ (2, countLoads (loads));
        ASSERT_TRUE (x.requestClose (window));
        EXPECT_EQ (0, third.waitForExit (30000));
    }

    // The start after that asks nothing: the panel is no longer in the saved state.
    {
        RunningProgram fourth;
        unsigned long window = 0;
        ASSERT_TRUE (fourth.start (home, {}, program));
        ASSERT_TRUE (x.waitForWindow ("Vorel", 30000, window, fourth.pid));
        juce::Thread::sleep (1500);
        EXPECT_EQ (0u, x.findWindow ("Open panel again?"));
        EXPECT_EQ (2, countLoads (loads));
        ASSERT_TRUE (x.requestClose (window));
        EXPECT_EQ (0, fourth.waitForExit (30000));
    }
}
