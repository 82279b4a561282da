/*
 * Edits a file path either as typed text or through a file chooser. Both routes write the
 * property, labelTextChanged() from the label and buttonClicked() from the chooser. The component
 * does not listen to the value, so the label follows other changes only when refresh() is called.
 */
#include "editors/VorelFileProperty.h"
#include "core/VorelDialogs.h"

VorelFileProperty::VorelFileProperty (const juce::Value& valueToUse, const juce::ValueTree& settingsToUse)
    : value (valueToUse), settings (settingsToUse)
{
    addAndMakeVisible (path);
    path.setText (value.toString(), juce::dontSendNotification);
    path.addListener (this);
    path.setColour (juce::Label::backgroundColourId, findColour (juce::ComboBox::backgroundColourId));
    path.setColour (juce::Label::outlineColourId, findColour (juce::ComboBox::outlineColourId));

    browse.setButtonText ("Browse");
    addAndMakeVisible (browse);
    browse.addListener (this);
    browse.setConnectedEdges (juce::Button::ConnectedOnRight);
    setSize (256, 48);
}

VorelFileProperty::~VorelFileProperty() = default;

void VorelFileProperty::refresh()
{
    path.setText (value.toString(), juce::dontSendNotification);
}

void VorelFileProperty::resized()
{
    browse.setBounds (0, 0, 48, getHeight());
    path.setBounds (48, 0, getWidth() - 48, getHeight());
}

void VorelFileProperty::labelTextChanged (juce::Label*)
{
    // The typed text is stored as it stands, without a check that such a file exists.
    value = path.getText();
}

void VorelFileProperty::buttonClicked (juce::Button* button)
{
    if (button != &browse)
        return;

    // This object lives to the end of the method and so spans the chooser call below.
    const VorelDialogs::ScopedFileChooserKind kind (settings);
    const auto chosen = VorelDialogs::get().chooseFileToOpen ("Select a file",
                                                              juce::File::getSpecialLocation (juce::File::userHomeDirectory),
                                                              "*.*");

    // A default File means that nothing was chosen, and the property keeps its path.
    if (chosen == juce::File())
        return;

    value = chosen.getFullPathName();
    // The label is updated without notification, so labelTextChanged() does not write the value a
    // second time.
    refresh();
}
