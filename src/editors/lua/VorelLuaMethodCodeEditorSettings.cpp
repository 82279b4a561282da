/*
 * Lets the user choose a code font and background colour and shows the choice on a sample at once.
 * The constructor fills the controls from the saved editor state, and from then on the controls
 * themselves hold the choice: getFont() builds the font anew from them at each call. Combo, toggle
 * and slider events all end in changeListenerCallback(), which restyles the preview. Nothing is
 * written back until storeInto() is called.
 */
#include "editors/lua/VorelLuaMethodCodeEditorSettings.h"
#include "editors/lua/VorelCodeEditorFonts.h"
#include "core/VorelIds.h"

namespace
{
    const char* const previewCode = "-- This is a comment\nfunction myFunction(argument)\n\tcall(\"string\")\nend";
}

VorelLuaMethodCodeEditorSettings::VorelLuaMethodCodeEditorSettings (VorelCodeEditorFonts& fontsToUse,
                                                                    const juce::ValueTree& editorState)
    : fonts (fontsToUse)
{
    for (auto* child : std::initializer_list<juce::Component*> { &fontCombo, &boldToggle, &underlineToggle, &italicToggle,
                                                                 &sizeSlider, &colourEditor, &preview })
        addAndMakeVisible (child);

    fontCombo.setEditableText (false);
    fontCombo.setJustificationType (juce::Justification::centredLeft);
    fontCombo.setTextWhenNothingSelected ({});
    fontCombo.setTextWhenNoChoicesAvailable ("(no choices)");
    sizeSlider.setRange (0.0, 128.0, 1.0);
    sizeSlider.setTextBoxStyle (juce::Slider::TextBoxLeft, false, 32, 24);

    fontCombo.addListener (this);
    boldToggle.addListener (this);
    underlineToggle.addListener (this);
    italicToggle.addListener (this);
    sizeSlider.addListener (this);

    // The default takes the same text form as a saved font, so one parser reads both.
    const auto defaultFontText = fonts.getStringFromFont (juce::Font (fonts.getDefaultMonoFontName(), 14.0f, juce::Font::plain));
    currentFont = fonts.getFontFromString (editorState.getProperty (Ids::luaMethodEditorFont, defaultFontText).toString());
    colourEditor.setColour (VorelColourEditorComponent::parseColourText (
                                editorState.getProperty (Ids::luaMethodEditorBgColour, juce::Colours::white.toString()).toString()),
                            false);

    // Set silently, since a notification here would restyle the preview from half-filled controls.
    // The slider snaps the height to its range and whole steps: 200 becomes 128 and 14.6 becomes
    // 15.
    sizeSlider.setValue (currentFont.getHeight(), juce::dontSendNotification);
    underlineToggle.setToggleState (currentFont.isUnderlined(), juce::dontSendNotification);
    boldToggle.setToggleState (currentFont.isBold(), juce::dontSendNotification);
    italicToggle.setToggleState (currentFont.isItalic(), juce::dontSendNotification);

    fonts.fillCombo (fontCombo);
    // Needs the filled list, so that the name can select its item. The synchronous notification
    // reaches comboBoxChanged(), which gives the preview its first look.
    fontCombo.setText (currentFont.getTypefaceName(), juce::sendNotificationSync);

    previewDocument.replaceAllContent (previewCode);
    setSize (320, 200);
}

VorelLuaMethodCodeEditorSettings::~VorelLuaMethodCodeEditorSettings()
{
    fontCombo.removeListener (this);
}

juce::Font VorelLuaMethodCodeEditorSettings::getFont() const
{
    auto font = fonts.getFont (fontCombo.getSelectedItemIndex());
    font.setTypefaceName (fontCombo.getText());
    // The slider goes down to 0, which becomes a height of 0.1 here.
    font.setHeight (juce::jlimit (0.1f, 10000.0f, (float) sizeSlider.getValue()));
    font.setBold (boldToggle.getToggleState());
    font.setItalic (italicToggle.getToggleState());
    font.setUnderline (underlineToggle.getToggleState());
    return font;
}

void VorelLuaMethodCodeEditorSettings::storeInto (juce::ValueTree& editorState) const
{
    // The null undo manager keeps both writes out of any undo history.
    editorState.setProperty (Ids::luaMethodEditorFont, fonts.getStringFromFont (getFont()), nullptr);
    editorState.setProperty (Ids::luaMethodEditorBgColour, getColour().toString(), nullptr);
}

void VorelLuaMethodCodeEditorSettings::resized()
{
    // Fixed places for the 320 by 200 set in the constructor: 8 + 304 + 8 across, and the preview
    // ends at 192, 8 above the bottom.
    fontCombo.setBounds (8, 8, 304, 24);
    boldToggle.setBounds (8, 40, 56, 24);
    italicToggle.setBounds (72, 40, 64, 24);
    underlineToggle.setBounds (136, 40, 88, 24);
    sizeSlider.setBounds (232, 40, 78, 24);
    colourEditor.setBounds (8, 72, 304, 24);
    preview.setBounds (8, 104, 304, 88);
}

// The source is not used, so the other listeners can pass null. Only the preview gets the font
// passed through usableInCodeEditor(); storeInto() writes it as chosen.
void VorelLuaMethodCodeEditorSettings::changeListenerCallback (juce::ChangeBroadcaster*)
{
    preview.setColour (juce::CodeEditorComponent::backgroundColourId, getColour());
    preview.setFont (VorelCodeEditorFonts::usableInCodeEditor (getFont()));
    repaint();
}

void VorelLuaMethodCodeEditorSettings::comboBoxChanged (juce::ComboBox*)      { changeListenerCallback (nullptr); }
void VorelLuaMethodCodeEditorSettings::buttonClicked (juce::Button*)          { changeListenerCallback (nullptr); }
void VorelLuaMethodCodeEditorSettings::sliderValueChanged (juce::Slider*)     { changeListenerCallback (nullptr); }
