#include "editors/VorelLogViewer.h"

VorelLogViewer::VorelLogViewer (VorelLog* logToUse, const juce::String& monoFontName, std::function<void()> close,
                                int maxLinesToKeep)
    : log (logToUse), closeWindow (std::move (close)), maxLines (juce::jmax (1, maxLinesToKeep))
{
    editor = std::make_unique<juce::CodeEditorComponent> (document, &tokeniser);
    editor->setName ("logEditor");
    addAndMakeVisible (*editor);
    editor->setFont (juce::Font (monoFontName, 14.0f, juce::Font::plain));
    editor->setWantsKeyboardFocus (false);
    editor->setColour (juce::CodeEditorComponent::backgroundColourId, juce::Colours::white);

    if (log != nullptr)
        log->addListener (this);

    setSize (600, 400);
}

VorelLogViewer::~VorelLogViewer()
{
    if (log != nullptr)
        log->removeListener (this);

    editor.reset();
}

bool VorelLogViewer::isShownInWindow() const
{
    auto* top = getTopLevelComponent();
    return top != this && top->isVisible();
}

void VorelLogViewer::messageLogged (const VorelLogMessage& message)
{
    if (! isShownInWindow())
        return;

    if (message.level == VorelLogLevel::Lua || message.level == VorelLogLevel::MidiIn
        || message.level == VorelLogLevel::MidiOut)
        return;

    // At the end, not at the caret: a click into the text must not put later lines in its middle.
    document.insertText (document.getNumCharacters(), VorelLog::formatMessage (message, true) + "\n");

    // The last line is the empty one after the final line break.
    const int excess = document.getNumLines() - 1 - maxLines;

    if (excess > 0)
        document.deleteSection (0, juce::CodeDocument::Position (document, excess, 0).getPosition());

    // Old lines are not to be brought back by undo, and the history would grow with the text.
    document.clearUndoHistory();
    editor->moveCaretToEnd (false);
    editor->scrollToKeepCaretOnScreen();
}

void VorelLogViewer::resized()
{
    editor->setBounds (getLocalBounds());
}

juce::StringArray VorelLogViewer::getMenuBarNames()
{
    return { "File", "View" };
}

juce::PopupMenu VorelLogViewer::getMenuForIndex (int index, const juce::String&)
{
    juce::PopupMenu menu;

    if (index == 0)
        menu.addItem (1, "Close");
    else if (index == 1)
        menu.addItem (2, "Clear window");

    return menu;
}

void VorelLogViewer::menuItemSelected (int id, int)
{
    if (id == 2)
        document.replaceAllContent ({});
    else if (id == 1 && closeWindow != nullptr)
        closeWindow();
}
