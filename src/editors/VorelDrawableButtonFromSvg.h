#pragma once

#include "core/VorelFramework.h"

// An icon button of the property editors, drawn from SVG texts: the normal image, and the pressed
// one when that text parses. The caller owns the button. Message thread.
std::unique_ptr<juce::DrawableButton> createDrawableButtonFromSvg (const juce::String& name,
                                                                   const juce::String& normalSvg,
                                                                   const juce::String& pressedSvg,
                                                                   const juce::MouseCursor& cursor);
