// The canvas in edit mode: presses, the lasso, dragging the selection with snapping, arrow-key
// nudges, deleting and drops of the selection. Message thread.
#include "components/VorelPanelCanvas.h"
#include "components/VorelComponent.h"
#include "components/VorelComponentSelection.h"
#include "components/VorelCustomComponent.h"
#include "components/VorelCanvasOwner.h"
#include "components/VorelCanvasRemoveAction.h"
#include "components/VorelGrouppingComponent.h"
#include "core/VorelIds.h"
#include <utility>

namespace
{
    // Keys under which startDraggingComponents stores a component's position at the press;
    // dragSelectedComponents and commitDragToHistory read them back.
    const juce::Identifier xDragStart ("xDragStart");
    const juce::Identifier yDragStart ("yDragStart");

    bool isOnLayer (const juce::MouseEvent& e)
    {
        return dynamic_cast<VorelPanelCanvasLayer*> (e.eventComponent) != nullptr;
    }

    // JUCE's border component does its own resizing while dragged, so a plain press on it must not
    // also start a move.
    bool isOnResizeFrame (const juce::MouseEvent& e)
    {
        return dynamic_cast<juce::ResizableBorderComponent*> (e.eventComponent) != nullptr;
    }
}

// Rounds v to the nearest multiple of step, halves upwards; a step of zero or less leaves v alone.
// Integer division truncates towards zero, so 1024 steps are added before it and taken off after
// it to keep the dividend positive for negative positions. With step 8, 13 gives (13 + 8192 + 4) /
// 8 = 1026 and so 16, while -5 gives 8191 / 8 = 1023 and so -8. This holds down to about -1024
// steps.
int VorelPanelCanvas::snapToStep (int v, int step)
{
    if (step <= 0)
        return v;

    return step * ((v + 1024 * step + step / 2) / step - 1024);
}

void VorelPanelCanvas::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown() && dynamic_cast<VorelCustomComponent*> (e.eventComponent) != nullptr)
        return;

    // The canvas listens to the layers and to every component with its children: one physical
    // press arrives several times.
    const auto time = e.eventTime.toMilliseconds();

    if (e.mods.isLeftButtonDown())
    {
        // Repeats of a press carry the same event time, so an equal time means it has been
        // handled. Without this check a ctrl-click could select a component and deselect it again
        // at once.
        if (time == lastLeftPressTime)
            return;

        lastLeftPressTime = time;
    }

    if (e.mods.isRightButtonDown())
    {
        if (time == lastRightPressTime)
            return;

        lastRightPressTime = time;
    }

    const bool editMode = (bool) editorTree.getProperty (Ids::uiPanelEditMode);
    const bool onLayer = isOnLayer (e);

    // This test has to precede the component menu: showComponentMenu selects just the component
    // that was hit and would collapse a multiple selection.
    if (selection != nullptr && selection->getNumSelected() > 1 && e.mods.isRightButtonDown() && editMode)
    {
        showSelectionMenu (e);
        return;
    }

    if (e.mods.isRightButtonDown())
    {
        // Outside edit mode a press on a component goes to showCanvasMenu as well, which then
        // offers the component's own popup menu.
        if (onLayer || ! editMode)
            showCanvasMenu (e);
        else
            showComponentMenu (e);

        return;
    }

    if (! editMode)
        return;

    if (onLayer)
    {
        if (selection != nullptr)
            selection->clearSelection();

        // The lasso is added hidden and shown by JUCE once it is dragged. As a child of the canvas
        // it needs events in canvas coordinates, hence the conversion.
        addChildComponent (lasso);
        lasso.toFront (false);
        lasso.setSize (0, 0);
        lasso.beginLasso (e.getEventRelativeTo (this), this);
        sendChangeMessage();
        return;
    }

    if (! e.mods.isShiftDown() && ! e.mods.isCtrlDown() && ! isOnResizeFrame (e))
    {
        if (auto* component = findComponentForEvent (e))
        {
            if (selection != nullptr)
            {
                selection->selectOnly (component);
                // Change messages are normally delivered later; dispatching them here lets
                // listeners see the new selection before the drag starts.
                selection->dispatchPendingMessages();
                startDraggingComponents();
            }
        }
    }

    // Ctrl toggles the component without starting a drag. If shift is held too, the block below
    // drags whatever selection results.
    if (e.mods.isCtrlDown())
    {
        if (auto* component = findComponentForEvent (e))
        {
            if (selection != nullptr)
            {
                if (selection->isSelected (component))
                    selection->deselect (component);
                else
                    selection->addToSelection (component);
            }
        }
    }

    // Shift drags the selection as it stands. It is needed for moving several components, because
    // mouseDrag ignores a multiple selection without it.
    if (e.mods.isShiftDown())
        startDraggingComponents();
}

// Prepares a move of the whole selection: records where each component starts, starts the
// framework's drag if possible and names the undo transaction. The movement itself happens in
// mouseDrag and the history entry is made in mouseUp.
void VorelPanelCanvas::startDraggingComponents()
{
    if (selection == nullptr || selection->getNumSelected() == 0)
        return;

    for (auto* component : *selection)
    {
        component->getProperties().set (xDragStart, component->getX());
        component->getProperties().set (yDragStart, component->getY());
        // Behind its siblings, the component no longer covers those it overlaps when JUCE looks
        // for a drop target under the mouse.
        component->toBack();
    }

    // The framework's drag needs a mouse that is down; a press made by code has none.
    if (juce::Desktop::getInstance().getNumDraggingMouseSources() > 0 && ! isDragAndDropActive())
    {
        // A single transparent pixel serves as the drag image, since the components themselves
        // move with the mouse.
        juce::Image dragImage (juce::Image::ARGB, 1, 1, true);
        startDragging (VorelGrouppingComponent::selectionDragDescription, this, juce::ScaledImage (dragImage), false);
    }

    draggingSelection = true;

    // commitDragToHistory opens no transaction of its own, so the name and the boundary of the
    // undo step are set here.
    if (auto* canvasOwner = getCanvasOwner())
        if (auto* undo = canvasOwner->getCanvasUndoManager())
            undo->beginNewTransaction (selection->getNumSelected() == 1
                                           ? "Move " + selection->getSelectedItem (0)->getVisibleName()
                                           : juce::String ("Move multiple"));
}

void VorelPanelCanvas::mouseDrag (const juce::MouseEvent& e)
{
    const bool editMode = (bool) editorTree.getProperty (Ids::uiPanelEditMode);

    if (isOnLayer (e))
    {
        // The lasso is a child of the canvas just from a press on a layer until the release, so
        // its parent tells whether a lasso is in progress.
        if (editMode && lasso.getParentComponent() == this)
            lasso.dragLasso (e.getEventRelativeTo (this));

        return;
    }

    if (! editMode || selection == nullptr || selection->getNumSelected() == 0)
        return;

    // Offsets are measured from the press, not from the previous event, which matches the start
    // positions stored in the components.
    const int dx = juce::roundToInt (e.getOffsetFromDragStart().x * 1.0f);
    const int dy = juce::roundToInt (e.getOffsetFromDragStart().y * 1.0f);
    const bool snap = (bool) editorTree.getProperty (Ids::uiPanelSnapActive, true);

    if (selection->getNumSelected() > 1)
    {
        if (! e.mods.isShiftDown())
            return;

        dragSelectedComponents (dx, dy, snap);
    }

    // From a resize frame a single component is not moved here, as the border handles that drag.
    // Several components held with shift have already been moved by the branch above.
    if (! isOnResizeFrame (e))
    {
        // The message is delivered asynchronously, so listeners run after the move on the next
        // line and find the new positions.
        selection->sendChangeMessage();
        dragSelectedComponents (dx, dy, snap);
    }
}

// Places each component at its stored start plus the offset. Nothing accumulates between events,
// so repeating a call with the same offset changes nothing.
void VorelPanelCanvas::dragSelectedComponents (int dx, int dy, bool snap)
{
    if (selection == nullptr || selection->getNumSelected() == 0 || (bool) editorTree.getProperty (Ids::uiPanelLock))
        return;

    // A step of 0 switches snapping off, because snapToStep then returns its input.
    const int step = snap ? (int) editorTree.getProperty (Ids::uiPanelSnapSize, 8) : 0;

    // Snapping the shared offset first moves all unlocked components by the same whole number of
    // steps, so their spacing stays steady during the drag. With step 8 and an offset of 13,
    // components starting at 8 and 40 go to 24 and 56.
    if (selection->getNumSelected() > 1)
    {
        dx = snapToStep (dx, step);
        dy = snapToStep (dy, step);
    }

    for (auto* component : *selection)
    {
        if ((bool) component->getProperty (Ids::componentIsLocked))
            continue;

        const auto& properties = component->getProperties();
        const int x = snapToStep ((int) properties.getWithDefault (xDragStart, component->getX()) + dx, step);
        const int y = snapToStep ((int) properties.getWithDefault (yDragStart, component->getY()) + dy, step);

        // The steps of a drag are not history: its end is, once (see commitDragToHistory).
        component->setBounds (x, y, component->getWidth(), component->getHeight());
    }
}

void VorelPanelCanvas::commitDragToHistory()
{
    if (selection == nullptr)
        return;

    for (auto* component : *selection)
    {
        const auto& properties = component->getProperties();

        // A component that never went through startDraggingComponents has no start to compare
        // with.
        if (! properties.contains (xDragStart))
            continue;

        const juce::Point<int> start ((int) properties[xDragStart], (int) properties[yDragStart]);
        const auto end = component->getBounds();

        // A click without movement must not leave an entry in the history.
        if (end.getPosition() == start)
            continue;

        // The start is written without history and the end with it, so the recorded step leads
        // from the start to the end instead of from the last drag position. A 100 by 20 component
        // dragged from (8, 8) to (24, 8) gets "8 8 100 20" and then "24 8 100 20".
        component->setProperty (Ids::componentRectangle, end.withPosition (start).toString(), false);
        component->setProperty (Ids::componentRectangle, end.toString(), true);
    }
}

void VorelPanelCanvas::mouseUp (const juce::MouseEvent&)
{
    lasso.endLasso();
    removeChildComponent (&lasso);

    // The flag is cleared as it is read, so a release that arrives several times commits once.
    if (std::exchange (draggingSelection, false))
        commitDragToHistory();
}

void VorelPanelCanvas::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // The base class hands the wheel move to the parent. Events merely overheard from children are
    // skipped, or the parent could receive the same move twice.
    if (e.eventComponent == this)
        juce::Component::mouseWheelMove (e, wheel);
}

// Directions are 0 up, 1 down, 2 left and 3 right; other values do nothing. Each step is one
// pixel, without snapping.
void VorelPanelCanvas::moveSelectionByKey (int direction)
{
    if (selection == nullptr || direction < 0 || direction > 3)
        return;

    const juce::Point<int> steps[] = { { 0, -1 }, { 0, 1 }, { -1, 0 }, { 1, 0 } };

    for (auto* component : *selection)
    {
        component->beginUserGesture();
        component->setTopLeftPosition (component->getPosition() + steps[direction]);
        component->endUserGesture();
    }
}

bool VorelPanelCanvas::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    const auto mods = key.getModifiers();
    const bool plain = ! mods.isShiftDown() && ! mods.isCtrlDown() && ! mods.isAltDown();
    const int code = key.getKeyCode();

    if (code == juce::KeyPress::upKey || code == juce::KeyPress::downKey
        || code == juce::KeyPress::leftKey || code == juce::KeyPress::rightKey)
    {
        // 4 is outside the range moveSelectionByKey accepts, so an arrow key with a modifier moves
        // nothing.
        int direction = 4;

        if (plain)
            direction = code == juce::KeyPress::upKey ? 0 : code == juce::KeyPress::downKey ? 1
                      : code == juce::KeyPress::leftKey ? 2 : 3;

        moveSelectionByKey (direction);
        // The key is reported as unused even after a move, so other handlers still get it.
        return false;
    }

    auto* canvasOwner = getCanvasOwner();

    if (canvasOwner == nullptr || ! canvasOwner->isCanvasInEditMode (false))
        return false;

    if (code == juce::KeyPress::deleteKey && plain)
    {
        deleteSelected();
        return true;
    }

    // The text names every modifier held, so these comparisons reject ctrl with shift or alt.
    const auto description = key.getTextDescription();

    if (description == "ctrl + C")
    {
        copy();
        return true;
    }

    if (description == "ctrl + V")
    {
        paste();
        return true;
    }

    if (description == "ctrl + X")
    {
        copy();
        deleteSelected();
        return true;
    }

    return false;
}

void VorelPanelCanvas::deleteSelected()
{
    if (selection == nullptr || selection->getNumSelected() == 0)
        return;

    // This must be a copy: removeComponentsUndoably clears the selection, which would empty the
    // selection's own array while it is in use.
    const auto listed = selection->getItemArray();
    removeComponentsUndoably (listed, "Delete");
}

void VorelPanelCanvas::removeComponentsUndoably (const juce::Array<VorelComponent*>& components, const juce::String& actionName)
{
    auto* canvasOwner = getCanvasOwner();

    if (canvasOwner == nullptr || components.isEmpty())
        return;

    // The action is built while the components are still in place, and the selection is cleared
    // before it runs so that it keeps no pointers to removed components.
    auto action = std::make_unique<VorelCanvasRemoveAction> (*this, components);

    if (selection != nullptr)
        selection->clearSelection();

    if (auto* undo = canvasOwner->getCanvasUndoManager())
    {
        undo->beginNewTransaction (actionName);
        // The undo manager takes ownership of the action, hence the release. Without a manager the
        // action runs once and is destroyed here, leaving nothing to undo.
        undo->perform (action.release(), actionName);
    }
    else
    {
        action->perform();
    }

    sendChangeMessage();
}

// Looks at direct children of the current layer; touching the area is enough, full enclosure is
// not needed.
void VorelPanelCanvas::findLassoItemsInArea (juce::Array<VorelComponent*>& itemsFound, const juce::Rectangle<int>& area)
{
    auto* layer = getCurrentLayer();

    if (layer == nullptr || area.isEmpty())
        return;

    for (auto* child : layer->getChildren())
        if (auto* component = dynamic_cast<VorelComponent*> (child))
            if (! component->getBounds().isEmpty() && component->getBounds().intersects (area))
                itemsFound.add (component);
}

juce::SelectedItemSet<VorelComponent*>& VorelPanelCanvas::getLassoSelection()
{
    // The lasso needs a reference in any case, so emptySelection is returned when there is no
    // selection object.
    if (selection != nullptr)
        return *selection;

    return emptySelection;
}

bool VorelPanelCanvas::isInterestedInDragSource (const SourceDetails& details)
{
    return details.description.toString() == VorelGrouppingComponent::selectionDragDescription;
}

void VorelPanelCanvas::itemDropped (const SourceDetails& details)
{
    if (selection == nullptr || selection->getNumSelected() == 0)
        return;

    // One locked component refuses the drop for the whole selection, before anything has changed.
    for (auto* component : *selection)
        if ((bool) component->getProperty (Ids::componentIsLocked))
            return;

    if (details.description.toString() != VorelGrouppingComponent::selectionDragDescription)
        return;

    // The transform is worked out once, before any component moves, and then applied to all of
    // them.
    const auto transform = getSelectionMoveTransform (details.localPosition.roundToInt());

    for (auto* component : selection->getItemArray())
    {
        // Components outside a holder are skipped, as mouseDrag has already moved them.
        if (! (bool) component->getProperty (Ids::componentGroupped))
            continue;

        // The bounds are read before the property is cleared, so the transform starts from the old
        // position whatever that change triggers.
        const auto oldBounds = component->getBounds();
        component->setProperty (Ids::componentGroupped, false, true);
        component->beginUserGesture();
        component->setBounds (oldBounds.toFloat().transformedBy (transform).getSmallestIntegerContainer());
        component->endUserGesture();
    }
}
