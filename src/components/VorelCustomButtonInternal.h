#pragma once

#include "core/VorelFramework.h"

class VorelImageButton;

// The framework button inside the image button: draws the frame of its strip that the owner's mode,
// value and the mouse choose, and the button text beside or over it. Message thread.
class VorelCustomButtonInternal : public juce::Button
{
public:
    explicit VorelCustomButtonInternal (VorelImageButton& owner);
    ~VorelCustomButtonInternal() override;

    // Cuts the strip into frames of that size; a null image (or a size of 0 or less) gives none.
    void setImage (const juce::Image& image, int frameWidth, int frameHeight);
    void setVerticalStrip (bool vertical)                   { verticalStrip = vertical; }

    // The frame number for the mode, the owner's value and the mouse state.
    int getFrameIndex (bool over, bool down) const;
    juce::Rectangle<int> getFrameRectangle (int frameIndex) const;
    int getNumFrames() const                                { return frames.size(); }

    void paintButton (juce::Graphics& g, bool over, bool down) override;
    void resized() override {}

private:
    VorelImageButton& owner;
    int frameHeight = 0, frameWidth = 0;
    juce::Image image;
    juce::Array<juce::Rectangle<int>> frames;
    bool verticalStrip = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelCustomButtonInternal)
};
