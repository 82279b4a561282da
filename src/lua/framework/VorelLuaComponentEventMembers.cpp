// Members of the script class "Component": painting and input callbacks, listeners, layout
// callbacks, command messages, modal state, properties, colours, positioner and cached image.
// The native window handle is not offered: a raw pointer is of no use to a script.
#include "lua/framework/VorelLuaComponentMembers.h"
#include "lua/framework/LMouseEvent.h"

// Scripts pass how focus changed as a number.
VOREL_LUA_ENUM_VALUES (juce::Component::FocusChangeType, juce::Component::focusChangedByMouseClick,
                       juce::Component::focusChangedDirectly)

namespace
{
    // A script hands its "MouseEvent" on; the callback reads the event's components.
    template <void (juce::Component::*callback) (const juce::MouseEvent&)>
    void forwardMouse (juce::Component& c, const LMouseEvent& e)     { (c.*callback) (e.getLiveEvent()); }
}

// Three kinds of entry are mixed here. Most name the framework's method directly. The mouse
// callbacks from mouseMove to mouseDoubleClick go through forwardMouse, which takes the script's
// LMouseEvent and passes its live event on; each method is a template argument, so each instance
// is an ordinary function that luabind can register. The call through the member pointer is still
// virtual, so it reaches the override of the object at hand. enterModalState goes to
// enterModalStateFromScript, and registering the framework's method in its place would bring back
// deletion on dismissal.
void addComponentEventMembers (VorelComponentScriptClass& componentClass)
{
    using juce::Component;
    using VorelComponentBinding::plain;

    // For a free function luabind takes the object before the colon as the first argument, which
    // is why forwardMouse and enterModalStateFromScript begin with a component. Default arguments
    // do not reach scripts through a function pointer, so c:enterModalState (true, callback,
    // false) has to give all three values. The casts pick one signature by its exact type:
    // keyPressed takes the key alone and keyStateChanged a single bool. getProperties is
    // registered in both its forms, for a component that may be changed and for a const one. A new
    // entry for an overloaded method needs such a cast to compile.
    componentClass
        .def ("paint", plain (&Component::paint))
        .def ("paintOverChildren", plain (&Component::paintOverChildren))
        .def ("mouseMove", &forwardMouse<&Component::mouseMove>)
        .def ("mouseEnter", &forwardMouse<&Component::mouseEnter>)
        .def ("mouseExit", &forwardMouse<&Component::mouseExit>)
        .def ("mouseDown", &forwardMouse<&Component::mouseDown>)
        .def ("mouseDrag", &forwardMouse<&Component::mouseDrag>)
        .def ("mouseUp", &forwardMouse<&Component::mouseUp>)
        .def ("mouseDoubleClick", &forwardMouse<&Component::mouseDoubleClick>)
        .def ("mouseWheelMove", plain (&Component::mouseWheelMove))
        .def ("setRepaintsOnMouseActivity", plain (&Component::setRepaintsOnMouseActivity))
        .def ("addMouseListener", plain (&Component::addMouseListener))
        .def ("removeMouseListener", plain (&Component::removeMouseListener))
        .def ("addKeyListener", plain (&Component::addKeyListener))
        .def ("removeKeyListener", plain (&Component::removeKeyListener))
        .def ("keyPressed", static_cast<bool (Component::*) (const juce::KeyPress&)> (&Component::keyPressed))
        .def ("keyStateChanged", static_cast<bool (Component::*) (bool)> (&Component::keyStateChanged))
        .def ("modifierKeysChanged", plain (&Component::modifierKeysChanged))
        .def ("focusGained", plain (&Component::focusGained))
        .def ("focusLost", plain (&Component::focusLost))
        .def ("focusOfChildComponentChanged", plain (&Component::focusOfChildComponentChanged))
        .def ("isMouseOver", plain (&Component::isMouseOver))
        .def ("isMouseButtonDown", plain (&Component::isMouseButtonDown))
        .def ("isMouseOverOrDragging", plain (&Component::isMouseOverOrDragging))
        .def ("getMouseXYRelative", plain (&Component::getMouseXYRelative))
        .def ("resized", plain (&Component::resized))
        .def ("moved", plain (&Component::moved))
        .def ("childBoundsChanged", plain (&Component::childBoundsChanged))
        .def ("parentSizeChanged", plain (&Component::parentSizeChanged))
        .def ("broughtToFront", plain (&Component::broughtToFront))
        .def ("addComponentListener", plain (&Component::addComponentListener))
        .def ("removeComponentListener", plain (&Component::removeComponentListener))
        .def ("postCommandMessage", plain (&Component::postCommandMessage))
        .def ("handleCommandMessage", plain (&Component::handleCommandMessage))
        .def ("enterModalState", &enterModalStateFromScript)
        .def ("exitModalState", plain (&Component::exitModalState))
        .def ("isCurrentlyModal", plain (&Component::isCurrentlyModal))
        .def ("isCurrentlyBlockedByAnotherModalComponent", plain (&Component::isCurrentlyBlockedByAnotherModalComponent))
        .def ("canModalEventBeSentToComponent", plain (&Component::canModalEventBeSentToComponent))
        .def ("inputAttemptWhenModal", plain (&Component::inputAttemptWhenModal))
        .def ("getProperties", static_cast<juce::NamedValueSet& (Component::*)()> (&Component::getProperties))
        .def ("getProperties", static_cast<const juce::NamedValueSet& (Component::*)() const> (&Component::getProperties))
        .def ("findColour", plain (&Component::findColour))
        .def ("setColour", plain (&Component::setColour))
        .def ("removeColour", plain (&Component::removeColour))
        .def ("isColourSpecified", plain (&Component::isColourSpecified))
        .def ("copyAllExplicitColoursTo", plain (&Component::copyAllExplicitColoursTo))
        .def ("colourChanged", plain (&Component::colourChanged))
        .def ("getPositioner", plain (&Component::getPositioner))
        .def ("setPositioner", plain (&Component::setPositioner))
        .def ("setCachedComponentImage", plain (&Component::setCachedComponentImage))
        .def ("getCachedComponentImage", plain (&Component::getCachedComponentImage));
}
