#pragma once

// The framework modules the file-format code needs, in place of the system's full set: the fuzz
// targets build only these.
#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>
#include <juce_data_structures/juce_data_structures.h>
