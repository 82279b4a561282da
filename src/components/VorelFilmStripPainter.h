#pragma once

#include "core/VorelFramework.h"

// Cuts a film strip (equal pictures of a control side by side or one below the other) into frames,
// picks the frame for a slider's value and draws it. Message thread.
class VorelFilmStripPainter
{
public:
    VorelFilmStripPainter() = default;

    // Cuts the strip with frames of that size. A null image empties the frames and leaves the
    // image; a size of 0 or less gives no frames (nothing is drawn).
    void setImage (const juce::Image& image, int frameWidth, int frameHeight);

    // The frame for the slider's range and value; empty when the value maps outside the strip.
    juce::Rectangle<int> getFrameRectangle (juce::Slider& slider) const;
    // The frame index for a range and value (may fall outside the strip).
    int getFrameIndex (double minimum, double maximum, double value) const;

    void paintFrame (juce::Graphics& g, int x, int y, int width, int height, juce::Slider& slider);

    void setPlacement (int flags)                       { placement = flags; }
    void setVertical (bool shouldBeVertical)            { vertical = shouldBeVertical; }
    int getNumFrames() const                            { return frames.size(); }

private:
    juce::Image image;
    juce::Array<juce::Rectangle<int>> frames;
    int frameWidth = 0, frameHeight = 0, lastFrameIndex = 0;
    int placement = juce::RectanglePlacement::stretchToFit;
    bool vertical = true;
};
