#pragma once

#include "editors/VorelPropertyChild.h"

class VorelFontSource;

// The editor of Font properties: typeface, bold, italic and underline, size, horizontal scale and
// extra kerning. The font text is the application font manager's (through VorelFontSource), so it
// works with or without a panel. Each change the user makes writes the whole text; showing the row
// writes nothing. Message thread.
class VorelFontPropertyComponent : public juce::Component,
                                   public VorelPropertyChild,
                                   public juce::LookAndFeel_V2,
                                   private juce::ComboBox::Listener,
                                   private juce::Button::Listener,
                                   private juce::Slider::Listener
{
public:
    VorelFontPropertyComponent (const juce::Value& value, VorelFontSource& fonts);
    ~VorelFontPropertyComponent() override;

    // The font the controls show.
    juce::Font getCurrentFont() const;
    void writeFont();

    void refresh() override;
    void resized() override;
    juce::Label* createSliderTextBox (juce::Slider&) override;

    juce::ComboBox& getTypeface()                       { return typeface; }
    juce::Button& getBold()                             { return *bold; }
    juce::Button& getItalic()                           { return *italic; }
    juce::Button& getUnderline()                        { return *underline; }
    juce::Slider& getSize()                             { return size; }
    juce::Slider& getHorizontalScale()                  { return horizontalScale; }
    juce::Slider& getKerning()                          { return kerning; }

private:
    void comboBoxChanged (juce::ComboBox*) override;
    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override;

    juce::Value value;
    VorelFontSource& fonts;
    juce::ComboBox typeface;
    std::unique_ptr<juce::DrawableButton> bold, italic, underline;
    juce::Slider size, horizontalScale, kerning;
    bool showing = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelFontPropertyComponent)
};
