/*
 * Fills a rectangle with a top-to-bottom gradient derived from one colour, then strokes a light
 * line inside it and a dark one on its edge. The channel helpers work on values from 0 to 255. The
 * strength of both lines follows the alpha of the adjusted base colour.
 */
#include "editors/VorelSelectionBackground.h"

namespace
{
    // Shrinks the distance to 255 by 1 + amount, so a positive amount never overshoots: 100 with
    // 0.2 gives 255 - 129 = 126.
    juce::uint8 brightenChannel (juce::uint8 c, float amount)
    {
        return (juce::uint8) (255 - (int) ((float) (255 - c) / (1.0f + amount)));
    }

    juce::uint8 darkenChannel (juce::uint8 c, float amount)
    {
        return (juce::uint8) (int) ((float) c / (1.0f + amount));
    }

    juce::uint8 alphaFromFraction (float fraction)
    {
        return (juce::uint8) juce::roundToInt (juce::jlimit (0.0f, 1.0f, fraction) * 255.0f);
    }
}

void drawSelectionBackground (juce::Graphics& g, int width, int height, juce::Colour colour,
                              float saturationFactor, float alphaFactor, float brightenAmount, float darkenAmount)
{
    // Alpha is capped before the cast, which would wrap 256 to 0.
    const auto base = colour.withSaturation (juce::jmin (1.0f, colour.getSaturation() * saturationFactor))
                            .withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt (colour.getAlpha() * alphaFactor)));

    const auto top = juce::Colour (brightenChannel (base.getRed(), brightenAmount),
                                   brightenChannel (base.getGreen(), brightenAmount),
                                   brightenChannel (base.getBlue(), brightenAmount), base.getAlpha());
    const auto bottom = juce::Colour (darkenChannel (base.getRed(), darkenAmount),
                                      darkenChannel (base.getGreen(), darkenAmount),
                                      darkenChannel (base.getBlue(), darkenAmount), base.getAlpha());

    const juce::Rectangle<float> area (0.0f, 0.0f, (float) width, (float) height);
    g.setGradientFill (juce::ColourGradient (top, 0.0f, 0.0f, bottom, 0.0f, (float) height, false));
    g.fillRect (area);

    const float alpha = base.getAlpha() / 255.0f;
    const float brightness = base.getBrightness();

    juce::Path outline;
    outline.addRectangle (area);

    if (height > 0)
    {
        // At height 20 the scale is 0.92, so the top edge lands at 0.92 and the bottom at 19.32.
        // The test above avoids a division by zero.
        auto inner = outline;
        inner.applyTransform (juce::AffineTransform::translation (0.0f, 1.0f)
                                  .scaled (1.0f, ((float) height - 1.6f) / (float) height));
        // Squaring the brightness fades this line quickly on dark colours.
        g.setColour (juce::Colours::white.withAlpha (alphaFromFraction (0.4f * alpha * brightness * brightness)));
        g.strokePath (inner, juce::PathStrokeType (1.0f));
    }

    g.setColour (juce::Colours::black.withAlpha (alphaFromFraction (0.4f * alpha)));
    g.strokePath (outline, juce::PathStrokeType (1.0f));
}
