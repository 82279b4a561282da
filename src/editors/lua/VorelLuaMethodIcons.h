#pragma once

#include "core/VorelFramework.h"

// The icons of the method tree and the method property, as 24 x 24 SVG texts of the Material
// Design icon set, and the drawable made from one (none when the text does not parse).
// Message thread.
namespace VorelLuaMethodIcons
{
    juce::String settings();
    juce::String insertDriveFile();
    juce::String radioButtonUnchecked();
    juce::String folder();
    juce::String folderOpen();
    juce::String edit();
    juce::String description();
    juce::String clear();

    std::unique_ptr<juce::Drawable> createDrawableFromSvgText (const juce::String& svg);
}
