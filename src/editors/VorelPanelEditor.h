#pragma once

#include "core/VorelFramework.h"
#include "panel/VorelPanelEditorView.h"
#include "components/VorelPanelCanvas.h"
#include "components/VorelPanelViewport.h"
#include "components/VorelComponentSelection.h"

class VorelPanel;
class VorelPanelOwner;
class VorelPanelResource;

// The editor component of one panel, shown as a document in the manager's document area (which owns
// it). Its state is the uiPanelEditor tree in the panel tree; an editor made again for a panel takes
// up the tree its predecessor left there. It owns the panel's component selection and the viewport
// with the canvas; a change of edit mode clears the selection and reaches the panel's components.
// Message thread.
class VorelPanelEditor : public juce::Component,
                         public VorelPanelEditorView,
                         public juce::ValueTree::Listener
{
public:
    VorelPanelEditor (VorelPanel& owner, const juce::String& title);
    ~VorelPanelEditor() override;

    void setProperty (const juce::Identifier& name, const juce::var& value, bool isUndoable) override;
    const juce::var& getProperty (const juce::Identifier& name) const override;
    juce::ValueTree& getObjectTree() override           { return editorTree; }

    // The panel it shows; null once the panel is gone.
    VorelPanel* getOwner() const                        { return owner.get(); }

    VorelPanelCanvas* getCanvas() const override        { return viewport != nullptr ? viewport->getCanvas() : nullptr; }
    VorelPanelViewport* getPanelViewport() const        { return viewport.get(); }
    VorelComponentSelection* getSelection() const       { return selection.get(); }

    // Copies the saved uiPanelEditor properties into the editor's tree, then has the canvas rebuild
    // its layers and components from the saved panel tree.
    void restoreState (const juce::ValueTree& savedPanelTree) override;

    juce::Component& getEditorComponent() override      { return *this; }

    // The move that takes the selection's bounding box to (x, y); identity without a selection.
    juce::AffineTransform getSelectionMoveTransform (int x, int y) const;

    // Tells every component of the panel that these resources changed, then lays out again.
    void resourcesChanged (const juce::Array<VorelPanelResource*>& changed);

    void resized() override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

private:
    void setDefaults();

    juce::WeakReference<VorelPanel> owner;
    VorelPanelOwner& manager;
    juce::ValueTree editorTree;
    std::unique_ptr<VorelComponentSelection> selection;
    std::unique_ptr<VorelPanelViewport> viewport;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VorelPanelEditor)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelPanelEditor)
};
