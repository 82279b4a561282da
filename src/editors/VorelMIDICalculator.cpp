/*
 * Converts a list of numbers between hexadecimal, binary and decimal text while the user types.
 * The editors' texts are the only copy of the numbers: convert splits the text of the edited field
 * into tokens, reads each as an int and rewrites the other two fields. Those are set without
 * notification, so one conversion does not start another. The format box and the 16 bit toggle
 * also start a conversion, each from a field that its setting does not shape.
 */
#include "editors/VorelMIDICalculator.h"

namespace
{
    // Splits at blanks, ";", ":" and tabs; quotes keep their content (and stay in the token). Two
    // separators in a row, or one at the end, give an empty token.
    juce::StringArray tokenise (const juce::String& text)
    {
        juce::StringArray tokens;

        // Without this, an empty text would yield one empty token; with it, clearing one field
        // clears the others.
        if (text.isEmpty())
            return tokens;

        juce::String current;
        juce::juce_wchar quote = 0;

        for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        {
            const auto c = *p;

            // Inside quotes separators are ordinary characters, and so is the other kind of quote.
            // A quote that is not closed takes the rest of the text into one token.
            if (quote != 0)
            {
                current += juce::String::charToString (c);
                if (c == quote)
                    quote = 0;
            }
            else if (c == '"' || c == '\'')
            {
                quote = c;
                current += juce::String::charToString (c);
            }
            else if (c == ' ' || c == ';' || c == ':' || c == '\t')
            {
                tokens.add (current);
                current.clear();
            }
            else
            {
                current += juce::String::charToString (c);
            }
        }

        tokens.add (current);
        return tokens;
    }

    // Characters that are not hex digits are skipped, so the Lua table format reads back: "{0xf0,"
    // gives 0, f, 0, which is 240, as the brace, the x and the comma drop out.
    int readHex (const juce::String& token)
    {
        juce::uint32 value = 0;
        for (auto c : token)
            if (juce::CharacterFunctions::getHexDigitValue (c) >= 0)
                value = (value << 4) | (juce::uint32) juce::CharacterFunctions::getHexDigitValue (c);
        return (int) value;     // more than eight digits keep the last eight
    }

    int readBinary (const juce::String& token, int bits)
    {
        const auto trimmed = token.trimStart();
        const bool negative = trimmed.startsWithChar ('-');
        juce::int64 magnitude = 0;

        for (auto c : trimmed)
            if (c == '0' || c == '1')
                magnitude = ((magnitude << 1) | (c - '0')) & 0xffffffffLL;

        // Only the lowest bits count: "111110000" is 496, and with 8 bits the mask leaves 240. The
        // sign is applied after the mask.
        const int value = (int) (magnitude & ((1 << bits) - 1));
        return negative ? -value : value;
    }

    juce::String toBinary (int value, int bits)
    {
        // Widened to 64 bits first, because the magnitude of the smallest int does not fit an int.
        const auto magnitude = (juce::uint32) std::abs ((juce::int64) value);
        juce::String digits;
        for (auto m = magnitude; m != 0; m >>= 1)
            digits = juce::String::charToString ((m & 1) ? '1' : '0') + digits;
        // Padding also supplies the digits of 0, for which the loop makes none. It does not
        // shorten: with 8 bits, 5 becomes "00000101" but 300 stays "100101100".
        digits = digits.paddedLeft ('0', bits);
        return (value < 0 ? "-" : "") + digits;
    }
}

VorelMIDICalculator::VorelMIDICalculator (const juce::String& monoFontName)
{
    for (auto* label : { &hexLabel, &binaryLabel, &decimalLabel })
    {
        label->setFont (juce::Font (24.0f, juce::Font::plain));
        label->setJustificationType (juce::Justification::centredLeft);
        label->setEditable (false);
        addAndMakeVisible (*label);
    }

    formatCombo.setEditableText (false);
    formatCombo.setJustificationType (juce::Justification::centredLeft);
    formatCombo.setTextWhenNothingSelected ("Plain text");
    formatCombo.setTextWhenNoChoicesAvailable ("(no choices)");
    formatCombo.addItem ("Plain text", 1);
    formatCombo.addItem ("LUA table format", 2);
    formatCombo.addItem ("HEX string format", 3);
    formatCombo.addListener (this);
    addAndMakeVisible (formatCombo);

    sixteenBitToggle.addListener (this);
    addAndMakeVisible (sixteenBitToggle);

    const auto setUp = [&] (juce::TextEditor& editor, bool multiLine, float height, const juce::String& text)
    {
        editor.setMultiLine (multiLine, multiLine);
        editor.setReturnKeyStartsNewLine (false);
        editor.setScrollbarsShown (true);
        editor.setCaretVisible (true);
        editor.setPopupMenuEnabled (true);
        editor.setFont (juce::Font (monoFontName, height, juce::Font::plain));
        editor.setText (text, false);
        editor.addListener (this);
        addAndMakeVisible (editor);
    };

    setUp (hexEditor, false, 24.0f, "F0");
    setUp (binaryEditor, true, 16.0f, "11110000");
    setUp (decimalEditor, false, 24.0f, "240");

    setSize (400, 256);
}

VorelMIDICalculator::~VorelMIDICalculator() = default;

void VorelMIDICalculator::resized()
{
    const int w = getWidth();
    hexLabel.setBounds (8, 8, 150, 24);
    formatCombo.setBounds (168, 8, 150, 24);
    sixteenBitToggle.setBounds (318, 8, 64, 24);
    hexEditor.setBounds (8, 40, w - 16, 32);
    binaryLabel.setBounds (8, 80, 150, 24);
    binaryEditor.setBounds (8, 112, w - 16, 64);
    decimalLabel.setBounds (8, 184, 150, 24);
    decimalEditor.setBounds (8, 216, w - 16, 32);
}

void VorelMIDICalculator::convert (const juce::String& text, Source source)
{
    const int bits = sixteenBitToggle.getToggleState() ? 16 : 8;
    const int format = formatCombo.getSelectedId();
    juce::String binaryOut, decimalOut, hexOut;

    for (const auto& token : tokenise (text))
    {
        const int v = source == hexadecimal ? readHex (token)
                    : source == decimal     ? token.getIntValue()
                                            : readBinary (token, bits);

        binaryOut << toBinary (v, bits) << " ";
        decimalOut << juce::String::formatted ("%.3d ", v);

        // 240 comes out as "0xf0, ", "f0 " or "0f0 ". The default case also covers id 0, when
        // nothing is selected. A negative value prints as its unsigned pattern, so -1 gives
        // ffffffff, which readHex turns back into -1.
        switch (format)
        {
            case 2:  hexOut << juce::String::formatted ("0x%.2x, ", (unsigned int) v); break;
            case 3:  hexOut << juce::String::formatted ("%.2x ", (unsigned int) v); break;
            default: hexOut << juce::String::formatted ("%.3x ", (unsigned int) v); break;
        }
    }

    binaryOut = binaryOut.trim();
    decimalOut = decimalOut.trim();
    hexOut = hexOut.trim();

    // The trim has removed the last blank but not the comma before it: "0xf0, 0x7f," becomes
    // "{0xf0, 0x7f}".
    if (format == 2)
        hexOut = "{" + hexOut.dropLastCharacters (1) + "}";

    // The source field is left alone, so what the user is typing is not reformatted under the
    // caret.
    if (source != binary)
        binaryEditor.setText (binaryOut, false);
    if (source != decimal)
        decimalEditor.setText (decimalOut, false);
    if (source != hexadecimal)
        hexEditor.setText (hexOut, false);
}

void VorelMIDICalculator::textEditorTextChanged (juce::TextEditor& editor)
{
    if (&editor == &hexEditor)
        convert (editor.getText(), hexadecimal);
    else if (&editor == &binaryEditor)
        convert (editor.getText(), binary);
    else if (&editor == &decimalEditor)
        convert (editor.getText(), decimal);
}

void VorelMIDICalculator::comboBoxChanged (juce::ComboBox*)
{
    // The hexadecimal field is the one to be reformatted, and convert does not rewrite its source,
    // so the numbers are taken from the binary field.
    convert (binaryEditor.getText(), binary);
}

void VorelMIDICalculator::buttonClicked (juce::Button*)
{
    // The binary field has to be rewritten at the new width, so it cannot be the source: F0
    // changes from "11110000" to "0000000011110000".
    convert (hexEditor.getText(), hexadecimal);
}
