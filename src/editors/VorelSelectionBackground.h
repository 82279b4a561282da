#pragma once

#include "core/VorelFramework.h"

// The look of a selected row in the trees and tables of the tool windows: a vertical gradient from
// the base colour brightened to it darkened, with a faint white inner line and a black outline.
// Paints the rectangle (0, 0, width, height). Message thread.
void drawSelectionBackground (juce::Graphics& g, int width, int height, juce::Colour colour,
                              float saturationFactor, float alphaFactor, float brightenAmount, float darkenAmount);

// The one selection look every caller uses.
inline void drawSelectionBackground (juce::Graphics& g, int width, int height)
{
    drawSelectionBackground (g, width, height, juce::Colour (0xff4364ff), 0.9f, 0.9f, 0.2f, 0.25f);
}
