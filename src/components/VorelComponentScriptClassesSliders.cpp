// The script classes of the fixed, image and fixed image sliders, all under the plain slider's name
// "VorelSlider": the owned framework slider, and the fixed slider's value map.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "components/VorelFixedSlider.h"
#include "components/VorelFixedImageSlider.h"
#include "components/VorelImageSlider.h"

namespace
{
    template <typename SliderType>
    juce::Slider* ownedSliderOf (SliderType& s)            { return &s.getOwnedSlider(); }

    VorelValueMap* valueMapOf (VorelFixedSlider& s)         { return &s.getValueMap(); }
}

void VorelLuaManager::wrapFixedImageSlider (lua_State* L)
{
    using namespace luabind;

    module (L)
    [
        class_<VorelFixedImageSlider, VorelComponent> ("VorelSlider")
            .def ("getOwnedSlider", &ownedSliderOf<VorelFixedImageSlider>)
    ];
}

void VorelLuaManager::wrapImageSlider (lua_State* L)
{
    using namespace luabind;

    module (L)
    [
        class_<VorelImageSlider, VorelComponent> ("VorelSlider")
            .def ("getOwnedSlider", &ownedSliderOf<VorelImageSlider>)
    ];
}

void VorelLuaManager::wrapFixedSlider (lua_State* L)
{
    using namespace luabind;

    module (L)
    [
        class_<VorelFixedSlider, VorelComponent> ("VorelSlider")
            .def ("getOwnedSlider", &ownedSliderOf<VorelFixedSlider>)
            .def ("getValueMap", &valueMapOf)
    ];
}
