/*
 * Turns a slider's value into one picture of a strip. setImage cuts the strip into rectangles
 * once; paintFrame then asks getFrameRectangle, which relies on getFrameIndex, and draws that part
 * of the image. The direction is read while cutting, so setVertical has to come before setImage to
 * affect it.
 */
#include "components/VorelFilmStripPainter.h"
#include "components/VorelComponentHelpers.h"
#include <cmath>

void VorelFilmStripPainter::setImage (const juce::Image& newImage, int newFrameWidth, int newFrameHeight)
{
    frames.clear();

    if (! newImage.isValid())
    {
        frameWidth = frameHeight = 0;
        return;
    }

    frameWidth = newFrameWidth;
    frameHeight = newFrameHeight;
    image = newImage;
    frames = cutFilmStrip (image, frameWidth, frameHeight, vertical);
    lastFrameIndex = frames.size() - 1;
}

int VorelFilmStripPainter::getFrameIndex (double lo, double hi, double v) const
{
    const double range = std::abs (hi) + std::abs (lo);
    const double step = range / (double) lastFrameIndex;
    const float vf = (float) v, rf = (float) range, sf = (float) step;

    float q;

    // With 101 frames the step for -50 to 50 is 1, so -50 gives frame 0, 0 gives 50 and 50 gives
    // 100. For 0 to 10 with 11 frames, 3 gives frame 3.
    if (lo < 0.0 && hi > 0.0)         q = (vf + 0.5f * rf) / sf;
    else if (lo == 0.0 && hi > 0.0)   q = std::abs (vf / sf);
    else if (lo < 0.0 && hi == 0.0)   q = (vf + rf) / sf;
    else if (lo > 0.0 && hi > 0.0)    q = vf / sf;
    else if (lo > 0.0 && hi == 0.0)   q = std::abs (vf - rf) / sf;
    else                              return 0;

    // One frame gives an infinite step and every value shows it; a value that is no number none.
    if (! std::isfinite (q))
        return std::isnan (q) ? -1 : 0;

    // Beyond this the rounding to int could overflow; -1 lies outside the strip.
    if (std::abs (q) > 1.0e9f)
        return -1;

    return juce::roundToInt (q);
}

juce::Rectangle<int> VorelFilmStripPainter::getFrameRectangle (juce::Slider& slider) const
{
    const int index = getFrameIndex (slider.getMinimum(), slider.getMaximum(), slider.getValue());
    // An index outside the strip becomes an empty rectangle, for which paintFrame draws nothing.
    return juce::isPositiveAndBelow (index, frames.size()) ? frames.getReference (index) : juce::Rectangle<int>();
}

void VorelFilmStripPainter::paintFrame (juce::Graphics& g, int x, int y, int width, int height, juce::Slider& slider)
{
    const auto frame = getFrameRectangle (slider);

    if (frame.isEmpty() || ! image.isValid())
        return;

    // The clipped image refers to the strip's pixels and does not copy them.
    const auto picture = image.getClippedImage (frame);

    if (picture.isValid())
        g.drawImageWithin (picture, x, y, width, height, juce::RectanglePlacement (placement), false);
}
