/*
 * Translates between a font stored as text and a row of controls. refresh() has the font source
 * parse the text and spreads the result over the controls; a change to one of them goes through
 * its listener to writeFont(), which gathers all of them with getCurrentFont() and stores the new
 * text. The constructor does not read the property, so refresh() has to run before the controls
 * stand for it; a change made earlier would write their initial states.
 */
#include "editors/VorelFontPropertyComponent.h"
#include "editors/VorelFontSource.h"
#include "editors/VorelFontSliderLabel.h"
#include "editors/VorelDrawableButtonFromSvg.h"
#include "editors/VorelPropertyIcons.h"

VorelFontPropertyComponent::VorelFontPropertyComponent (const juce::Value& valueToUse, VorelFontSource& fontSource)
    : value (valueToUse), fonts (fontSource)
{
    typeface.setEditableText (false);
    typeface.setJustificationType (juce::Justification::centredLeft);
    typeface.setTextWhenNothingSelected ("<Sans-Serif>");
    typeface.setTextWhenNoChoicesAvailable ("<Sans-Serif>");
    addAndMakeVisible (typeface);
    typeface.addListener (this);

    // The table holds references to the members, so the assignment in the loop below creates the
    // real buttons.
    const struct { std::unique_ptr<juce::DrawableButton>& button; const char* name; juce::String svg; } toggles[] = {
        { bold, "Bold", VorelPropertyIcons::bold() },
        { italic, "Italic", VorelPropertyIcons::italic() },
        { underline, "Underline", VorelPropertyIcons::underline() } };

    for (const auto& t : toggles)
    {
        t.button = createDrawableButtonFromSvg (t.name, t.svg, {}, juce::MouseCursor::PointingHandCursor);
        t.button->setClickingTogglesState (true);
        t.button->setTooltip (t.name);
        addAndMakeVisible (*t.button);
        t.button->addListener (this);
    }

    const struct { juce::Slider& slider; const char* tip; double min, max, step; } sliders[] = {
        { size, "Size", 1.0, 999.0, 1.0 },
        { horizontalScale, "Horizontal Scale", 0.0, 10.0, 0.01 },
        { kerning, "Extra Kerning", 0.0, 10.0, 0.01 } };

    for (const auto& s : sliders)
    {
        // A slider asks its look-and-feel for its text box, and this is what makes it call
        // createSliderTextBox() here.
        s.slider.setLookAndFeel (this);
        s.slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        s.slider.setTextBoxStyle (juce::Slider::TextBoxRight, false, 34, 16);
        s.slider.setRange (s.min, s.max, s.step);
        s.slider.setTooltip (s.tip);
        // The component and look-and-feel bases both have a findColour(), so the call has to name
        // the one it means.
        s.slider.setColour (juce::Slider::rotarySliderFillColourId, juce::Component::findColour (juce::TextEditor::textColourId));
        addAndMakeVisible (s.slider);
        s.slider.addListener (this);
    }

    fonts.fillCombo (typeface);
    // The buttons must exist by now, because resized() runs inside this call and dereferences
    // them.
    setSize (300, 32);
}

VorelFontPropertyComponent::~VorelFontPropertyComponent()
{
    // The knobs use this object's look-and-feel part, which is destroyed after them otherwise.
    for (auto* s : { &size, &horizontalScale, &kerning })
        s->setLookAndFeel (nullptr);
}

juce::Label* VorelFontPropertyComponent::createSliderTextBox (juce::Slider& slider)
{
    // The slider takes ownership of the returned label.
    return new VorelFontSliderLabel (slider);
}

juce::Font VorelFontPropertyComponent::getCurrentFont() const
{
    juce::Font font;
    font.setTypefaceName (typeface.getText());
    // The size knob already stays within 1 to 999, so this wider limit takes effect only if the
    // knob's range is extended beyond it.
    font.setHeight ((float) juce::jlimit (0.1, 10000.0, size.getValue()));
    font.setBold (bold->getToggleState());
    font.setItalic (italic->getToggleState());
    font.setUnderline (underline->getToggleState());
    font.setExtraKerningFactor ((float) kerning.getValue());
    font.setHorizontalScale ((float) horizontalScale.getValue());
    return font;
}

void VorelFontPropertyComponent::writeFont()
{
    value = fonts.getStringFromFont (getCurrentFont());
}

void VorelFontPropertyComponent::refresh()
{
    // Only the user's own changes write: what the controls cannot show (a fractional height, say)
    // stays in the property until then.
    const juce::ScopedValueSetter<bool> setter (showing, true);
    const auto font = fonts.getFontFromString (value.toString());

    typeface.setText (font.getTypefaceName(), juce::dontSendNotification);
    // The knob moves in steps of 1, so a height of 12.5 shows as 13 while the property keeps 12.5.
    // The next change to any control then writes 13.
    size.setValue (font.getHeight(), juce::dontSendNotification);
    kerning.setValue (font.getExtraKerningFactor(), juce::dontSendNotification);
    horizontalScale.setValue (font.getHorizontalScale(), juce::dontSendNotification);
    bold->setToggleState (font.isBold(), juce::dontSendNotification);
    italic->setToggleState (font.isItalic(), juce::dontSendNotification);
    underline->setToggleState (font.isUnderlined(), juce::dontSendNotification);
}

void VorelFontPropertyComponent::resized()
{
    // The shares add up to 97% of the width: 40% for the typeface, three toggles of 5% and three
    // knobs of 14%. At the initial width of 300 the toggles start at 120, 135 and 150, the knobs
    // at 165, 207 and 249, and the row ends at 291.
    const double w = getWidth(), h = getHeight();
    const double toggle = w * 0.05, knob = w * 0.14, left = w * 0.4;

    typeface.setBounds (0, 0, (int) left, (int) h);
    bold->setBounds ((int) left, 0, (int) toggle, (int) h);
    italic->setBounds ((int) (left + toggle), 0, (int) toggle, (int) h);
    underline->setBounds ((int) (toggle * 2 + left), 0, (int) toggle, (int) h);
    size.setBounds ((int) (toggle * 3 + left), 0, (int) knob, (int) h);
    horizontalScale.setBounds ((int) (toggle * 3 + left + knob), 0, (int) knob, (int) h);
    kerning.setBounds ((int) (toggle * 3 + left + knob * 2), 0, (int) knob, (int) h);
}

void VorelFontPropertyComponent::comboBoxChanged (juce::ComboBox*)
{
    if (! showing)
        writeFont();
}

void VorelFontPropertyComponent::buttonClicked (juce::Button*)
{
    // The button has flipped its toggle state before this call, so getCurrentFont() reads the new
    // state.
    if (! showing)
        writeFont();
}

void VorelFontPropertyComponent::sliderValueChanged (juce::Slider*)
{
    // This runs during a drag as well as at its end, so one drag can write the property many
    // times.
    if (! showing)
        writeFont();
}
