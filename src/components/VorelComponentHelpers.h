#pragma once

#include "core/VorelFramework.h"

// Helpers that the canvas and the widgets share. Message thread.

// The framework justification of a name ("centredLeft", "topRight" ...), compared exactly; any other
// text gives centred.
juce::Justification justificationFromString (const juce::var& value);

// Sets the context's fill from the tree's gradient type (1 vertical, 2 horizontal, 3 radial, other
// solid) and two colour texts; only the width and height of the bounds count. Draws nothing.
void drawComponentBackground (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::ValueTree& tree,
                              const juce::Identifier& gradientType, const juce::Identifier& colour1,
                              const juce::Identifier& colour2);

// Gives the look-and-feel (or none) to every direct child of the parent that is a panel component,
// and tells each of them. Grandchildren are left to their own containers.
void setCustomLookAndFeelForChildren (juce::Component* parent, juce::LookAndFeel_V2* lookAndFeel);
