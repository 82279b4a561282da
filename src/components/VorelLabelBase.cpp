/*
 * Keeps the text of a label, its tree property and a script method in step. A text written to the
 * tree reaches the label through handleCommonProperty, and the label's notification runs
 * labelTextChanged, which calls the method; a user's edit enters at labelTextChanged and is
 * written back to the tree. Modulator values shown by canvasModulatorChanged bypass this path and
 * change only what is displayed. The derived class owns the framework label, so it has to detach
 * the listeners in its own destructor.
 */
#include "components/VorelLabelBase.h"
#include "components/VorelComponentHelpers.h"
#include "components/VorelCanvasOwner.h"
#include "midi/VorelModulator.h"
#include "midi/VorelModulatorNameFormat.h"
#include "lua/VorelLuaMethodManager.h"
#include "core/VorelIds.h"

// The derived label member is not constructed yet when this runs, so the reference is only stored.
// Work on the label waits for setUpLabel, called from the derived constructor's body.
VorelLabelBase::VorelLabelBase (VorelModulator& ownerToUse, VorelCanvasOwner& canvasOwnerToUse, juce::Label& innerLabel)
    : VorelComponent (ownerToUse, canvasOwnerToUse), label (innerLabel)
{
    owner.setProperty (Ids::modulatorIsStatic, true, false);
    owner.setProperty (Ids::modulatorVstExported, false, false);
}

VorelLabelBase::~VorelLabelBase()
{
    // Finds nothing to do when the derived destructor has already called it, because the flag is
    // then false.
    stopDisplayingValues();
}

void VorelLabelBase::stopDisplayingValues()
{
    // The flag records whether this is registered with the canvas, so repeated calls remove the
    // listener once.
    if (displaysValues)
        canvasOwner.removeCanvasModulatorListener (this);

    displaysValues = false;
}

void VorelLabelBase::setUpLabel (const juce::Font& font, juce::Justification justification,
                                 const char* backgroundColour, const char* textColour)
{
    label.setEditable (false);
    label.setFont (font);
    label.setJustificationType (justification);
    label.setColour (juce::TextEditor::textColourId, juce::Colours::black);
    label.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    // The derived destructor takes this listener off again.
    label.addListener (this);
    addAndMakeVisibleChild (&label);

    const auto set = [this] (const juce::Identifier& name, const juce::var& value)
    {
        componentTree.setProperty (name, value, nullptr);
    };

    set (Ids::uiLabelBgColour, backgroundColour);
    set (Ids::uiLabelTextColour, textColour);
    set (Ids::uiLabelOutline, 0);
    set (Ids::uiLabelOutlineColour, "0x00000000");
    set (Ids::uiLabelJustification, "centred");
    set (Ids::uiLabelFitFont, false);
}

void VorelLabelBase::writeCommonDefaults()
{
    const auto set = [this] (const juce::Identifier& name, const juce::var& value)
    {
        componentTree.setProperty (name, value, nullptr);
    };

    set (Ids::uiLabelText, "Label text");
    set (Ids::uiLabelDisplaysAllValues, false);
    set (Ids::uiLabelDisplayFormat, "%n(%N) = %v(%h)");
    set (Ids::uiLabelInputHighlightTextColour, "0xffffffff");
    set (Ids::uiLabelInputHighlightColour, "0xff0000ff");
    set (Ids::uiLabelEditOnSingleClick, false);
    set (Ids::uiLabelEditOnDoubleClick, false);
    set (Ids::uiLabelEditFocusDiscardsChanges, true);
    set (Ids::uiLabelInputAllowedChars, "");
    set (Ids::uiLabelInputMaxLength, 1024);
    set (Ids::uiLabelChangedCbk, "-- None");
}

juce::String VorelLabelBase::getComponentText()
{
    return label.getText();
}

void VorelLabelBase::setComponentText (const juce::String& text)
{
    setProperty (Ids::uiLabelText, text, false);
}

VorelLabelBase* VorelLabelBase::setText (const juce::String& text)
{
    setProperty (Ids::uiLabelText, text, false);
    return this;
}

VorelLabelBase* VorelLabelBase::appendText (const juce::String& text)
{
    // Appends to the text on display, which can be a formatted modulator value rather than the
    // text stored in uiLabelText.
    setProperty (Ids::uiLabelText, label.getText() + text, false);
    return this;
}

void VorelLabelBase::resized()
{
    // While restoring, layout is skipped here and in layoutAfterProperty alike, so a run of
    // property changes does not lay out at each step.
    if (restoring)
        return;

    VorelComponent::resized();

    // The derived handlers set this flag from uiLabelFitFont. The font takes 95 percent of the
    // component's height, so 24 gives 22.8; the floor of 0.1 keeps the size above zero when the
    // component has no height.
    if ((bool) label.getProperties()["fh"])
        label.setFont (label.getFont().withHeight (juce::jmax (0.1f, (float) getHeight() * 0.95f)));

    label.setBounds (getUsableRect());
}

void VorelLabelBase::canvasModulatorChanged (VorelModulator* modulator)
{
    if (modulator == nullptr)
        return;

    auto* component = modulator->getComponent();

    // A modulator can opt out of being shown by this property on its component; one without a
    // component is passed over too.
    if (component == nullptr || (bool) component->getProperty (Ids::componentExcludedFromLabelDisplay))
        return;

    // Sent without notification, so showing a value neither overwrites uiLabelText nor calls the
    // script method.
    label.setText (formatModulatorName (modulator, componentTree.getProperty (Ids::uiLabelDisplayFormat).toString()),
                   juce::dontSendNotification);
}

void VorelLabelBase::labelTextChanged (juce::Label* changed)
{
    if (changed != &label)
        return;

    // If the change came from the tree, the two texts already match and nothing is written. After
    // a user's edit they differ; the write comes back through handleCommonProperty with the text
    // the label already has, which juce::Label does not announce again.
    if (label.getText() != componentTree.getProperty (Ids::uiLabelText).toString())
        setProperty (Ids::uiLabelText, label.getText(), false);

    // The number carries no meaning of its own: VorelLabel sends it to the processor as a change
    // made in the GUI, and the LCD label ignores it.
    setComponentValue (0.0, true);

    // The reference is weak, so a method deleted in the meantime reads as null and the call is
    // left out.
    if (auto* method = textChangedMethod.get())
        if (method->isValid())
            if (auto* manager = canvasOwner.getCanvasMethodManager())
                manager->call (method, this, label.getText());
}

bool VorelLabelBase::handleCommonProperty (const juce::Identifier& property)
{
    const auto& value = componentTree.getProperty (property);
    const auto colourOf = [this] (const juce::Identifier& id)
    {
        return VorelComponent::colourFromText (componentTree.getProperty (id).toString());
    };

    if (property == Ids::uiLabelDisplaysAllValues)
    {
        if ((bool) value)
        {
            // Writing true twice must not register twice, as stopDisplayingValues removes the
            // listener only once.
            if (! displaysValues)
                canvasOwner.addCanvasModulatorListener (this);

            displaysValues = true;
        }
        else
        {
            stopDisplayingValues();
        }
    }
    else if (property == Ids::uiLabelText)
    {
        // The synchronous notification runs labelTextChanged before this returns, so a text set by
        // a script or a loaded tree calls the method just as an edit does. An unchanged text
        // notifies nobody.
        label.setText (value.toString(), juce::sendNotificationSync);
    }
    else if (property == Ids::uiLabelTextColour)
    {
        label.setColour (juce::Label::textColourId, colourOf (property));
        label.setColour (juce::TextEditor::textColourId, colourOf (property));
    }
    else if (property == Ids::uiLabelJustification)
    {
        label.setJustificationType (justificationFromString (value));
    }
    else if (property == Ids::uiLabelEditOnSingleClick || property == Ids::uiLabelEditOnDoubleClick
             || property == Ids::uiLabelEditFocusDiscardsChanges)
    {
        // setEditable takes the three settings together, so a change to one passes the current
        // state of the others along.
        label.setEditable ((bool) componentTree.getProperty (Ids::uiLabelEditOnSingleClick),
                           (bool) componentTree.getProperty (Ids::uiLabelEditOnDoubleClick),
                           (bool) componentTree.getProperty (Ids::uiLabelEditFocusDiscardsChanges));
    }
    else if (property == Ids::uiLabelChangedCbk)
    {
        // Cleared first, so that without a method manager no earlier method stays attached.
        textChangedMethod = nullptr;

        if (auto* manager = canvasOwner.getCanvasMethodManager())
            textChangedMethod = manager->getMethodByName (value.toString());
    }
    else if (property == Ids::uiLabelInputHighlightTextColour || property == Ids::uiLabelInputHighlightColour)
    {
        label.setColour (juce::TextEditor::highlightColourId, colourOf (Ids::uiLabelInputHighlightColour));
        label.setColour (juce::TextEditor::highlightedTextColourId, colourOf (Ids::uiLabelInputHighlightTextColour));
    }
    else if (property == Ids::uiLabelDisplayFormat || property == Ids::uiLabelInputAllowedChars
             || property == Ids::uiLabelInputMaxLength)
    {
        // Read when a value is shown or the editor opens.
    }
    else
    {
        // Tells the derived handler to try its own properties.
        return false;
    }

    return true;
}

void VorelLabelBase::layoutAfterProperty()
{
    if (! restoring)
        resized();
}
