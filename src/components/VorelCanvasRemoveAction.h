#pragma once

#include "core/VorelFramework.h"

class VorelPanelCanvas;
class VorelComponent;

// Removing components from a canvas as one step of the panel's undo history. Undo brings every
// modulator back from a copy of its tree taken before it went (its component, MIDI and value), on
// its layer and in its group or tab page; redo removes them again. The modulators are found by
// name, since undo makes new ones. Message thread.
class VorelCanvasRemoveAction : public juce::UndoableAction
{
public:
    VorelCanvasRemoveAction (VorelPanelCanvas& canvas, const juce::Array<VorelComponent*>& components);

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override;

private:
    juce::Component::SafePointer<VorelPanelCanvas> canvas;
    juce::Array<juce::ValueTree> savedModulators;   // in the order they were removed
    juce::StringArray names;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelCanvasRemoveAction)
};
