#pragma once

#include "core/VorelUrlLauncher.h"

// Starts programs with posix_spawnp: the argument list goes to the program as it is, its standard
// streams are /dev/null, it inherits none of our other open files, and it runs in a process group of
// its own. A thread of its own reaps each program when it ends.
class VorelXdgOpenLauncher : public VorelUrlLauncher
{
public:
    bool startProgram (const juce::StringArray& arguments) override;
};
