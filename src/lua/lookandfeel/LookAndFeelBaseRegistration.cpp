// The script class "LookAndFeel", without bases: scripts store functions in it and make the objects
// its creation operations return; the framework's look-and-feel operations stay out of their reach.
// Image effects get a class of their own, with no members, so that the effect factories can hand
// their objects to scripts.
#include "lua/VorelLuaManager.h"
#include "lua/lookandfeel/LookAndFeelBase.h"

void VorelLuaManager::wrapLookAndFeel (lua_State* L)
{
    using namespace luabind;
    using B = LookAndFeelBase;

    module (L)
    [
        class_<juce::ImageEffectFilter> ("ImageEffectFilter"),

        class_<B> ("LookAndFeel")
            .def (constructor<>())
            .def ("setMethod", &B::setMethod)
            .def ("setImplementation", &B::setImplementation)
            .scope
            [
                def ("createLabel", &B::createLabel),
                def ("createTextButton", &B::createTextButton),
                def ("createImageButton", &B::createImageButton),
                def ("createToggleButton", &B::createToggleButton),
                def ("createDropShadowEffect", &B::createDropShadowEffect),
                def ("createGlowEffect", &B::createGlowEffect),
                def ("createDrawableComposite", &B::createDrawableComposite),
                def ("createDrawableImage", &B::createDrawableImage),
                def ("createDrawablePath", &B::createDrawablePath),
                def ("createDrawableRectangle", &B::createDrawableRectangle),
                def ("createDrawableText", &B::createDrawableText)
            ]
    ];
}
