// The script class "GroupComponent": the framework's group outline with its label text, which a
// script builds and owns.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"

void VorelLuaManager::wrapGroupComponent (lua_State* L)
{
    using namespace luabind;
    using juce::GroupComponent;

    module (L)
    [
        class_<GroupComponent> ("GroupComponent")
            .def (constructor<const juce::String&, const juce::String&>())
            .def ("setText", &GroupComponent::setText)
            .def ("getText", &GroupComponent::getText)
    ];
}
