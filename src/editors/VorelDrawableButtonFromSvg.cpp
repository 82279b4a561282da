/*
 * Builds an image button from SVG texts, turning each text into a drawable and handing the results
 * to the button.
 */
#include "editors/VorelDrawableButtonFromSvg.h"

namespace
{
    std::unique_ptr<juce::Drawable> drawableFromSvg (const juce::String& text)
    {
        // Text that is not well-formed XML gives a null pointer here, and the caller passes that
        // on as a missing image instead of failing.
        if (auto xml = juce::parseXML (text))
            return juce::Drawable::createFromSVG (*xml);

        return {};
    }
}

std::unique_ptr<juce::DrawableButton> createDrawableButtonFromSvg (const juce::String& name,
                                                                   const juce::String& normalSvg,
                                                                   const juce::String& pressedSvg,
                                                                   const juce::MouseCursor& cursor)
{
    auto button = std::make_unique<juce::DrawableButton> (name, juce::DrawableButton::ImageFitted);
    // These locals own the drawables and free them on return.
    const auto normal = drawableFromSvg (normalSvg);
    const auto pressed = drawableFromSvg (pressedSvg);

    // setImages copies the drawables.
    button->setImages (normal.get(), nullptr, pressed.get());
    button->setMouseCursor (cursor);
    return button;
}
