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

// The largest width or height of a component or canvas that the canvas draws (a component may be
// painted through an image of its size), and the farthest a position may lie from the origin.
constexpr int maxCanvasSide = 8192;
constexpr int maxCanvasPosition = 65536;

// A rectangle ("x y w h") as a file gives it, bounded to what the canvas can draw: a width or height
// beyond maxCanvasSide, negative, not a number or infinite, or a position beyond maxCanvasPosition,
// is clamped into range and a warning naming what it belongs to is logged. In-range values are read
// as the framework reads them. Any thread.
juce::Rectangle<int> boundedRectangleFromString (const juce::String& text, const juce::String& what);
