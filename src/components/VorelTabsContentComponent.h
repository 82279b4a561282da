#pragma once

#include "core/VorelFramework.h"

class VorelTabsComponent;

// One page of a tabs component: it holds the page's members and paints the page's background colour
// and image from its uiTabsTab tree, which it follows. Members keep their own bounds. Owned by the
// tabbed component. Message thread.
class VorelTabsContentComponent : public juce::Component,
                                  public juce::ValueTree::Listener
{
public:
    VorelTabsContentComponent (const juce::ValueTree& tabTree, VorelTabsComponent& owner);
    ~VorelTabsContentComponent() override;

    juce::ValueTree& getTabTree()                       { return tabTree; }
    VorelTabsComponent& getTabs() const                 { return owner; }

    void paint (juce::Graphics& g) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    // The image of uiTabsTabBackgroundImage looked up again (a resource replaced under its name).
    void reloadImage();

private:
    juce::ValueTree tabTree;
    VorelTabsComponent& owner;
    juce::Image backgroundImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelTabsContentComponent)
};
