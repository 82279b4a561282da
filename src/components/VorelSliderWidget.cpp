/*
 * Carries values between one framework slider, the component tree and the modulator's processor,
 * and writes the defaults shared by the slider widgets. A move of the slider enters at
 * sliderValueChanged and goes through the virtual setComponentValue to setSliderValue, which sets
 * the slider silently and sends the whole part on. The default runs are gathered in a
 * NamedValueSet, then written into componentTree property by property. The restoring flag holds
 * layout back while a saved state is read. A derived widget calls showSlider while it is built and
 * releaseSlider before its look-and-feel goes.
 */
#include "components/VorelSliderWidget.h"
#include "components/VorelComponentHelpers.h"
#include "components/VorelCanvasOwner.h"
#include "components/VorelImageSliderLF.h"
#include "midi/VorelModulator.h"
#include "midi/VorelValueMap.h"
#include "core/VorelIds.h"
#include <cmath>

VorelSliderWidget::VorelSliderWidget (VorelModulator& ownerToUse, VorelCanvasOwner& canvasOwnerToUse,
                                      const juce::NamedValueSet& widgetDefaults)
    : VorelComponent (ownerToUse, canvasOwnerToUse, widgetDefaults)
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
    // Both steps must run in the derived destructor: the look-and-feel is a member of that widget
    // and is gone before this class's slider, which would be left pointing at it.
    componentTree.removeListener (this);
    slider.setLookAndFeel (nullptr);
}

void VorelSliderWidget::restoreState (const juce::ValueTree& savedState)
{
    // A local object, so the hold lasts until the base restore has returned, however it returns.
    const VorelSliderInternal::ScopedLookAndFeelHold hold (slider);
    VorelComponent::restoreState (savedState);
}

int VorelSliderWidget::wholeValueOf (double value)
{
    // Limited before the cast, because casting a double outside the range of int is undefined.
    // Truncation goes towards zero: 2.9 gives 2, -2.9 gives -2, and 5e9 gives 1000000000.
    return std::isfinite (value) ? (int) juce::jlimit (-1.0e9, 1.0e9, std::trunc (value)) : 0;
}

void VorelSliderWidget::setSliderValue (double newValue, bool sendChangeMessage)
{
    if (! std::isfinite (newValue))
        return;

    // Silent, because a notification would come back through sliderValueChanged and send the value
    // a second time.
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
    // The slider itself may rest between whole values: at 2.7 it keeps 2.7 and this returns 2.
    return wholeValueOf (slider.getValue());
}

void VorelSliderWidget::sliderValueChanged (juce::Slider* changed)
{
    // The slider already shows this value, so the call serves to send it on. It goes through the
    // virtual method so that a widget with its own setComponentValue handles moves too.
    if (changed == &slider)
        setComponentValue (slider.getValue(), true);
}

void VorelSliderWidget::mouseUp (const juce::MouseEvent&)
{
    // The synchronous notification runs sliderValueChanged before this returns, so the spring
    // value reaches the processor like a move by hand. A slider already at that value notifies
    // nobody.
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
    // No undo manager is given, so a default is no undoable step.
    componentTree.setProperty (name, value, nullptr);
}

void VorelSliderWidget::writeDefaults (const juce::NamedValueSet& defaults)
{
    // The set keeps the order in which its entries were added, and that becomes the order of new
    // properties in the tree.
    for (const auto& d : defaults)
        setDefault (d.name, d.value);
}

void VorelSliderWidget::addRangeDefaults (juce::NamedValueSet& d, int max)
{
    d.set (Ids::uiSliderMin, 0);
    d.set (Ids::uiSliderMax, max);
    d.set (Ids::uiSliderInterval, 1);
    d.set (Ids::uiSliderDoubleClickEnabled, true);
    d.set (Ids::uiSliderDoubleClickValue, 0);
}

void VorelSliderWidget::writeRangeDefaults (int max)
{
    juce::NamedValueSet d;
    addRangeDefaults (d, max);
    writeDefaults (d);
}

void VorelSliderWidget::addColourDefaults (juce::NamedValueSet& d)
{
    d.set (Ids::uiSliderValueTextColour, "0xff000000");
    d.set (Ids::uiSliderValueBgColour, "0xffffffff");
    d.set (Ids::uiSliderRotaryOutlineColour, "0xff0000ff");
    d.set (Ids::uiSliderRotaryFillColour, "0xff0000ff");
    d.set (Ids::uiSliderThumbColour, "0xffff0000");
    d.set (Ids::uiSliderValueHighlightColour, "0xff0000ff");
    d.set (Ids::uiSliderValueOutlineColour, "0xffffffff");
    d.set (Ids::uiSliderTrackColour, "0xff0f0f0f");
}

void VorelSliderWidget::writeColourDefaults()
{
    juce::NamedValueSet d;
    addColourDefaults (d);
    writeDefaults (d);
}

void VorelSliderWidget::writeStripDefaults (const juce::String& resource)
{
    setDefault (Ids::uiImageSliderResource, resource);
    setDefault (Ids::resourceImageWidth, 32);
    setDefault (Ids::resourceImageHeight, 32);
    setDefault (Ids::resourceImagePaintMode, 36);
    setDefault (Ids::resourceImageOrientation, 1);
}

void VorelSliderWidget::addValueFontDefault (juce::NamedValueSet& d, VorelCanvasOwner& canvasOwnerToAsk)
{
    // Static, with the canvas owner passed in, so that it can run for the base constructor's
    // argument, before the member canvasOwner exists.
    d.set (Ids::uiSliderValueFont, canvasOwnerToAsk.getCanvasFontText (juce::Font (12.0f)));
}

void VorelSliderWidget::writeValueFontDefault()
{
    juce::NamedValueSet d;
    addValueFontDefault (d, canvasOwner);
    writeDefaults (d);
}

void VorelSliderWidget::addMotionDefaults (juce::NamedValueSet& d)
{
    d.set (Ids::uiSliderVelocitySensitivity, 1.0);
    d.set (Ids::uiSliderVelocityThreshold, 1);
    d.set (Ids::uiSliderVelocityOffset, 0.0);
    d.set (Ids::uiSliderVelocityMode, false);
    d.set (Ids::uiSliderVelocityModeKeyTrigger, true);
    d.set (Ids::uiSliderSpringMode, false);
    d.set (Ids::uiSliderSpringValue, 0);
    d.set (Ids::uiSliderMouseWheelInterval, 1);
    d.set (Ids::uiSliderPopupBubble, false);
}

void VorelSliderWidget::writeMotionDefaults()
{
    juce::NamedValueSet d;
    addMotionDefaults (d);
    writeDefaults (d);
}

void VorelSliderWidget::writeChoiceDefaults()
{
    setDefault (Ids::uiSliderStyle, "RotaryVerticalDrag");
    // A range of 0 to 1 stands until loadChoices sets the slider to the entries.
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
    // A component ignores the look-and-feel it already has, so null has to go in between for the
    // box to be made again.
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
    // The strip is loaded even during a restore; just the layout below is held back then.
    lookAndFeel.reloadStrip();
    repaint();
    slider.repaint();

    if (! restoring)
        resized();
}

bool VorelSliderWidget::applyFilmStripProperty (VorelImageSliderLF& lookAndFeel, const juce::Identifier& property)
{
    // A new name means another picture, so the strip is loaded again. The other strip properties
    // are left to the look-and-feel, whose answer tells the caller whether the property was one of
    // them.
    if (property != Ids::uiImageSliderResource)
        return lookAndFeel.applyStripProperty (property);

    reloadFilmStripOf (lookAndFeel);
    return true;
}

void VorelSliderWidget::loadChoices (VorelValueMap& valueMap, const juce::String& content)
{
    owner.getProcessor().setValueMap (content);
    // Copied after the processor has taken the content, so the widget's entries come from the
    // processor's own map.
    valueMap.copyFrom (owner.getProcessor().getValueMapCopy());

    const int last = valueMap.getNumValues() - 1;
    // Positions count from 0: four entries give last = 3 and a range of 0 to 3 in steps of 1. One
    // entry gives last = 0 and none gives -1, and both take the 0.66 end.
    slider.setRange (0.0, last > 0 ? (double) last : 0.66, 1.0);

    if (last < 0)
        owner.setProperty (Ids::modulatorMax, 0, false);
}
