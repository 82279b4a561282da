// The script class "Label": the framework label inside the panel's labels and the ones a script
// look-and-feel is handed. Scripts never construct or destroy one.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/VorelLuaPlainMember.h"
#include "lua/framework/VorelLuaRefusedConstructor.h"
#include "lua/framework/VorelLuaNotificationType.h"
#include "lua/framework/VorelScriptError.h"

namespace
{
    using juce::Label;

    // Scripts pass the notification as a plain number, which is turned into the framework's type
    // here, before the label changes.
    void setText (Label& l, const juce::String& text, int notification)    { l.setText (text, VorelLuaNotificationType::from (notification)); }
    // True drops what the user has typed; false takes it over as the label's text.
    void hideEditor (Label& l, bool discard)                               { l.hideEditor (discard); }

    // The framework has defaults for the last two arguments; here a script has to pass all three.
    void setEditable (Label& l, bool onSingleClick, bool onDoubleClick, bool lossOfFocusDiscards)
    {
        l.setEditable (onSingleClick, onDoubleClick, lossOfFocusDiscards);
    }

    // A label that followed itself would move itself on every move it made.
    void attachToComponent (Label& l, juce::Component* owner, bool onLeft)
    {
        // Compares addresses, with the label seen as its Component base. A null owner is not the
        // label, so it passes and detaches the label from the component it followed.
        if (owner == &l)
            VorelGraphicsBinding::scriptError ("Label:attachToComponent: a label cannot be attached to itself");

        // With onLeft the label sits to the left of the owner, otherwise above it.
        l.attachToComponent (owner, onLeft);
    }
}

// Registers the class first and refuses its construction afterwards, since the refusal names the
// class by its type.
void VorelLuaManager::wrapLabelJuce (lua_State* L)
{
    using namespace luabind;
    using VorelLua::plain;

    // Component is given as the base, so a label has the component's script methods as well and
    // can be passed wherever a component is expected. The base has to be registered before this
    // runs.
    module (L)
    [
        class_<Label, juce::Component> ("Label")
            .enum_ ("ColourIds")
            [
                value ("backgroundColourId ", Label::backgroundColourId),
                value ("textColourId", Label::textColourId),
                value ("outlineColourId", Label::outlineColourId)
            ]
            .def ("setText", &setText)
            .def ("getText", plain (&Label::getText))
            .def ("getTextValue", plain (&Label::getTextValue))
            .def ("setFont", plain (&Label::setFont))
            .def ("getFont", plain (&Label::getFont))
            .def ("setJustificationType", plain (&Label::setJustificationType))
            .def ("getJustificationType", plain (&Label::getJustificationType))
            .def ("setBorderSize", plain (&Label::setBorderSize))
            .def ("attachToComponent", &attachToComponent)
            .def ("getAttachedComponent", plain (&Label::getAttachedComponent))
            .def ("isAttachedOnLeft", plain (&Label::isAttachedOnLeft))
            .def ("setMinimumHorizontalScale", plain (&Label::setMinimumHorizontalScale))
            .def ("getMinimumHorizontalScale", plain (&Label::getMinimumHorizontalScale))
            .def ("addListener", plain (&Label::addListener))
            .def ("removeListener", plain (&Label::removeListener))
            .def ("setEditable", &setEditable)
            .def ("isEditableOnSingleClick", plain (&Label::isEditableOnSingleClick))
            .def ("isEditableOnDoubleClick", plain (&Label::isEditableOnDoubleClick))
            .def ("doesLossOfFocusDiscardChanges", plain (&Label::doesLossOfFocusDiscardChanges))
            .def ("isEditable", plain (&Label::isEditable))
            .def ("showEditor", plain (&Label::showEditor))
            .def ("hideEditor", &hideEditor)
            .def ("isBeingEdited", plain (&Label::isBeingEdited))
    ];

    // The list above has no constructor. This call adds the message that tells the script's author
    // where a label comes from instead.
    VorelLuaRefusedConstructor::refuseConstruction (L, typeid (Label),
        "Label cannot be made by a script: use the label of a panel's component");
}
