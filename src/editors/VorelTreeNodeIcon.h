#pragma once

#include "core/VorelFramework.h"

// Draws the small icon that tells a tree row's node kind (panel, component, modulator, MIDI message)
// into the area x 2, y 2, 20 x 20; a node of any other type draws nothing. The drawing is read from
// its SVG text on every call. Message thread.
void drawTreeNodeIcon (juce::Graphics& g, const juce::ValueTree& node);

// The SVG text of the icon for a node type; empty for a type without one.
juce::String getTreeNodeIconSvg (const juce::Identifier& nodeType);
