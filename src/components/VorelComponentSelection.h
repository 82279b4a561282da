#pragma once

#include "core/VorelFramework.h"

class VorelComponent;
class VorelPanelEditor;

// The selected components of one panel editor: an ordered set without duplicates that broadcasts a
// change whenever it changes. A component entering or leaving it loses any transform a drag left on
// it. Entries are plain pointers; a component leaves the set before it goes. Message thread.
class VorelComponentSelection : public juce::SelectedItemSet<VorelComponent*>
{
public:
    explicit VorelComponentSelection (VorelPanelEditor& owner);
    ~VorelComponentSelection() override;

    void itemSelected (VorelComponent* component) override;
    void itemDeselected (VorelComponent* component) override;

    // Resets every selected component's transform, then empties the set with one change message.
    void clearSelection();

    VorelPanelEditor& getOwner() const                  { return owner; }

private:
    VorelPanelEditor& owner;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VorelComponentSelection)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelComponentSelection)
};
