// The script class "ComboBox": the framework box inside the panel's combos, and boxes that scripts
// make of their own (owned by the script value that holds them). Notification types are the
// framework's numbers.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/VorelLuaPlainMember.h"

namespace
{
    using juce::ComboBox;

    void clear (ComboBox& c, int notification)                          { c.clear ((juce::NotificationType) notification); }
    void setSelectedId (ComboBox& c, int id, int notification)          { c.setSelectedId (id, (juce::NotificationType) notification); }
    void setText (ComboBox& c, const juce::String& text, int notification) { c.setText (text, (juce::NotificationType) notification); }

    void setSelectedItemIndex (ComboBox& c, int index, int notification)
    {
        c.setSelectedItemIndex (index, (juce::NotificationType) notification);
    }

    void setTooltip (ComboBox& c, const juce::String& text)             { c.setTooltip (text); }
}

void VorelLuaManager::wrapComboBox (lua_State* L)
{
    using namespace luabind;

    module (L)
    [
        class_<ComboBox> ("ComboBox")
            .def (constructor<>())
            .def (constructor<const juce::String&>())
            .def ("setEditableText", VorelLua::plainMember (&ComboBox::setEditableText))
            .def ("isTextEditable", VorelLua::plainMember (&ComboBox::isTextEditable))
            .def ("setJustificationType", VorelLua::plainMember (&ComboBox::setJustificationType))
            .def ("getJustificationType", VorelLua::plainMember (&ComboBox::getJustificationType))
            .def ("addItem", VorelLua::plainMember (&ComboBox::addItem))
            .def ("addItemList", VorelLua::plainMember (&ComboBox::addItemList))
            .def ("addSeparator", VorelLua::plainMember (&ComboBox::addSeparator))
            .def ("addSectionHeading", VorelLua::plainMember (&ComboBox::addSectionHeading))
            .def ("setItemEnabled", VorelLua::plainMember (&ComboBox::setItemEnabled))
            .def ("isItemEnabled", VorelLua::plainMember (&ComboBox::isItemEnabled))
            .def ("changeItemText", VorelLua::plainMember (&ComboBox::changeItemText))
            .def ("clear", &clear)
            .def ("getNumItems", VorelLua::plainMember (&ComboBox::getNumItems))
            .def ("getItemText", VorelLua::plainMember (&ComboBox::getItemText))
            .def ("getItemId", VorelLua::plainMember (&ComboBox::getItemId))
            .def ("indexOfItemId", VorelLua::plainMember (&ComboBox::indexOfItemId))
            .def ("getSelectedId", VorelLua::plainMember (&ComboBox::getSelectedId))
            .def ("getSelectedIdAsValue", VorelLua::plainMember (&ComboBox::getSelectedIdAsValue))
            .def ("setSelectedId", &setSelectedId)
            .def ("getSelectedItemIndex", VorelLua::plainMember (&ComboBox::getSelectedItemIndex))
            .def ("setSelectedItemIndex", &setSelectedItemIndex)
            .def ("getText", VorelLua::plainMember (&ComboBox::getText))
            .def ("setText", &setText)
            .def ("showEditor", VorelLua::plainMember (&ComboBox::showEditor))
            .def ("showPopup", VorelLua::plainMember (&ComboBox::showPopup))
            .def ("addListener", VorelLua::plainMember (&ComboBox::addListener))
            .def ("removeListener", VorelLua::plainMember (&ComboBox::removeListener))
            .def ("setTextWhenNothingSelected", VorelLua::plainMember (&ComboBox::setTextWhenNothingSelected))
            .def ("getTextWhenNothingSelected", VorelLua::plainMember (&ComboBox::getTextWhenNothingSelected))
            .def ("setTextWhenNoChoicesAvailable", VorelLua::plainMember (&ComboBox::setTextWhenNoChoicesAvailable))
            .def ("setTooltip", &setTooltip)
    ];
}
