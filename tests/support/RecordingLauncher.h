#pragma once

#include "core/VorelUrlLauncher.h"

// A launcher for tests: every program start is recorded as its argument list and nothing runs.
class RecordingLauncher : public VorelUrlLauncher
{
public:
    bool startProgram (const juce::StringArray& arguments) override
    {
        started.push_back (arguments);
        return true;
    }

    std::vector<juce::StringArray> started;
};

namespace VorelTest
{
    // Installs a fresh recording launcher for the running test and returns it. Every test starts
    // with one (TestMain), so that no test ever opens a browser.
    inline RecordingLauncher& installRecordingLauncher()
    {
        auto launcher = std::make_unique<RecordingLauncher>();
        auto& ref = *launcher;
        VorelUrlLauncher::set (std::move (launcher));
        return ref;
    }
}
