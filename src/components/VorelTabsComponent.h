#pragma once

#include "components/VorelComponent.h"
#include "components/VorelGrouppingComponent.h"
#include "components/VorelTabsLF.h"
#include "components/VorelTabsInternal.h"

class VorelTabsContentComponent;

// The tabs (uiTabs): a tabbed container whose pages hold panel components. Each page follows one
// uiTabsTab child tree of the component tree (a child added makes a page, a child removed removes
// the page with every component on it). Pages are addressed by their position: a page's tree and
// its members carry that position (uiTabsTabIndex, componentTabId), renumbered whenever a page comes
// or goes. The shown tab is the component's value, mirrored in uiTabsCurrentTab. Message thread.
class VorelTabsComponent : public VorelComponent,
                           public juce::DragAndDropTarget,
                           public VorelGrouppingComponent
{
public:
    VorelTabsComponent (VorelModulator& owner, VorelCanvasOwner& canvasOwner);
    ~VorelTabsComponent() override;

    void setComponentValue (double newValue, bool sendChangeMessage) override;
    double getComponentValue() override;
    double getComponentMaxValue() override;
    int getComponentMidiValue() override;
    void setOwnedChildrenGroupName (const juce::String& newName) override;
    juce::Array<VorelComponent*> getOwnedChildren() override;
    void resourcesChanged (juce::Array<VorelPanelResource*> changed) override;
    void customLookAndFeelChanged (juce::LookAndFeel_V2* lookAndFeel) override;

    void setOwned (VorelComponent* component, int subIndex, bool shouldBeOwned) override;

    // After a restore: takes every component whose componentTabName names these tabs onto the page
    // its componentTabId names.
    void restoreOwnedChildren();

    void paint (juce::Graphics&) override               {}
    void resized() override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails&) override  {}
    void itemDragExit (const SourceDetails&) override   {}
    void itemDropped (const SourceDetails& details) override;

    VorelTabsInternal& getTabbedComponent()             { return *tabs; }
    int getNumPages() const                             { return tabs->getNumTabs(); }
    // The page at that position, or null.
    VorelTabsContentComponent* getPage (int index) const;
    // The members of one page, in child order.
    juce::Array<VorelComponent*> getMembersOf (int pageIndex) const;

private:
    void addPage (juce::ValueTree tabTree);
    void removePage (const juce::ValueTree& tabTree);
    // Every page's tree and members carry the page's position again.
    void renumberPages();
    int indexOfPage (const juce::ValueTree& tabTree) const;
    void applyColours();
    void askWhichPageToRemove();

    VorelTabsLF tabLookAndFeel { *this };
    juce::WeakReference<VorelLuaMethod> currentTabMethod;
    std::unique_ptr<VorelTabsInternal> tabs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelTabsComponent)
};
