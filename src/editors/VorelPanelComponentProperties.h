#pragma once

#include "core/VorelFramework.h"

class VorelPanelEditor;
class VorelPanel;

// The "General" tab of the property pane: one row per property, in titled sections, of the panel
// and its editor when nothing is selected, of the selected component's modulator, MIDI message and
// component, or of a merged tree of several selected modulators whose edits reach each of them.
// Every edit is one undo step of the panel. Message thread.
class VorelPanelComponentProperties : public juce::Component,
                                      public juce::ChangeListener,
                                      public juce::ValueTree::Listener,
                                      private juce::AsyncUpdater
{
public:
    explicit VorelPanelComponentProperties (VorelPanelEditor& owner);
    ~VorelPanelComponentProperties() override;

    void setTree (const juce::ValueTree& tree, bool force);
    void refreshAll();
    void refreshDynamicData();
    void updateLinkedProperties (const juce::ValueTree& modulatorTree);

    // Sets the row filter; returns the pattern now in force (with "*" at each end).
    juce::String setFilter (const juce::String& text);

    juce::ValueTree getCurrentTree() const              { return currentTree; }
    juce::ValueTree getMergedTree() const               { return mergedTree; }
    juce::PropertyPanel& getPropertyPanel()             { return *propertyPanel; }

    // The choice lists the rows of names are given.
    const juce::StringArray& getResourceNames() const           { return resourceNames; }
    const juce::StringArray& getModulatorNames() const          { return modulatorNames; }
    const juce::StringArray& getLinkedProperties() const        { return linkedProperties; }
    const juce::StringArray& getPanelPropertyNames() const      { return panelPropertyNames; }
    const juce::StringArray& getMidiInputDevices() const        { return midiInputDevices; }
    const juce::StringArray& getMidiOutputDevices() const       { return midiOutputDevices; }
    const juce::StringArray& getMessageTypeNames() const        { return messageTypeNames; }

    // The rows of the shown sections by section title, as the property identifiers they edit.
    juce::StringArray getSectionNames() const;
    juce::StringArray getRowIdentifiers (const juce::String& sectionName) const;
    // The shown row that edits the property; null when none does.
    juce::PropertyComponent* findRow (const juce::Identifier& property) const;

    void visibilityChanged() override;
    void paint (juce::Graphics&) override               {}
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void mouseDown (const juce::MouseEvent& event) override;

private:
    struct Section
    {
        juce::String title;
        juce::Array<juce::PropertyComponent*> rows;
    };

    juce::PropertyComponent* makeRow (const juce::Identifier& property, const juce::ValueTree& tree,
                                      const juce::StringArray* choices, bool passValues = true);
    void addRow (juce::OwnedArray<Section>& sections, const juce::String& title, juce::PropertyComponent* row);
    void addSections (juce::OwnedArray<Section>& sections, const juce::StringArray& order);
    bool passesFilter (const juce::PropertyComponent& row) const;
    void showPanel (const juce::ValueTree& tree);
    void showModulator (const juce::ValueTree& tree);
    void buildMergedTree();
    juce::UndoManager* getUndoManager() const;
    void closeUndoStep();
    void handleAsyncUpdate() override                   { closeUndoStep(); }

    // Rebuilds the shown rows with the sections opened and closed as they are.
    void rebuildKeepingOpenness();

    // The panel's tree, for the setting that labels every row (property IDs or descriptions), whatever
    // the pane shows.
    struct PanelSettingsListener : public juce::ValueTree::Listener
    {
        explicit PanelSettingsListener (VorelPanelComponentProperties& p) : pane (p) {}
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
        VorelPanelComponentProperties& pane;
    };

    VorelPanelEditor& owner;
    PanelSettingsListener panelSettingsListener { *this };
    juce::ValueTree panelTree;
    juce::ValueTree currentTree;
    juce::StringArray messageTypeNames, midiInputDevices, midiOutputDevices, resourceNames,
                      modulatorNames, linkedProperties, panelPropertyNames;
    juce::ValueTree mergedTree;
    juce::ValueTree shownTree;      // the panel or modulator tree shown; listened to while shown
    std::unique_ptr<juce::XmlElement> panelOpenness, modulatorOpenness;
    juce::String filterPattern;
    std::unique_ptr<juce::PropertyPanel> propertyPanel;
    juce::StringArray shownSections;
    std::map<juce::String, juce::StringArray> shownRows;
    juce::Array<juce::Component::SafePointer<juce::PropertyComponent>> rowComponents;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelPanelComponentProperties)
};
