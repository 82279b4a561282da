#pragma once

#include "core/VorelFramework.h"

class VorelPanelCanvas;
class VorelComponent;

// Removing components from a canvas as one step of the panel's undo history. Undo brings every
// modulator back from a copy of its tree taken before it went (its name, component, MIDI and value,
// or no value when it never had one), at its place in the panel's order, on its layer and in its
// group or tab page; redo removes them again. The modulators are found by name, since undo makes
// new ones. Message thread.
class VorelCanvasRemoveAction : public juce::UndoableAction
{
public:
    VorelCanvasRemoveAction (VorelPanelCanvas& canvas, const juce::Array<VorelComponent*>& components);

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override;

private:
    struct Removed
    {
        juce::ValueTree tree;   // the modulator as it was
        juce::String name;      // what it is called now (undo may have had to give it another name)
        int index = -1;         // its place in the panel's order before the removal
    };

    juce::Component::SafePointer<VorelPanelCanvas> canvas;
    std::vector<Removed> removed;   // by rising place in the panel's order

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelCanvasRemoveAction)
};
