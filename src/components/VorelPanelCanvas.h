#pragma once

#include "core/VorelFramework.h"
#include "core/VorelChildWindowContent.h"
#include "components/VorelPanelCanvasLayer.h"
#include "components/VorelPopupMenuLook.h"
#include "lua/VorelLuaMethod.h"
#include <functional>

class VorelCanvasOwner;
class VorelComponent;
class VorelFreePlaceFinder;
class VorelComponentSelection;
class VorelModulator;

namespace luabind { namespace adl { class object; } }

// The surface that holds one panel's components, in a stack of layers (index 0 at the bottom). It
// rebuilds the layers and components of a saved panel, makes components for new modulators, paints
// the panel background, its image and, in edit mode, the snap grid, keeps its size in the editor's
// tree and hands background painting, resizes and file drags to the panel's script methods. Its
// settings are properties of the panel editor's tree, which it listens to; what it needs of the
// panel it asks of the canvas owner.
// The components belong to their modulators: the canvas only places them, so a canvas that goes
// (an editor rebuilt, a plug-in window closed) leaves every modulator to its panel. Message thread.
class VorelPanelCanvas : public VorelChildWindowContent,
                         public juce::KeyListener,
                         public juce::LassoSource<VorelComponent*>,
                         public juce::ChangeBroadcaster,
                         public juce::ChangeListener,
                         public juce::ValueTree::Listener,
                         public juce::FileDragAndDropTarget,
                         public juce::DragAndDropContainer,
                         public juce::DragAndDropTarget
{
public:
    // The panel the canvas shows, or null once it is gone (the editor outlives its panel).
    using OwnerLookup = std::function<VorelCanvasOwner*()>;

    // The editor's tree (this very handle, which outlives the canvas, is listened to), the editor's
    // selection and how to reach the panel.
    VorelPanelCanvas (juce::ValueTree& editorTree, VorelComponentSelection* selection, OwnerLookup ownerLookup);
    ~VorelPanelCanvas() override;

    juce::ValueTree& getEditorTree() const              { return editorTree; }
    VorelCanvasOwner* getCanvasOwner() const;

    //==============================================================================
    // Rebuilds layers and components from a saved panel tree; the panel is clean afterwards.
    void restoreState (const juce::ValueTree& savedPanelTree) override;
    int getType() override                              { return 0; }

    // A new modulator restored from the saved modulator tree, its component placed on a layer; the
    // component, or null. The modulator goes last in the panel's order, or at the index given.
    VorelComponent* addNewComponent (const juce::ValueTree& savedModulatorTree, juce::Component* parent,
                                     bool forceCurrentLayer, int panelIndex = -1);
    // A new modulator whose component has that type, at the position with its default size.
    VorelComponent* addComponentOfType (const juce::Identifier& type, juce::Point<int> position,
                                        juce::Component* parent);
    void placeComponentInLayer (VorelComponent* component, juce::Component* parent, bool forceCurrentLayer);
    void addComponentToLayer (VorelComponent* component, VorelPanelCanvasLayer* layer);
    VorelComponent* findComponentForEvent (const juce::MouseEvent& e) const;

    //==============================================================================
    // A component that leaves its group or tab page goes back on the layer it names, or on the
    // current layer when that one is gone: it is never left without a parent.
    void returnComponentToLayer (VorelComponent* component);
    // The members of a group or tabs that goes without them: on the current layer where they were
    // shown (their coordinates are those of space, whose origin lies at originInSpace), no longer
    // members of the holder named holderName, so that a reload shows them there too.
    void releaseMembers (const juce::Array<VorelComponent*>& members, const juce::String& holderName,
                         const juce::Component& space, juce::Point<int> originInSpace);
    // Removes the components' modulators from the panel, each group's or tabs' members with it;
    // the selection is cleared when there is one.
    void removeWithMembers (const juce::Array<VorelComponent*>& components);

    // The editor's selection (null without one), and the move that brings the top-left corner of
    // the selected components' bounding box to the point (none without a selection).
    VorelComponentSelection* getSelection() const       { return selection; }
    juce::AffineTransform getSelectionMoveTransform (juce::Point<int> topLeft) const;

    //==============================================================================
    VorelPanelCanvasLayer* addLayer (const juce::ValueTree& layerTree);
    void removeLayer (VorelPanelCanvasLayer* layer);
    void removeLayer (int index);
    void moveLayer (VorelPanelCanvasLayer* layer, bool up);
    void sortLayers();
    VorelPanelCanvasLayer* getCurrentLayer() const;
    void editModeChanged (bool editMode);

    // Script lookups.
    VorelPanelCanvasLayer* getLayerByName (const juce::String& name) const;
    VorelPanelCanvasLayer* getLayer (const juce::String& uid) const;
    VorelPanelCanvasLayer* getLayerFromArray (int index) const;
    int getNumLayers() const                            { return layers.size(); }
    juce::String getLayerName (int index) const;
    void setCustomLookAndFeel (const luabind::adl::object& lookAndFeel);

    // The image of uiPanelImageResource; empty when the panel has none of that name.
    const juce::Image& getBackgroundImage() const       { return backgroundImage; }
    void setBackgroundImage (const juce::Image& image);
    // Reads the background image from its resource again (after the resource was reloaded or moved).
    void updateBackgroundImage();

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void resized() override;

    //==============================================================================
    // Layout editing with the mouse and the keyboard (VorelPanelCanvasEditing.cpp).
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    // A notch reaches the canvas once up its parents and once more as listener of every layer and
    // component it passes: only the first goes on to the view, so one notch is one step.
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;
    using juce::Component::keyPressed;

    void startDraggingComponents();
    void dragSelectedComponents (int dx, int dy, bool snap);
    // At the end of a drag: each moved component's move from where the drag started, one step of
    // the history for the whole drag.
    void commitDragToHistory();
    // Direction 0 up, 1 down, 2 left, 3 right; 4 moves nothing.
    void moveSelectionByKey (int direction);
    // Removes the selected components' modulators, as one undoable step.
    void deleteSelected();
    // The nearest multiple of the step, halves rounding up; v itself for a step of 0 or less.
    static int snapToStep (int v, int step);

    //==============================================================================
    // The clipboard, component files and drops (VorelPanelCanvasClipboard.cpp).
    void copy();
    void paste();
    void pasteAt (const juce::MouseEvent& e);
    void pasteGroupTree (const juce::ValueTree& groupTree, int x, int y);
    void copyWithChildren (VorelComponent* groupingComponent);
    void exportComponent (VorelComponent* component);
    // The clipboard document of a tree, and the tree of a clipboard text (invalid when it is none).
    static juce::String toClipboardDocument (const juce::ValueTree& tree);
    static juce::ValueTree fromClipboardDocument (const juce::String& text);
    // A component file's content, and the tree read back from it (invalid when it holds none).
    static bool writeComponentFile (const juce::ValueTree& modulatorTree, const juce::File& file);
    static juce::ValueTree readComponentFile (const juce::File& file);
    void importImageAsResource (const juce::File& file, int x, int y);
    // The resource name of an image file: its name without folder and last extension.
    static juce::String resourceNameForFile (const juce::String& path);

    //==============================================================================
    // Menus, aligning and replacing (VorelPanelCanvasMenus.cpp).
    void fillEditMenu (juce::PopupMenu& menu);
    void handleEditMenuResult (int id, const juce::MouseEvent* e);
    juce::PopupMenu getLayerMenu() const;
    void sendSelectionToLayer (int id);
    void showCanvasMenu (const juce::MouseEvent& e);
    void showComponentMenu (const juce::MouseEvent& e);
    void showSelectionMenu (const juce::MouseEvent& e);
    void handleComponentMenuResult (int result, VorelComponent* component, const juce::MouseEvent* e);
    void alignSelection (int id);
    void deleteWithChildren (VorelComponent* groupingComponent);
    void replaceComponentType (VorelModulator* modulator, const juce::String& type);
    // The type name of a component type menu item id (empty when none has it).
    static juce::String typeForMenuId (int id);

    // Removes the components' modulators as one undoable step named so (Undo brings them back with
    // their MIDI and values); the selection is cleared.
    void removeComponentsUndoably (const juce::Array<VorelComponent*>& components, const juce::String& actionName);

    void findLassoItemsInArea (juce::Array<VorelComponent*>& itemsFound, const juce::Rectangle<int>& area) override;
    juce::SelectedItemSet<VorelComponent*>& getLassoSelection() override;

    void changeListenerCallback (juce::ChangeBroadcaster*) override {}
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails&) override  {}
    void itemDragExit (const SourceDetails&) override   {}
    void itemDropped (const SourceDetails& details) override;

private:
    // Where a component of that size fits in its parent without covering another one. Message thread.
    juce::Rectangle<int> findFreePlace (const VorelComponent* component, int width, int height);

    // The components in the layers, as places taken, for the placement run of one restore: each
    // component the restore adds is entered once it stands in a layer, so that placing the next one
    // need not look at every component again. Null outside a restore.
    std::unique_ptr<VorelFreePlaceFinder> restorePlaces;
    void fillWithLayerComponents (VorelFreePlaceFinder& places, const VorelComponent* except) const;

    void listenToComponent (VorelComponent* component);
    void stopListeningToComponent (VorelComponent* component);
    void rebuildLayersFrom (const juce::ValueTree& savedEditorTree);
    void adoptExistingComponents();
    // After a restore: tabs, then groups take their members; members whose holder did not take them
    // go on the current layer.
    void finishRestore();
    void removeOneWithMembers (VorelComponent* component, VorelCanvasOwner& canvasOwner);
    void adoptIntoSavedHolder (VorelComponent* component, const juce::ValueTree& savedComponentTree);
    friend class VorelCanvasRemoveAction;
    void bindMethod (juce::WeakReference<VorelLuaMethod>& slot, const juce::var& value);
    bool isUsable (const juce::WeakReference<VorelLuaMethod>& method) const;
    void paintBackground (juce::Graphics& g);

    juce::ValueTree& editorTree;
    VorelComponentSelection* const selection;
    const OwnerLookup ownerLookup;
    juce::LassoComponent<VorelComponent*> lasso;
    juce::Image gridTile;
    juce::Image backgroundImage;
    juce::Image backgroundCache;            // background, image and grid as last drawn
    bool backgroundCacheValid = false;
    VorelPopupMenuLook popupLook;
    juce::WeakReference<VorelLuaMethod> paintMethod, resizedMethod, fileDropMethod, dragEnterMethod, dragExitMethod;
    juce::int64 lastRightPressTime = 0;
    juce::int64 lastLeftPressTime = 0;
    bool draggingSelection = false;     // between a drag's start and the release that ends it
    juce::OwnedArray<VorelPanelCanvasLayer> layers;
    std::unique_ptr<juce::ResizableBorderComponent> resizeBorder;
    juce::SelectedItemSet<VorelComponent*> emptySelection;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelPanelCanvas)
};
