/*
 * Follows the right and bottom edges of the child's transformed bounds: a canvas 600 wide at x 0
 * with a zoom of 2 makes this component 1200 wide.
 */
#include "components/VorelMagnifierComponent.h"

VorelMagnifierComponent::VorelMagnifierComponent (juce::Component* componentToMagnify)
    : magnified (componentToMagnify)
{
    if (magnified != nullptr)
        addAndMakeVisible (magnified.get());

    takeScaledSize();
}

VorelMagnifierComponent::~VorelMagnifierComponent()
{
    magnified.reset();
}

void VorelMagnifierComponent::takeScaledSize()
{
    if (magnified == nullptr)
        return;

    const auto shown = magnified->getBoundsInParent();
    // Clamped at 0, so a child lying wholly above or to the left gives an empty size.
    setSize (juce::jmax (0, shown.getRight()), juce::jmax (0, shown.getBottom()));
}

void VorelMagnifierComponent::childBoundsChanged (juce::Component*)
{
    takeScaledSize();
}
