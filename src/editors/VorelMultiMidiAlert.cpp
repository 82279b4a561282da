/*
 * Builds a dialog out of three combo boxes, a text field and two sliders, and turns its state into
 * one comma-separated list item. The names given to the controls in the constructor are the keys
 * by which getMessageItem finds them again, so both places must agree.
 */
#include "editors/VorelMultiMidiAlert.h"

VorelMultiMidiAlert::VorelMultiMidiAlert()
    : juce::AlertWindow ("Add MIDI message",
                         "Add a new message to the multi list\n[-1 for parent value setting, -2 for parent number setting. "
                         "For SysEx message the formula is the same as in the SysEx editor.]",
                         juce::MessageBoxIconType::QuestionIcon)
{
    const juce::StringArray mappings { "Direct", "LSB7bit", "MSB7bit", "LSB4bit", "MSB4bit" };
    addComboBox ("messageType", { "CC", "Aftertouch", "ChannelPressure", "NoteOn", "NoteOff", "SysEx", "--",
                                  "ProgramChange", "PitchWheel" }, "Midi message type");
    addComboBox ("value", mappings, "Value mapping");
    addComboBox ("number", mappings, "Number mapping");
    addTextEditor ("sysexFormula", "F0 00 F7", "SysEx Formula", false);

    for (auto* slider : { &controllerNumber, &controllerValue })
    {
        slider->setSize (300, 32);
        slider->setSliderStyle (juce::Slider::LinearBar);
        // The range starts at -2 to make room for the two special values; -1 is preselected.
        slider->setRange (-2.0, 127.0, 1.0);
        slider->setValue (-1.0, juce::dontSendNotification);
        addCustomComponent (slider);
    }

    addButton ("OK", 1);
    addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));
}

VorelMultiMidiAlert::~VorelMultiMidiAlert()
{
    // The sliders are members and die before the AlertWindow base, which keeps plain pointers to
    // them. The higher index goes first, since removing 0 would move the other slider down to 0.
    removeCustomComponent (1);
    removeCustomComponent (0);
}

// "LSB7bit" becomes "LSB7bitValue"; an empty choice counts as "Direct".
juce::String VorelMultiMidiAlert::mappingName (const juce::String& choice)
{
    return choice == "Direct" || choice.isEmpty() ? juce::String ("ByteValue") : choice + "Value";
}

juce::String VorelMultiMidiAlert::getMessageItem() const
{
    auto* self = const_cast<VorelMultiMidiAlert*> (this);

    // The list is split at ':' (a formula's separator as good as a blank): blanks keep the formula
    // in one item.
    const auto formula = self->getTextEditorContents ("sysexFormula").replaceCharacter (':', ' ');

    // The number mapping precedes the value mapping, unlike the order of the boxes. Untouched
    // controls give "CC,ByteValue,ByteValue,-1,-1,F0 00 F7".
    return self->getComboBoxComponent ("messageType")->getText() + ","
         + mappingName (self->getComboBoxComponent ("number")->getText()) + ","
         + mappingName (self->getComboBoxComponent ("value")->getText()) + ","
         + juce::String ((int) controllerNumber.getValue()) + ","
         + juce::String ((int) controllerValue.getValue()) + ","
         + formula;
}
