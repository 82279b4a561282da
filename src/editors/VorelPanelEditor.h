#pragma once

#include "core/VorelFramework.h"
#include "lua/VorelLuaObject.h"
#include "components/VorelPanelCanvas.h"

class VorelPanel;
class VorelManager;

// The editor component of one panel, shown as a document in the manager's document area (which owns
// it). Its state is the uiPanelEditor tree, which the panel appends to its own tree. Message thread.
class VorelPanelEditor : public juce::Component,
                         public VorelLuaObject
{
public:
    VorelPanelEditor (VorelPanel& owner, VorelManager& manager, const juce::String& title);
    ~VorelPanelEditor() override;

    void setProperty (const juce::Identifier& name, const juce::var& value, bool isUndoable) override;
    const juce::var& getProperty (const juce::Identifier& name) const override;
    juce::ValueTree& getObjectTree() override           { return editorTree; }

    // The panel it shows; null once the panel is gone.
    VorelPanel* getOwner() const                        { return owner.get(); }

    VorelPanelCanvas* getCanvas() const                 { return canvas.get(); }

    // Copies the saved uiPanelEditor properties into the editor's tree.
    void restoreState (const juce::ValueTree& savedPanelTree);

    void resized() override;

private:
    juce::WeakReference<VorelPanel> owner;
    VorelManager& manager;
    juce::ValueTree editorTree;
    std::unique_ptr<VorelPanelCanvas> canvas;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VorelPanelEditor)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelPanelEditor)
};
