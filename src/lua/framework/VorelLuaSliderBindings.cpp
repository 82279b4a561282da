// The script classes "NotificationType" and "Slider": the framework slider inside the panel's
// sliders and the ones a script look-and-feel is handed. Scripts never construct or destroy one.
// Notification types, increment-button modes and modifier flags are passed as the framework's numbers.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/VorelLuaPlainMember.h"

namespace
{
    using juce::Slider;

    // A tag for the notification type's class name: the type itself is an enumeration, which the
    // binding passes as a plain number.
    struct NotificationTypeName {};

    void setRotaryParameters (Slider& s, float start, float end, bool stopAtEnd)   { s.setRotaryParameters (start, end, stopAtEnd); }
    void setRange (Slider& s, double minimum, double maximum, double interval)     { s.setRange (minimum, maximum, interval); }
    void setIncDecButtonsMode (Slider& s, int mode)                                { s.setIncDecButtonsMode ((Slider::IncDecButtonMode) mode); }
    void setValue (Slider& s, double value, int notification)                      { s.setValue (value, (juce::NotificationType) notification); }

    void setMinValue (Slider& s, double value, int notification, bool allowNudging)
    {
        s.setMinValue (value, (juce::NotificationType) notification, allowNudging);
    }

    void setMaxValue (Slider& s, double value, int notification, bool allowNudging)
    {
        s.setMaxValue (value, (juce::NotificationType) notification, allowNudging);
    }

    void setMinAndMaxValues (Slider& s, double minimum, double maximum, int notification)
    {
        s.setMinAndMaxValues (minimum, maximum, (juce::NotificationType) notification);
    }

    void setVelocityModeParameters (Slider& s, double sensitivity, int threshold, double offset, bool userCanSwap,
                                    int modifierFlags)
    {
        s.setVelocityModeParameters (sensitivity, threshold, offset, userCanSwap, (juce::ModifierKeys::Flags) modifierFlags);
    }

    void setTextBoxStyle (Slider& s, int position, bool readOnly, int width, int height)
    {
        s.setTextBoxStyle ((Slider::TextEntryBoxPosition) position, readOnly, width, height);
    }

    void setSliderStyle (Slider& s, int style)         { s.setSliderStyle ((Slider::SliderStyle) style); }
    int getSliderStyle (const Slider& s)               { return (int) s.getSliderStyle(); }
    int getTextBoxPosition (const Slider& s)           { return (int) s.getTextBoxPosition(); }
}

void VorelLuaManager::wrapSliderJuce (lua_State* L)
{
    using namespace luabind;

    module (L)
    [
        class_<NotificationTypeName> ("NotificationType"),

        class_<Slider> ("Slider")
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
            .def ("setMouseDragSensitivity", VorelLua::plainMember (&Slider::setMouseDragSensitivity))
            .def ("getMouseDragSensitivity", VorelLua::plainMember (&Slider::getMouseDragSensitivity))
            .def ("setVelocityBasedMode", VorelLua::plainMember (&Slider::setVelocityBasedMode))
            .def ("getVelocityBasedMode", VorelLua::plainMember (&Slider::getVelocityBasedMode))
            .def ("setVelocityModeParameters", &setVelocityModeParameters)
            .def ("getVelocitySensitivity", VorelLua::plainMember (&Slider::getVelocitySensitivity))
            .def ("getVelocityThreshold", VorelLua::plainMember (&Slider::getVelocityThreshold))
            .def ("getVelocityOffset", VorelLua::plainMember (&Slider::getVelocityOffset))
            .def ("getVelocityModeIsSwappable", VorelLua::plainMember (&Slider::getVelocityModeIsSwappable))
            .def ("setSkewFactor", VorelLua::plainMember (&Slider::setSkewFactor))
            .def ("setSkewFactorFromMidPoint", VorelLua::plainMember (&Slider::setSkewFactorFromMidPoint))
            .def ("getSkewFactor", VorelLua::plainMember (&Slider::getSkewFactor))
            .def ("setIncDecButtonsMode", &setIncDecButtonsMode)
            .def ("setTextBoxStyle", &setTextBoxStyle)
            .def ("getTextBoxPosition", &getTextBoxPosition)
            .def ("getTextBoxWidth", VorelLua::plainMember (&Slider::getTextBoxWidth))
            .def ("getTextBoxHeight", VorelLua::plainMember (&Slider::getTextBoxHeight))
            .def ("setTextBoxIsEditable", VorelLua::plainMember (&Slider::setTextBoxIsEditable))
            .def ("isTextBoxEditable", VorelLua::plainMember (&Slider::isTextBoxEditable))
            .def ("showTextBox", VorelLua::plainMember (&Slider::showTextBox))
            .def ("hideTextBox", VorelLua::plainMember (&Slider::hideTextBox))
            .def ("setValue", &setValue)
            .def ("getValue", VorelLua::plainMember (&Slider::getValue))
            .def ("getValueObject", VorelLua::plainMember (&Slider::getValueObject))
            .def ("setRange", &setRange)
            .def ("getMaximum", VorelLua::plainMember (&Slider::getMaximum))
            .def ("getMinimum", VorelLua::plainMember (&Slider::getMinimum))
            .def ("getInterval", VorelLua::plainMember (&Slider::getInterval))
            .def ("getMinValue", VorelLua::plainMember (&Slider::getMinValue))
            .def ("getMinValueObject", VorelLua::plainMember (&Slider::getMinValueObject))
            .def ("setMinValue", &setMinValue)
            .def ("getMaxValue", VorelLua::plainMember (&Slider::getMaxValue))
            .def ("getMaxValueObject", VorelLua::plainMember (&Slider::getMaxValueObject))
            .def ("setMaxValue", &setMaxValue)
            .def ("setMinAndMaxValues", &setMinAndMaxValues)
            .def ("addListener", VorelLua::plainMember (&Slider::addListener))
            .def ("removeListener", VorelLua::plainMember (&Slider::removeListener))
            .def ("setDoubleClickReturnValue", VorelLua::plainMember (&Slider::setDoubleClickReturnValue))
            .def ("getDoubleClickReturnValue", VorelLua::plainMember (&Slider::getDoubleClickReturnValue))
            .def ("setChangeNotificationOnlyOnRelease", VorelLua::plainMember (&Slider::setChangeNotificationOnlyOnRelease))
            .def ("setSliderSnapsToMousePosition", VorelLua::plainMember (&Slider::setSliderSnapsToMousePosition))
            .def ("getSliderSnapsToMousePosition", VorelLua::plainMember (&Slider::getSliderSnapsToMousePosition))
            .def ("setPopupDisplayEnabled", VorelLua::plainMember (&Slider::setPopupDisplayEnabled))
            .def ("getCurrentPopupDisplay", VorelLua::plainMember (&Slider::getCurrentPopupDisplay))
            .def ("setPopupMenuEnabled", VorelLua::plainMember (&Slider::setPopupMenuEnabled))
            .def ("setScrollWheelEnabled", VorelLua::plainMember (&Slider::setScrollWheelEnabled))
            .def ("getThumbBeingDragged", VorelLua::plainMember (&Slider::getThumbBeingDragged))
            .def ("startedDragging", VorelLua::plainMember (&Slider::startedDragging))
            .def ("stoppedDragging", VorelLua::plainMember (&Slider::stoppedDragging))
            .def ("valueChanged", VorelLua::plainMember (&Slider::valueChanged))
            .def ("getValueFromText", VorelLua::plainMember (&Slider::getValueFromText))
            .def ("getTextFromValue", VorelLua::plainMember (&Slider::getTextFromValue))
            .def ("setTextValueSuffix", VorelLua::plainMember (&Slider::setTextValueSuffix))
            .def ("getTextValueSuffix", VorelLua::plainMember (&Slider::getTextValueSuffix))
            .def ("proportionOfLengthToValue", VorelLua::plainMember (&Slider::proportionOfLengthToValue))
            .def ("valueToProportionOfLength", VorelLua::plainMember (&Slider::valueToProportionOfLength))
            .def ("getPositionOfValue", VorelLua::plainMember (&Slider::getPositionOfValue))
            .def ("updateText", VorelLua::plainMember (&Slider::updateText))
            .def ("isHorizontal", VorelLua::plainMember (&Slider::isHorizontal))
            .def ("isVertical", VorelLua::plainMember (&Slider::isVertical))
    ];
}
