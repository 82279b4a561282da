/*
 * Shows a formula property in one line and offers three more ways to change it: dialog, paste and
 * the property itself changing elsewhere. The row and the dialog's editor hold Values on the same
 * source, so a write by either is seen by both. The editor announces edits by change message, and
 * the row does the writing. The row also controls the dialog's lifetime through a SafePointer,
 * which becomes null when the window is deleted.
 */
#include "editors/VorelSysExPropertyComponent.h"
#include "editors/VorelSysExEditor.h"
#include "editors/VorelDrawableButtonFromSvg.h"
#include "editors/VorelPropertyIcons.h"
#include "core/VorelIds.h"
#include "panel/VorelPanel.h"

VorelSysExPropertyComponent::VorelSysExPropertyComponent (const juce::Value& valueToUse, const juce::ValueTree& tree,
                                                          const juce::Identifier& name, VorelPanel* owningPanel,
                                                          const juce::ValueTree& vendorRows)
    : value (valueToUse), propertyTree (tree), propertyName (name), panel (owningPanel), vendors (vendorRows)
{
    auto& lf = getLookAndFeel();
    formulaLabel.setFont (juce::Font (juce::Font::getDefaultMonospacedFontName(), 12.0f, juce::Font::plain));
    formulaLabel.setJustificationType (juce::Justification::centredLeft);
    formulaLabel.setEditable (true, false, false);
    formulaLabel.setColour (juce::Label::backgroundColourId, lf.findColour (juce::ComboBox::backgroundColourId));
    formulaLabel.setColour (juce::Label::outlineColourId, lf.findColour (juce::ComboBox::outlineColourId));
    formulaLabel.setColour (juce::TextEditor::highlightColourId, lf.findColour (juce::TextEditor::focusedOutlineColourId));
    formulaLabel.addListener (this);
    addAndMakeVisible (formulaLabel);

    editButton.setButtonText ("Edit");
    editButton.addListener (this);
    addAndMakeVisible (editButton);

    copyButton = createDrawableButtonFromSvg ("Copy", VorelPropertyIcons::copy(), {}, juce::MouseCursor::PointingHandCursor);
    copyButton->setTooltip ("Copy to clipboard");
    pasteButton = createDrawableButtonFromSvg ("Paste", VorelPropertyIcons::paste(), {}, juce::MouseCursor::PointingHandCursor);
    pasteButton->setTooltip ("Paste from clipboard");

    for (auto* b : { copyButton.get(), pasteButton.get() })
    {
        b->addListener (this);
        addAndMakeVisible (b);
    }

    // setSize calls resized, which uses the copy and paste buttons, so they must exist by now.
    // refresh then replaces the label's initial text.
    setSize (200, 25);
    refresh();
    value.addListener (this);
}

VorelSysExPropertyComponent::~VorelSysExPropertyComponent()
{
    value.removeListener (this);

    // The dialog's editor reports to this row: it goes with it.
    if (auto* open = dialog.getComponent())
        delete open;
}

// Silent, so that showing the property does not reach labelTextChanged and write it back.
void VorelSysExPropertyComponent::refresh()
{
    formulaLabel.setText (value.toString(), juce::dontSendNotification);
}

void VorelSysExPropertyComponent::resized()
{
    editButton.setBounds (0, 0, 48, 24);
    copyButton->setBounds (52, 0, 24, 24);
    pasteButton->setBounds (80, 0, 24, 24);
    // The buttons and their gaps take 108 pixels; at the initial width of 200 the formula gets 92.
    formulaLabel.setBounds (108, 0, getWidth() - 108, getHeight());
}

// Typed text is stored as it stands; the character test of isPastableFormula applies to pasting
// only.
void VorelSysExPropertyComponent::labelTextChanged (juce::Label*)
{
    value = formulaLabel.getText();
}

// Stores the editor's cells as one text. The editor then finds the value equal to its cells and
// does not rebuild them, which would end the user's work in them.
void VorelSysExPropertyComponent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (auto* editor = dynamic_cast<VorelSysExEditor*> (source))
    {
        value = editor->getFormula();
        refresh();
    }
}

// "F0 41 yy F7" passes, "f0,41" fails on the comma. An empty text passes the first test and is
// refused by the second. Characters are checked, not whole tokens.
bool VorelSysExPropertyComponent::isPastableFormula (const juce::String& text)
{
    // Every letter the editor's own tokens use (yy 0y LS MS ls ms r1 tp tb z5 w5 ii k0 o0 p0 n0 f0),
    // hexadecimal digits, the separators, and the x of a 0x prefix.
    return text.containsOnly ("0123456789abcdefABCDEFxyXYlsLSMmkKrRzZiItTpPwWnNoO :;")
        && text.removeCharacters (" :;").isNotEmpty();
}

// For a midi tree below a modulator named "Cutoff" in panel "Synth", property "formula" gives
// "Synth/Cutoff/formula"; other trees give "Synth/SysEx editor". Without a panel the part before
// the first slash is empty.
juce::String VorelSysExPropertyComponent::getDialogTitle() const
{
    const auto panelName = panel != nullptr ? panel->getName() : juce::String();
    const auto parent = propertyTree.getParent();

    if (propertyTree.hasType (Ids::midi) && parent.hasType (Ids::modulator))
        return panelName + "/" + parent.getProperty (Ids::name).toString() + "/" + propertyName.toString();

    return panelName + "/SysEx editor";
}

void VorelSysExPropertyComponent::openEditor()
{
    auto editor = std::make_unique<VorelSysExEditor> (value, vendors);
    editor->addChangeListener (this);

    juce::DialogWindow::LaunchOptions options;
    options.dialogTitle = getDialogTitle();
    options.dialogBackgroundColour = findColour (juce::TextEditor::backgroundColourId);
    // Ownership passes to the options here and to the window in create, so deleting the dialog
    // deletes the editor too.
    options.content.setOwned (editor.release());
    options.componentToCentreAround = this;
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = true;

    // One dialog per row: a second "Edit" replaces the open one. Not modal, so the panel stays in
    // reach while it is open; closing it only hides it until the row goes or opens another.
    if (auto* open = dialog.getComponent())
        delete open;

    // create leaves the window hidden and does not make it modal, hence the two calls that follow.
    dialog = options.create();
    dialog->setVisible (true);
    dialog->toFront (true);
}

// Also returns the editor of a dialog the user has closed, since that window is hidden but still
// exists.
VorelSysExEditor* VorelSysExPropertyComponent::getOpenEditor() const
{
    if (auto* open = dialog.getComponent())
        return dynamic_cast<VorelSysExEditor*> (open->getContentComponent());

    return nullptr;
}

// Copies the stored property, so text still being typed into the line is not included.
void VorelSysExPropertyComponent::copyToClipboard()
{
    juce::SystemClipboard::copyTextToClipboard (value.toString());
}

void VorelSysExPropertyComponent::pasteFromClipboard()
{
    pasteText (juce::SystemClipboard::getTextFromClipboard());
}

bool VorelSysExPropertyComponent::pasteText (const juce::String& text)
{
    // An empty or foreign clipboard leaves the formula alone.
    if (! isPastableFormula (text))
        return false;

    // The text keeps its own separators and letter case. An open editor sees the change through
    // its Value and rebuilds its cells.
    value = text;
    refresh();
    return true;
}

void VorelSysExPropertyComponent::buttonClicked (juce::Button* button)
{
    if (button == &editButton)
        openEditor();
    else if (button == copyButton.get())
        copyToClipboard();
    else if (button == pasteButton.get())
        pasteFromClipboard();
}
