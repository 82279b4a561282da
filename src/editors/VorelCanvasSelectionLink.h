#pragma once

#include "core/VorelFramework.h"

class VorelPanel;
class VorelModulator;
class VorelPanelCanvas;

// How the tool windows reach the canvas selection of their own panel's editor: the selected
// modulators, replacing them, and being told (asynchronously) when they change. All knowledge of
// where the selection lives stays here. Message thread.
class VorelCanvasSelectionLink
{
public:
    explicit VorelCanvasSelectionLink (VorelPanel& panel);
    ~VorelCanvasSelectionLink();

    // Whether the panel's editor (made when missing) has a canvas and a selection.
    bool isAvailable() const;
    VorelPanelCanvas* getCanvas() const;

    // The modulators whose components are selected, in selection order.
    juce::Array<VorelModulator*> getSelectedModulators() const;

    // Empties the selection, then selects the components of these modulators in this order.
    void select (const juce::Array<VorelModulator*>& modulators);
    void clear();

    // The listener hears the selection's change messages until removed or until the link goes.
    void addChangeListener (juce::ChangeListener* listener);
    void removeChangeListener (juce::ChangeListener* listener);

    // Whether the broadcaster is the selection this link reaches.
    bool isSelection (juce::ChangeBroadcaster* source) const;

private:
    juce::ChangeBroadcaster* getBroadcaster() const;

    VorelPanel& panel;
    juce::Array<juce::ChangeListener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelCanvasSelectionLink)
};
