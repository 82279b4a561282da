/*
 * Links a combo box to a modulator's value and to the settings in the component tree. Item ids are
 * the entry index plus one, which leaves id 0 for nothing selected. A choice arrives in
 * comboBoxChanged and goes through setComponentValue to the processor; the same method, called
 * without notification, shows a value that came from elsewhere. Tree changes are applied in
 * valueTreePropertyChanged, which recolours the box, refills it or lays it out again. The list
 * comes from a value map that the processor is given too, so both work with the same entries.
 */
#include "components/VorelCombo.h"
#include "components/VorelComponentHelpers.h"
#include "components/VorelCanvasOwner.h"
#include "components/VorelPanelCanvas.h"
#include "midi/VorelModulator.h"
#include "core/VorelIds.h"
#include <cmath>

VorelCombo::VorelCombo (VorelModulator& ownerToUse, VorelCanvasOwner& canvasOwnerToUse)
    : VorelComponent (ownerToUse, canvasOwnerToUse)
{
    combo.setEditableText (false);
    combo.setJustificationType (juce::Justification::centred);
    combo.setTextWhenNothingSelected ("(no selection)");
    combo.setTextWhenNoChoicesAvailable ("(no choices)");
    combo.addListener (this);
    combo.addKeyListener (this);
    combo.setLookAndFeel (&lookAndFeel);
    addAndMakeVisibleChild (&combo);

    // Written without an undo manager, so the defaults do not become undo steps.
    const auto set = [this] (const juce::Identifier& name, const juce::var& value)
    {
        componentTree.setProperty (name, value, nullptr);
    };

    set (Ids::uiComboArrowColour, "0xff0000ff");
    set (Ids::uiComboOutlineColour, "0xff0000ff");
    set (Ids::uiComboTextColour, "0xff000000");
    set (Ids::uiComboTextJustification, "centred");
    set (Ids::uiComboFont, canvasOwner.getCanvasFontText (juce::Font (14.0f)));
    set (Ids::uiComboMenuFont, canvasOwner.getCanvasFontText (juce::Font (16.0f)));
    set (Ids::uiComboButtonColour, "0xff0000ff");
    set (Ids::uiComboBgColour, "0xffffffff");
    set (Ids::uiComboMenuBackgroundColour, "0xfff0f0f0");
    set (Ids::uiComboMenuFontColour, "0xff000000");
    set (Ids::uiComboMenuHighlightColour, "ffadd8e6");
    set (Ids::uiComboMenuFontHighlightedColour, "0xff232323");
    set (Ids::uiComboContent, "");
    set (Ids::uiComboMenuBackgroundRibbed, true);
    set (Ids::uiComboButtonGradient, false);
    set (Ids::uiComboButtonGradientColour1, "ff0000ff");
    set (Ids::uiComboButtonGradientColour2, "ff00008b");
    set (Ids::uiComboButtonWidthOverride, false);
    set (Ids::uiComboButtonWidth, 16);
    set (Ids::uiComboDynamicContent, 0);
    set (Ids::uiComboSelectedId, -1);
    set (Ids::uiComboSelectedIndex, -1);

    setSize (88, 32);

    // A canvas repaint redraws hundreds of widgets: each keeps its picture until it changes.
    setBufferedToImage (true);
}

VorelCombo::~VorelCombo()
{
    // Detached before the members go, so that no later tree change or box event reaches a
    // half-destroyed combo.
    componentTree.removeListener (this);
    combo.removeListener (this);
    combo.removeKeyListener (this);
    // The box must let go of its look before either is destroyed.
    combo.setLookAndFeel (nullptr);
}

//==============================================================================
void VorelCombo::setComponentValue (double newValue, bool sendChangeMessage)
{
    // Infinity and NaN have no integer counterpart, so the selection stays as it is.
    if (! std::isfinite (newValue))
        return;

    // Limited before the cast, as converting a double outside the int range is undefined; the + 1
    // below cannot overflow either. The fraction is cut off: 2.9 becomes index 2 and selects id 3,
    // while -1 becomes id 0 and clears the selection.
    const int index = (int) juce::jlimit (-1.0e9, 1.0e9, newValue);
    combo.setSelectedId (index + 1, sendChangeMessage ? juce::sendNotificationSync : juce::dontSendNotification);

    if (sendChangeMessage)
        owner.getProcessor().setValue (index, changedByGUI, true, false);
}

// With nothing selected the id is 0 and the value -1.
double VorelCombo::getComponentValue()                      { return combo.getSelectedId() - 1; }
// The highest index, not the count: three entries give 2.
double VorelCombo::getComponentMaxValue()                   { return valueMap.getNumValues() - 1; }
int VorelCombo::getComponentMidiValue()                     { return valueMap.getMappedValue (combo.getSelectedId() - 1); }
juce::String VorelCombo::getComponentText()                 { return combo.getText(); }

void VorelCombo::setComponentText (const juce::String& text)
{
    combo.setText (text, juce::sendNotificationAsync);
}

void VorelCombo::setSelectedId (int id, bool dontNotify)
{
    combo.setSelectedId (id, dontNotify ? juce::dontSendNotification : juce::sendNotificationSync);
}

void VorelCombo::setSelectedItemIndex (int index, bool dontNotify)
{
    // Translates a position in the list into an id. If entry 1 of three has no text and so no
    // item, position 1 holds id 3, which is value 2. A position outside the list has id 0 and
    // clears the selection.
    combo.setSelectedId (combo.getItemId (index), dontNotify ? juce::dontSendNotification : juce::sendNotificationSync);
}

void VorelCombo::setText (const juce::String& text, bool dontNotify)
{
    combo.setText (text, dontNotify ? juce::dontSendNotification : juce::sendNotificationSync);
}

void VorelCombo::comboBoxChanged (juce::ComboBox* changed)
{
    if (changed != &combo)
        return;

    // The value is the entry the item stands for (its id - 1), not its position among the items,
    // which entries without text would shift. A box left with nothing selected (refilled, or a
    // text no item has) has no entry to send.
    const int id = combo.getSelectedId();

    if (id <= 0)
        return;

    // The box already has this id, so selecting it again changes nothing and does not call back
    // here; what remains is passing the index to the processor.
    setComponentValue (id - 1, true);
}

bool VorelCombo::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    // Keys reach the canvas only while the combo sits directly on it; with another parent the cast
    // gives null.
    if (auto* canvas = dynamic_cast<VorelPanelCanvas*> (getParentComponent()))
        canvas->keyPressed (key, this);

    // Left unconsumed, so the box still handles the key itself.
    return false;
}

void VorelCombo::resized()
{
    // While a saved state is being restored the properties arrive one by one, and layout is
    // skipped until that is over.
    if (restoring)
        return;

    VorelComponent::resized();
    combo.setBounds (getUsableRect());
}

void VorelCombo::panelEditModeChanged (bool isInEditMode)
{
    // When the canvas does not disable on edit, the box's enabled state is left alone in both
    // directions.
    const bool disable = canvasOwner.isCanvasDisabledOnEdit();

    if (isInEditMode)
    {
        if (disable)
            combo.setEnabled (false);
    }
    else
    {
        if (disable)
            combo.setEnabled (true);

        // The names or roots may have changed since the list was last filled, so a dynamic list is
        // rebuilt on leaving edit mode.
        const int kind = (int) componentTree.getProperty (Ids::uiComboDynamicContent);

        if (kind > 0)
            refreshDynamicContent (kind);
    }

    resized();
}

void VorelCombo::customLookAndFeelChanged (juce::LookAndFeel_V2* newLookAndFeel)
{
    // Null brings back the combo's own look.
    combo.setLookAndFeel (newLookAndFeel != nullptr ? newLookAndFeel : &lookAndFeel);
}

//==============================================================================
void VorelCombo::refreshContent()
{
    // A dynamic list is not overwritten by the content text.
    if ((int) componentTree.getProperty (Ids::uiComboDynamicContent) > 0)
        return;

    // The processor takes the text first and the combo copies the resulting map back, so the text
    // is interpreted in one place.
    owner.getProcessor().setValueMap (componentTree.getProperty (Ids::uiComboContent).toString());
    valueMap.copyFrom (owner.getProcessor().getValueMapCopy());
    valueMap.fillCombo (combo, true);
}

void VorelCombo::refreshDynamicContent (int kind)
{
    // Refilling can lose the selection, so the shown text is kept and put back at the end.
    const auto savedText = combo.getText();

    if (kind == 1)
    {
        const auto names = canvasOwner.getCanvasModulatorNames();

        for (int i = 0; i < names.size(); ++i)
            valueMap.setPair (i, i, names[i]);
    }
    else if (kind == 2)
    {
        juce::Array<juce::File> roots;
        juce::File::findFileSystemRoots (roots);

        for (int i = 0; i < roots.size(); ++i)
            valueMap.setPair (i, i, roots.getReference (i).getFullPathName());
    }
    else
    {
        // Kind 0 returns to the content text. A kind above 2 changes nothing, because
        // refreshContent stops on a positive uiComboDynamicContent.
        refreshContent();
        return;
    }

    owner.getProcessor().setValueMap (valueMap);
    valueMap.fillCombo (combo, true);
    // Silent, so a refill sends no value. A text that is no longer in the list is still shown, but
    // with id 0.
    combo.setText (savedText, juce::dontSendNotification);
}

void VorelCombo::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // A tree listener also hears of changes in child trees, which are not the combo's settings.
    if (tree != componentTree)
        return;

    const auto& value = tree.getProperty (property);
    const auto colourOf = [&value] { return VorelComponent::colourFromText (value.toString()); };

    if (property == Ids::uiComboContent)                    refreshContent();
    else if (property == Ids::uiComboBgColour)              combo.setColour (juce::ComboBox::backgroundColourId, colourOf());
    else if (property == Ids::uiComboButtonColour)          combo.setColour (juce::ComboBox::buttonColourId, colourOf());
    else if (property == Ids::uiComboTextColour)            combo.setColour (juce::ComboBox::textColourId, colourOf());
    else if (property == Ids::uiComboOutlineColour)         combo.setColour (juce::ComboBox::outlineColourId, colourOf());
    else if (property == Ids::uiComboArrowColour)           combo.setColour (juce::ComboBox::arrowColourId, colourOf());
    else if (property == Ids::uiComboTextJustification)     combo.setJustificationType (justificationFromString (value));
    else if (property == Ids::uiComboFont || property == Ids::uiComboMenuBackgroundColour
             || property == Ids::uiComboMenuFont || property == Ids::uiComboMenuFontHighlightedColour
             || property == Ids::uiComboMenuFontColour || property == Ids::uiComboMenuHighlightColour
             || property == Ids::uiComboButtonWidthOverride || property == Ids::uiComboButtonWidth)
    {
        // Setting the look again lays the box and its text out anew.
        combo.setLookAndFeel (nullptr);
        // The step through null is needed: setting the look already in use would do nothing.
        combo.setLookAndFeel (&lookAndFeel);
    }
    else if (property == Ids::uiComboDynamicContent)        refreshDynamicContent ((int) value);
    else if (property == Ids::uiComboSelectedId)
    {
        // -1 stands for no request and leaves the selection alone. Other ids notify, so the
        // modulator follows as after a choice by hand.
        if ((int) value != -1)
            combo.setSelectedId ((int) value, juce::sendNotificationSync);
    }
    else if (property == Ids::uiComboSelectedIndex)
    {
        if ((int) value != -1)
            combo.setSelectedItemIndex ((int) value, juce::sendNotificationSync);
    }
    else if (property == Ids::uiComboMenuBackgroundRibbed || property == Ids::uiComboButtonGradient
             || property == Ids::uiComboButtonGradientColour1 || property == Ids::uiComboButtonGradientColour2)
    {
        // These values are read while drawing, so a repaint is enough.
        combo.repaint();
    }
    else
    {
        // The base class deals with the properties it knows, and the layout below is skipped.
        VorelComponent::valueTreePropertyChanged (tree, property);
        return;
    }

    if (! restoring)
        resized();
}
