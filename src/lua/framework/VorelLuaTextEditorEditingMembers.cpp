// The caret, selection, clipboard and undo operations of the script class "TextEditor".
#include "lua/framework/VorelLuaTextEditorMembers.h"
#include "lua/framework/LMouseEvent.h"

namespace
{
    using juce::TextEditor;

    // The framework also empties its undo history here, so a cleared text can't be brought back
    // with undo.
    void clear (TextEditor& t)                                          { t.clear(); }
    int getCaretPosition (const TextEditor& t)                          { return t.getCaretPosition(); }
    juce::Rectangle<int> getCaretRectangle (const TextEditor& t)        { return t.getCaretRectangle(); }
    // The end is excluded, and the caret finishes at the end of the range. An empty range such as
    // 4 to 4 selects nothing and just places the caret at 4.
    void setHighlightedRegion (TextEditor& t, const juce::Range<int>& r) { t.setHighlightedRegion (r); }
    juce::Range<int> getHighlightedRegion (const TextEditor& t)         { return t.getHighlightedRegion(); }
    // The coordinates are relative to the editor's own top left corner, not to the screen or the
    // parent.
    int getTextIndexAt (const TextEditor& t, int x, int y)              { return t.getTextIndexAt (x, y); }
    int getTotalNumChars (const TextEditor& t)                          { return t.getTotalNumChars(); }
    void moveCaretToEnd (TextEditor& t)                                 { t.moveCaretToEnd(); }
    // Shares the script name moveCaretToEnd with the helper above. An argument selects this form:
    // true extends the selection to the end of the text, false drops it.
    bool moveCaretToEndSelecting (TextEditor& t, bool selecting)        { return t.moveCaretToEnd (selecting); }

    void addPopupMenuItems (TextEditor& t, juce::PopupMenu& menu, const LMouseEvent* e)
    {
        // The script's event object is a wrapper, so the framework's event is taken out of it. nil
        // becomes a null pointer, which stands for a menu that was not opened by a mouse click;
        // without the test the wrapper would be dereferenced.
        t.addPopupMenuItems (menu, e != nullptr ? &e->getEvent() : nullptr);
    }

    void setInputRestrictions (TextEditor& t, int maximumLength, const juce::String& allowed)
    {
        // The framework installs a new input filter for this, which replaces one set earlier with
        // setInputFilter. A length of 0 means no limit and an empty string allows every character:
        // 4 with "0123456789" accepts up to four digits.
        t.setInputRestrictions (maximumLength, allowed);
    }
}

// Adds to the class object of the caller and registers nothing itself, so it has to run before the
// caller passes that object to module.
void addTextEditorCaretAndEditingMembers (VorelTextEditorScriptClass& editor)
{
    using VorelLua::plain;

    // The similar names differ: cut deletes the selection without copying it, while cutToClipboard
    // copies first and then deletes. The members bound through helper functions take the editor as
    // first parameter, which luabind fills with the object the script calls them on.
    editor
        .def ("clear", &clear)
        .def ("cut", plain (&TextEditor::cut))
        .def ("copy", plain (&TextEditor::copy))
        .def ("paste", plain (&TextEditor::paste))
        .def ("getCaretPosition", &getCaretPosition)
        .def ("setCaretPosition", plain (&TextEditor::setCaretPosition))
        .def ("scrollEditorToPositionCaret", plain (&TextEditor::scrollEditorToPositionCaret))
        .def ("getCaretRectangle", &getCaretRectangle)
        .def ("setHighlightedRegion", &setHighlightedRegion)
        .def ("getHighlightedRegion", &getHighlightedRegion)
        .def ("getHighlightedText", plain (&TextEditor::getHighlightedText))
        .def ("getTextIndexAt", &getTextIndexAt)
        .def ("getTotalNumChars", &getTotalNumChars)
        .def ("getTextWidth", plain (&TextEditor::getTextWidth))
        .def ("setIndents", plain (&TextEditor::setIndents))
        .def ("setBorder", plain (&TextEditor::setBorder))
        .def ("getBorder", plain (&TextEditor::getBorder))
        .def ("setScrollToShowCursor", plain (&TextEditor::setScrollToShowCursor))
        .def ("moveCaretToEnd", &moveCaretToEnd)
        .def ("moveCaretLeft", plain (&TextEditor::moveCaretLeft))
        .def ("moveCaretRight", plain (&TextEditor::moveCaretRight))
        .def ("moveCaretUp", plain (&TextEditor::moveCaretUp))
        .def ("moveCaretDown", plain (&TextEditor::moveCaretDown))
        .def ("pageUp", plain (&TextEditor::pageUp))
        .def ("pageDown", plain (&TextEditor::pageDown))
        .def ("scrollDown", plain (&TextEditor::scrollDown))
        .def ("scrollUp", plain (&TextEditor::scrollUp))
        .def ("moveCaretToTop", plain (&TextEditor::moveCaretToTop))
        .def ("moveCaretToStartOfLine", plain (&TextEditor::moveCaretToStartOfLine))
        .def ("moveCaretToEnd", &moveCaretToEndSelecting)
        .def ("moveCaretToEndOfLine", plain (&TextEditor::moveCaretToEndOfLine))
        .def ("deleteBackwards", plain (&TextEditor::deleteBackwards))
        .def ("deleteForwards", plain (&TextEditor::deleteForwards))
        .def ("copyToClipboard", plain (&TextEditor::copyToClipboard))
        .def ("cutToClipboard", plain (&TextEditor::cutToClipboard))
        .def ("pasteFromClipboard", plain (&TextEditor::pasteFromClipboard))
        .def ("selectAll", plain (&TextEditor::selectAll))
        .def ("undo", plain (&TextEditor::undo))
        .def ("redo", plain (&TextEditor::redo))
        .def ("addPopupMenuItems", &addPopupMenuItems)
        .def ("setInputFilter", plain (&TextEditor::setInputFilter))
        .def ("setInputRestrictions", &setInputRestrictions);
}
