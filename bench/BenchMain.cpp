// The benchmark runner's entry: the framework is initialised once, as the program does.
#include "core/VorelFramework.h"
#include "native/VorelX11WindowManagerAtoms.h"
#include "SharedFixture.h"
#include <benchmark/benchmark.h>

int main (int argc, char** argv)
{
    // As the program does before its first window: on a display without a window manager the
    // framework would otherwise name window properties by atoms that do not exist (BadAtom).
    const VorelX11WindowManagerAtoms windowManagerAtoms;

    int result = 0;

    {
        juce::ScopedJuceInitialiser_GUI framework;
        benchmark::Initialize (&argc, argv);

        if (benchmark::ReportUnrecognizedArguments (argc, argv))
            result = 1;
        else
            benchmark::RunSpecifiedBenchmarks();

        // Shared fixtures use the framework: they go while it runs.
        VorelBench::releaseSharedFixtures();
        benchmark::Shutdown();
    }

    return result;
}
