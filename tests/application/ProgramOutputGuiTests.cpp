// The programs as tools/run starts them: on a display of their own that no window manager (and no
// test driver) has prepared, the Debug build starts and ends without a framework assertion or an
// X error on its output; SIGTERM ends each as a quit, with its state saved.
#include "support/VorelTestHelpers.h"
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

// After the framework's headers: Xlib defines macros that clash with its names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace
{
    // A private display started by tools/start-display, stopped at the end.
    struct PrivateDisplay
    {
        PrivateDisplay()
        {
            const auto script = VorelTest::getFixture ({}).getParentDirectory().getParentDirectory()
                                    .getChildFile ("tools/start-display");
            juce::ChildProcess starter;

            if (! starter.start (script.getFullPathName(), juce::ChildProcess::wantStdOut))
                return;

            const auto words = juce::StringArray::fromTokens (starter.readAllProcessOutput().trim(), " ", {});

            if (words.size() == 2)
            {
                number = words[0].getIntValue();
                server = words[1].getIntValue();
            }
        }

        ~PrivateDisplay()
        {
            if (server > 0)
            {
                kill (server, SIGTERM);
                waitpid (server, nullptr, 0);
            }
        }

        juce::String name() const   { return ":" + juce::String (number); }

        int number = -1;
        pid_t server = 0;
    };

    // A top-level window whose title holds the text appears within the time; looked at through a
    // plain connection that makes no atoms.
    bool waitForTitle (const juce::String& displayName, const juce::String& titlePart, int timeoutMs,
                       juce::StringArray& seen)
    {
        auto* display = XOpenDisplay (displayName.toRawUTF8());

        if (display == nullptr)
            return false;

        bool found = false;

        for (int waited = 0; waited < timeoutMs && ! found; waited += 200)
        {
            ::Window root = 0, parent = 0, *children = nullptr;
            unsigned int count = 0;

            if (XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count) != 0)
            {
                for (unsigned int i = 0; i < count && ! found; ++i)
                {
                    // The framework writes the name as UTF-8 text, which XFetchName does not return.
                    XTextProperty name {};

                    if (XGetWMName (display, children[i], &name) != 0 && name.value != nullptr)
                    {
                        const auto title = juce::String::fromUTF8 ((const char*) name.value, (int) name.nitems);
                        found = title.contains (titlePart);
                        seen.addIfNotAlreadyThere (title);
                        XFree (name.value);
                    }
                }

                if (children != nullptr)
                    XFree (children);
            }

            if (! found)
                juce::Thread::sleep (200);
        }

        XCloseDisplay (display);
        return found;
    }

    // The program started with its output going to the file, on the display, with the home folder.
    pid_t startProgram (const juce::File& program, const juce::StringArray& arguments, const juce::String& displayName,
                        const juce::File& home, const juce::File& output)
    {
        std::vector<std::string> args { program.getFullPathName().toStdString() }, env;
        for (auto& a : arguments)
            args.push_back (a.toStdString());

        for (auto** e = environ; *e != nullptr; ++e)
        {
            const juce::String entry (*e);
            if (! entry.startsWith ("HOME=") && ! entry.startsWith ("DISPLAY="))
                env.push_back (*e);
        }
        env.push_back ("HOME=" + home.getFullPathName().toStdString());
        env.push_back ("DISPLAY=" + displayName.toStdString());

        std::vector<char*> argv, envp;
        for (auto& a : args) argv.push_back (a.data());
        for (auto& e : env)  envp.push_back (e.data());
        argv.push_back (nullptr);
        envp.push_back (nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init (&actions);
        posix_spawn_file_actions_addopen (&actions, 1, output.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2 (&actions, 1, 2);

        pid_t pid = 0;
        const bool started = posix_spawn (&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
        posix_spawn_file_actions_destroy (&actions);
        return started ? pid : 0;
    }

    // The exit code, or -1 when it did not end in time (it is killed then).
    int waitForExit (pid_t pid, int timeoutMs)
    {
        int status = 0;

        for (int waited = 0; waited < timeoutMs; waited += 50)
        {
            if (waitpid (pid, &status, WNOHANG) == pid)
                return WIFEXITED (status) ? WEXITSTATUS (status) : -1;
            juce::Thread::sleep (50);
        }

        kill (pid, SIGKILL);
        waitpid (pid, nullptr, 0);
        return -1;
    }
}

TEST (ApplicationProgramOutputGui, BothProgramsStartAndEndWithoutAssertionsOrXErrors)
{
    struct Case { const char* program; const char* titlePart; const char* settings; bool withPanel; };
    const Case cases[] =
    {
        { VOREL_SHIPPED_PROGRAM_PATH, "K2000", ".config/K2000 Front Panel/K2000 Front Panel.settings", false },
        { VOREL_PROGRAM_PATH, "Vorel - Small Saved Panel", ".config/Vorel/Vorel.settings", true },
    };

    for (const auto& c : cases)
    {
        PrivateDisplay display;
        ASSERT_GE (display.number, 0) << "tools/start-display gave no display";

        VorelTest::TemporaryFolder temp;
        const auto home = temp.folder.getChildFile ("home");
        ASSERT_TRUE (home.createDirectory());
        const auto output = temp.folder.getChildFile ("output.txt");
        const auto panel = VorelTest::getFixture ("SmallSavedPanel.panel");

        const auto pid = startProgram (juce::File (c.program), c.withPanel ? juce::StringArray (panel.getFullPathName())
                                                                           : juce::StringArray(),
                                       display.name(), home, output);
        ASSERT_GT (pid, 0) << c.program;

        juce::StringArray seen;
        EXPECT_TRUE (waitForTitle (display.name(), c.titlePart, 30000, seen))
            << c.program << " on " << display.name() << "; windows seen: " << seen.joinIntoString (", ");
        juce::Thread::sleep (1500);     // the first paint and the devices' start

        ASSERT_EQ (kill (pid, SIGTERM), 0);
        EXPECT_EQ (waitForExit (pid, 30000), 0) << c.program << ": SIGTERM did not end it as a quit";
        EXPECT_TRUE (home.getChildFile (c.settings).existsAsFile()) << c.program << ": no state saved";

        const auto text = output.loadFileAsString();
        EXPECT_FALSE (text.contains ("JUCE Assertion failure")) << c.program << ":\n" << text;
        EXPECT_FALSE (text.contains ("X returned")) << c.program << ":\n" << text;
    }
}
