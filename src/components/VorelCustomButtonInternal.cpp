/*
 * Draws an image button from a film strip. setImage cuts the strip into rectangles, and on each
 * repaint paintButton asks getFrameIndex for a number, getFrameRectangle for its rectangle and
 * then draws that part of the image with the text. Layout, mode and value are read from the owner
 * while painting, so only the image, the frame size and the strip direction are kept here. The
 * direction is used only during cutting, so setVerticalStrip has to come before setImage.
 */
#include "components/VorelCustomButtonInternal.h"
#include "components/VorelImageButton.h"
#include "components/VorelComponentHelpers.h"
#include "components/VorelCanvasOwner.h"
#include "core/VorelIds.h"

VorelCustomButtonInternal::VorelCustomButtonInternal (VorelImageButton& ownerToUse)
    : juce::Button ({}), owner (ownerToUse)
{
    setSize (128, 32);
}

VorelCustomButtonInternal::~VorelCustomButtonInternal() = default;

void VorelCustomButtonInternal::setImage (const juce::Image& newImage, int newFrameWidth, int newFrameHeight)
{
    // Old frames go first, so an invalid image leaves an empty list and paintButton then draws no
    // image.
    frames.clear();

    if (! newImage.isValid())
    {
        frameWidth = frameHeight = 0;
        return;
    }

    image = newImage;
    frameWidth = newFrameWidth;
    frameHeight = newFrameHeight;
    frames = cutFilmStrip (image, frameWidth, frameHeight, verticalStrip);
}

// In mode 2 frame 0 is the hover picture and the values start at frame 1, so value 2 gives frame
// 3. In the default case the value is the frame number. The result is not limited to the existing
// frames; getFrameRectangle handles that.
int VorelCustomButtonInternal::getFrameIndex (bool over, bool down) const
{
    const int mode = (int) owner.getProperty (Ids::uiImageButtonMode);
    const int value = (int) owner.getComponentValue();

    switch (mode)
    {
        case 1:  return down ? 1 : 0;
        case 3:  return down ? (over ? 2 : 1) : (over ? 0 : 1);
        case 2:  return (over && ! down) ? 0 : value + 1;
        default: return value;
    }
}

// A negative or too large index gives an empty rectangle, which paintButton takes as nothing to
// draw.
juce::Rectangle<int> VorelCustomButtonInternal::getFrameRectangle (int frameIndex) const
{
    return juce::isPositiveAndBelow (frameIndex, frames.size()) ? frames.getReference (frameIndex)
                                                                 : juce::Rectangle<int>();
}

void VorelCustomButtonInternal::paintButton (juce::Graphics& g, bool over, bool down)
{
    const int w = getWidth(), h = getHeight();
    const int tw = (int) owner.getProperty (Ids::uiImageButtonTextWidth);
    const int th = (int) owner.getProperty (Ids::uiImageButtonTextHeight);
    const auto position = owner.getProperty (Ids::uiImageButtonTextPosition).toString();

    // Without a known position the image fills the button and the text area starts empty at the
    // top left.
    juce::Rectangle<int> imageArea (0, 0, w, h), textArea;

    if (position == "top")         { imageArea = { 0, th, w, h - th }; textArea = { 0, 0, w, th }; }
    else if (position == "bottom") { imageArea = { 0, 0, w, h - th };  textArea = { 0, h - th, w, th }; }
    else if (position == "left")   { imageArea = { tw, 0, w - tw, h }; textArea = { 0, 0, tw, h }; }
    else if (position == "right")  { imageArea = { 0, 0, w - tw, h };  textArea = { w - tw, 0, tw, h }; }

    // A non-zero size overrides the one from the position. With "top", width 100 and text size 40
    // by 10, the text gets 40 by 10 instead of 100 by 10. With no position, both sizes must be
    // non-zero for text to appear over the image.
    if (tw != 0) textArea.setWidth (tw);
    if (th != 0) textArea.setHeight (th);

    const auto frame = getFrameRectangle (getFrameIndex (over, down));

    if (! frame.isEmpty() && image.isValid())
    {
        // The clipped image refers to the same pixels, so no frame is copied on a repaint.
        const auto clipped = image.getClippedImage (frame);

        if (clipped.isValid())
            g.drawImageWithin (clipped, imageArea.getX(), imageArea.getY(), imageArea.getWidth(), imageArea.getHeight(),
                               juce::RectanglePlacement ((int) owner.getProperty (Ids::resourceImagePaintMode)), false);
    }

    if (textArea.isEmpty())
        return;

    g.setColour (VorelComponent::colourFromText (owner.getProperty (Ids::uiImageButtonTextColour).toString()));
    g.setFont (owner.getCanvasOwner().getCanvasFont (owner.getProperty (Ids::uiButtonTextFont).toString()));
    g.drawFittedText (getButtonText(), textArea, justificationFromString (owner.getProperty (Ids::uiButtonTextJustification)), 2);
}
