/*
 * Forwards component events to script methods. When a method property of the tree changes,
 * valueTreePropertyChanged looks the method up and stores it in the slot for that property. Each
 * event later asks usable for its slot and, if a method is there, calls it through the canvas
 * owner's method manager with this component as the first script argument. Slots hold weak
 * references, so a method that is deleted elsewhere turns into an event that does nothing.
 */
#include "components/VorelCustomComponent.h"
#include "components/VorelCanvasOwner.h"
#include "lua/VorelLuaMethodManager.h"
#include "lua/DragAndDropSourceDetails.h"
#include "core/VorelIds.h"

namespace
{
    // The method properties in slot order.
    const juce::Identifier* const methodProperties[] =
    {
        &Ids::uiCustomSetValue, &Ids::uiCustomGetValue, &Ids::uiCustomSetText, &Ids::uiCostomGetText,
        &Ids::uiCustomKeyStateChangedCallback, &Ids::uiCustomKeyDownCallback, &Ids::uiCustomMouseDoubleClickCallback,
        &Ids::uiCustomMouseWheelMoveCallback, &Ids::uiCustomPaintCallback, &Ids::uiCustomPaintOverChildrenCallback,
        &Ids::uiCustomResizedCallback, &Ids::uiCustomMouseEnterCallback, &Ids::uiCustomMouseExitCallback,
        &Ids::uiCustomMouseDownCallback, &Ids::uiCustomMouseUpCallback, &Ids::uiCustomMouseMoveCallback,
        &Ids::uiCustomMouseDragCallback, &Ids::uiCustomStartDraggingCallback,
        &Ids::uiCustomIsInterestedInDragSourceCallback, &Ids::uiCustomItemDragEnterCallback,
        &Ids::uiCustomItemDragExitCallback, &Ids::uiCustomItemDragMoveCallback, &Ids::uiCustomItemDroppedCallback
    };
}

// Writes the defaults straight into the tree, without an undo manager, so creating a component
// adds no undoable steps.
VorelCustomComponent::VorelCustomComponent (VorelModulator& ownerToUse, VorelCanvasOwner& canvasOwnerToUse)
    : VorelComponent (ownerToUse, canvasOwnerToUse)
{
    const auto set = [this] (const juce::Identifier& name, const juce::var& value)
    {
        componentTree.setProperty (name, value, nullptr);
    };

    for (const auto* name : { &Ids::uiCustomResizedCallback, &Ids::uiCustomPaintCallback,
                              &Ids::uiCustomPaintOverChildrenCallback, &Ids::uiCustomMouseDownCallback,
                              &Ids::uiCustomMouseUpCallback, &Ids::uiCustomMouseEnterCallback,
                              &Ids::uiCustomMouseExitCallback, &Ids::uiCustomMouseMoveCallback,
                              &Ids::uiCustomMouseDragCallback, &Ids::uiCustomKeyDownCallback,
                              &Ids::uiCustomKeyStateChangedCallback, &Ids::uiCustomMouseDoubleClickCallback,
                              &Ids::uiCustomMouseWheelMoveCallback, &Ids::uiCustomStartDraggingCallback,
                              &Ids::uiCustomIsInterestedInDragSourceCallback, &Ids::uiCustomItemDragEnterCallback,
                              &Ids::uiCustomItemDragMoveCallback, &Ids::uiCustomItemDragExitCallback,
                              &Ids::uiCustomItemDroppedCallback })
        set (*name, "-- None");

    set (Ids::uiCustomDragAndDropTarget, false);
    set (Ids::uiCustomDragAndDropContainer, false);
    set (Ids::uiCustomDrawDragImageWhenOver, false);
    set (Ids::uiCustomAllowExternalDrags, false);
    set (Ids::uiCustomMouseDownGrabsFocus, false);
    set (Ids::uiCustomWantsKeyboardFocus, false);

    // Matches the default size the type manager lists for uiCustomComponent.
    setSize (64, 64);
}

// Listening to the tree ends first, so no property change can reach the object while it is being
// taken down.
VorelCustomComponent::~VorelCustomComponent()
{
    componentTree.removeListener (this);

    // The component is its own key listener only after keyboard focus was switched on, and the
    // flag records that.
    if (listensToOwnKeys)
        removeKeyListener (this);

    // Clears only the weak references; the methods themselves belong to others and live on.
    for (auto& method : methods)
        method = nullptr;
}

//==============================================================================
int VorelCustomComponent::slotOf (const juce::Identifier& property)
{
    // The index in methodProperties is used directly as a Slot, so the array and the enum must
    // have the same order and length. uiCustomPaintCallback is at index 8, for example, which is
    // paintSlot. A slot added to the enum alone would make this loop read past the array.
    for (int i = 0; i < numSlots; ++i)
        if (*methodProperties[i] == property)
            return i;

    return -1;
}

// Gives the stored method even when it is not valid, unlike usable, and null for a property that
// is no method property.
VorelLuaMethod* VorelCustomComponent::getAttachedMethod (const juce::Identifier& methodProperty) const
{
    const int slot = slotOf (methodProperty);
    return slot >= 0 ? methods[slot].get() : nullptr;
}

VorelLuaMethodManager* VorelCustomComponent::getMethodManager() const
{
    return canvasOwner.getCanvasMethodManager();
}

// Checks that the method still exists, is valid and has a manager to run it. A non-null result
// therefore lets callers use getMethodManager() without testing it again.
VorelLuaMethod* VorelCustomComponent::usable (Slot slot) const
{
    auto* method = methods[slot].get();
    return method != nullptr && method->isValid() && getMethodManager() != nullptr ? method : nullptr;
}

//==============================================================================
void VorelCustomComponent::paint (juce::Graphics& g)
{
    if (auto* method = usable (paintSlot))
        getMethodManager()->call (method, this, g);
}

void VorelCustomComponent::paintOverChildren (juce::Graphics& g)
{
    if (auto* method = usable (paintOverChildrenSlot))
        getMethodManager()->call (method, this, g);
}

void VorelCustomComponent::resized()
{
    // The script lays out first and the base class follows, so what the base does in resized() has
    // the last word.
    if (auto* method = usable (resizedSlot))
        getMethodManager()->call (method, this);

    VorelComponent::resized();
}

void VorelCustomComponent::callMouse (Slot slot, const juce::MouseEvent& e)
{
    if (auto* method = usable (slot))
        getMethodManager()->call (method, this, e);
}

void VorelCustomComponent::mouseMove (const juce::MouseEvent& e)         { callMouse (mouseMoveSlot, e); }
void VorelCustomComponent::mouseEnter (const juce::MouseEvent& e)        { callMouse (mouseEnterSlot, e); }
void VorelCustomComponent::mouseExit (const juce::MouseEvent& e)         { callMouse (mouseExitSlot, e); }
void VorelCustomComponent::mouseDown (const juce::MouseEvent& e)         { callMouse (mouseDownSlot, e); }
void VorelCustomComponent::mouseUp (const juce::MouseEvent& e)           { callMouse (mouseUpSlot, e); }
void VorelCustomComponent::mouseDoubleClick (const juce::MouseEvent& e)  { callMouse (mouseDoubleClickSlot, e); }

void VorelCustomComponent::mouseDrag (const juce::MouseEvent& e)
{
    // Starting a drag needs the drag source switch, a start method and a parent that is a drag
    // container; if one is missing, the event is only an ordinary mouse drag.
    if (dragSource)
    {
        auto* method = usable (startDraggingSlot);
        auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);

        if (method != nullptr && container != nullptr)
        {
            // The script supplies the description that drop targets will receive, the drag image
            // and its offset from the mouse. The true passed below lets the drag leave this window
            // for other windows of the application.
            const auto details = getMethodManager()->callForDragDetails (method, this, e);
            const juce::Point<int> imageOffset (details.imageOffsetX, details.imageOffsetY);
            container->startDragging (details.description, this, juce::ScaledImage (details.dragImage), true, &imageOffset);
        }
    }

    // Runs whether or not a drag was started, so the script's drag method sees these events as
    // well.
    callMouse (mouseDragSlot, e);
}

void VorelCustomComponent::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (auto* method = usable (mouseWheelMoveSlot))
        getMethodManager()->call (method, this, e, wheel.deltaX, wheel.deltaY);
}

bool VorelCustomComponent::keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent)
{
    if (auto* method = usable (keyDownSlot))
        getMethodManager()->call (method, this, key, originatingComponent);

    // Returning false leaves the key unconsumed, whatever the script did with it, so it goes on to
    // other listeners and parent components.
    return false;
}

bool VorelCustomComponent::keyStateChanged (bool isKeyDown, juce::Component* originatingComponent)
{
    if (auto* method = usable (keyStateChangedSlot))
        getMethodManager()->call (method, this, isKeyDown, originatingComponent);

    return false;
}

//==============================================================================
bool VorelCustomComponent::isInterestedInDragSource (const SourceDetails& details)
{
    // Scripting switched off means no answer, not the call's -2 (which would read as "interested").
    if (auto* method = usable (isInterestedSlot))
        if (! getMethodManager()->isLuaDisabled())
            return getMethodManager()->callForInterest (method, this, DragAndDropSourceDetails (details)) != 0;

    // Also reached when scripting is off. JUCE then treats the component as no target, so the
    // enter, move, exit and drop methods are not called for this drag.
    return false;
}

// Wraps the JUCE details in the form the scripts receive; the wrapper lasts only for the call.
void VorelCustomComponent::callDrag (Slot slot, const SourceDetails& details)
{
    if (auto* method = usable (slot))
        getMethodManager()->call (method, this, DragAndDropSourceDetails (details));
}

void VorelCustomComponent::itemDragEnter (const SourceDetails& details)    { callDrag (dragEnterSlot, details); }
void VorelCustomComponent::itemDragMove (const SourceDetails& details)     { callDrag (dragMoveSlot, details); }
void VorelCustomComponent::itemDragExit (const SourceDetails& details)     { callDrag (dragExitSlot, details); }
void VorelCustomComponent::itemDropped (const SourceDetails& details)      { callDrag (droppedSlot, details); }

bool VorelCustomComponent::shouldDrawDragImageWhenOver()
{
    // Read from the tree on each request, so a change takes effect without handling in
    // valueTreePropertyChanged.
    return (bool) componentTree.getProperty (Ids::uiCustomDrawDragImageWhenOver);
}

//==============================================================================
void VorelCustomComponent::setComponentValue (double newValue, bool sendChangeMessage)
{
    // The value is not stored here. Without a set method it is dropped, and getComponentValue
    // reports what the script's get method returns, or 0.0.
    if (auto* method = usable (setValueSlot))
        getMethodManager()->call (method, this, newValue, sendChangeMessage);
}

double VorelCustomComponent::getComponentValue()
{
    if (auto* method = usable (getValueSlot))
        return getMethodManager()->callForValue (method, this);

    return 0.0;
}

juce::String VorelCustomComponent::getComponentText()
{
    if (auto* method = usable (getTextSlot))
        return getMethodManager()->callForText (method, this);

    return {};
}

void VorelCustomComponent::setComponentText (const juce::String& text)
{
    if (auto* method = usable (setTextSlot))
        getMethodManager()->call (method, this, text);
}

//==============================================================================
void VorelCustomComponent::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // A tree listener also hears changes in child trees; those are not this component's own
    // properties.
    if (tree != componentTree)
        return;

    const auto& value = tree.getProperty (property);
    const int slot = slotOf (property);

    if (slot >= 0)
    {
        const auto methodName = value.toString();

        // The lookup by name happens once, here, and events then use the stored reference, so
        // painting and mouse moves need no search.
        if (methodName.isNotEmpty())
            methods[slot] = findMethod (methodName);

        return;
    }

    if (property == Ids::uiCustomMouseDownGrabsFocus)
    {
        setMouseClickGrabsKeyboardFocus ((bool) value);
    }
    else if (property == Ids::uiCustomWantsKeyboardFocus)
    {
        setWantsKeyboardFocus ((bool) value);

        // The flag stops a repeated true from registering the listener twice. A component that is
        // disabled at this moment is not registered.
        if ((bool) value && isEnabled() && ! listensToOwnKeys)
        {
            addKeyListener (this);
            listensToOwnKeys = true;
        }
    }
    else if (property == Ids::uiCustomDragAndDropContainer)
    {
        dragSource = (bool) value;
    }
    else
    {
        VorelComponent::valueTreePropertyChanged (tree, property);
        // Calls the base version directly, so the layout is refreshed without running the script's
        // resized method.
        VorelComponent::resized();
    }
}
