#include "core/VorelXdgOpenLauncher.h"
#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <cerrno>
#include <thread>
#include <vector>

extern char** environ;

bool VorelXdgOpenLauncher::startProgram (const juce::StringArray& arguments)
{
    if (arguments.isEmpty() || arguments[0].isEmpty())
        return false;

    std::vector<std::string> texts;
    for (const auto& argument : arguments)
        texts.push_back (argument.toStdString());

    std::vector<char*> argv;
    for (auto& text : texts)
        argv.push_back (text.data());
    argv.push_back (nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addopen (&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen (&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen (&actions, 2, "/dev/null", O_WRONLY, 0);
    // The browser must not keep our MIDI ports, sockets or panel files open after we close them.
    posix_spawn_file_actions_addclosefrom_np (&actions, 3);

    // Signals the program blocks or ignores are not the browser's business, and a Ctrl-C in the
    // terminal that started us should not reach it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init (&attributes);
    sigset_t none, all;
    sigemptyset (&none);
    sigfillset (&all);
    sigdelset (&all, SIGKILL);   // no process may change these two; asking fails the start
    sigdelset (&all, SIGSTOP);
    posix_spawnattr_setsigmask (&attributes, &none);
    posix_spawnattr_setsigdefault (&attributes, &all);
    posix_spawnattr_setpgroup (&attributes, 0);
    posix_spawnattr_setflags (&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    pid_t child = 0;
    const int error = posix_spawnp (&child, argv[0], &actions, &attributes, argv.data(), environ);

    posix_spawnattr_destroy (&attributes);
    posix_spawn_file_actions_destroy (&actions);

    if (error != 0)
        return false;

    // Reaped when it ends, so that no finished program stays behind as a zombie.
    std::thread ([child]
    {
        int status = 0;
        while (waitpid (child, &status, 0) < 0 && errno == EINTR) {}
    }).detach();

    return true;
}
