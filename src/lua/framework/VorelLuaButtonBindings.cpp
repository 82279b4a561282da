// The script classes of the framework's buttons: "SettableTooltipClient", "ButtonState", "Button"
// (the buttons inside the panel's components and the ones scripts make), "TextButton" and
// "ToggleButton", which scripts make and own. States and notification types are the framework's numbers.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/VorelLuaPlainMember.h"
#include "lua/framework/VorelLuaRefusedConstructor.h"
#include "lua/framework/VorelLuaNotificationType.h"

namespace
{
    using juce::Button;

    // A tag for the state enumeration's class name: the state itself travels as a number.
    struct ButtonStateName {};

    // The number passes through VorelLuaNotificationType::from before JUCE sees it, here and in
    // setRadioGroupId, so both setters read a script's number alike. JUCE's default for this
    // argument is lost in a wrapper: a script has to pass it.
    void setToggleState (Button& b, bool on, int notification)      { b.setToggleState (on, VorelLuaNotificationType::from (notification)); }
    void setRadioGroupId (Button& b, int id, int notification)      { b.setRadioGroupId (id, VorelLuaNotificationType::from (notification)); }
    void setTooltip (Button& b, const juce::String& text)           { b.setTooltip (text); }
    juce::String getTooltip (Button& b)                             { return b.getTooltip(); }
    // The number is limited before the cast, so the enumeration holds one of its three values,
    // normal 0, over 1 or down 2: -1 becomes 0 and 7 becomes 2.
    void setState (Button& b, int state)                            { b.setState ((Button::ButtonState) juce::jlimit (0, 2, state)); }
    juce::uint32 millisecondsSinceDown (const Button& b)            { return b.getMillisecondsSinceButtonDown(); }

    // All three delays must be given, in milliseconds. A negative initial delay switches repeating
    // off, and a negative minimum delay keeps the repeat rate from speeding up while the button is
    // held.
    void setRepeatSpeed (Button& b, int initialDelay, int repeatDelay, int minimumDelay)
    {
        b.setRepeatSpeed (initialDelay, repeatDelay, minimumDelay);
    }
}

// This has to run before wrapTextButton and wrapToggleButtonJuce, which name Button as their base,
// and after juce::Component has been registered. SettableTooltipClient is Button's second base and
// therefore stands ahead of it in the module.
void VorelLuaManager::wrapButtonJuce (lua_State* L)
{
    using namespace luabind;
    using VorelLua::plain;

    // ButtonState carries no values: setState takes a plain number. Listeners are held by JUCE as
    // bare pointers that the button doesn't own, so a listener must be removed before it is
    // destroyed.
    module (L)
    [
        class_<juce::SettableTooltipClient> ("SettableTooltipClient"),

        class_<ButtonStateName> ("ButtonState"),

        class_<Button, bases<juce::Component, juce::SettableTooltipClient>> ("Button")
            .def ("setButtonText", plain (&Button::setButtonText))
            .def ("getButtonText", plain (&Button::getButtonText))
            .def ("isDown", plain (&Button::isDown))
            .def ("isOver", plain (&Button::isOver))
            .def ("setToggleState", &setToggleState)
            .def ("getToggleState", plain (&Button::getToggleState))
            .def ("getToggleStateValue", plain (&Button::getToggleStateValue))
            .def ("setClickingTogglesState", plain (&Button::setClickingTogglesState))
            .def ("getClickingTogglesState", plain (&Button::getClickingTogglesState))
            .def ("setRadioGroupId", &setRadioGroupId)
            .def ("getRadioGroupId", plain (&Button::getRadioGroupId))
            .def ("addListener", plain (&Button::addListener))
            .def ("removeListener", plain (&Button::removeListener))
            .def ("triggerClick", plain (&Button::triggerClick))
            .def ("setCommandToTrigger", plain (&Button::setCommandToTrigger))
            .def ("getCommandID", plain (&Button::getCommandID))
            .def ("addShortcut", plain (&Button::addShortcut))
            .def ("clearShortcuts", plain (&Button::clearShortcuts))
            .def ("isRegisteredForShortcut", plain (&Button::isRegisteredForShortcut))
            .def ("setRepeatSpeed", &setRepeatSpeed)
            .def ("setTriggeredOnMouseDown", plain (&Button::setTriggeredOnMouseDown))
            .def ("getMillisecondsSinceButtonDown", &millisecondsSinceDown)
            .def ("setTooltip", &setTooltip)
            .def ("getTooltip", &getTooltip)
            .def ("setConnectedEdges", plain (&Button::setConnectedEdges))
            .def ("getConnectedEdgeFlags", plain (&Button::getConnectedEdgeFlags))
            .def ("isConnectedOnLeft", plain (&Button::isConnectedOnLeft))
            .def ("isConnectedOnRight", plain (&Button::isConnectedOnRight))
            .def ("isConnectedOnTop", plain (&Button::isConnectedOnTop))
            .def ("isConnectedOnBottom", plain (&Button::isConnectedOnBottom))
            .def ("setState", &setState)
    ];

    // Button is abstract in JUCE, so no constructor could be registered for it. The refusal
    // follows the module call, which is what creates the class in this Lua state, and gives a
    // script a message that names the classes to use instead. TextButton and ToggleButton register
    // constructors of their own.
    VorelLuaRefusedConstructor::refuseConstruction (L, typeid (Button),
        "Button cannot be made by a script: make a TextButton or a ToggleButton");
}

// Every member a script calls on a TextButton comes from Button, so only constructors are added
// here.
void VorelLuaManager::wrapTextButton (lua_State* L)
{
    using namespace luabind;

    // The first string is the button's name, which is also its text, and the second is the
    // tooltip. No form without arguments is registered, so TextButton() matches nothing and fails
    // in the script.
    module (L)
    [
        class_<juce::TextButton, Button> ("TextButton")
            .def (constructor<const juce::String&>())
            .def (constructor<const juce::String&, const juce::String&>())
    ];
}

void VorelLuaManager::wrapToggleButtonJuce (lua_State* L)
{
    using namespace luabind;

    // Unlike TextButton, this class can be made without a text, which setButtonText from the base
    // can supply later. Changing the width to fit makes sense only after the text is set, since it
    // measures the text of that moment.
    module (L)
    [
        class_<juce::ToggleButton, Button> ("ToggleButton")
            .def (constructor<>())
            .def (constructor<const juce::String&>())
            .def ("changeWidthToFitText", &juce::ToggleButton::changeWidthToFitText)
    ];
}
