#pragma once

#include "core/VorelFramework.h"
#include "core/VorelChildWindowContent.h"

// The "MIDI Calculator" tool window: one list of byte values shown in hexadecimal, binary and
// decimal; typing in one field converts the list into the other two. Message thread.
class VorelMIDICalculator : public VorelChildWindowContent,
                            public juce::TextEditor::Listener,
                            public juce::ComboBox::Listener,
                            public juce::Button::Listener
{
public:
    enum Source { hexadecimal, decimal, binary };

    explicit VorelMIDICalculator (const juce::String& monoFontName);
    ~VorelMIDICalculator() override;

    juce::String getContentName() override      { return "MIDI Calculator"; }
    int getType() override                      { return 3; }

    void convert (const juce::String& text, Source source);

    void resized() override;
    void textEditorTextChanged (juce::TextEditor& editor) override;
    void comboBoxChanged (juce::ComboBox* combo) override;
    void buttonClicked (juce::Button* button) override;

    juce::TextEditor hexEditor, binaryEditor, decimalEditor;
    juce::ComboBox formatCombo;
    juce::ToggleButton sixteenBitToggle { "16bit" };

private:
    juce::Label hexLabel { {}, "Hexadecimal" }, binaryLabel { {}, "Binary" }, decimalLabel { {}, "Decimal" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelMIDICalculator)
};
