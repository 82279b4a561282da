#pragma once

#include "core/VorelFramework.h"

class VorelPanelEditor;
class VorelPanelComponentProperties;
class VorelPanelResourceEditor;
class VorelPanelUtilities;
class VorelPanelFindProperty;

// The property pane of a panel editor: the tabs "General" (the properties of the panel or of the
// selection), "Resources" and "Utility" (the XML preview), with the property filter above them.
// Message thread.
class VorelPanelProperties : public juce::Component,
                             public juce::ChangeListener,
                             public juce::ChangeBroadcaster
{
public:
    explicit VorelPanelProperties (VorelPanelEditor& owner);
    ~VorelPanelProperties() override;

    // Rebuilds the property lists of the "General" tab, its choice lists included.
    void refreshAll();

    // Tabs at the pane's left edge when the pane is on the editor's left.
    void setTabsAtLeft (bool atLeft);

    juce::TabbedComponent& getTabs()                                { return *tabs; }
    VorelPanelComponentProperties* getComponentProperties() const;
    VorelPanelResourceEditor* getResourceEditor() const;
    VorelPanelUtilities* getUtilities() const;
    VorelPanelFindProperty& getFindProperty() const                 { return *findProperty; }

    void paint (juce::Graphics&) override                           {}
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override {}

private:
    int getTabBarDepth() const;

    VorelPanelEditor& owner;
    std::unique_ptr<juce::TabbedComponent> tabs;
    std::unique_ptr<VorelPanelFindProperty> findProperty;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelPanelProperties)
};
