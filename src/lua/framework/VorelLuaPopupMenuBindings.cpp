// The script classes "JPopupMenu" (the framework's menu, as the look-and-feel and text editors hand
// it over) and "PopupMenu", the menu scripts build and show, whose show operations return the chosen
// item's id.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/VorelLuaPlainMember.h"
#include "lua/framework/LPopupMenu.h"

namespace
{
    using juce::PopupMenu;

    // A free function that takes the menu as its first argument is called by scripts like a method
    // of it. C++ default arguments do not pass through a function pointer, so a script gives all
    // five values here.
    void addItemWithIcon (LPopupMenu& m, int id, const juce::String& text, bool enabled, bool ticked, const juce::Image& icon)
    {
        m.addItem (id, text, enabled, ticked, icon);
    }

    // Shares the script name "addItem" with the function above; the binding tells them apart by
    // the arguments, four values without an icon and five with one.
    void addItem (LPopupMenu& m, int id, const juce::String& text, bool enabled, bool ticked)
    {
        m.addItem (id, text, enabled, ticked);
    }

    void addColouredItem (LPopupMenu& m, int id, const juce::String& text, juce::Colour colour, bool enabled,
                          bool ticked, const juce::Image& icon)
    {
        m.addColouredItem (id, text, colour, enabled, ticked, icon);
    }

    void addSectionHeader (LPopupMenu& m, const juce::String& title)    { m.addSectionHeader (title); }
}

// The base "JPopupMenu" stands before "PopupMenu" in the list because a class's base has to be
// registered first. It gets no constructor here, while "PopupMenu" has one.
void VorelLuaManager::wrapPopupMenu (lua_State* L)
{
    using namespace luabind;
    using VorelLua::plain;

    // The casts on "show" and "showAt" each pick one C++ overload, since the address of an
    // overloaded member is ambiguous without a target type.
    module (L)
    [
        class_<PopupMenu> ("JPopupMenu"),

        class_<LPopupMenu, PopupMenu> ("PopupMenu")
            .def (constructor<>())
            .def ("clear", &PopupMenu::clear)
            .def ("addItem", &addItemWithIcon)
            .def ("addItem", &addItem)
            .def ("addColouredItem", &addColouredItem)
            .def ("addSubMenu", &LPopupMenu::addSubMenu)
            .def ("addSeparator", &PopupMenu::addSeparator)
            .def ("addSectionHeader", &addSectionHeader)
            .def ("getNumItems", plain (&PopupMenu::getNumItems))
            .def ("show", static_cast<int (LPopupMenu::*) (int, int, int, int)> (&LPopupMenu::show))
            .def ("show", static_cast<int (LPopupMenu::*) (int)> (&LPopupMenu::show))
            .def ("showAt", static_cast<int (LPopupMenu::*) (juce::Component*, int)> (&LPopupMenu::showAt))
            .def ("showAt", static_cast<int (LPopupMenu::*) (juce::Rectangle<int>, int)> (&LPopupMenu::showAt))
    ];
}
