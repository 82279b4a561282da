#pragma once

#include "core/VorelFramework.h"
#include "panel/VorelPanel.h"

class VorelPanelEditor;
class VorelComponent;

// The surface that holds a panel's components. For now it rebuilds a saved panel's modulators, each
// restoring itself with its component, and lets go of a component when its modulator is removed.
// Message thread.
class VorelPanelCanvas : public juce::Component,
                         private VorelPanel::Listener
{
public:
    explicit VorelPanelCanvas (VorelPanelEditor& owner);
    ~VorelPanelCanvas() override;

    VorelPanelEditor& getOwner() const              { return owner; }

    // Makes a modulator and a component for every modulator child of the saved panel tree, in order;
    // the panel counts as unchanged afterwards.
    void restoreState (const juce::ValueTree& savedPanelTree);

    // The component of a modulator; null when it has none.
    VorelComponent* getComponentOf (const VorelModulator* modulator) const;

private:
    void modulatorRemoved (VorelModulator* modulator) override;
    void restoreModulator (VorelPanel& panel, const juce::ValueTree& saved);

    VorelPanelEditor& owner;
    juce::WeakReference<VorelPanel> listenedPanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelPanelCanvas)
};
