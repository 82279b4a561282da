/*
 * Sets up a slider's value label by copying the slider's text-box colours once, at construction;
 * later colour changes on the slider do not reach it.
 */
#include "editors/VorelFontSliderLabel.h"

VorelFontSliderLabel::VorelFontSliderLabel (juce::Slider& slider)
{
    setFont (juce::Font (juce::Font::getDefaultSansSerifFontName(), 10.0f, juce::Font::bold));
    setJustificationType (juce::Justification::centred);

    // In the bar styles the text box lies over the bar, so the label's background must be
    // transparent there or it would hide the bar.
    const bool isBar = slider.getSliderStyle() == juce::Slider::LinearBar
                    || slider.getSliderStyle() == juce::Slider::LinearBarVertical;

    setColour (juce::Label::textColourId, slider.findColour (juce::Slider::textBoxTextColourId));
    setColour (juce::Label::backgroundColourId, isBar ? juce::Colours::transparentBlack
                                                      : slider.findColour (juce::Slider::textBoxBackgroundColourId));
    setColour (juce::Label::outlineColourId, slider.findColour (juce::Slider::textBoxOutlineColourId));
    // The TextEditor colours are for the editor that the label opens while its text is being
    // edited.
    setColour (juce::TextEditor::textColourId, slider.findColour (juce::Slider::textBoxTextColourId));
    // withAlpha() replaces the colour's own alpha: 0.7 lets a bar show through, and 1.0 makes the
    // background opaque in the other styles.
    setColour (juce::TextEditor::backgroundColourId,
               slider.findColour (juce::Slider::textBoxBackgroundColourId).withAlpha (isBar ? 0.7f : 1.0f));
    setColour (juce::TextEditor::outlineColourId, slider.findColour (juce::Slider::textBoxOutlineColourId));
}

VorelFontSliderLabel::~VorelFontSliderLabel() = default;
