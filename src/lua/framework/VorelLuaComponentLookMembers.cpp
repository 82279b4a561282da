// Members of the script class "Component": hit testing, painting, effects, look-and-feel, opacity,
// keyboard focus, enablement, alpha and the mouse cursor.
#include "lua/framework/VorelLuaComponentMembers.h"

namespace
{
    // The framework keeps the boolean form only as a deprecated spelling of the container type.
    void setFocusContainer (juce::Component& c, bool isContainer)
    {
        // True selects keyboardFocusContainer and not the plain focusContainer, so that Tab
        // movement stays within the component as well. The framework counts a keyboard focus
        // container as a focus container too, so isFocusContainer returns true after a call with
        // true. False selects none, which also clears a plain focusContainer type set elsewhere in
        // native code.
        c.setFocusContainerType (isContainer ? juce::Component::FocusContainerType::keyboardFocusContainer
                                             : juce::Component::FocusContainerType::none);
    }
}

// The casts settle which overload a script gets. The framework has contains, reallyContains and
// getComponentAt for float points too, but the forms registered here take integer points, and
// getComponentAt also takes two integers. For repaint there is the form without arguments and the
// one with x, y, width and height; the framework's rectangle form is not among them, so a script
// with a rectangle has to pass its four numbers.
void addComponentLookAndFocusMembers (VorelComponentScriptClass& componentClass)
{
    using juce::Component;
    using VorelComponentBinding::plain;
    using IntPoint = juce::Point<int>;

    // Where a name is registered twice, luabind chooses by the arguments of the call:
    // getComponentAt (10, 20) takes the two-integer form, and getComponentAt with one integer
    // point the other. setFocusContainer is the one entry that goes to a function of this unit,
    // which maps the script's boolean to a container type. isFocusContainer beside it asks the
    // framework directly.
    componentClass
        .def ("hitTest", plain (&Component::hitTest))
        .def ("setInterceptsMouseClicks", plain (&Component::setInterceptsMouseClicks))
        .def ("getInterceptsMouseClicks", plain (&Component::getInterceptsMouseClicks))
        .def ("contains", static_cast<bool (Component::*) (IntPoint)> (&Component::contains))
        .def ("reallyContains", static_cast<bool (Component::*) (IntPoint, bool)> (&Component::reallyContains))
        .def ("getComponentAt", static_cast<Component* (Component::*) (int, int)> (&Component::getComponentAt))
        .def ("getComponentAt", static_cast<Component* (Component::*) (IntPoint)> (&Component::getComponentAt))
        .def ("repaint", static_cast<void (Component::*)()> (&Component::repaint))
        .def ("repaint", static_cast<void (Component::*) (int, int, int, int)> (&Component::repaint))
        .def ("setBufferedToImage", plain (&Component::setBufferedToImage))
        .def ("createComponentSnapshot", plain (&Component::createComponentSnapshot))
        .def ("paintEntireComponent", plain (&Component::paintEntireComponent))
        .def ("setPaintingIsUnclipped", plain (&Component::setPaintingIsUnclipped))
        .def ("setComponentEffect", plain (&Component::setComponentEffect))
        .def ("getComponentEffect", plain (&Component::getComponentEffect))
        .def ("getLookAndFeel", plain (&Component::getLookAndFeel))
        .def ("setLookAndFeel", plain (&Component::setLookAndFeel))
        .def ("lookAndFeelChanged", plain (&Component::lookAndFeelChanged))
        .def ("sendLookAndFeelChange", plain (&Component::sendLookAndFeelChange))
        .def ("setOpaque", plain (&Component::setOpaque))
        .def ("isOpaque", plain (&Component::isOpaque))
        .def ("setBroughtToFrontOnMouseClick", plain (&Component::setBroughtToFrontOnMouseClick))
        .def ("isBroughtToFrontOnMouseClick", plain (&Component::isBroughtToFrontOnMouseClick))
        .def ("setWantsKeyboardFocus", plain (&Component::setWantsKeyboardFocus))
        .def ("getWantsKeyboardFocus", plain (&Component::getWantsKeyboardFocus))
        .def ("setMouseClickGrabsKeyboardFocus", plain (&Component::setMouseClickGrabsKeyboardFocus))
        .def ("getMouseClickGrabsKeyboardFocus", plain (&Component::getMouseClickGrabsKeyboardFocus))
        .def ("grabKeyboardFocus", plain (&Component::grabKeyboardFocus))
        .def ("hasKeyboardFocus", plain (&Component::hasKeyboardFocus))
        .def ("moveKeyboardFocusToSibling", plain (&Component::moveKeyboardFocusToSibling))
        .def ("createFocusTraverser", plain (&Component::createFocusTraverser))
        .def ("getExplicitFocusOrder", plain (&Component::getExplicitFocusOrder))
        .def ("setExplicitFocusOrder", plain (&Component::setExplicitFocusOrder))
        .def ("setFocusContainer", &setFocusContainer)
        .def ("isFocusContainer", plain (&Component::isFocusContainer))
        .def ("isEnabled", plain (&Component::isEnabled))
        .def ("setEnabled", plain (&Component::setEnabled))
        .def ("enablementChanged", plain (&Component::enablementChanged))
        .def ("setAlpha", plain (&Component::setAlpha))
        .def ("getAlpha", plain (&Component::getAlpha))
        .def ("setMouseCursor", plain (&Component::setMouseCursor))
        .def ("getMouseCursor", plain (&Component::getMouseCursor))
        .def ("updateMouseCursor", plain (&Component::updateMouseCursor));
}
