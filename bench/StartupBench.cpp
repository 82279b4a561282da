// Start-up of the program to its first painted window, next to a bare framework window program
// built the same way. Needs a display (tools/bench starts a private one when there is none).
#include "support/XWindowDriver.h"
#include "HeadlessManager.h"
#include "SliderPanelFile.h"
#include "core/VorelIds.h"
#include "midi/VorelModulator.h"
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace
{
    // The colour of one screen pixel; black on the bare display.
    juce::uint32 screenPixel (Display* display, juce::Point<int> at)
    {
        auto* image = XGetImage (display, DefaultRootWindow (display), at.x, at.y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr)
            return 0;

        const auto pixel = (juce::uint32) XGetPixel (image, 0, 0) & 0xffffff;
        XDestroyImage (image);
        return pixel;
    }

    // Whether any window shows on the display. The first paint is told by a pixel that leaves the
    // bare display's black: another program's window under the new one would count as its paint
    // before it painted anything, so the benchmark needs a display of its own.
    bool displayShowsAWindow (Display* display)
    {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;

        if (! XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count))
            return false;

        bool shown = false;

        for (unsigned int i = 0; i < count && ! shown; ++i)
        {
            XWindowAttributes attributes;
            shown = XGetWindowAttributes (display, children[i], &attributes) && attributes.map_state == IsViewable;
        }

        if (children != nullptr)
            XFree (children);

        return shown;
    }

    pid_t startProgram (const juce::File& executable, const juce::File& home, const juce::String& argument)
    {
        std::vector<std::string> env;
        for (auto** e = environ; *e != nullptr; ++e)
            if (! juce::String (*e).startsWith ("HOME="))
                env.push_back (*e);
        env.push_back ("HOME=" + home.getFullPathName().toStdString());

        auto path = executable.getFullPathName().toStdString();
        auto extra = argument.toStdString();
        std::vector<char*> argv { path.data() }, envp;
        if (! extra.empty())
            argv.push_back (extra.data());
        argv.push_back (nullptr);
        for (auto& e : env)
            envp.push_back (e.data());
        envp.push_back (nullptr);

        // The programs' console output would only disturb the report.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init (&actions);
        posix_spawn_file_actions_addopen (&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen (&actions, 2, "/dev/null", O_WRONLY, 0);

        pid_t pid = 0;
        const auto started = posix_spawn (&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy (&actions);
        return started == 0 ? pid : 0;
    }

    // Seconds from the start of the program to its first painted window; negative when it did not
    // start or paint.
    double timeToFirstPaint (VorelTest::XWindowDriver& x, Display* display, const juce::File& executable,
                             const juce::File& home, const juce::String& title, const juce::String& argument)
    {
        const auto start = std::chrono::steady_clock::now();
        const auto pid = startProgram (executable, home, argument);

        if (pid == 0)
            return -1.0;

        bool painted = false;

        // Until the window exists and its centre shows something other than the bare display.
        for (int polls = 0; polls < 20000 && ! painted; ++polls)
        {
            // Looked up on every poll: a window can be replaced while it is set up (a new title bar).
            const auto window = x.findWindow (title, (int) pid);

            if (window != 0)
            {
                const auto bounds = x.getScreenBounds (window);
                painted = ! bounds.isEmpty() && screenPixel (display, bounds.getCentre()) != 0;
            }

            if (! painted)
                juce::Thread::sleep (1);
        }

        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

        kill (pid, SIGKILL);
        waitpid (pid, nullptr, 0);

        // Let the display forget the window before the next start.
        juce::Thread::sleep (100);
        return painted ? elapsed.count() : -1.0;
    }

    struct Program { juce::File executable; juce::String title, argument; };

    // Each iteration starts the program (timed) and, when given, the baseline right after it, so
    // that both meet the same machine load; the ratio of the totals is reported.
    void measureStartup (benchmark::State& state, const Program& program, const Program* baseline = nullptr)
    {
        VorelTest::XWindowDriver x;
        auto* display = XOpenDisplay (nullptr);

        if (! x.hasDisplay() || display == nullptr)
        {
            state.SkipWithError ("no display");
            return;
        }

        if (displayShowsAWindow (display))
        {
            state.SkipWithError ("the display shows other windows: give the benchmark a display of its own");
            XCloseDisplay (display);
            return;
        }

        const auto home = juce::File::createTempFile ("startup-home");
        home.createDirectory();
        double total = 0.0, baselineTotal = 0.0;

        for (auto _ : state)
        {
            const auto seconds = timeToFirstPaint (x, display, program.executable, home, program.title, program.argument);

            if (seconds < 0.0)
            {
                state.SkipWithError ("no painted window");
                break;
            }

            state.SetIterationTime (seconds);
            total += seconds;

            if (baseline != nullptr)
            {
                const auto base = timeToFirstPaint (x, display, baseline->executable, home, baseline->title, baseline->argument);

                if (base <= 0.0)
                {
                    state.SkipWithError ("the baseline painted no window");
                    break;
                }

                baselineTotal += base;
            }
        }

        if (baseline != nullptr && baselineTotal > 0.0)
        {
            state.counters["baseline_ms"] = baselineTotal * 1000.0 / (double) state.iterations();
            state.counters["ratio"] = total / baselineTotal;
        }

        home.deleteRecursively();
        XCloseDisplay (display);
    }

    const Program bareWindow { juce::File (VOREL_BARE_WINDOW_PATH), "Bare", {} };

    // The bare window with 300 of the framework's own sliders (the floor for the 300-slider panel).
    const Program bareWindowWith300Sliders { bareWindow.executable, bareWindow.title, "--sliders=300" };
}

// The editor with its menu bar and no panel, against the bare window started in the same
// iterations (counter "ratio"; goal: within 1.4).
static void BM_Application_StartupToFirstPaint (benchmark::State& state)
{
    measureStartup (state, { juce::File (VOREL_PROGRAM_PATH), "Vorel", {} }, &bareWindow);
}
BENCHMARK (BM_Application_StartupToFirstPaint)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (10);

// The editor with its menu bar and a 300-slider panel named on the command line, against the bare
// window with 300 of the framework's sliders started in the same iterations: the framework's floor
// for that panel (counter "ratio"; goal: within 1.5).
static void BM_Application_StartupWith300SlidersToFirstPaint (benchmark::State& state)
{
    measureStartup (state, { juce::File (VOREL_PROGRAM_PATH), "Vorel", VorelBench::sliderPanelFile().getFullPathName() },
                    &bareWindowWith300Sliders);
}
BENCHMARK (BM_Application_StartupWith300SlidersToFirstPaint)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (10);

// The framework alone making and painting what the 300-slider panel shows (its own rotary sliders
// with name labels and value boxes, in the same grid), against the bare window in the same
// iterations: the least any program built on the framework's sliders can take for that panel.
static void BM_Application_BareWindowWith300FrameworkSlidersToFirstPaint (benchmark::State& state)
{
    measureStartup (state, bareWindowWith300Sliders, &bareWindow);
}
BENCHMARK (BM_Application_BareWindowWith300FrameworkSlidersToFirstPaint)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (10);

static void BM_Application_BareWindowStartupToFirstPaint (benchmark::State& state)
{
    measureStartup (state, bareWindow);
}
BENCHMARK (BM_Application_BareWindowStartupToFirstPaint)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (10);
