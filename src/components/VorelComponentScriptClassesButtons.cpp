// The script classes of the buttons. The text and image buttons are registered under the toggle's
// name "VorelToggleButton" as well, so scripts reach every button through one set of members; the
// class registered last holds the global name.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "components/VorelToggleButton.h"
#include "components/VorelButton.h"
#include "components/VorelImageButton.h"

namespace
{
    // One template serves the three button classes; each instantiation takes its own class as the
    // object, which is the type luabind matches when a script makes the call.
    template <typename ButtonType>
    bool toggleStateOf (ButtonType& b)                              { return b.getToggleState(); }

    // Both arguments are required, as no shorter overload is registered: b:setToggleState (true,
    // false) matches, b:setToggleState (true) does not.
    template <typename ButtonType>
    void setToggleStateOf (ButtonType& b, bool state, bool notify)  { b.setToggleState (state, notify); }

    template <typename ButtonType>
    bool isToggleOf (ButtonType& b)                                 { return b.isToggleButton(); }

    // Points at the button's own map, which the button keeps owning; a script must not use it
    // after the button is gone.
    template <typename ButtonType>
    VorelValueMap* valueMapOf (ButtonType& b)                       { return &b.getValueMap(); }
}

// VorelComponent must be registered first, here and for the two classes below. isToggleButton is
// registered for those two only.
void VorelLuaManager::wrapToggleButton (lua_State* L)
{
    using namespace luabind;

    module (L)
    [
        class_<VorelToggleButton, VorelComponent> ("VorelToggleButton")
            .def ("getToggleState", &toggleStateOf<VorelToggleButton>)
            .def ("setToggleState", &setToggleStateOf<VorelToggleButton>)
            .def ("getValueMap", &valueMapOf<VorelToggleButton>)
    ];
}

// Taking over the global name leaves existing toggles working, because luabind finds an object's
// members by its C++ type.
void VorelLuaManager::wrapButton (lua_State* L)
{
    using namespace luabind;

    module (L)
    [
        class_<VorelButton, VorelComponent> ("VorelToggleButton")
            .def ("isToggleButton", &isToggleOf<VorelButton>)
            .def ("getToggleState", &toggleStateOf<VorelButton>)
            .def ("setToggleState", &setToggleStateOf<VorelButton>)
            .def ("getValueMap", &valueMapOf<VorelButton>)
    ];
}

void VorelLuaManager::wrapImageButton (lua_State* L)
{
    using namespace luabind;

    module (L)
    [
        class_<VorelImageButton, VorelComponent> ("VorelToggleButton")
            .def ("isToggleButton", &isToggleOf<VorelImageButton>)
            .def ("getToggleState", &toggleStateOf<VorelImageButton>)
            .def ("setToggleState", &setToggleStateOf<VorelImageButton>)
            .def ("getValueMap", &valueMapOf<VorelImageButton>)
    ];
}
