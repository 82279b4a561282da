// The script classes "VorelValueMap" and "VorelValue": the value maps that combos, buttons and
// fixed sliders hand to scripts, with every lookup, the current position and the combo filling.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/VorelLuaPlainMember.h"
#include "midi/VorelValueMap.h"

namespace
{
    using M = VorelValueMap;

    // The entries and the sorted numbers go to scripts as tables counted from 1, copies of the map's.
    luabind::object entriesOf (lua_State* L, const M& map)
    {
        // Luabind fills in the lua_State argument itself, so a script calls getMap with the map
        // alone.
        auto table = luabind::newtable (L);
        // Table places are one higher than map positions: the entry at table place 1 is position 0
        // for setPair and getTextForIndex.
        int i = 1;

        for (const auto& entry : map.getMap())
            table[i++] = entry;

        return table;
    }

    // The numbers come in ascending order, not entry order: "A=5" and "B=2" give 2, 5 here, while
    // getMap lists A first. A place in this table therefore says nothing about the entry it came
    // from.
    luabind::object numbersOf (lua_State* L, const M& map)
    {
        auto table = luabind::newtable (L);
        int i = 1;

        for (const auto number : map.getNumericValues())
            table[i++] = number;

        return table;
    }

    // The method is overloaded, so its bare address would be ambiguous; these two functions give
    // each overload an address of its own. Text that is not in the map gives -1.
    int mappedValueOfText (const M& map, const juce::String& text)     { return map.getMappedValue (text); }
    // A position outside the map gives 0 here, not -1. Both functions are bound under one script
    // name, and luabind picks by the argument's type, so a number is taken as a position and a
    // string as text.
    int mappedValueOfIndex (const M& map, int index)                   { return map.getMappedValue (index); }
}

// Has to run before a script meets either class, since luabind cannot convert objects of an
// unregistered type. VorelValue is needed as well because getMap puts such objects in its table.
void VorelLuaManager::wrapValueMap (lua_State* L)
{
    using namespace luabind;

    // Without a module name the classes become globals. Only what is listed here reaches scripts:
    // there is no getNumValues, but getNonMappedMax() + 1 gives the same count.
    module (L)
    [
        class_<VorelValue> ("VorelValue")
            .def (constructor<>())
            .def (constructor<int, const juce::String&>())
            .def_readwrite ("numericValue", &VorelValue::numericValue)
            .def_readwrite ("textRepresentation", &VorelValue::textRepresentation),

        class_<M> ("VorelValueMap")
            .def (constructor<>())
            .def ("parseString", VorelLua::plain (&M::parseString))
            .def ("copyFrom", VorelLua::plain (&M::copyFrom))
            .def ("getMappedMax", VorelLua::plain (&M::getMappedMax))
            .def ("getMappedMin", VorelLua::plain (&M::getMappedMin))
            .def ("getNonMappedMax", VorelLua::plain (&M::getNonMappedMax))
            .def ("getNonMappedMin", VorelLua::plain (&M::getNonMappedMin))
            .def ("getIndexForValue", VorelLua::plain (&M::getIndexForValue))
            .def ("getMappedValue", &mappedValueOfText)
            .def ("getMappedValue", &mappedValueOfIndex)
            .def ("getNonMappedValue", VorelLua::plain (&M::getNonMappedValue))
            .def ("getTextForIndex", VorelLua::plain (&M::getTextForIndex))
            .def ("increment", VorelLua::plain (&M::increment))
            .def ("decrement", VorelLua::plain (&M::decrement))
            .def ("mappedValueExists", VorelLua::plain (&M::mappedValueExists))
            .def ("getCurrentNonMappedValue", VorelLua::plain (&M::getCurrentNonMappedValue))
            .def ("getCurrentMappedValue", VorelLua::plain (&M::getCurrentMappedValue))
            .def ("getCurrentText", VorelLua::plain (&M::getCurrentText))
            .def ("setCurrentNonMappedValue", VorelLua::plain (&M::setCurrentNonMappedValue))
            .def ("setCurrentMappedValue", VorelLua::plain (&M::setCurrentMappedValue))
            .def ("setPair", VorelLua::plain (&M::setPair))
            .def ("getMap", &entriesOf)
            .def ("getNumericValues", &numbersOf)
            .def ("addAdditionalData", VorelLua::plain (&M::addAdditionalData))
            .def ("fillCombo", VorelLua::plain (&M::fillCombo))
            .def ("toString", VorelLua::plain (&M::toString))
            .def ("clear", VorelLua::plain (&M::clear))
    ];
}
