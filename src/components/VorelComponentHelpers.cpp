#include "components/VorelComponentHelpers.h"
#include "components/VorelComponent.h"
#include "core/VorelLog.h"
#include <cmath>
#include <cstdlib>

juce::Justification justificationFromString (const juce::var& value)
{
    static const std::pair<const char*, int> names[] =
    {
        { "left", 1 }, { "right", 2 }, { "horizontallyCentred", 4 }, { "top", 8 }, { "bottom", 16 },
        { "verticallyCentred", 32 }, { "horizontallyJustified", 64 }, { "centred", 36 },
        { "centredLeft", 33 }, { "centredRight", 34 }, { "centredTop", 12 }, { "centredBottom", 20 },
        { "topLeft", 9 }, { "topRight", 10 }, { "bottomLeft", 17 }, { "bottomRight", 18 }
    };

    const auto text = value.toString();

    for (const auto& entry : names)
        if (text == entry.first)
            return juce::Justification (entry.second);

    return juce::Justification (36);
}

void drawComponentBackground (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::ValueTree& tree,
                              const juce::Identifier& gradientType, const juce::Identifier& colour1,
                              const juce::Identifier& colour2)
{
    const int type = (int) tree.getProperty (gradientType);
    const auto first = VorelComponent::colourFromText (tree.getProperty (colour1).toString());
    const auto second = VorelComponent::colourFromText (tree.getProperty (colour2).toString());
    const float w = (float) bounds.getWidth();
    const float h = (float) bounds.getHeight();

    switch (type)
    {
        case 1:  g.setGradientFill (juce::ColourGradient (first, 0.0f, 0.0f, second, 0.0f, h, false)); break;
        case 2:  g.setGradientFill (juce::ColourGradient (first, 0.0f, 0.0f, second, w, 0.0f, false)); break;
        case 3:  g.setGradientFill (juce::ColourGradient (first, w * 0.5f, h * 0.5f, second, 0.0f, 0.0f, true)); break;
        default: g.setColour (first); break;
    }
}

void setCustomLookAndFeelForChildren (juce::Component* parent, juce::LookAndFeel_V2* lookAndFeel)
{
    if (parent == nullptr)
        return;

    for (auto* child : parent->getChildren())
    {
        if (auto* component = dynamic_cast<VorelComponent*> (child))
        {
            if (&component->getLookAndFeel() != lookAndFeel)
                component->setLookAndFeel (lookAndFeel);

            component->customLookAndFeelChanged (lookAndFeel);
        }
    }
}

juce::Rectangle<int> boundedRectangleFromString (const juce::String& text, const juce::String& what)
{
    juce::StringArray tokens;
    tokens.addTokens (text.trim(), ",; \t\r\n", "");

    const auto framework = juce::Rectangle<int>::fromString (text);
    int values[4] = { framework.getX(), framework.getY(), framework.getWidth(), framework.getHeight() };
    bool clamped = false;

    for (int i = 0; i < 4; ++i)
    {
        // The number the text means, which the framework's integer reading would cut or wrap
        // ("1e9" reads as 1, digits beyond the int range wrap).
        const auto token = tokens[i].trim();
        const double meant = token.isEmpty() ? 0.0 : std::strtod (token.toRawUTF8(), nullptr);
        const double low = i < 2 ? -(double) maxCanvasPosition : 0.0;
        const double high = i < 2 ? (double) maxCanvasPosition : (double) maxCanvasSide;

        if (! std::isfinite (meant))
        {
            values[i] = 0;
            clamped = true;
        }
        else if (meant < low || meant > high || (double) values[i] < low || (double) values[i] > high)
        {
            values[i] = (int) juce::jlimit (low, high, meant);
            clamped = true;
        }
    }

    const juce::Rectangle<int> result (values[0], values[1], values[2], values[3]);

    if (clamped)
        VorelLog::log ("The rectangle \"" + text.substring (0, 100) + "\" of " + what
                       + " is beyond what the canvas can draw, clamped to \"" + result.toString() + "\"",
                       VorelLogLevel::Warn);

    return result;
}
