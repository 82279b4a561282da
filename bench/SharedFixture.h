#pragma once

#include <functional>
#include <memory>

namespace VorelBench
{
    // Releases what keepUntilEnd holds, the last kept first. The runner's main calls it once the
    // benchmarks have run, while the framework still runs.
    void releaseSharedFixtures();

    // Registers a release to run at releaseSharedFixtures.
    void releaseAtEnd (std::function<void()> release);

    // A fixture that several benchmarks share, kept until the benchmarks have run. A function's
    // static would be destroyed after main returns, when the framework it uses has shut down.
    template <typename T>
    T& keepUntilEnd (std::unique_ptr<T> made)
    {
        auto* kept = made.release();
        releaseAtEnd ([kept] { delete kept; });
        return *kept;
    }
}
