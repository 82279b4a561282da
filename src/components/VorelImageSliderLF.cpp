/*
 * Draws a slider's face as one frame of an image strip. Both draw methods hand the slider itself
 * to paintFrame and ignore the positions and angles passed in. reloadStrip fetches the image
 * through the canvas owner, and recutStrip passes it on with the frame size from the owner's tree.
 */
#include "components/VorelImageSliderLF.h"
#include "components/VorelComponent.h"
#include "components/VorelComponentHelpers.h"
#include "components/VorelCanvasOwner.h"
#include "core/VorelIds.h"

VorelImageSliderLF::VorelImageSliderLF (VorelComponent& ownerToUse) : owner (ownerToUse)
{
}

VorelImageSliderLF::~VorelImageSliderLF() = default;

void VorelImageSliderLF::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float, float, float,
                                           const juce::Slider::SliderStyle, juce::Slider& slider)
{
    paintFrame (g, x, y, width, height, slider);
}

void VorelImageSliderLF::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float, float, float,
                                           juce::Slider& slider)
{
    paintFrame (g, x, y, width, height, slider);
}

void VorelImageSliderLF::reloadStrip()
{
    strip = owner.getCanvasOwner().getCanvasResourceImage (owner.getProperty (Ids::uiImageSliderResource).toString());
    recutStrip();
}

void VorelImageSliderLF::recutStrip()
{
    // Works from the image already held, so a new frame size costs no resource lookup.
    setImage (strip, (int) owner.getProperty (Ids::resourceImageWidth), (int) owner.getProperty (Ids::resourceImageHeight));
}

bool VorelImageSliderLF::applyStripProperty (const juce::Identifier& property)
{
    // Either dimension leads to the same recut, which reads both from the owner, so they may
    // change in any order.
    if (property == Ids::resourceImageWidth || property == Ids::resourceImageHeight)
        recutStrip();
    else if (property == Ids::resourceImagePaintMode)
        setPlacement ((int) owner.getProperty (property));
    else if (property == Ids::resourceImageOrientation)
        setVertical ((bool) owner.getProperty (property));
    else
        return false;

    return true;
}

juce::Label* VorelImageSliderLF::createSliderTextBox (juce::Slider& slider)
{
    return createSliderValueBox (slider, owner, false, false);
}
