// The script class "BubbleMessageComponent": message bubbles that scripts make, own and show on the
// desktop, pointing at a screen area or a component.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/framework/LBubbleMessageComponent.h"

namespace
{
    using B = LBubbleMessageComponent;

    // Two integers the framework would fill in place: no script value is one, so nothing matches.
    struct IntegerByReference {};

    void showAtAreaWithText (B& b, const juce::Rectangle<int>& area, const juce::String& text, int ms, bool click, bool del)
    {
        b.showAt (area, B::attributedTextOf (text), ms, click, del);
    }

    void showAtComponentWithText (B& b, juce::Component* target, const juce::String& text, int ms, bool click, bool del)
    {
        b.showAt (target, B::attributedTextOf (text), ms, click, del);
    }

    void getContentSize (B&, IntegerByReference&, IntegerByReference&) {}
}

void VorelLuaManager::wrapBubbleMessageComponent (lua_State* L)
{
    using namespace luabind;

    module (L)
    [
        class_<B, juce::Component> ("BubbleMessageComponent")
            .def (constructor<int>())
            .def ("showAt", static_cast<void (B::*) (const juce::Rectangle<int>&, const juce::AttributedString&, int, bool, bool)> (&B::showAt))
            .def ("showAt", &showAtAreaWithText)
            .def ("showAt", static_cast<void (B::*) (juce::Component*, const juce::AttributedString&, int, bool, bool)> (&B::showAt))
            .def ("showAt", &showAtComponentWithText)
            .def ("getContentSize", &getContentSize)
    ];
}
