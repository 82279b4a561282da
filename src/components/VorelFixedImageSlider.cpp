#include "components/VorelFixedImageSlider.h"
#include "components/VorelComponentHelpers.h"
#include "components/VorelCanvasOwner.h"
#include "midi/VorelModulator.h"
#include "core/VorelIds.h"
#include <cmath>

VorelFixedImageSlider::VorelFixedImageSlider (VorelModulator& ownerToUse, VorelCanvasOwner& canvasOwnerToUse)
    : VorelSliderWidget (ownerToUse, canvasOwnerToUse)
{
    const VorelSliderInternal::ScopedLookAndFeelHold hold (slider);
    showSlider();
    slider.setName ("vorelSlider");
    slider.setLookAndFeel (&lookAndFeel);

    const auto set = [this] (const juce::Identifier& name, const juce::var& value)
    {
        componentTree.setProperty (name, value, nullptr);
    };

    set (Ids::uiImageSliderResource, "");
    set (Ids::resourceImageWidth, 32);
    set (Ids::resourceImageHeight, 32);
    set (Ids::resourceImagePaintMode, 36);
    set (Ids::resourceImageOrientation, 1);
    writeFixedSliderDefaults (componentTree, canvasOwner);

    setSize (64, 64);

    // A canvas repaint redraws hundreds of widgets: each keeps its picture until it changes.
    setBufferedToImage (true);
}

VorelFixedImageSlider::~VorelFixedImageSlider()
{
    componentTree.removeListener (this);
    slider.setLookAndFeel (nullptr);
}

void VorelFixedImageSlider::setComponentValue (double newValue, bool sendChangeMessage)
{
    setSliderValue (newValue, sendChangeMessage);
}

double VorelFixedImageSlider::getComponentValue()                   { return wholeValueOf (slider.getValue()); }
double VorelFixedImageSlider::getComponentMaxValue()                { return valueMap.getNumValues() - 1; }
int VorelFixedImageSlider::getComponentMidiValue()                  { return valueMap.getMappedValue (wholeValueOf (slider.getValue())); }
juce::String VorelFixedImageSlider::getComponentText()              { return valueMap.getTextForIndex (wholeValueOf (slider.getValue())); }
juce::String VorelFixedImageSlider::getTextForValue (double value)  { return valueMap.getTextForIndex (wholeValueOf (value)); }

void VorelFixedImageSlider::sliderValueChanged (juce::Slider* changed)
{
    if (changed == &slider)
        setComponentValue (slider.getValue(), true);
}

void VorelFixedImageSlider::reloadFilmStrip()
{
    lookAndFeel.reloadStrip();
    repaint();
    slider.repaint();

    if (! restoring)
        resized();
}

void VorelFixedImageSlider::resourcesChanged (juce::Array<VorelPanelResource*> changed)
{
    if (! changed.isEmpty())
        reloadFilmStrip();
}

void VorelFixedImageSlider::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree != componentTree)
        return;

    const auto& value = tree.getProperty (property);

    if (property == Ids::uiImageSliderResource)
    {
        reloadFilmStrip();
    }
    else if (lookAndFeel.applyStripProperty (property))
    {
    }
    else if (property == Ids::uiFixedSliderContent)
    {
        loadFixedSliderMap (owner, valueMap, slider, value.toString());
    }
    else if (property == Ids::uiSliderIncDecButtonColour || property == Ids::uiSliderIncDecTextColour
             || property == Ids::uiSliderValueFont || property == Ids::uiSliderValueTextJustification)
    {
        lookAndFeel.reloadStrip();
        lookAndFeel.setPlacement ((int) componentTree.getProperty (Ids::resourceImagePaintMode));
        slider.setLookAndFeel (nullptr);
        slider.setLookAndFeel (&lookAndFeel);
    }
    else if (! applySliderProperty (slider, componentTree, property, canvasOwner))
    {
        VorelComponent::valueTreePropertyChanged (tree, property);
        return;
    }

    if (! restoring)
    {
        slider.repaint();
        resized();
    }
}
