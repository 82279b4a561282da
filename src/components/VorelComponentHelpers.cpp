#include "components/VorelComponentHelpers.h"
#include "components/VorelComponent.h"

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
