#pragma once

#include "components/VorelComponent.h"
#include "midi/VorelMidiMessageType.h"

// The on-screen piano keyboard (uiMidiKeyboard): the framework's keyboard plays into a keyboard
// state, and every key going down or up rewrites the modulator's output message as a note-on or
// note-off and sends it through the modulator. It shows only the notes played on it: MIDI the panel
// receives and scripts do not press or light its keys. Message thread.
class VorelMidiKeyboard : public VorelComponent,
                          public juce::MidiKeyboardState::Listener
{
public:
    VorelMidiKeyboard (VorelModulator& owner, VorelCanvasOwner& canvasOwner);
    ~VorelMidiKeyboard() override;

    void paint (juce::Graphics&) override   {}
    void resized() override;

    void setComponentValue (double, bool) override {}
    double getComponentValue() override;
    double getComponentMaxValue() override  { return 127.0; }
    int getComponentMidiValue() override;
    void customLookAndFeelChanged (juce::LookAndFeel_V2* lookAndFeel) override;

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    void handleNoteOn (juce::MidiKeyboardState* source, int midiChannel, int midiNoteNumber, float velocity) override;
    void handleNoteOff (juce::MidiKeyboardState* source, int midiChannel, int midiNoteNumber, float velocity) override;

    juce::MidiKeyboardState& getKeyboardState() noexcept            { return keyboardState; }
    juce::MidiKeyboardComponent& getKeyboardComponent() noexcept    { return *keyboard; }

private:
    void sendNote (VorelMidiMessageType type, int noteNumber, int valueWithoutMapping);

    juce::MidiKeyboardState keyboardState;
    std::unique_ptr<juce::MidiKeyboardComponent> keyboard;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelMidiKeyboard)
};
