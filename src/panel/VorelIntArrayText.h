#pragma once

#include "midi/VorelMidiMessageOwner.h"

// The colon-separated text form in which a panel stores its integer lists (global variables,
// resources): "1:2:3". A colon inside quotes does not split; a token that is no number reads as 0.
VorelGlobalVariables stringToIntArray (const juce::String& text);
juce::String intArrayToString (const VorelGlobalVariables& values);
