/*
 * Paints one tab's page from the properties of its tree: the background colour, then an image that
 * is tiled or placed by layout flags. The image is looked up through the owner's canvas and kept
 * between paints. A change to the tree repaints the page, and a new image name fetches the image
 * first.
 */
#include "components/VorelTabsContentComponent.h"
#include "components/VorelTabsComponent.h"
#include "components/VorelCanvasOwner.h"
#include "core/VorelIds.h"

VorelTabsContentComponent::VorelTabsContentComponent (const juce::ValueTree& tabTreeToUse, VorelTabsComponent& ownerToUse)
    : tabTree (tabTreeToUse), owner (ownerToUse)
{
    tabTree.addListener (this);
    reloadImage();
}

VorelTabsContentComponent::~VorelTabsContentComponent()
{
    tabTree.removeListener (this);
}

void VorelTabsContentComponent::reloadImage()
{
    backgroundImage = owner.getCanvasOwner().getCanvasResourceImage (tabTree.getProperty (Ids::uiTabsTabBackgroundImage).toString());
}

void VorelTabsContentComponent::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // The listener also hears changes in trees below this one; those are not the page's own.
    if (tree != tabTree)
        return;

    if (property == Ids::uiTabsTabBackgroundImage)
        reloadImage();

    repaint();
}

void VorelTabsContentComponent::paint (juce::Graphics& g)
{
    g.fillAll (VorelComponent::colourFromText (tabTree.getProperty (Ids::uiTabsTabContentBackgroundColour).toString()));

    if (! backgroundImage.isValid())
        return;

    const int layout = (int) tabTree.getProperty (Ids::uiTabsTabBackgroundImageLayout);
    // A stored 300 is limited to 255 and gives 1.0; 51 gives 0.2.
    const float alpha = (float) juce::jlimit (0, 255, (int) tabTree.getProperty (Ids::uiTabsTabBackgroundImageAlpha)) / 255.0f;

    if (layout == 8192)
    {
        g.setTiledImageFill (backgroundImage, 0, 0, alpha);
        g.fillAll();
    }
    else
    {
        // drawImageWithin takes its opacity from the current colour; the black itself is not seen.
        g.setColour (juce::Colours::black.withAlpha (alpha));
        g.drawImageWithin (backgroundImage, 0, 0, getWidth(), getHeight(), juce::RectanglePlacement (layout), false);
    }
}
