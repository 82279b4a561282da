#include "components/VorelImageSlider.h"
#include "components/VorelComponentHelpers.h"
#include "components/VorelCanvasOwner.h"
#include "midi/VorelModulator.h"
#include "core/VorelIds.h"
#include <cmath>
#include <sstream>

VorelImageSlider::VorelImageSlider (VorelModulator& ownerToUse, VorelCanvasOwner& canvasOwnerToUse)
    : VorelSliderWidget (ownerToUse, canvasOwnerToUse)
{
    const VorelSliderInternal::ScopedLookAndFeelHold hold (slider);
    showSlider();
    slider.setRange (0.0, 10.0, 0.0);
    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 80, 20);
    slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    slider.setLookAndFeel (&lookAndFeel);

    const auto set = [this] (const juce::Identifier& name, const juce::var& value)
    {
        componentTree.setProperty (name, value, nullptr);
    };

    set (Ids::uiSliderStyle, "RotaryVerticalDrag");
    set (Ids::uiImageSliderResource, "-- None");
    set (Ids::resourceImageWidth, 32);
    set (Ids::resourceImageHeight, 32);
    set (Ids::resourceImagePaintMode, 36);
    set (Ids::resourceImageOrientation, 1);
    set (Ids::uiSliderMin, 0);
    set (Ids::uiSliderMax, 127);
    set (Ids::uiSliderInterval, 1);
    set (Ids::uiSliderDoubleClickEnabled, true);
    set (Ids::uiSliderDoubleClickValue, 0);
    set (Ids::uiSliderValuePosition, 4);
    set (Ids::uiSliderValueHeight, 12);
    set (Ids::uiSliderValueWidth, 64);
    set (Ids::uiSliderValueTextColour, "0xff000000");
    set (Ids::uiSliderValueBgColour, "0xffffffff");
    set (Ids::uiSliderValueFont, canvasOwner.getCanvasFontText (juce::Font (12.0f)));
    set (Ids::uiSliderValueTextJustification, "centred");
    set (Ids::uiSliderValueHighlightColour, "0xff0000ff");
    set (Ids::uiSliderValueOutlineColour, "0xffffffff");
    set (Ids::uiSliderVelocitySensitivity, 1.0);
    set (Ids::uiSliderVelocityThreshold, 1);
    set (Ids::uiSliderVelocityOffset, 0.0);
    set (Ids::uiSliderVelocityMode, false);
    set (Ids::uiSliderVelocityModeKeyTrigger, true);
    set (Ids::uiSliderSpringMode, false);
    set (Ids::uiSliderSpringValue, 0);
    set (Ids::uiSliderMouseWheelInterval, 1);
    set (Ids::uiSliderPopupBubble, false);

    setSize (64, 64);

    // A canvas repaint redraws hundreds of widgets: each keeps its picture until it changes.
    setBufferedToImage (true);
}

VorelImageSlider::~VorelImageSlider()
{
    componentTree.removeListener (this);
    slider.setLookAndFeel (nullptr);
}

//==============================================================================
void VorelImageSlider::setComponentValue (double newValue, bool sendChangeMessage)
{
    setSliderValue (newValue, sendChangeMessage);
}

double VorelImageSlider::getComponentValue()                { return wholeValueOf (slider.getValue()); }
double VorelImageSlider::getComponentMaxValue()             { return wholeValueOf (slider.getMaximum()); }
int VorelImageSlider::getComponentMidiValue()               { return wholeValueOf (slider.getValue()); }

juce::String VorelImageSlider::getComponentText()
{
    std::ostringstream stream;
    stream << getComponentValue();
    return juce::String (stream.str());
}

void VorelImageSlider::sliderValueChanged (juce::Slider* changed)
{
    if (changed == &slider)
        setComponentValue (wholeValueOf (slider.getValue()), true);
}

void VorelImageSlider::reloadFilmStrip()
{
    lookAndFeel.reloadStrip();
    repaint();
    slider.repaint();

    if (! restoring)
        resized();
}

void VorelImageSlider::resourcesChanged (juce::Array<VorelPanelResource*> changed)
{
    // Looked up by name again: a strip replaced under the same name shows at once.
    if (! changed.isEmpty())
        reloadFilmStrip();
}

//==============================================================================
void VorelImageSlider::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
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
    else if (property == Ids::uiSliderInterval || property == Ids::uiSliderMax || property == Ids::uiSliderMin)
    {
        const double min = finiteOr (componentTree.getProperty (Ids::uiSliderMin), 0.0);
        const double max = finiteOr (componentTree.getProperty (Ids::uiSliderMax), 0.0);
        const double step = juce::jmax (0.0, finiteOr (componentTree.getProperty (Ids::uiSliderInterval), 0.0));

        // The framework needs a range that is not empty; the tree's own values stay as written.
        slider.setRange (min, max > min ? max : min + 1.0, step);
        owner.setProperty (Ids::modulatorMax, slider.getMaximum(), false);
        owner.setProperty (Ids::modulatorMin, slider.getMinimum(), false);
    }
    else if (property == Ids::uiSliderValueHighlightColour)
    {
        slider.setColour (juce::Slider::textBoxHighlightColourId, VorelComponent::colourFromText (value.toString()));
    }
    else if (property == Ids::uiSliderIncDecButtonColour || property == Ids::uiSliderIncDecTextColour
             || property == Ids::uiSliderValueFont || property == Ids::uiSliderValueTextJustification)
    {
        lookAndFeel.setVertical ((bool) componentTree.getProperty (Ids::resourceImageOrientation));
        lookAndFeel.recutStrip();
        // The text box is made by the look-and-feel: setting it again rebuilds it with the new font.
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
