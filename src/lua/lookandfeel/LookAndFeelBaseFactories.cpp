// The objects that scripts create through the class scope of "LookAndFeel".
#include "lua/lookandfeel/LookAndFeelBase.h"

juce::Label* LookAndFeelBase::createLabel()
{
    return std::make_unique<juce::Label> (juce::String(), juce::String()).release();
}

juce::Button* LookAndFeelBase::createTextButton()
{
    return std::make_unique<juce::TextButton>().release();
}

juce::Button* LookAndFeelBase::createImageButton()
{
    return std::make_unique<juce::ImageButton> (juce::String()).release();
}

juce::Button* LookAndFeelBase::createToggleButton()
{
    return std::make_unique<juce::ToggleButton>().release();
}

juce::ImageEffectFilter* LookAndFeelBase::createDropShadowEffect()
{
    auto effect = std::make_unique<juce::DropShadowEffect>();
    effect->setShadowProperties (juce::DropShadow (juce::Colour (0x90000000), 4, { 0, 0 }));
    return effect.release();
}

juce::ImageEffectFilter* LookAndFeelBase::createGlowEffect()
{
    auto effect = std::make_unique<juce::GlowEffect>();
    effect->setGlowProperties (2.0f, juce::Colour (0xffffffff), { 0, 0 });
    return effect.release();
}

juce::Drawable* LookAndFeelBase::createDrawableComposite()
{
    return std::make_unique<juce::DrawableComposite>().release();
}

juce::Drawable* LookAndFeelBase::createDrawableImage()
{
    return std::make_unique<juce::DrawableImage>().release();
}

juce::Drawable* LookAndFeelBase::createDrawablePath()
{
    return std::make_unique<juce::DrawablePath>().release();
}

juce::Drawable* LookAndFeelBase::createDrawableRectangle()
{
    auto rectangle = std::make_unique<juce::DrawableRectangle>();
    rectangle->setRectangle (juce::Parallelogram<float>());
    rectangle->setCornerSize (juce::Point<float>());
    return rectangle.release();
}

juce::Drawable* LookAndFeelBase::createDrawableText()
{
    return std::make_unique<juce::DrawableText>().release();
}
