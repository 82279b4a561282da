#pragma once

#include "core/VorelFramework.h"

// The 24 x 24 SVG icons of the property editors' buttons.
namespace VorelPropertyIcons
{
    juce::String copy();        // two overlapping sheets
    juce::String paste();       // a clipboard
    juce::String insect();      // the expression check
    juce::String sheet();       // add
    juce::String cross();       // remove
    juce::String arrowDownLeft(); // insert a predefined list
    juce::String bold();
    juce::String italic();
    juce::String underline();
}
