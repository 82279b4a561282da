#pragma once

#include "core/VorelFramework.h"

class VorelPanel;
class VorelModulator;

// Orders the modulator list's rows by one property: natural text order or the texts' leading
// integers, as the panel's sort option says at each comparison; direction +1 or -1. Message thread.
class VorelModulatorListComparator
{
public:
    VorelModulatorListComparator (VorelPanel& panel, const juce::Identifier& property, int direction);

    int compareElements (const juce::WeakReference<VorelModulator>& first,
                         const juce::WeakReference<VorelModulator>& second) const;

private:
    VorelPanel& panel;
    juce::Identifier property;
    int direction;
};
