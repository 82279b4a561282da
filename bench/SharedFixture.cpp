/*
 * Keeps a list of release callbacks and runs them last in, first out, emptying it.
 */
#include "SharedFixture.h"
#include <vector>

namespace
{
    std::vector<std::function<void()>>& releases()
    {
        static std::vector<std::function<void()>> pending;
        return pending;
    }
}

void VorelBench::releaseAtEnd (std::function<void()> release)
{
    releases().push_back (std::move (release));
}

void VorelBench::releaseSharedFixtures()
{
    auto& pending = releases();

    while (! pending.empty())
    {
        // Moved out and popped before the call, so a release may itself register another, which
        // then runs next.
        auto release = std::move (pending.back());
        pending.pop_back();
        release();
    }
}
