#pragma once

#include "core/VorelFramework.h"
#include <functional>

namespace VorelTest
{
    // Runs the message loop until nothing is left to deliver (or the time limit passes).
    void runMessageLoopUntilIdle (int maxMilliseconds = 2000);

    // Runs the message loop until the condition holds or the time limit passes; returns the condition.
    bool runMessageLoopUntil (std::function<bool()> condition, int maxMilliseconds = 5000);

    // A fresh empty folder below the system's temporary folder, deleted with the object.
    struct TemporaryFolder
    {
        TemporaryFolder();
        ~TemporaryFolder();
        juce::File folder;
    };

    // The component itself or the first of its descendants (depth first) of that class; null when none is.
    template <typename Child>
    Child* findChild (juce::Component& parent)
    {
        if (auto* found = dynamic_cast<Child*> (&parent))
            return found;

        for (auto* child : parent.getChildren())
            if (auto* found = findChild<Child> (*child))
                return found;

        return nullptr;
    }

    // A file of tests/fixtures.
    juce::File getFixture (const juce::String& relativePath);

    // True under continuous integration (CI=true), where a test that lacks a tool or a display must
    // fail: ctest counts a skipped test as passed.
    bool isContinuousIntegration();
}
