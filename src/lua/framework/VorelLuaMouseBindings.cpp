// Script classes of mouse input: "ModifierKeys" with its flags, "MouseEvent" as the component
// methods receive it (a kept copy whose components read as nil once gone), and "MouseCursor" with
// the standard cursors the system names.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/framework/VorelLuaComponentMembers.h"
#include "lua/framework/LMouseEvent.h"
#include <cmath>

namespace luabind
{
    // A standard cursor type from a script is one of the framework's types: the framework indexes a
    // table with it, so any other number matches no overload.
    template <>
    struct default_converter<juce::MouseCursor::StandardCursorType>
        : native_converter_base<juce::MouseCursor::StandardCursorType>
    {
        using Type = juce::MouseCursor::StandardCursorType;

        // luabind calls this while it looks for a fitting overload: 0 is an exact match and -1
        // rules the overload out. A bad cursor number therefore ends as a call that matches
        // nothing, and never gets as far as from().
        static int compute_score (lua_State* L, int index)
        {
            // lua_type is asked because lua_tonumber would also convert text: the string "3" is
            // refused here, not taken as cursor 3.
            if (lua_type (L, index) != LUA_TNUMBER)
                return -1;

            // The number stays a double until it has been checked, since a cast to int would drop
            // a fraction and is undefined for values an int cannot hold.
            const double n = lua_tonumber (L, index);
            // The upper bound is exclusive, because NumStandardCursorTypes is the count and not a
            // type. So 0 passes, 2.5 differs from its floor and fails, -1 fails the first test,
            // and a NaN fails every comparison.
            return (n >= 0 && n < (double) juce::MouseCursor::NumStandardCursorTypes && n == std::floor (n)) ? 0 : -1;
        }

        // Has no checks of its own: it relies on compute_score having accepted the same stack
        // slot, after which the number is whole and in range and the casts lose nothing.
        Type from (lua_State* L, int index)     { return (Type) (int) lua_tonumber (L, index); }
        // Pushed as a plain number, the form compute_score accepts, so a type handed to a script
        // can be passed back unchanged.
        void to (lua_State* L, Type value)      { lua_pushnumber (L, (int) value); }
    };
}

namespace
{
    // Members of the event a script holds, on the framework event inside it.
    template <typename R, R (juce::MouseEvent::*member)() const noexcept>
    R ask (const LMouseEvent& e)                                            { return (e.getEvent().*member)(); }

    // These read the event's component.
    template <typename R, R (juce::MouseEvent::*member)() const>
    R askThrowing (const LMouseEvent& e)                                    { return (e.getLiveEvent().*member)(); }

    // The pointer's buttons and the keys are asked through the display: without one, none is down.
    juce::ModifierKeys currentModifiersRealtime()
    {
        // The display is looked up on every call, so the answer follows a display that comes or
        // goes while the script runs. The default ModifierKeys has no flag set, which makes every
        // button and key test on it false.
        return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr
                 ? juce::ModifierKeys::getCurrentModifiersRealtime() : juce::ModifierKeys();
    }

    // The position is relative to the event's component and was stored with the event, so reading
    // it does not touch that component.
    int xOf (const LMouseEvent& e)                                          { return e.getEvent().x; }
    int yOf (const LMouseEvent& e)                                          { return e.getEvent().y; }
    // These are the modifiers as they were when the event happened; getCurrentModifiers may
    // already answer differently by the time a script asks.
    juce::ModifierKeys modsOf (const LMouseEvent& e)                        { return e.getEvent().mods; }
    juce::Time timeOf (const LMouseEvent& e)                                { return e.getEvent().eventTime; }
    // Asks the wrapper and not getEvent().eventComponent, which is a raw pointer that would dangle
    // once the component is deleted. The wrapper's answer is null then, and a script sees nil.
    juce::Component* eventComponentOf (const LMouseEvent& e)                { return e.getEventComponent(); }
    // The component the event first arrived at, which differs from eventComponent when the event
    // has been passed on to another component. It takes the same route through the wrapper for the
    // same reason.
    juce::Component* originalComponentOf (const LMouseEvent& e)             { return e.getOriginalComponent(); }
}

// The enum values are single bits or sets of bits, made for joining into the number that the
// constructor and testFlags take. Scripts that join them by adding must not add one bit twice:
// shift is 1 and control 2, giving 3, but where command is the same bit as control, control plus
// command gives 4, which is alt. testFlags answers true as soon as one of the given flags is set.
void VorelLuaManager::wrapModifierKeys (lua_State* L)
{
    using namespace luabind;
    using VorelComponentBinding::plain;
    using juce::ModifierKeys;

    // The framework's own flags on this platform, so that a script's test of a received event's
    // modifiers holds (the command modifier is the control key here).
    module (L)
    [
        class_<ModifierKeys> ("ModifierKeys")
            .def (constructor<int>())
            .def (constructor<const ModifierKeys&>())
            .def ("isCommandDown", plain (&ModifierKeys::isCommandDown))
            .def ("isPopupMenu", plain (&ModifierKeys::isPopupMenu))
            .def ("isLeftButtonDown", plain (&ModifierKeys::isLeftButtonDown))
            .def ("isRightButtonDown", plain (&ModifierKeys::isRightButtonDown))
            .def ("isMiddleButtonDown", plain (&ModifierKeys::isMiddleButtonDown))
            .def ("isAnyModifierKeyDown", plain (&ModifierKeys::isAnyModifierKeyDown))
            .def ("isShiftDown", plain (&ModifierKeys::isShiftDown))
            .def ("isCtrlDown", plain (&ModifierKeys::isCtrlDown))
            .def ("isAltDown", plain (&ModifierKeys::isAltDown))
            .def ("getRawFlags", plain (&ModifierKeys::getRawFlags))
            .def ("testFlags", plain (&ModifierKeys::testFlags))
            .def ("getNumMouseButtonsDown", plain (&ModifierKeys::getNumMouseButtonsDown))
            .enum_ ("Flags")
            [
                value ("shiftModifier", ModifierKeys::shiftModifier),
                value ("ctrlModifier", ModifierKeys::ctrlModifier),
                value ("altModifier", ModifierKeys::altModifier),
                value ("commandModifier", ModifierKeys::commandModifier),
                value ("allKeyboardModifiers", ModifierKeys::allKeyboardModifiers),
                value ("leftButtonModifier", ModifierKeys::leftButtonModifier),
                value ("rightButtonModifier", ModifierKeys::rightButtonModifier),
                value ("popupMenuClickModifier", ModifierKeys::popupMenuClickModifier),
                value ("middleButtonModifier", ModifierKeys::middleButtonModifier),
                value ("allMouseButtonModifiers ", ModifierKeys::allMouseButtonModifiers)
            ]
            .scope
            [
                def ("getCurrentModifiers", plain (&ModifierKeys::getCurrentModifiers)),
                def ("getCurrentModifiersRealtime", &currentModifiersRealtime)
            ]
    ];
}

// No constructor is bound, so scripts can only use events they are given. A getter that works on
// stored numbers goes through ask. The screen positions go through askThrowing and getLiveEvent,
// because converting to screen coordinates needs the component itself. The two templates also
// differ in noexcept, so a new getter has to go to the one that fits the framework's declaration.
void VorelLuaManager::wrapMouseEvent (lua_State* L)
{
    using namespace luabind;
    using VorelComponentBinding::plain;
    using juce::MouseEvent;

    // The drag getters compare the current position with the one at mouse-down: pressed at (10,
    // 20) and now at (13, 24) gives X 3, Y 4 and a distance of 5. The properties have no setter,
    // so scripts read them without parentheses and cannot assign to them.
    module (L)
    [
        class_<LMouseEvent> ("MouseEvent")
            .def ("getMouseDownX", &ask<int, &MouseEvent::getMouseDownX>)
            .def ("getMouseDownY", &ask<int, &MouseEvent::getMouseDownY>)
            .def ("getDistanceFromDragStart", &ask<int, &MouseEvent::getDistanceFromDragStart>)
            .def ("getDistanceFromDragStartX", &ask<int, &MouseEvent::getDistanceFromDragStartX>)
            .def ("getDistanceFromDragStartY", &ask<int, &MouseEvent::getDistanceFromDragStartY>)
            .def ("mouseWasClicked", &ask<bool, &MouseEvent::mouseWasClicked>)
            .def ("getNumberOfClicks", &ask<int, &MouseEvent::getNumberOfClicks>)
            .def ("getLengthOfMousePress", &ask<int, &MouseEvent::getLengthOfMousePress>)
            .def ("getScreenX", &askThrowing<int, &MouseEvent::getScreenX>)
            .def ("getScreenY", &askThrowing<int, &MouseEvent::getScreenY>)
            .def ("getMouseDownScreenX", &askThrowing<int, &MouseEvent::getMouseDownScreenX>)
            .def ("getMouseDownScreenY", &askThrowing<int, &MouseEvent::getMouseDownScreenY>)
            .property ("x", &xOf)
            .property ("y", &yOf)
            .property ("mods", &modsOf)
            .property ("eventTime", &timeOf)
            .property ("eventComponent", &eventComponentOf)
            .property ("originalComponent", &originalComponentOf)
            .def ("getMouseDownPosition", &ask<juce::Point<int>, &MouseEvent::getMouseDownPosition>)
            .def ("getOffsetFromDragStart", &ask<juce::Point<int>, &MouseEvent::getOffsetFromDragStart>)
            .def ("getPosition", &ask<juce::Point<int>, &MouseEvent::getPosition>)
            .def ("getScreenPosition", &askThrowing<juce::Point<int>, &MouseEvent::getScreenPosition>)
            .def ("getMouseDownScreenPosition", &askThrowing<juce::Point<int>, &MouseEvent::getMouseDownScreenPosition>)
    ];
}

// The constructor from a standard type depends on the default_converter specialisation at the top,
// which has to be declared before this function makes luabind use it. The named values are only
// some of the types; the converter takes any whole number below the framework's count.
void VorelLuaManager::wrapMouseCursor (lua_State* L)
{
    using namespace luabind;
    using VorelComponentBinding::plain;
    using juce::MouseCursor;
    using juce::Image;

    // The image constructors take the hotspot in the image's own pixels. The form with a float
    // adds the image's scale: 64 pixels at scale 2 show as a cursor 32 units wide. The two wait
    // cursor functions are static and act on the system's pointer, not on a MouseCursor object.
    module (L)
    [
        class_<MouseCursor> ("MouseCursor")
            .def (constructor<>())
            .def (constructor<MouseCursor::StandardCursorType>())
            .def (constructor<const Image&, int, int>())
            .def (constructor<const Image&, int, int, float>())
            .def (constructor<const MouseCursor&>())
            .enum_ ("StandardCursorType")
            [
                value ("ParentCursor", MouseCursor::ParentCursor),
                value ("NoCursor", MouseCursor::NoCursor),
                value ("NormalCursor", MouseCursor::NormalCursor),
                value ("WaitCursor", MouseCursor::WaitCursor)
            ]
            .scope
            [
                def ("showWaitCursor", plain (&MouseCursor::showWaitCursor)),
                def ("hideWaitCursor", plain (&MouseCursor::hideWaitCursor))
            ]
    ];
}
