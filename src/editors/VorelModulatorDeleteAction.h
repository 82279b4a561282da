#pragma once

#include "core/VorelFramework.h"

class VorelPanel;
class VorelModulator;

// Removing one modulator (with its component) from a panel as an undoable step: undo puts a copy of
// the modulator as it was back on the canvas, redo removes it again by its name. Message thread.
class VorelModulatorDeleteAction : public juce::UndoableAction
{
public:
    VorelModulatorDeleteAction (VorelPanel& panel, VorelModulator& modulator);

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override                   { return 10; }

private:
    juce::WeakReference<VorelPanel> panel;
    juce::WeakReference<VorelModulator> modulator;
    juce::ValueTree saved;
    juce::String name;
};
