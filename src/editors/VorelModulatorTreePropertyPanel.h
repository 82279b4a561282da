#pragma once

#include "core/VorelFramework.h"
#include "editors/VorelModulatorTreeXmlEditor.h"

class VorelPanelModulatorListTree;

// The right side of the modulator tree: one text row per property of the node last clicked, above
// the same node as XML. Edits go through the panel's undo manager. Message thread.
class VorelModulatorTreePropertyPanel : public juce::Component
{
public:
    VorelModulatorTreePropertyPanel (VorelPanelModulatorListTree& owner, juce::UndoManager* undoManager);
    ~VorelModulatorTreePropertyPanel() override;

    void setTree (const juce::ValueTree& node);
    void resized() override;

    juce::PropertyPanel& getPropertyList()              { return properties; }
    VorelModulatorTreeXmlEditor& getXmlEditor()         { return xmlEditor; }

private:
    void showProperties (const juce::ValueTree& node);

    VorelPanelModulatorListTree& owner;
    juce::UndoManager* undoManager;
    juce::ValueTree shown;
    juce::PropertyPanel properties;
    VorelModulatorTreeXmlEditor xmlEditor;
    juce::StretchableLayoutManager layout;
    std::unique_ptr<juce::StretchableLayoutResizerBar> bar;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelModulatorTreePropertyPanel)
};
