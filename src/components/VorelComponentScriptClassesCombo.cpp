// The script class "VorelCombo": the owned framework box, its selection by id, by item position
// and by text, and the combo's value map.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "components/VorelCombo.h"

namespace
{
    juce::ComboBox* ownedBoxOf (VorelCombo& c)          { return &c.getOwnedComboBox(); }
    VorelValueMap* valueMapOf (VorelCombo& c)           { return &c.getValueMap(); }
}

void VorelLuaManager::wrapCombo (lua_State* L)
{
    using namespace luabind;

    module (L)
    [
        class_<VorelCombo, VorelComponent> ("VorelCombo")
            .def ("getOwnedComboBox", &ownedBoxOf)
            .def ("getSelectedId", &VorelCombo::getSelectedId)
            .def ("getSelectedItemIndex", &VorelCombo::getSelectedItemIndex)
            .def ("setSelectedId", &VorelCombo::setSelectedId)
            .def ("setSelectedItemIndex", &VorelCombo::setSelectedItemIndex)
            .def ("getText", &VorelCombo::getText)
            .def ("setText", &VorelCombo::setText)
            .def ("getValueMap", &valueMapOf)
    ];
}
