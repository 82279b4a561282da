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
        auto table = luabind::newtable (L);
        int i = 1;

        for (const auto& entry : map.getMap())
            table[i++] = entry;

        return table;
    }

    luabind::object numbersOf (lua_State* L, const M& map)
    {
        auto table = luabind::newtable (L);
        int i = 1;

        for (const auto number : map.getNumericValues())
            table[i++] = number;

        return table;
    }

    int mappedValueOfText (const M& map, const juce::String& text)     { return map.getMappedValue (text); }
    int mappedValueOfIndex (const M& map, int index)                   { return map.getMappedValue (index); }
}

void VorelLuaManager::wrapValueMap (lua_State* L)
{
    using namespace luabind;

    module (L)
    [
        class_<VorelValue> ("VorelValue")
            .def (constructor<>())
            .def (constructor<int, const juce::String&>())
            .def_readwrite ("numericValue", &VorelValue::numericValue)
            .def_readwrite ("textRepresentation", &VorelValue::textRepresentation),

        class_<M> ("VorelValueMap")
            .def (constructor<>())
            .def ("parseString", VorelLua::plainMember (&M::parseString))
            .def ("copyFrom", VorelLua::plainMember (&M::copyFrom))
            .def ("getMappedMax", VorelLua::plainMember (&M::getMappedMax))
            .def ("getMappedMin", VorelLua::plainMember (&M::getMappedMin))
            .def ("getNonMappedMax", VorelLua::plainMember (&M::getNonMappedMax))
            .def ("getNonMappedMin", VorelLua::plainMember (&M::getNonMappedMin))
            .def ("getIndexForValue", VorelLua::plainMember (&M::getIndexForValue))
            .def ("getMappedValue", &mappedValueOfText)
            .def ("getMappedValue", &mappedValueOfIndex)
            .def ("getNonMappedValue", VorelLua::plainMember (&M::getNonMappedValue))
            .def ("getTextForIndex", VorelLua::plainMember (&M::getTextForIndex))
            .def ("increment", VorelLua::plainMember (&M::increment))
            .def ("decrement", VorelLua::plainMember (&M::decrement))
            .def ("mappedValueExists", VorelLua::plainMember (&M::mappedValueExists))
            .def ("getCurrentNonMappedValue", VorelLua::plainMember (&M::getCurrentNonMappedValue))
            .def ("getCurrentMappedValue", VorelLua::plainMember (&M::getCurrentMappedValue))
            .def ("getCurrentText", VorelLua::plainMember (&M::getCurrentText))
            .def ("setCurrentNonMappedValue", VorelLua::plainMember (&M::setCurrentNonMappedValue))
            .def ("setCurrentMappedValue", VorelLua::plainMember (&M::setCurrentMappedValue))
            .def ("setPair", VorelLua::plainMember (&M::setPair))
            .def ("getMap", &entriesOf)
            .def ("getNumericValues", &numbersOf)
            .def ("addAdditionalData", VorelLua::plainMember (&M::addAdditionalData))
            .def ("fillCombo", VorelLua::plainMember (&M::fillCombo))
            .def ("toString", VorelLua::plainMember (&M::toString))
            .def ("clear", VorelLua::plainMember (&M::clear))
    ];
}
