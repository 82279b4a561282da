// The objects that scripts create through the class scope of "LookAndFeel".
#include "lua/lookandfeel/LookAndFeelBase.h"

namespace
{
    // Declared is named by the caller and picks the class that the script value has; Made is
    // deduced and must convert to it. Declared also decides how the holder guards the object:
    // Label, Button and Drawable are components and are watched for deletion elsewhere, while an
    // ImageEffectFilter is not and goes with its holder unless released.
    template <typename Declared, typename Made>
    LookAndFeelScriptOwned<Declared> scriptOwned (std::unique_ptr<Made> object)
    {
        // The later delete goes through Declared, so its destructor has to be virtual, as it is
        // for the classes used below.
        return LookAndFeelScriptOwned<Declared> (std::unique_ptr<Declared> (object.release()));
    }
}

LookAndFeelScriptOwned<juce::Label> LookAndFeelBase::createLabel()
{
    return scriptOwned<juce::Label> (std::make_unique<juce::Label> (juce::String(), juce::String()));
}

LookAndFeelScriptOwned<juce::Button> LookAndFeelBase::createTextButton()
{
    return scriptOwned<juce::Button> (std::make_unique<juce::TextButton>());
}

LookAndFeelScriptOwned<juce::Button> LookAndFeelBase::createImageButton()
{
    return scriptOwned<juce::Button> (std::make_unique<juce::ImageButton> (juce::String()));
}

LookAndFeelScriptOwned<juce::Button> LookAndFeelBase::createToggleButton()
{
    return scriptOwned<juce::Button> (std::make_unique<juce::ToggleButton>());
}

// A component does not own its effect, so a script has to keep this value for as long as a
// component uses it.
LookAndFeelScriptOwned<juce::ImageEffectFilter> LookAndFeelBase::createDropShadowEffect()
{
    auto effect = std::make_unique<juce::DropShadowEffect>();
    // The alpha 0x90 is 144 of 255, about 56% black, with radius 4 and no offset. Scripts keep
    // these settings, as their effect class has no members.
    effect->setShadowProperties (juce::DropShadow (juce::Colour (0x90000000), 4, { 0, 0 }));
    return scriptOwned<juce::ImageEffectFilter> (std::move (effect));
}

LookAndFeelScriptOwned<juce::ImageEffectFilter> LookAndFeelBase::createGlowEffect()
{
    auto effect = std::make_unique<juce::GlowEffect>();
    effect->setGlowProperties (2.0f, juce::Colour (0xffffffff), { 0, 0 });
    return scriptOwned<juce::ImageEffectFilter> (std::move (effect));
}

LookAndFeelScriptOwned<juce::Drawable> LookAndFeelBase::createDrawableComposite()
{
    return scriptOwned<juce::Drawable> (std::make_unique<juce::DrawableComposite>());
}

LookAndFeelScriptOwned<juce::Drawable> LookAndFeelBase::createDrawableImage()
{
    return scriptOwned<juce::Drawable> (std::make_unique<juce::DrawableImage>());
}

LookAndFeelScriptOwned<juce::Drawable> LookAndFeelBase::createDrawablePath()
{
    return scriptOwned<juce::Drawable> (std::make_unique<juce::DrawablePath>());
}

LookAndFeelScriptOwned<juce::Drawable> LookAndFeelBase::createDrawableRectangle()
{
    auto rectangle = std::make_unique<juce::DrawableRectangle>();
    // A default parallelogram has its corners at the origin, so it covers no area until a shape is
    // set.
    rectangle->setRectangle (juce::Parallelogram<float>());
    rectangle->setCornerSize (juce::Point<float>());
    return scriptOwned<juce::Drawable> (std::move (rectangle));
}

LookAndFeelScriptOwned<juce::Drawable> LookAndFeelBase::createDrawableText()
{
    return scriptOwned<juce::Drawable> (std::make_unique<juce::DrawableText>());
}
