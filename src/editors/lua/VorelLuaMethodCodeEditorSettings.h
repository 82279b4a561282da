#pragma once

#include "core/VorelFramework.h"
#include "editors/lua/VorelLuaCodeTokeniser.h"
#include "components/VorelColourEditorComponent.h"

class VorelCodeEditorFonts;

// The content of the code editor settings dialog: the typeface, style and size of the code font
// and the editors' background colour, previewed on a little Lua. The method editor runs the dialog
// and keeps the choice in its content state (luaMethodEditorFont, luaMethodEditorBgColour), where
// this component also reads its starting values. Message thread.
class VorelLuaMethodCodeEditorSettings : public juce::Component,
                                         public juce::ChangeListener,
                                         public juce::ComboBox::Listener,
                                         public juce::Button::Listener,
                                         public juce::Slider::Listener
{
public:
    VorelLuaMethodCodeEditorSettings (VorelCodeEditorFonts& fonts, const juce::ValueTree& editorState);
    ~VorelLuaMethodCodeEditorSettings() override;

    // The chosen font: the typeface picked, at the size set (0.1 to 10000), with the styles ticked.
    juce::Font getFont() const;

    // The chosen background colour: the colour field's.
    juce::Colour getColour() const                          { return colourEditor.getColour(); }

    // Writes the choice into the method editor's state, as the text forms the code editors read.
    void storeInto (juce::ValueTree& editorState) const;

    juce::ComboBox& getFontCombo()                          { return fontCombo; }
    juce::ToggleButton& getBoldToggle()                     { return boldToggle; }
    juce::ToggleButton& getItalicToggle()                   { return italicToggle; }
    juce::ToggleButton& getUnderlineToggle()                { return underlineToggle; }
    juce::Slider& getSizeSlider()                           { return sizeSlider; }
    juce::CodeEditorComponent& getPreview()                 { return preview; }
    // Where the colour is shown, typed and picked (its right click opens the selector).
    VorelColourEditorComponent& getColourEditor()           { return colourEditor; }

    void resized() override;

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void comboBoxChanged (juce::ComboBox* box) override;
    void buttonClicked (juce::Button* button) override;
    void sliderValueChanged (juce::Slider* slider) override;

private:
    VorelLuaCodeTokeniser tokeniser;
    juce::CodeDocument previewDocument;
    VorelCodeEditorFonts& fonts;
    juce::Font currentFont;
    juce::ComboBox fontCombo;
    juce::ToggleButton boldToggle { "Bold" }, underlineToggle { "Underline" }, italicToggle { "Italic" };
    juce::Slider sizeSlider { juce::Slider::IncDecButtons, juce::Slider::TextBoxLeft };
    VorelColourEditorComponent colourEditor { this };
    juce::CodeEditorComponent preview { previewDocument, &tokeniser };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLuaMethodCodeEditorSettings)
};
