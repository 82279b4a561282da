// The script classes "NotificationType" and "Slider": the framework slider inside the panel's
// sliders and the ones a script look-and-feel is handed. Scripts never construct or destroy one.
// Notification types, increment-button modes and modifier flags are passed as the framework's numbers.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/VorelLuaPlainMember.h"
#include "lua/framework/VorelLuaRefusedConstructor.h"
#include "lua/framework/VorelLuaNotificationType.h"

namespace
{
    using juce::Slider;

    // A tag for the notification type's class name: the type itself is an enumeration, which the
    // binding passes as a plain number.
    struct NotificationTypeName {};

    // These free functions take the slider first, so the binding offers them as its methods. They
    // fix one exact signature where the framework's member may be overloaded, and turn script
    // numbers into the enumerations its members expect. Scripts pass every argument, as C++
    // defaults do not reach them.
    void setRotaryParameters (Slider& s, float start, float end, bool stopAtEnd)   { s.setRotaryParameters (start, end, stopAtEnd); }
    // The order is minimum, maximum, interval. The range decides what later values become: after
    // setRange (0, 10, 0.5), a value of 3.3 is snapped to 3.5 and a value of 12 is limited to 10.
    void setRange (Slider& s, double minimum, double maximum, double interval)     { s.setRange (minimum, maximum, interval); }
    void setIncDecButtonsMode (Slider& s, int mode)                                { s.setIncDecButtonsMode (VorelLuaNumbers::toEnum<Slider::IncDecButtonMode> (mode)); }
    // The number goes through VorelLuaNotificationType::from, as in the three setters below, so
    // all four read a script's notification argument alike.
    void setValue (Slider& s, double value, int notification)                      { s.setValue (value, VorelLuaNotificationType::from (notification)); }

    // Meant for the two-value and three-value styles; the framework asserts on others. The nudging
    // flag decides what happens when the new minimum passes the next thumb. On a two-value slider
    // whose maximum is 6, setting 8 with nudging moves the maximum to 8 as well; without it the
    // minimum stops at 6.
    void setMinValue (Slider& s, double value, int notification, bool allowNudging)
    {
        s.setMinValue (value, VorelLuaNotificationType::from (notification), allowNudging);
    }

    // The mirror of setMinValue: on a two-value slider whose minimum is 4, setting 2 with nudging
    // pulls the minimum down to 2, and without it the maximum stops at 4.
    void setMaxValue (Slider& s, double value, int notification, bool allowNudging)
    {
        s.setMaxValue (value, VorelLuaNotificationType::from (notification), allowNudging);
    }

    // Sets both ends in one step, so no nudging flag is needed and the order of two separate calls
    // cannot matter. The framework swaps ends given the wrong way round: 8 and 2 are stored as
    // minimum 2 and maximum 8.
    void setMinAndMaxValues (Slider& s, double minimum, double maximum, int notification)
    {
        s.setMinAndMaxValues (minimum, maximum, VorelLuaNotificationType::from (notification));
    }

    // The modifier flags are a bit mask, not a single choice: shift (1) and ctrl (2) together come
    // in as 3. They name the keys that swap between velocity and normal dragging, and matter only
    // if userCanSwap is true.
    void setVelocityModeParameters (Slider& s, double sensitivity, int threshold, double offset, bool userCanSwap,
                                    int modifierFlags)
    {
        s.setVelocityModeParameters (sensitivity, threshold, offset, userCanSwap, VorelLuaNumbers::toEnum<juce::ModifierKeys::Flags> (modifierFlags));
    }

    // The position is one of the "TextEntryBoxPosition" numbers registered below, so 3 places the
    // box above the slider. Width and height must be given even for 0, which shows no box.
    void setTextBoxStyle (Slider& s, int position, bool readOnly, int width, int height)
    {
        s.setTextBoxStyle (VorelLuaNumbers::toEnum<Slider::TextEntryBoxPosition> (position), readOnly, width, height);
    }

    // Takes the "SliderStyle" numbers registered below, and getSliderStyle casts back to the same
    // numbers: a script that sets Rotary passes 4 and reads 4 again, so it can compare the result
    // with the named constants.
    void setSliderStyle (Slider& s, int style)         { s.setSliderStyle (VorelLuaNumbers::toEnum<Slider::SliderStyle> (style)); }
    int getSliderStyle (const Slider& s)               { return (int) s.getSliderStyle(); }
    int getTextBoxPosition (const Slider& s)           { return (int) s.getTextBoxPosition(); }
}

// juce::Component must be registered on this state before this runs, as it is the base of "Slider"
// and supplies the inherited methods. Members without a helper above are bound through
// VorelLua::plain, which needs a member with a single overload; one that gains a second overload
// needs a cast or a helper instead.
void VorelLuaManager::wrapSliderJuce (lua_State* L)
{
    using namespace luabind;

    // The enumeration values are written as literal numbers, while the helpers convert to and from
    // the framework's own enumerators. Both must keep the same numbering: if the framework's order
    // changed, the compiler would not notice and scripts would select the wrong style or position.
    // Virtual members such as valueChanged and getTextFromValue still dispatch virtually when
    // called through their pointers, so a script's call runs the override of the slider's actual
    // class.
    module (L)
    [
        class_<NotificationTypeName> ("NotificationType"),

        class_<Slider, juce::Component> ("Slider")
            .enum_ ("SliderStyle")
            [
                value ("LinearHorizontal", 0), value ("LinearVertical", 1), value ("LinearBar", 2),
                value ("LinearBarVertical", 3), value ("Rotary", 4), value ("RotaryHorizontalDrag", 5),
                value ("RotaryVerticalDrag", 6), value ("RotaryHorizontalVerticalDrag", 7), value ("IncDecButtons", 8),
                value ("TwoValueHorizontal", 9), value ("TwoValueVertical", 10), value ("ThreeValueHorizontal", 11),
                value ("ThreeValueVertical", 12)
            ]
            .enum_ ("TextEntryBoxPosition")
            [
                value ("NoTextBox", 0), value ("TextBoxLeft", 1), value ("TextBoxRight", 2), value ("TextBoxAbove", 3),
                value ("TextBoxBelow", 4)
            ]
            .enum_ ("DragMode")
            [
                value ("notDragging", 0), value ("absoluteDrag", 1), value ("velocityDrag", 2)
            ]
            .def ("setSliderStyle", &setSliderStyle)
            .def ("getSliderStyle", &getSliderStyle)
            .def ("setRotaryParameters", &setRotaryParameters)
            .def ("setMouseDragSensitivity", VorelLua::plain (&Slider::setMouseDragSensitivity))
            .def ("getMouseDragSensitivity", VorelLua::plain (&Slider::getMouseDragSensitivity))
            .def ("setVelocityBasedMode", VorelLua::plain (&Slider::setVelocityBasedMode))
            .def ("getVelocityBasedMode", VorelLua::plain (&Slider::getVelocityBasedMode))
            .def ("setVelocityModeParameters", &setVelocityModeParameters)
            .def ("getVelocitySensitivity", VorelLua::plain (&Slider::getVelocitySensitivity))
            .def ("getVelocityThreshold", VorelLua::plain (&Slider::getVelocityThreshold))
            .def ("getVelocityOffset", VorelLua::plain (&Slider::getVelocityOffset))
            .def ("getVelocityModeIsSwappable", VorelLua::plain (&Slider::getVelocityModeIsSwappable))
            .def ("setSkewFactor", VorelLua::plain (&Slider::setSkewFactor))
            .def ("setSkewFactorFromMidPoint", VorelLua::plain (&Slider::setSkewFactorFromMidPoint))
            .def ("getSkewFactor", VorelLua::plain (&Slider::getSkewFactor))
            .def ("setIncDecButtonsMode", &setIncDecButtonsMode)
            .def ("setTextBoxStyle", &setTextBoxStyle)
            .def ("getTextBoxPosition", &getTextBoxPosition)
            .def ("getTextBoxWidth", VorelLua::plain (&Slider::getTextBoxWidth))
            .def ("getTextBoxHeight", VorelLua::plain (&Slider::getTextBoxHeight))
            .def ("setTextBoxIsEditable", VorelLua::plain (&Slider::setTextBoxIsEditable))
            .def ("isTextBoxEditable", VorelLua::plain (&Slider::isTextBoxEditable))
            .def ("showTextBox", VorelLua::plain (&Slider::showTextBox))
            .def ("hideTextBox", VorelLua::plain (&Slider::hideTextBox))
            .def ("setValue", &setValue)
            .def ("getValue", VorelLua::plain (&Slider::getValue))
            .def ("getValueObject", VorelLua::plain (&Slider::getValueObject))
            .def ("setRange", &setRange)
            .def ("getMaximum", VorelLua::plain (&Slider::getMaximum))
            .def ("getMinimum", VorelLua::plain (&Slider::getMinimum))
            .def ("getInterval", VorelLua::plain (&Slider::getInterval))
            .def ("getMinValue", VorelLua::plain (&Slider::getMinValue))
            .def ("getMinValueObject", VorelLua::plain (&Slider::getMinValueObject))
            .def ("setMinValue", &setMinValue)
            .def ("getMaxValue", VorelLua::plain (&Slider::getMaxValue))
            .def ("getMaxValueObject", VorelLua::plain (&Slider::getMaxValueObject))
            .def ("setMaxValue", &setMaxValue)
            .def ("setMinAndMaxValues", &setMinAndMaxValues)
            .def ("addListener", VorelLua::plain (&Slider::addListener))
            .def ("removeListener", VorelLua::plain (&Slider::removeListener))
            .def ("setDoubleClickReturnValue", VorelLua::plain (&Slider::setDoubleClickReturnValue))
            .def ("getDoubleClickReturnValue", VorelLua::plain (&Slider::getDoubleClickReturnValue))
            .def ("setChangeNotificationOnlyOnRelease", VorelLua::plain (&Slider::setChangeNotificationOnlyOnRelease))
            .def ("setSliderSnapsToMousePosition", VorelLua::plain (&Slider::setSliderSnapsToMousePosition))
            .def ("getSliderSnapsToMousePosition", VorelLua::plain (&Slider::getSliderSnapsToMousePosition))
            .def ("setPopupDisplayEnabled", VorelLua::plain (&Slider::setPopupDisplayEnabled))
            .def ("getCurrentPopupDisplay", VorelLua::plain (&Slider::getCurrentPopupDisplay))
            .def ("setPopupMenuEnabled", VorelLua::plain (&Slider::setPopupMenuEnabled))
            .def ("setScrollWheelEnabled", VorelLua::plain (&Slider::setScrollWheelEnabled))
            .def ("getThumbBeingDragged", VorelLua::plain (&Slider::getThumbBeingDragged))
            .def ("startedDragging", VorelLua::plain (&Slider::startedDragging))
            .def ("stoppedDragging", VorelLua::plain (&Slider::stoppedDragging))
            .def ("valueChanged", VorelLua::plain (&Slider::valueChanged))
            .def ("getValueFromText", VorelLua::plain (&Slider::getValueFromText))
            .def ("getTextFromValue", VorelLua::plain (&Slider::getTextFromValue))
            .def ("setTextValueSuffix", VorelLua::plain (&Slider::setTextValueSuffix))
            .def ("getTextValueSuffix", VorelLua::plain (&Slider::getTextValueSuffix))
            .def ("proportionOfLengthToValue", VorelLua::plain (&Slider::proportionOfLengthToValue))
            .def ("valueToProportionOfLength", VorelLua::plain (&Slider::valueToProportionOfLength))
            .def ("getPositionOfValue", VorelLua::plain (&Slider::getPositionOfValue))
            .def ("updateText", VorelLua::plain (&Slider::updateText))
            .def ("isHorizontal", VorelLua::plain (&Slider::isHorizontal))
            .def ("isVertical", VorelLua::plain (&Slider::isVertical))
    ];

    // Has to follow the module statement, because it looks the class up in the registry by its
    // type and finds nothing before registration. It replaces "__init" in the table of Slider
    // alone, so the constructors of its base stay as they are. From then on, a script calling
    // Slider() gets this text as a Lua error, while sliders handed over from C++ are unaffected,
    // as they never go through "__init".
    VorelLuaRefusedConstructor::refuseConstruction (L, typeid (Slider),
        "Slider cannot be made by a script: use the slider of a panel's component (getOwnedSlider)");
}
