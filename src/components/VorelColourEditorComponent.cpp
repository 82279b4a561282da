/*
 * Holds one colour and keeps the label and the pop-up selector working on it. Typed digits, a pick
 * in the selector and a call of setColour each replace the stored colour; the first two then send
 * a change message, setColour only when asked to. updateLabel paints and writes the label from the
 * stored colour without a notification, so showing a colour is not taken for an edit. The pop-up
 * is held weakly, because its call-out box owns it.
 */
#include "components/VorelColourEditorComponent.h"
#include "components/VorelColourSelectorComp.h"

VorelColourEditorComponent::VorelColourEditorComponent (juce::ChangeListener* listener)
{
    addAndMakeVisible (label);
    label.setJustificationType (juce::Justification::centred);
    label.setFont (label.getFont().boldened());
    label.setEditable (true, false, false);
    label.setAlwaysOnTop (true);
    label.addListener (this);
    // The label covers the whole field, so right clicks land on it; listening to it brings them to
    // mouseDown.
    label.addMouseListener (this, true);

    if (listener != nullptr)
        addChangeListener (listener);

    updateLabel();
}

VorelColourEditorComponent::~VorelColourEditorComponent()
{
    label.removeMouseListener (this);

    // The pop-up belongs to its call-out box, which the framework deletes when it is dismissed; it
    // must not stay open over a field that is gone.
    if (auto* open = popup.getComponent())
        if (auto* box = open->findParentComponentOfClass<juce::CallOutBox>())
        {
            // Hidden at once, since the box is deleted only later, after its modal state has
            // ended.
            box->setVisible (false);
            box->exitModalState (0);
        }
}

juce::Colour VorelColourEditorComponent::parseColourText (const juce::String& text)
{
    juce::uint32 argb = 0;

    // The text "0xff0000ff" gives ff0000ff: the leading 0 adds nothing and the x is skipped. Text
    // without a digit gives 0, transparent black.
    for (auto c : text)
    {
        const int digit = juce::CharacterFunctions::getHexDigitValue (c);

        if (digit >= 0)
            argb = (argb << 4) | (juce::uint32) digit;
    }

    return juce::Colour (argb);
}

juce::String VorelColourEditorComponent::toLabelText (juce::Colour c)
{
    // 0x00ff8000 converts to ff8000, and the padding puts the alpha digits back: 00FF8000.
    return juce::String::toHexString ((int) c.getARGB()).paddedLeft ('0', 8).toUpperCase();
}

juce::String VorelColourEditorComponent::toPropertyText (juce::Colour c)
{
    return juce::String::toHexString ((int) c.getARGB());
}

juce::Colour VorelColourEditorComponent::contrastingColour (juce::Colour c)
{
    const double r = c.getFloatRed(), g = c.getFloatGreen(), b = c.getFloatBlue();
    // The weights add up to 1, so white gives 1. Pure green gives about 0.83 and gets black, pure
    // blue about 0.26 and gets white. Alpha plays no part.
    const double brightness = std::sqrt (0.241 * r * r + 0.691 * g * g + 0.068 * b * b);
    return brightness >= 0.5 ? juce::Colours::black : juce::Colours::white;
}

juce::Colour VorelColourEditorComponent::labelTextColour (juce::Colour c)
{
    const auto contrast = contrastingColour (c);
    return juce::Colour ((juce::uint8) (contrast.getRed() * 0.8), (juce::uint8) (contrast.getGreen() * 0.8),
                         (juce::uint8) (contrast.getBlue() * 0.8), contrast.getAlpha());
}

void VorelColourEditorComponent::setColour (juce::Colour newColour, bool notify)
{
    colour = newColour;
    updateLabel();

    if (notify)
        sendChangeMessage();
}

void VorelColourEditorComponent::updateLabel()
{
    label.setColour (juce::Label::backgroundColourId, colour);
    label.setColour (juce::Label::textColourId, labelTextColour (colour));
    label.setText (toLabelText (colour), juce::dontSendNotification);
}

void VorelColourEditorComponent::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
        showPopup();
}

void VorelColourEditorComponent::showPopup()
{
    auto content = std::make_unique<VorelColourSelectorComp> (*this, showResetButton);
    // Taken before the move, which leaves content empty.
    popup = content.get();
    juce::CallOutBox::launchAsynchronously (std::move (content), getScreenBounds(), nullptr);
}

void VorelColourEditorComponent::resized()
{
    label.setBounds (getLocalBounds());
}

void VorelColourEditorComponent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto* selector = dynamic_cast<juce::ColourSelector*> (source);

    if (selector == nullptr)
        return;

    const auto picked = selector->getCurrentColour();

    // A message without a new colour stops here, so listeners hear of real changes only.
    if (picked == colour)
        return;

    colour = picked;
    updateLabel();
    sendChangeMessage();
}

void VorelColourEditorComponent::labelTextChanged (juce::Label*)
{
    // The label keeps the text as typed until the colour is next shown.
    colour = parseColourText (label.getText());
    sendChangeMessage();
}
