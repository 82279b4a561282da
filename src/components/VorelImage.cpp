/*
 * Draws a panel resource as a picture, or a notice in its place when the image is not valid.
 * reloadImage looks the resource up by name at construction, when the name changes and when
 * resources change, and stores the result so that paint needs no lookup.
 */
#include "components/VorelImage.h"
#include "components/VorelCanvasOwner.h"
#include "midi/VorelModulator.h"
#include "core/VorelIds.h"

VorelImage::VorelImage (VorelModulator& ownerToUse, VorelCanvasOwner& canvasOwnerToUse)
    : VorelComponent (ownerToUse, canvasOwnerToUse, { { Ids::uiImageResource, "" } })
{
    owner.setProperty (Ids::modulatorIsStatic, true, false);
    owner.setProperty (Ids::modulatorVstExported, false, false);

    // The resource name is passed to the base constructor, during which this class's
    // valueTreePropertyChanged cannot be reached, so the first lookup is made here.
    reloadImage();
    setSize (128, 128);
}

VorelImage::~VorelImage()
{
    componentTree.removeListener (this);
}

void VorelImage::reloadImage()
{
    image = canvasOwner.getCanvasResourceImage (componentTree.getProperty (Ids::uiImageResource).toString());
    repaint();
    resized();
}

void VorelImage::resourcesChanged (juce::Array<VorelPanelResource*> changed)
{
    // Looked up by name again: a resource imported or replaced under that name shows at once.
    if (! changed.isEmpty())
        reloadImage();
}

void VorelImage::paint (juce::Graphics& g)
{
    if (image.isValid())
    {
        const auto area = getUsableRect();
        // The whole image is stretched over the area without keeping its proportions: 64 by 64
        // pixels in an area of 128 by 32 become twice as wide and half as high.
        g.drawImage (image, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                     0, 0, image.getWidth(), image.getHeight(), false);
        return;
    }

    g.setColour (juce::Colour (0xffff0000));
    g.setFont (juce::Font (juce::Font::getDefaultSansSerifFontName(), 15.0f, juce::Font::bold));
    g.drawFittedText ("Invalid Resource", 0, 0, getWidth(), getHeight(), juce::Justification::left, 2, 0.0f);
}

void VorelImage::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree != componentTree)
        return;

    if (property == Ids::uiImageResource)
        reloadImage();

    // The base class is told of each change to this tree, including the one handled above.
    VorelComponent::valueTreePropertyChanged (tree, property);

    if (! restoring)
        resized();
}
