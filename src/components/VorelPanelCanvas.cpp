// The canvas: construction, restoring a saved panel, placing components and the layer stack.
#include "components/VorelPanelCanvas.h"
#include "components/VorelComponent.h"
#include "components/VorelComponentSelection.h"
#include "components/VorelComponentHelpers.h"
#include "components/VorelComponentTypeManager.h"
#include "components/VorelPanelCanvasLayer.h"
#include "components/VorelFreePlaceFinder.h"
#include "components/VorelCanvasOwner.h"
#include "components/VorelGroup.h"
#include "components/VorelTabsComponent.h"
#include "midi/VorelModulator.h"
#include "core/VorelLog.h"
#include "lua/lookandfeel/LookAndFeelBase.h"
#include "core/VorelTreeHelpers.h"
#include "core/VorelIds.h"
#include <algorithm>

// The order matters: the border exists before rebuildLayersFrom, whose sortLayers brings it to the
// front; the tree listener is added once the layers stand, so building them does not call back
// here; and existing components are adopted last, when there are layers to put them in.
VorelPanelCanvas::VorelPanelCanvas (juce::ValueTree& editorTreeToUse, VorelComponentSelection* selectionToUse,
                                    OwnerLookup ownerLookupToUse)
    : editorTree (editorTreeToUse), selection (selectionToUse), ownerLookup (std::move (ownerLookupToUse))
{
    resizeBorder = std::make_unique<juce::ResizableBorderComponent> (this, nullptr);
    resizeBorder->setName ("vorelPanelCanvasResizableBorder");
    resizeBorder->setAlwaysOnTop (true);
    addAndMakeVisible (resizeBorder.get());

    // An editor tree that already holds layers (an editor made again) keeps them; otherwise one
    // default layer.
    if (editorTree.getChildWithName (Ids::uiPanelCanvasLayer).isValid())
    {
        // A copy, because rebuildLayersFrom takes the layer children out of editorTree before it
        // reads the saved ones. Passing editorTree itself would leave nothing to read.
        rebuildLayersFrom (editorTree.createCopy());
    }
    else
    {
        auto* layer = layers.add (std::make_unique<VorelPanelCanvasLayer> (this));
        layer->addMouseListener (this, true);
        layer->addKeyListener (this);
        layer->setWantsKeyboardFocus (true);
        addAndMakeVisible (layer);
    }

    editorTree.addListener (this);
    setSize (600, 400);

    for (auto* layer : layers)
        layer->setBounds (getLocalBounds());

    adoptExistingComponents();
}

VorelPanelCanvas::~VorelPanelCanvas()
{
    editorTree.removeListener (this);

    // The modulators stay with their panel: their components only lose this canvas.
    if (auto* canvasOwner = getCanvasOwner())
        for (auto* component : canvasOwner->getCanvasComponents())
            stopListeningToComponent (component);

    resizeBorder.reset();

    // Only detaches the components. They belong to their modulators, which may outlive this
    // canvas.
    for (auto* layer : layers)
        layer->removeAllChildren();

    layers.clear();
}

// Asked anew at each use instead of being stored, since the owner can be gone while the canvas
// still stands. Null means no lookup was given or it found no owner, so callers test for it.
VorelCanvasOwner* VorelPanelCanvas::getCanvasOwner() const
{
    return ownerLookup != nullptr ? ownerLookup() : nullptr;
}

// Removing before adding lets this be called again for the same component and still leave one
// registration of each kind. The mouse listener also takes events from the component's nested
// children, such as the framework widget inside it.
void VorelPanelCanvas::listenToComponent (VorelComponent* component)
{
    component->removeKeyListener (this);
    component->addKeyListener (this);
    component->removeMouseListener (this);
    component->addMouseListener (this, true);
    component->setSelection (selection);
}

void VorelPanelCanvas::stopListeningToComponent (VorelComponent* component)
{
    component->removeKeyListener (this);
    component->removeMouseListener (this);

    // Taken out of the selection too, so that the selection does not keep a pointer to a component
    // this canvas no longer handles.
    if (selection != nullptr)
        selection->deselect (component);
}

void VorelPanelCanvas::adoptExistingComponents()
{
    auto* canvasOwner = getCanvasOwner();

    if (canvasOwner == nullptr)
        return;

    for (auto* component : canvasOwner->getCanvasComponents())
    {
        // Components inside a group or on a tab page stay with their holder.
        if (component->getParentComponent() != nullptr)
            continue;

        listenToComponent (component);
        // A component whose saved layer uid matches no layer here is forced into the current
        // layer; otherwise it would be left without a parent.
        placeComponentInLayer (component, nullptr, getLayer (component->getProperty (Ids::componentLayerUid).toString()) == nullptr);
    }
}

//==============================================================================
void VorelPanelCanvas::rebuildLayersFrom (const juce::ValueTree& savedEditorTree)
{
    auto ownTree = editorTree;

    for (auto* layer : layers)
        ownTree.removeChild (layer->getObjectTree(), nullptr);

    layers.clear();

    // Clears layer children that belong to no layer object. It runs backwards because each removal
    // shifts the children after it.
    for (int i = ownTree.getNumChildren(); --i >= 0;)
        if (ownTree.getChild (i).hasType (Ids::uiPanelCanvasLayer))
            ownTree.removeChild (i, nullptr);

    for (const auto& child : savedEditorTree)
        if (child.hasType (Ids::uiPanelCanvasLayer))
            addLayer (child);

    // Equal indices keep the order they were saved in, so every load stacks them the same way.
    std::stable_sort (layers.begin(), layers.end(), [] (const VorelPanelCanvasLayer* a, const VorelPanelCanvasLayer* b)
    {
        return (int) a->getProperty (Ids::uiPanelCanvasLayerIndex) < (int) b->getProperty (Ids::uiPanelCanvasLayerIndex);
    });

    sortLayers();
}

// Brings back a whole panel in a fixed order: canvas size, layers, components, then the ties
// between groups, tabs and their members. Components need the layers to be placed in, and the
// search for a free place needs the canvas width.
void VorelPanelCanvas::restoreState (const juce::ValueTree& savedPanelTree)
{
    setBounds (boundedRectangleFromString (editorTree.getProperty (Ids::uiPanelCanvasRectangle).toString(), "the panel's canvas"));

    const auto savedEditor = savedPanelTree.getChildWithName (Ids::uiPanelEditor);

    // A saved panel without layers keeps the layers already here.
    if (savedEditor.isValid() && savedEditor.getChildWithName (Ids::uiPanelCanvasLayer).isValid())
        rebuildLayersFrom (savedEditor);

    // Shared by the whole loop so that findFreePlace need not collect the bounds of all components
    // again for each one restored. It starts with what already lies in the layers.
    restorePlaces = std::make_unique<VorelFreePlaceFinder>();
    fillWithLayerComponents (*restorePlaces, nullptr);

    for (const auto& child : savedPanelTree)
    {
        if (! child.hasType (Ids::modulator))
            continue;

        if (auto* component = addNewComponent (child, nullptr, false))
        {
            // Where it stands now is taken for those that follow (one outside every layer is not).
            if (dynamic_cast<VorelPanelCanvasLayer*> (component->getParentComponent()) != nullptr
                 && layers.contains (static_cast<VorelPanelCanvasLayer*> (component->getParentComponent())))
                restorePlaces->add (component->getBounds());

            if ((bool) component->getProperty (Ids::componentSentBack))
                component->toBack();

            // Comes after placing, because addComponentToLayer makes the component visible
            // whatever was saved.
            component->setVisible ((bool) component->getProperty (Ids::componentVisibility));
        }
        else
        {
            VorelLog::log ("VorelPanelCanvas::restoreState failed to add component: " + child.getProperty (Ids::name).toString(),
                           VorelLogLevel::Warn);
        }
    }

    // From here on the places would go out of date, so findFreePlace collects them afresh again.
    restorePlaces.reset();
    finishRestore();
    editModeChanged ((bool) editorTree.getProperty (Ids::uiPanelEditMode));

    if (auto* canvasOwner = getCanvasOwner())
        canvasOwner->markCanvasRestored();
}

// A second pass once all the modulators exist, since a member can be saved before the group or
// tabs that hold it.
void VorelPanelCanvas::finishRestore()
{
    auto* canvasOwner = getCanvasOwner();

    if (canvasOwner == nullptr)
        return;

    // Tabs first, so that a group on a tab page takes its members once it is on its page.
    for (auto* component : canvasOwner->getCanvasComponents())
        if (auto* tabs = dynamic_cast<VorelTabsComponent*> (component))
            tabs->restoreOwnedChildren();

    for (auto* component : canvasOwner->getCanvasComponents())
        if (auto* group = dynamic_cast<VorelGroup*> (component))
            group->restoreOwnedChildren();

    // A member of a group or tabs that is gone (or of a page that is) would stay without a parent,
    // unseen and out of reach of the mouse.
    for (auto* component : canvasOwner->getCanvasComponents())
        if (component->getParentComponent() == nullptr && (bool) component->getProperty (Ids::componentGroupped))
            addComponentToLayer (component, getCurrentLayer());
}

// Builds a modulator and its component from a saved tree. Returns null when the tree has no
// component, when there is no owner, or when the modulator ends up without a component;
// restoreState then logs and goes on with the next one.
VorelComponent* VorelPanelCanvas::addNewComponent (const juce::ValueTree& saved, juce::Component* parent,
                                                   bool forceCurrentLayer, int panelIndex)
{
    const auto savedComponent = saved.getChildWithName (Ids::component);

    if (! savedComponent.isValid())
    {
        VorelLog::log ("VorelPanelCanvas::addNewComponent a modulator without a component was attempted, not possible when adding from a ValueTree",
                       VorelLogLevel::Error);
        return nullptr;
    }

    auto* canvasOwner = getCanvasOwner();

    if (canvasOwner == nullptr)
        return nullptr;

    const auto rectangle = boundedRectangleFromString (savedComponent.getProperty (Ids::componentRectangle, "0 0 32 32").toString(),
                                                       "the component \"" + saved.getProperty (Ids::name).toString() + "\"");
    // An empty type becomes uiNone, as an Identifier must not be made from an empty string.
    const juce::Identifier type (savedComponent.getProperty (Ids::uiType).toString().isNotEmpty()
                                     ? savedComponent.getProperty (Ids::uiType).toString()
                                     : Ids::uiNone.toString());

    auto* modulator = canvasOwner->createCanvasModulator (type, panelIndex);
    // The saved properties have to be in the component before it is placed: placeComponentInLayer
    // reads the layer uid from them.
    modulator->restoreState (saved);

    auto* component = modulator->getComponent();

    if (component == nullptr)
        return nullptr;

    const bool hasRectangle = savedComponent.hasProperty (Ids::componentRectangle);

    // A saved rectangle without width or height is passed over, and the component keeps the bounds
    // it has after restoreState.
    if (rectangle.getWidth() > 0 && rectangle.getHeight() > 0 && hasRectangle)
        component->setBounds (rectangle);

    listenToComponent (component);
    placeComponentInLayer (component, parent, forceCurrentLayer);

    // A component saved without a rectangle gets its type's size at the first free place, instead
    // of piling up with the others in the top-left corner.
    if (! hasRectangle)
    {
        const auto size = VorelComponentTypeManager::getDefaultSize (type);
        // Comes after placing, because the component's parent decides which others it must avoid
        // and how wide the area is.
        component->setBounds (findFreePlace (component, size.x, size.y));
    }

    return component;
}

// Leaves out the component being placed, which would otherwise block its own place.
void VorelPanelCanvas::fillWithLayerComponents (VorelFreePlaceFinder& places, const VorelComponent* except) const
{
    for (auto* layer : layers)
        for (auto* child : layer->getChildren())
            if (child != except && dynamic_cast<VorelComponent*> (child) != nullptr)
                places.add (child->getBounds());
}

juce::Rectangle<int> VorelPanelCanvas::findFreePlace (const VorelComponent* component, int width, int height)
{
    // What it must not cover: the components sharing its parent, and for one in a layer those of
    // every layer, since layers lie over each other.
    auto* parent = component->getParentComponent();
    // A component without a parent counts as one in a layer and is measured against the canvas. On
    // a tab page 300 wide, by contrast, the search runs over 300 pixels and looks at the siblings
    // on that page only.
    const bool inLayer = dynamic_cast<VorelPanelCanvasLayer*> (parent) != nullptr || parent == nullptr;
    const int areaWidth = inLayer ? getWidth() : parent->getWidth();

    // A restore has them all already, except this one, which it enters once it is placed.
    if (inLayer && restorePlaces != nullptr)
        return restorePlaces->find (width, height, areaWidth);

    VorelFreePlaceFinder places;

    if (inLayer)
    {
        fillWithLayerComponents (places, component);
    }
    else
    {
        for (auto* child : parent->getChildren())
            if (child != component && dynamic_cast<VorelComponent*> (child) != nullptr)
                places.add (child->getBounds());
    }

    return places.find (width, height, areaWidth);
}

VorelComponent* VorelPanelCanvas::addComponentOfType (const juce::Identifier& type, juce::Point<int> position,
                                                      juce::Component* parent)
{
    auto* canvasOwner = getCanvasOwner();

    if (canvasOwner == nullptr)
        return nullptr;

    auto* modulator = canvasOwner->createCanvasModulator (type);
    modulator->setComponentType (type);

    auto* component = modulator->getComponent();

    if (component == nullptr)
        return nullptr;

    // Only the position is new; the size is the one the component got when its type was set.
    component->setBounds (position.x, position.y, component->getWidth(), component->getHeight());
    listenToComponent (component);
    placeComponentInLayer (component, parent, false);
    return component;
}

// Chooses the layer from the uid and the parent. Without a uid it is the parent if that is a
// layer, otherwise the current one. With a uid and no parent layer it is the layer of that uid, or
// the current one when forced. With both, the parent layer is taken only when forced. If no layer
// comes out, as for a uid that matches none, the component stays where it is.
void VorelPanelCanvas::placeComponentInLayer (VorelComponent* component, juce::Component* parent, bool forceCurrentLayer)
{
    if (component == nullptr)
        return;

    auto* parentLayer = dynamic_cast<VorelPanelCanvasLayer*> (parent);
    const auto uid = component->getProperty (Ids::componentLayerUid).toString();
    VorelPanelCanvasLayer* layer = nullptr;

    if (uid.isEmpty())
        layer = parentLayer != nullptr ? parentLayer : getCurrentLayer();
    else if (parentLayer == nullptr)
        layer = forceCurrentLayer ? getCurrentLayer() : getLayer (uid);
    else
        layer = forceCurrentLayer ? parentLayer : nullptr;

    if (layer != nullptr)
        addComponentToLayer (component, layer);
}

// Writes the layer's uid into the component, so that a later restore finds the same layer. Adding
// it also takes it from its former parent; the bounds keep their numbers and now count from the
// layer's corner.
void VorelPanelCanvas::addComponentToLayer (VorelComponent* component, VorelPanelCanvasLayer* layer)
{
    if (component == nullptr || layer == nullptr)
        return;

    component->setProperty (Ids::componentLayerUid, layer->getProperty (Ids::uiPanelCanvasLayerUid), false);
    component->setVisible (true);
    layer->addAndMakeVisible (component);
}

// Falls back to the current layer when the component's own layer has been removed or it has no
// uid.
void VorelPanelCanvas::returnComponentToLayer (VorelComponent* component)
{
    if (component == nullptr)
        return;

    auto* layer = getLayer (component->getProperty (Ids::componentLayerUid).toString());
    addComponentToLayer (component, layer != nullptr ? layer : getCurrentLayer());
}

// Moves the members of a holder out to the current layer without a visible jump and cuts their
// ties to it. With originInSpace (0, 20) and a space at (100, 50) in a layer, a member at (5, 5)
// lands at (105, 75).
void VorelPanelCanvas::releaseMembers (const juce::Array<VorelComponent*>& members, const juce::String& holderName,
                                       const juce::Component& space, juce::Point<int> originInSpace)
{
    // While the panel goes, its components go with it: nothing to keep.
    if (getCanvasOwner() == nullptr)
        return;

    // Where the members' origin lies on the canvas (every layer covers the canvas from its corner).
    auto origin = originInSpace;

    for (auto* c = &space; c != nullptr && c != this && dynamic_cast<const VorelPanelCanvasLayer*> (c) == nullptr;
         c = c->getParentComponent())
        origin += c->getPosition();

    for (auto* member : members)
    {
        // Worked out before the move and set after it, since the bounds are relative to the parent
        // and the parent changes in between.
        const auto place = member->getBounds() + origin;
        addComponentToLayer (member, getCurrentLayer());
        member->setBounds (place);

        member->setProperty (Ids::componentGroupped, false, false);

        // Clears only a name equal to this holder's; a name that refers to another holder stays.
        for (const auto* nameProperty : { &Ids::componentGroupName, &Ids::componentTabName })
            if (holderName.isNotEmpty() && member->getProperty (*nameProperty).toString() == holderName)
                member->setProperty (*nameProperty, "", false);
    }
}

// Works from the innermost members outwards, so a group inside a tab page loses its own members
// before it goes itself.
void VorelPanelCanvas::removeOneWithMembers (VorelComponent* component, VorelCanvasOwner& canvasOwner)
{
    for (auto* member : component->getOwnedChildren())
        removeOneWithMembers (member, canvasOwner);

    stopListeningToComponent (component);
    component->setSelection (nullptr);
    // Last, because the component belongs to its modulator and must not be used afterwards.
    canvasOwner.removeCanvasModulator (&component->getOwner());
}

void VorelPanelCanvas::removeWithMembers (const juce::Array<VorelComponent*>& components)
{
    auto* canvasOwner = getCanvasOwner();

    if (canvasOwner == nullptr)
        return;

    for (auto* component : components)
        if (component != nullptr)
            removeOneWithMembers (component, *canvasOwner);

    if (selection != nullptr)
    {
        // Clearing once at the end gives listeners one change message for the whole batch.
        selection->clearSelection();
        sendChangeMessage();
    }
}

// Gives the shift that brings the top-left corner of the box around the whole selection to the
// given point, keeping the distances inside it. With components at (10, 20) and (40, 5) the corner
// is (10, 5), so a target of (100, 100) gives a shift of (90, 95). Nothing selected gives the
// identity.
juce::AffineTransform VorelPanelCanvas::getSelectionMoveTransform (juce::Point<int> topLeft) const
{
    if (selection == nullptr || selection->getNumSelected() == 0)
        return {};

    auto box = selection->getSelectedItem (0)->getBounds();

    for (auto* component : *selection)
        box = box.getUnion (component->getBounds());

    return juce::AffineTransform::translation ((float) (topLeft.x - box.getX()), (float) (topLeft.y - box.getY()));
}

// Climbs from the component the mouse hit, which may be a widget deep inside, to the nearest
// component that belongs to this panel. A click on a bare layer finds none and gives null.
VorelComponent* VorelPanelCanvas::findComponentForEvent (const juce::MouseEvent& e) const
{
    auto* canvasOwner = getCanvasOwner();

    if (canvasOwner == nullptr)
        return nullptr;

    for (auto* c = e.eventComponent; c != nullptr; c = c->getParentComponent())
        if (auto* component = dynamic_cast<VorelComponent*> (c))
            if (canvasOwner->isCanvasComponent (component))
                return component;

    return nullptr;
}

//==============================================================================
VorelPanelCanvasLayer* VorelPanelCanvas::addLayer (const juce::ValueTree& layerTree)
{
    auto* layer = layers.add (std::make_unique<VorelPanelCanvasLayer> (this));
    layer->addMouseListener (this, true);
    layer->addKeyListener (this);
    layer->setWantsKeyboardFocus (true);
    layer->setBounds (getLocalBounds());
    addAndMakeVisible (layer);

    // A saved layer takes over its saved properties, among them the uid its components refer to. A
    // new one is already in the array, so the third layer gets index 2.
    if (layerTree.isValid())
        copyValueTreeProperties (layerTree, layer->getObjectTree());
    else
        layer->setProperty (Ids::uiPanelCanvasLayerIndex, layers.size() - 1, false);

    return layer;
}

void VorelPanelCanvas::removeLayer (VorelPanelCanvasLayer* layer)
{
    // A layer not in the array gives -1, which the other overload ignores.
    removeLayer (layers.indexOf (layer));
}

void VorelPanelCanvas::removeLayer (int index)
{
    auto* layer = layers[index];

    // The last layer stays: its components would have nowhere to go.
    if (layer == nullptr || layers.size() < 2)
        return;

    // A component left on a removed layer would still send MIDI while nothing shows it, and would
    // come back parentless after a reload: it moves to the neighbouring layer instead.
    auto* target = layers[index > 0 ? index - 1 : 1];

    // Backwards, because each move takes the child out of this layer and shifts those after it.
    for (int i = layer->getNumChildComponents(); --i >= 0;)
        if (auto* component = dynamic_cast<VorelComponent*> (layer->getChildComponent (i)))
            addComponentToLayer (component, target);

    // The tree goes first: the next line deletes the layer that provides it.
    editorTree.removeChild (layer->getObjectTree(), nullptr);
    layers.remove (index);

    sortLayers();
}

// Swaps a layer with its neighbour, where up means a lower index. Moving layer 2 up gives it index
// 1, gives the former layer 1 index 2, and swaps them in the array. At either end t falls back to
// i and the order stays. Property and array position change together, because rebuildLayersFrom
// sorts by the property on the next load.
void VorelPanelCanvas::moveLayer (VorelPanelCanvasLayer* layer, bool up)
{
    const int i = layers.indexOf (layer);

    if (i < 0)
        return;

    int t = up ? i - 1 : i + 1;

    if (t < 0 || t >= layers.size())
        t = i;

    layer->setProperty (Ids::uiPanelCanvasLayerIndex, t, false);

    if (auto* other = layers[t])
        if (other != layer)
            other->setProperty (Ids::uiPanelCanvasLayerIndex, i, false);

    if (t != i)
        layers.move (i, t);

    sortLayers();
}

// Takes the layers off and adds them again in array order, so that a later one lies in front of an
// earlier one. A layer whose visibility property is off is added without being shown.
void VorelPanelCanvas::sortLayers()
{
    for (auto* layer : layers)
        removeChildComponent (layer);

    for (auto* layer : layers)
    {
        if ((bool) layer->getProperty (Ids::uiPanelCanvasLayerVisibility))
            addAndMakeVisible (layer);
        else
            addChildComponent (layer);
    }

    // Back in front of the layers just added, without taking the keyboard focus.
    if (resizeBorder != nullptr)
        resizeBorder->toFront (false);
}

// The frontmost visible layer, found from the end of the array. When all are hidden it is the
// first one, and null only when there are no layers.
VorelPanelCanvasLayer* VorelPanelCanvas::getCurrentLayer() const
{
    for (int i = layers.size(); --i >= 0;)
        if ((bool) layers.getUnchecked (i)->getProperty (Ids::uiPanelCanvasLayerVisibility))
            return layers.getUnchecked (i);

    return layers[0];
}

void VorelPanelCanvas::editModeChanged (bool editMode)
{
    // Outside edit mode a layer lets clicks on its empty parts through, since it covers the whole
    // canvas and would otherwise keep them from components on the layers behind. The components
    // themselves get their clicks in both modes.
    for (auto* layer : layers)
        layer->setInterceptsMouseClicks (editMode, true);
}

//==============================================================================
VorelPanelCanvasLayer* VorelPanelCanvas::getLayerByName (const juce::String& name) const
{
    for (auto* layer : layers)
        if (layer->getProperty (Ids::uiPanelCanvasLayerName).toString() == name)
            return layer;

    return nullptr;
}

VorelPanelCanvasLayer* VorelPanelCanvas::getLayer (const juce::String& uid) const
{
    for (auto* layer : layers)
        if (layer->getProperty (Ids::uiPanelCanvasLayerUid).toString() == uid)
            return layer;

    return nullptr;
}

// An index out of range gives null.
VorelPanelCanvasLayer* VorelPanelCanvas::getLayerFromArray (int index) const
{
    return layers[index];
}

juce::String VorelPanelCanvas::getLayerName (int index) const
{
    if (auto* layer = layers[index])
        return layer->getProperty (Ids::uiPanelCanvasLayerName).toString();

    return {};
}

void VorelPanelCanvas::setCustomLookAndFeel (const luabind::adl::object& lookAndFeel)
{
    bool ok = false;
    auto* converted = lookAndFeelFromScriptOrWarn (lookAndFeel, ok);

    // A script value that cannot be converted leaves the present look as it is.
    if (! ok)
        return;

    // Reaches the components through their layers, so one without a parent is not touched.
    for (auto* layer : layers)
        setCustomLookAndFeelForChildren (layer, converted);
}
