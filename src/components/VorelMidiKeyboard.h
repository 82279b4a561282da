#pragma once

#include "components/VorelComponent.h"
#include "components/VorelCanvasMidiListener.h"
#include "midi/VorelMidiMessageType.h"

// The on-screen piano keyboard (uiMidiKeyboard): the framework's keyboard plays into a keyboard
// state, and every key going down or up rewrites the modulator's output message as a note-on or
// note-off and sends it through the modulator. Notes that the panel receives on the modulator's
// channel show as keys held down, and are not sent again. Message thread.
class VorelMidiKeyboard : public VorelComponent,
                          public juce::MidiKeyboardState::Listener,
                          private VorelCanvasMidiListener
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
    void canvasMidiReceived (const juce::MidiMessage& message) override;
    void sendNote (VorelMidiMessageType type, int noteNumber, int valueWithoutMapping);

    juce::MidiKeyboardState keyboardState;
    std::unique_ptr<juce::MidiKeyboardComponent> keyboard;
    // While a received note is put on the keys: the state's listener call is that note, not a key
    // the user played.
    bool showingReceivedNote = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelMidiKeyboard)
};
