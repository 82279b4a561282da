#pragma once

#include "core/VorelFramework.h"
#include "panel/VorelPanelEditorView.h"
#include "components/VorelPanelCanvas.h"
#include "components/VorelPanelViewport.h"
#include "components/VorelComponentSelection.h"

class VorelPanel;
class VorelPanelOwner;
class VorelPanelResource;
class VorelPanelProperties;
class VorelPropertyDefinitions;

// The editor component of one panel, shown as a document in the manager's document area (which owns
// it): the viewport with the canvas, a resizer bar and the property pane side by side. Its state is
// the uiPanelEditor tree in the panel tree; an editor made again for a panel takes up the tree its
// predecessor left there. It owns the panel's component selection, which the canvas and the pane
// share. The pane is made right after the editor's first picture (the canvas shows without waiting
// for it), or earlier when someone asks for it. Message thread.
class VorelPanelEditor : public juce::Component,
                         public VorelPanelEditorView,
                         public juce::ValueTree::Listener
{
public:
    // The pane's rows are made from the definitions, which outlive the editor.
    VorelPanelEditor (VorelPanel& owner, const juce::String& title, const VorelPropertyDefinitions& definitions);
    ~VorelPanelEditor() override;

    void setProperty (const juce::Identifier& name, const juce::var& value, bool isUndoable) override;
    const juce::var& getProperty (const juce::Identifier& name) const override;
    juce::ValueTree& getObjectTree() override           { return editorTree; }

    // The panel it shows; null once the panel is gone.
    VorelPanel* getOwner() const                        { return owner.get(); }
    VorelPanelOwner& getManager() const                 { return manager; }
    const VorelPropertyDefinitions& getPropertyDefinitions() const  { return definitions; }

    VorelPanelCanvas* getCanvas() const override        { return viewport != nullptr ? viewport->getCanvas() : nullptr; }
    VorelPanelViewport* getPanelViewport() const        { return viewport.get(); }
    VorelComponentSelection* getSelection() const       { return selection.get(); }
    // The property pane, made now when it is not made yet (null only while it is being made).
    VorelPanelProperties* getPropertyPane();
    juce::Component* getResizerBar() const              { return resizerBar.get(); }

    // Copies the saved uiPanelEditor properties into the editor's tree, then has the canvas rebuild
    // its layers and components from the saved panel tree.
    void restoreState (const juce::ValueTree& savedPanelTree) override;

    juce::Component& getEditorComponent() override      { return *this; }

    // Shows or hides the pane and lays out for the edit mode in the editor's tree.
    void editModeChanged();

    // The move that takes the selection's bounding box to (x, y); identity without a selection.
    juce::AffineTransform getSelectionMoveTransform (int x, int y) const;

    // Tells every component of the panel that these resources changed, then lays out again.
    void reloadResources (const juce::Array<VorelPanelResource*>& changed);
    void resourcesChanged (const juce::Array<VorelPanelResource*>& changed)   { reloadResources (changed); }

    // The look-and-feel the canvas was given from uiPanelLookAndFeel; null for the default.
    juce::LookAndFeel* getPanelLookAndFeel() const      { return lookAndFeel.get(); }

    void visibilityChanged() override                   {}
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

private:
    void setDefaults();
    bool isEditing() const;
    bool showsPropertyPane() const;
    void layOut();
    // The split of canvas and pane: the stored sizes where there are any, and a pane never narrower
    // than its rows need, whichever side it is on.
    void setSplitLayout();
    void setCombosEnabled (bool enabled);
    void replaceLookAndFeel();
    void setCanvasResizeBorderVisible (bool visible);
    void makePropertyPane();

    juce::WeakReference<VorelPanel> owner;
    VorelPanelOwner& manager;
    const VorelPropertyDefinitions& definitions;
    juce::ValueTree editorTree;
    bool restoring = false;
    bool makingPropertyPane = false;
    bool propertyPaneRequested = false;     // by the first picture
    juce::StretchableLayoutManager layout;
    std::unique_ptr<VorelComponentSelection> selection;
    std::unique_ptr<VorelPanelViewport> viewport;
    std::unique_ptr<VorelPanelProperties> propertyPane;
    std::unique_ptr<juce::StretchableLayoutResizerBar> resizerBar;
    std::unique_ptr<juce::LookAndFeel> lookAndFeel;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VorelPanelEditor)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelPanelEditor)
};
