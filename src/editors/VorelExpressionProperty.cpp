/*
 * Edits an expression as text and lets only text that parses reach the property. Return and the
 * button go through checkAndStore(), focus loss through textEditorFocusLost(); both end in store()
 * or warn(). The flags warning, hasWarned and textWarned link these paths, so that the focus
 * changes caused by a warning box neither open another one nor repeat the message for the same
 * text.
 */
#include "editors/VorelExpressionProperty.h"
#include "editors/VorelDrawableButtonFromSvg.h"
#include "editors/VorelPropertyIcons.h"
#include "core/VorelDialogs.h"

VorelExpressionProperty::VorelExpressionProperty (const juce::Value& valueToUse)
    : value (valueToUse)
{
    addAndMakeVisible (editor);
    editor.setMultiLine (true, true);
    editor.setReturnKeyStartsNewLine (false);
    editor.setReadOnly (false);
    editor.setScrollbarsShown (true);
    editor.setCaretVisible (true);
    editor.setPopupMenuEnabled (true);
    editor.setColour (juce::TextEditor::outlineColourId, findColour (juce::TextEditor::outlineColourId));
    editor.setColour (juce::TextEditor::highlightedTextColourId, findColour (juce::TextEditor::highlightedTextColourId));
    editor.setColour (juce::TextEditor::highlightColourId, findColour (juce::TextEditor::focusedOutlineColourId));

    apply = createDrawableButtonFromSvg ("Apply", VorelPropertyIcons::insect(), {}, juce::MouseCursor::PointingHandCursor);
    addAndMakeVisible (*apply);
    apply->addListener (this);
    apply->setTooltip ("Compile expression, if it's valid set the property");

    editor.setFont (juce::Font (juce::Font::getDefaultMonospacedFontName(), 10.0f, juce::Font::plain));
    editor.setText (value.toString(), juce::dontSendNotification);
    editor.addListener (this);
    // resized() runs inside this call and dereferences apply, so the button must have been created
    // first.
    setSize (256, 48);
}

VorelExpressionProperty::~VorelExpressionProperty()
{
    editor.removeListener (this);
}

juce::String VorelExpressionProperty::parseError (const juce::String& text)
{
    juce::String error;
    // This constructor reports a syntax error through its second argument instead of throwing. The
    // parsed expression itself is not needed.
    juce::Expression parsed (text, error);
    juce::ignoreUnused (parsed);
    return error;
}

juce::Colour VorelExpressionProperty::normalBackground() const
{
    return findColour (juce::TextEditor::backgroundColourId);
}

bool VorelExpressionProperty::checkAndStore()
{
    const auto error = parseError (editor.getText());

    if (error.isNotEmpty())
    {
        warn (error, true);
        return false;
    }

    store();
    return true;
}

void VorelExpressionProperty::store()
{
    // Forgetting the last warning means that the same bad text, typed again after a good one was
    // stored, is reported again.
    hasWarned = false;
    // Dropping the override set by warn() lets the editor fall back to its normal background
    // colour.
    editor.removeColour (juce::TextEditor::backgroundColourId);
    editor.repaint();
    value = editor.getText();
}

void VorelExpressionProperty::warn (const juce::String& error, bool giveFocusBack)
{
    editor.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xffff1493));
    editor.repaint();

    // A box is already open further up the call stack, so a second call only colours the editor.
    if (warning)
        return;

    // This state is recorded before the box opens, because the editor's focus loss arrives while
    // showMessage() is still running and textEditorFocusLost() reads it then.
    hasWarned = true;
    textWarned = editor.getText();
    warning = true;

    // The row may be rebuilt while the box waits: nothing of it is touched after a rebuild.
    juce::Component::SafePointer<juce::Component> self (this);
    VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, "Expression validation",
                                     "Validation failed: " + error, "OK");

    // When the component has gone, even resetting the warning flag would write to freed memory.
    if (self == nullptr)
        return;

    warning = false;

    // The editor may have been hidden while the box was open, and keyboard focus can only go to a
    // component that is showing.
    if (giveFocusBack && editor.isShowing())
        editor.grabKeyboardFocus();
}

void VorelExpressionProperty::refresh()
{
    // This replaces whatever has been typed but not yet stored.
    editor.setText (value.toString(), juce::dontSendNotification);
}

void VorelExpressionProperty::resized()
{
    editor.setBounds (0, 0, getWidth() - 24, getHeight());
    apply->setBounds (getWidth() - 24, 0, 24, getHeight() / 2);
}

void VorelExpressionProperty::textEditorReturnKeyPressed (juce::TextEditor&)
{
    checkAndStore();
}

void VorelExpressionProperty::textEditorFocusLost (juce::TextEditor&)
{
    // The warning's window itself takes the focus; that is not the user leaving.
    if (warning)
        return;

    const auto text = editor.getText();
    const auto error = parseError (text);

    if (error.isEmpty())
    {
        store();
        return;
    }

    // Leaving with a text already warned about says nothing again: the user has been told, and
    // the focus going back and forth between windows must not raise the box each time.
    if (hasWarned && text == textWarned)
        return;

    warn (error, false);
}

void VorelExpressionProperty::buttonClicked (juce::Button* button)
{
    // The order matters: checkAndStore() runs only for the apply button, and the message follows
    // only when the text was stored.
    if (button == apply.get() && checkAndStore())
        VorelDialogs::get().showMessage (VorelDialogs::Icon::info, "Expression validation", "Expression is valid", "OK");
}
