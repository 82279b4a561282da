#pragma once

#include "core/VorelFramework.h"
#include <csignal>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace VorelTest
{
    // The program started as a user starts it, with a home folder of its own so that its settings
    // land in the test's folder; killed when the test ends while it still runs.
    struct RunningProgram
    {
        pid_t pid = 0;

        bool start (const juce::File& home, const juce::StringArray& arguments = {},
                    const juce::File& executable = juce::File (VOREL_PROGRAM_PATH))
        {
            std::vector<std::string> args { executable.getFullPathName().toStdString() }, env;
            for (auto& a : arguments)
                args.push_back (a.toStdString());

            for (auto** e = environ; *e != nullptr; ++e)
                if (! juce::String (*e).startsWith ("HOME="))
                    env.push_back (*e);
            env.push_back ("HOME=" + home.getFullPathName().toStdString());

            std::vector<char*> argv, envp;
            for (auto& a : args) argv.push_back (a.data());
            for (auto& e : env)  envp.push_back (e.data());
            argv.push_back (nullptr);
            envp.push_back (nullptr);

            return posix_spawn (&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) == 0;
        }

        bool isRunning()
        {
            int status = 0;
            return pid > 0 && waitpid (pid, &status, WNOHANG) == 0;
        }

        // The exit code, or -1 when it did not end in time (it is killed at the end of the test then).
        int waitForExit (int timeoutMs)
        {
            const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
            int status = 0;

            while (juce::Time::getMillisecondCounter() < end)
            {
                if (waitpid (pid, &status, WNOHANG) == pid)
                {
                    pid = 0;
                    return WIFEXITED (status) ? WEXITSTATUS (status) : -1;
                }
                juce::Thread::sleep (50);
            }
            return -1;
        }

        ~RunningProgram()
        {
            if (pid > 0)
            {
                kill (pid, SIGKILL);
                waitpid (pid, nullptr, 0);
            }
        }
    };
}
