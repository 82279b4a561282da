// The script class "ComboBox": the framework box inside the panel's combos, and boxes that scripts
// make of their own (owned by the script value that holds them). Notification types are the
// framework's numbers.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/VorelLuaPlainMember.h"
#include "lua/framework/VorelLuaNotificationType.h"

namespace
{
    using juce::ComboBox;

    // Removes the items, and also the selection unless the text is editable: an editable box keeps
    // what it shows.
    void clear (ComboBox& c, int notification)                          { c.clear (VorelLuaNotificationType::from (notification)); }
    // Id 0 stands for no selection, which is why items need ids other than 0. An id that no item
    // has leaves the box without a selection.
    void setSelectedId (ComboBox& c, int id, int notification)          { c.setSelectedId (id, VorelLuaNotificationType::from (notification)); }
    // If the text equals that of an item, JUCE selects the item; otherwise the box shows the text
    // with a selected id of 0.
    void setText (ComboBox& c, const juce::String& text, int notification) { c.setText (text, VorelLuaNotificationType::from (notification)); }

    // JUCE turns the index into the item's id and selects by that. With ids 10, 20 and 30, index 1
    // selects id 20, and index -1 finds no item and clears the selection. Separators and section
    // headings don't count as items.
    void setSelectedItemIndex (ComboBox& c, int index, int notification)
    {
        c.setSelectedItemIndex (index, VorelLuaNotificationType::from (notification));
    }

    // The class is registered with juce::Component as its only base, so it inherits no tooltip
    // members in Lua and needs this one of its own.
    void setTooltip (ComboBox& c, const juce::String& text)             { c.setTooltip (text); }
}

// juce::Component must be registered first, being the base.
void VorelLuaManager::wrapComboBox (lua_State* L)
{
    using namespace luabind;

    // The constructor's string is the component's name, not a text the box shows. The setters that
    // notify are wrapped functions without JUCE's default argument, so a script passes the
    // notification number each time. The box keeps listeners as bare pointers and doesn't own
    // them: each must be removed before it is destroyed.
    module (L)
    [
        class_<ComboBox, juce::Component> ("ComboBox")
            .def (constructor<>())
            .def (constructor<const juce::String&>())
            .def ("setEditableText", VorelLua::plain (&ComboBox::setEditableText))
            .def ("isTextEditable", VorelLua::plain (&ComboBox::isTextEditable))
            .def ("setJustificationType", VorelLua::plain (&ComboBox::setJustificationType))
            .def ("getJustificationType", VorelLua::plain (&ComboBox::getJustificationType))
            .def ("addItem", VorelLua::plain (&ComboBox::addItem))
            .def ("addItemList", VorelLua::plain (&ComboBox::addItemList))
            .def ("addSeparator", VorelLua::plain (&ComboBox::addSeparator))
            .def ("addSectionHeading", VorelLua::plain (&ComboBox::addSectionHeading))
            .def ("setItemEnabled", VorelLua::plain (&ComboBox::setItemEnabled))
            .def ("isItemEnabled", VorelLua::plain (&ComboBox::isItemEnabled))
            .def ("changeItemText", VorelLua::plain (&ComboBox::changeItemText))
            .def ("clear", &clear)
            .def ("getNumItems", VorelLua::plain (&ComboBox::getNumItems))
            .def ("getItemText", VorelLua::plain (&ComboBox::getItemText))
            .def ("getItemId", VorelLua::plain (&ComboBox::getItemId))
            .def ("indexOfItemId", VorelLua::plain (&ComboBox::indexOfItemId))
            .def ("getSelectedId", VorelLua::plain (&ComboBox::getSelectedId))
            .def ("getSelectedIdAsValue", VorelLua::plain (&ComboBox::getSelectedIdAsValue))
            .def ("setSelectedId", &setSelectedId)
            .def ("getSelectedItemIndex", VorelLua::plain (&ComboBox::getSelectedItemIndex))
            .def ("setSelectedItemIndex", &setSelectedItemIndex)
            .def ("getText", VorelLua::plain (&ComboBox::getText))
            .def ("setText", &setText)
            .def ("showEditor", VorelLua::plain (&ComboBox::showEditor))
            .def ("showPopup", VorelLua::plain (&ComboBox::showPopup))
            .def ("addListener", VorelLua::plain (&ComboBox::addListener))
            .def ("removeListener", VorelLua::plain (&ComboBox::removeListener))
            .def ("setTextWhenNothingSelected", VorelLua::plain (&ComboBox::setTextWhenNothingSelected))
            .def ("getTextWhenNothingSelected", VorelLua::plain (&ComboBox::getTextWhenNothingSelected))
            .def ("setTextWhenNoChoicesAvailable", VorelLua::plain (&ComboBox::setTextWhenNoChoicesAvailable))
            .def ("setTooltip", &setTooltip)
    ];
}
