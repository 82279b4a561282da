#pragma once

#include "core/VorelFramework.h"
#include <vector>

class VorelComponent;
class VorelPanelEditor;

// The selected components of one panel editor: an ordered set without duplicates that broadcasts a
// change whenever it changes. A component entering or leaving it loses any transform a drag left on
// it, and shows its frame or hides it when the change is broadcast: only the components that entered
// or left hear of it, so a change costs the same in a panel of any size. Entries are plain pointers;
// a component leaves the set before it goes. Message thread.
class VorelComponentSelection : public juce::SelectedItemSet<VorelComponent*>,
                                private juce::ChangeListener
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
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void noteChanged (VorelComponent* component);

    VorelPanelEditor& owner;
    std::vector<juce::Component::SafePointer<VorelComponent>> changedComponents;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VorelComponentSelection)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelComponentSelection)
};
