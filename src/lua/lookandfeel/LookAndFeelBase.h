#pragma once

#include "core/VorelFramework.h"

namespace luabind { namespace adl { class object; } }

// The look-and-feel that scripts create and hand to components, layers and the canvas, which use it
// without owning it. Its drawing operations are the framework's until a script replaces them.
// Message thread.
class LookAndFeelBase : public juce::LookAndFeel_V2
{
public:
    LookAndFeelBase();
    ~LookAndFeelBase() override;

    // The factories that the script class "LookAndFeel" offers in its class scope. Each makes one
    // new object and hands it over: the script engine never deletes it, so the script's code must
    // give it an owner (a parent component, a composite). Message thread.
    static juce::Label* createLabel();
    static juce::Button* createTextButton();
    static juce::Button* createImageButton();
    static juce::Button* createToggleButton();
    static juce::ImageEffectFilter* createDropShadowEffect();
    static juce::ImageEffectFilter* createGlowEffect();
    static juce::Drawable* createDrawableComposite();
    static juce::Drawable* createDrawableImage();
    static juce::Drawable* createDrawablePath();
    static juce::Drawable* createDrawableRectangle();
    static juce::Drawable* createDrawableText();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LookAndFeelBase)
};

// A script value as a look-and-feel: nil gives none; a value of another kind fails with the binding
// library's cast error text.
juce::Result lookAndFeelFromScript (const luabind::adl::object& value, LookAndFeelBase*& result);

// The same for the setters that scripts call: the look-and-feel, or null (and a warning in the log)
// when the value is not one; ok tells which.
LookAndFeelBase* lookAndFeelFromScriptOrWarn (const luabind::adl::object& value, bool& ok);
