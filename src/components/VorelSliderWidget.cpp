#include "components/VorelSliderWidget.h"
#include "components/VorelComponentHelpers.h"
#include "components/VorelCanvasOwner.h"
#include "components/VorelImageSliderLF.h"
#include "midi/VorelModulator.h"
#include "midi/VorelValueMap.h"
#include "core/VorelIds.h"
#include <cmath>

VorelSliderWidget::VorelSliderWidget (VorelModulator& ownerToUse, VorelCanvasOwner& canvasOwnerToUse)
    : VorelComponent (ownerToUse, canvasOwnerToUse)
{
}

VorelSliderWidget::~VorelSliderWidget()
{
    slider.removeListener (this);
}

void VorelSliderWidget::showSlider()
{
    addAndMakeVisibleChild (&slider);
    slider.addListener (this);
}

void VorelSliderWidget::releaseSlider()
{
    componentTree.removeListener (this);
    slider.setLookAndFeel (nullptr);
}

void VorelSliderWidget::restoreState (const juce::ValueTree& savedState)
{
    const VorelSliderInternal::ScopedLookAndFeelHold hold (slider);
    VorelComponent::restoreState (savedState);
}

int VorelSliderWidget::wholeValueOf (double value)
{
    return std::isfinite (value) ? (int) juce::jlimit (-1.0e9, 1.0e9, std::trunc (value)) : 0;
}

void VorelSliderWidget::setSliderValue (double newValue, bool sendChangeMessage)
{
    if (! std::isfinite (newValue))
        return;

    slider.setValue (newValue, juce::dontSendNotification);

    if (sendChangeMessage)
        owner.getProcessor().setValue (wholeValueOf (newValue), changedByGUI, false, false);
}

void VorelSliderWidget::setComponentValue (double newValue, bool sendChangeMessage)
{
    setSliderValue (newValue, sendChangeMessage);
}

double VorelSliderWidget::getComponentValue()
{
    return wholeValueOf (slider.getValue());
}

void VorelSliderWidget::sliderValueChanged (juce::Slider* changed)
{
    if (changed == &slider)
        setComponentValue (slider.getValue(), true);
}

void VorelSliderWidget::mouseUp (const juce::MouseEvent&)
{
    if ((bool) componentTree.getProperty (Ids::uiSliderSpringMode))
        slider.setValue (finiteOr (componentTree.getProperty (Ids::uiSliderSpringValue), 0.0), juce::sendNotificationSync);
}

void VorelSliderWidget::resized()
{
    if (restoring)
        return;

    VorelComponent::resized();
    slider.setBounds (getUsableRect());
}

//==============================================================================
void VorelSliderWidget::setDefault (const juce::Identifier& name, const juce::var& value)
{
    componentTree.setProperty (name, value, nullptr);
}

void VorelSliderWidget::writeRangeDefaults (int max)
{
    setDefault (Ids::uiSliderMin, 0);
    setDefault (Ids::uiSliderMax, max);
    setDefault (Ids::uiSliderInterval, 1);
    setDefault (Ids::uiSliderDoubleClickEnabled, true);
    setDefault (Ids::uiSliderDoubleClickValue, 0);
}

void VorelSliderWidget::writeColourDefaults()
{
    setDefault (Ids::uiSliderValueTextColour, "0xff000000");
    setDefault (Ids::uiSliderValueBgColour, "0xffffffff");
    setDefault (Ids::uiSliderRotaryOutlineColour, "0xff0000ff");
    setDefault (Ids::uiSliderRotaryFillColour, "0xff0000ff");
    setDefault (Ids::uiSliderThumbColour, "0xffff0000");
    setDefault (Ids::uiSliderValueHighlightColour, "0xff0000ff");
    setDefault (Ids::uiSliderValueOutlineColour, "0xffffffff");
    setDefault (Ids::uiSliderTrackColour, "0xff0f0f0f");
}

void VorelSliderWidget::writeStripDefaults (const juce::String& resource)
{
    setDefault (Ids::uiImageSliderResource, resource);
    setDefault (Ids::resourceImageWidth, 32);
    setDefault (Ids::resourceImageHeight, 32);
    setDefault (Ids::resourceImagePaintMode, 36);
    setDefault (Ids::resourceImageOrientation, 1);
}

void VorelSliderWidget::writeValueFontDefault()
{
    setDefault (Ids::uiSliderValueFont, canvasOwner.getCanvasFontText (juce::Font (12.0f)));
}

void VorelSliderWidget::writeMotionDefaults()
{
    setDefault (Ids::uiSliderVelocitySensitivity, 1.0);
    setDefault (Ids::uiSliderVelocityThreshold, 1);
    setDefault (Ids::uiSliderVelocityOffset, 0.0);
    setDefault (Ids::uiSliderVelocityMode, false);
    setDefault (Ids::uiSliderVelocityModeKeyTrigger, true);
    setDefault (Ids::uiSliderSpringMode, false);
    setDefault (Ids::uiSliderSpringValue, 0);
    setDefault (Ids::uiSliderMouseWheelInterval, 1);
    setDefault (Ids::uiSliderPopupBubble, false);
}

void VorelSliderWidget::writeChoiceDefaults()
{
    setDefault (Ids::uiSliderStyle, "RotaryVerticalDrag");
    writeRangeDefaults (1);
    setDefault (Ids::uiSliderValueHeight, 12);
    setDefault (Ids::uiSliderValuePosition, 4);
    setDefault (Ids::uiSliderValueWidth, 64);
    writeColourDefaults();
    setDefault (Ids::uiFixedSliderContent, "");
    writeValueFontDefault();
    setDefault (Ids::uiSliderIncDecButtonColour, "0xff0000ff");
    setDefault (Ids::uiSliderIncDecTextColour, "0xffffffff");
    setDefault (Ids::uiSliderValueTextJustification, "centred");
    writeMotionDefaults();
}

//==============================================================================
bool VorelSliderWidget::isValueBoxProperty (const juce::Identifier& property)
{
    return property == Ids::uiSliderIncDecButtonColour || property == Ids::uiSliderIncDecTextColour
        || property == Ids::uiSliderValueFont || property == Ids::uiSliderValueTextJustification;
}

void VorelSliderWidget::rebuildValueBox (juce::LookAndFeel& lookAndFeel)
{
    slider.setLookAndFeel (nullptr);
    slider.setLookAndFeel (&lookAndFeel);
}

void VorelSliderWidget::showPropertyChange()
{
    if (! restoring)
    {
        slider.repaint();
        resized();
    }
}

void VorelSliderWidget::reloadFilmStripOf (VorelImageSliderLF& lookAndFeel)
{
    lookAndFeel.reloadStrip();
    repaint();
    slider.repaint();

    if (! restoring)
        resized();
}

bool VorelSliderWidget::applyFilmStripProperty (VorelImageSliderLF& lookAndFeel, const juce::Identifier& property)
{
    if (property != Ids::uiImageSliderResource)
        return lookAndFeel.applyStripProperty (property);

    reloadFilmStripOf (lookAndFeel);
    return true;
}

void VorelSliderWidget::loadChoices (VorelValueMap& valueMap, const juce::String& content)
{
    owner.getProcessor().setValueMap (content);
    valueMap.copyFrom (owner.getProcessor().getValueMapCopy());

    const int last = valueMap.getNumValues() - 1;
    slider.setRange (0.0, last > 0 ? (double) last : 0.66, 1.0);

    if (last < 0)
        owner.setProperty (Ids::modulatorMax, 0, false);
}
