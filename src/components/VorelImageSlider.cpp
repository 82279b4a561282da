/*
 * Shows a modulator's value as a slider whose face comes from a film strip. Slider movements
 * arrive in sliderValueChanged and go on as whole values to setComponentValue. Tree changes arrive
 * in valueTreePropertyChanged, which tries the strip, the range, the value box and the shared
 * slider properties in turn and leaves the rest to VorelComponent. The look is a member here while
 * the slider is inherited, which fixes the order of teardown.
 */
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
    // Lives until the constructor returns, so it spans every style change below as well as the
    // switch to lookAndFeel.
    const VorelSliderInternal::ScopedLookAndFeelHold hold (slider);
    showSlider();
    slider.setRange (0.0, 10.0, 0.0);
    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 80, 20);
    slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    slider.setLookAndFeel (&lookAndFeel);

    setDefault (Ids::uiSliderStyle, "RotaryVerticalDrag");
    writeStripDefaults ("-- None");
    writeRangeDefaults (127);
    setDefault (Ids::uiSliderValuePosition, 4);
    setDefault (Ids::uiSliderValueHeight, 12);
    setDefault (Ids::uiSliderValueWidth, 64);
    setDefault (Ids::uiSliderValueTextColour, "0xff000000");
    setDefault (Ids::uiSliderValueBgColour, "0xffffffff");
    writeValueFontDefault();
    setDefault (Ids::uiSliderValueTextJustification, "centred");
    setDefault (Ids::uiSliderValueHighlightColour, "0xff0000ff");
    setDefault (Ids::uiSliderValueOutlineColour, "0xffffffff");
    writeMotionDefaults();

    setSize (64, 64);

    // A canvas repaint redraws hundreds of widgets: each keeps its picture until it changes.
    setBufferedToImage (true);
}

VorelImageSlider::~VorelImageSlider()
{
    // Has to happen in this destructor: lookAndFeel is destroyed right after this body, while the
    // inherited slider lives on until the base classes are torn down.
    releaseSlider();
}

//==============================================================================
double VorelImageSlider::getComponentMaxValue()             { return wholeValueOf (slider.getMaximum()); }
int VorelImageSlider::getComponentMidiValue()               { return wholeValueOf (slider.getValue()); }

juce::String VorelImageSlider::getComponentText()
{
    // Default stream formatting drops a zero fraction, so 64.0 reads as 64; it keeps six
    // significant digits.
    std::ostringstream stream;
    stream << getComponentValue();
    return juce::String (stream.str());
}

void VorelImageSlider::sliderValueChanged (juce::Slider* changed)
{
    if (changed == &slider)
        setComponentValue (wholeValueOf (slider.getValue()), true);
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

    if (applyFilmStripProperty (lookAndFeel, property))
    {
    }
    else if (property == Ids::uiSliderInterval || property == Ids::uiSliderMax || property == Ids::uiSliderMin)
    {
        // All three are read again whichever one changed, since setRange takes them together. A
        // negative interval becomes 0, which leaves the slider stepless.
        const double min = finiteOr (componentTree.getProperty (Ids::uiSliderMin), 0.0);
        const double max = finiteOr (componentTree.getProperty (Ids::uiSliderMax), 0.0);
        const double step = juce::jmax (0.0, finiteOr (componentTree.getProperty (Ids::uiSliderInterval), 0.0));

        // The framework needs a range that is not empty; the tree's own values stay as written.
        slider.setRange (min, max > min ? max : min + 1.0, step);
        // The modulator gets the slider's limits, not the tree's: with min 10 and max 3 the slider
        // runs from 10 to 11, and those are the numbers passed on.
        owner.setProperty (Ids::modulatorMax, slider.getMaximum(), false);
        owner.setProperty (Ids::modulatorMin, slider.getMinimum(), false);
    }
    else if (property == Ids::uiSliderValueHighlightColour)
    {
        slider.setColour (juce::Slider::textBoxHighlightColourId, VorelComponent::colourFromText (value.toString()));
    }
    else if (isValueBoxProperty (property))
    {
        lookAndFeel.setVertical ((bool) componentTree.getProperty (Ids::resourceImageOrientation));
        lookAndFeel.recutStrip();
        rebuildValueBox (lookAndFeel);
    }
    else if (! applySliderProperty (slider, componentTree, property, canvasOwner))
    {
        // No case above took the property, so the base handles it and the return skips
        // showPropertyChange.
        VorelComponent::valueTreePropertyChanged (tree, property);
        return;
    }

    showPropertyChange();
}
