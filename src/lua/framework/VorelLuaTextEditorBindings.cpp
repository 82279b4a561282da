// The script class "TextEditor": the framework editor inside the panel's components, the editors of
// alert windows, and editors scripts make of their own (owned by the script value that holds them).
#include "lua/VorelLuaManager.h"
#include "lua/framework/VorelLuaTextEditorMembers.h"
#include "lua/framework/VorelScriptError.h"

namespace
{
    using juce::TextEditor;

    // Default arguments are not part of a C++ function's type, so scripts have to pass the wrap
    // flag too.
    void setMultiLine (TextEditor& t, bool multiLine, bool wrap)                { t.setMultiLine (multiLine, wrap); }
    // Widened to an unsigned number, so a script reads 42 for '*' and 0 when typed text is shown
    // as it is.
    juce::uint32 getPasswordCharacter (const TextEditor& t)                     { return (juce::uint32) t.getPasswordCharacter(); }
    // The flag decides whether text typed later uses the font too, or just the text already there.
    void applyFontToAllText (TextEditor& t, const juce::Font& f, bool current)  { t.applyFontToAllText (f, current); }
    // Returns a copy, so a script that alters the font has to hand it back with setFont to see a
    // change.
    juce::Font getFont (const TextEditor& t)                                    { return t.getFont(); }
    // With sendChange false the listeners are not told of the new text, which lets a script fill
    // the editor without triggering its own change handler.
    void setText (TextEditor& t, const juce::String& text, bool sendChange)     { t.setText (text, sendChange); }
    juce::String getTextInRange (const TextEditor& t, const juce::Range<int>& r) { return t.getTextInRange (r); }
    void insertTextAtCaret (TextEditor& t, const juce::String& text)            { t.insertTextAtCaret (text); }

    // A character the editor can draw in place of each typed one: a code point, 0 for none.
    void setPasswordCharacter (TextEditor& t, juce::uint32 character)
    {
        // The value is checked while it is still a number from the script: 0x2022 passes, 0x110000
        // lies beyond Unicode and raises the error. No return follows, so the check relies on
        // scriptError not coming back.
        if (! juce::CharPointer_UTF32::canRepresent ((juce::juce_wchar) character) && character != 0)
            VorelGraphicsBinding::scriptError ("TextEditor:setPasswordCharacter: " + juce::String (character)
                                               + " is not a character");

        // Zero arrives here as well and switches the masking off.
        t.setPasswordCharacter ((juce::juce_wchar) character);
    }
}

// The class names juce::Component as its base, so Component has to be registered with luabind
// before this runs.
void VorelLuaManager::wrapTextEditor (lua_State* L)
{
    using namespace luabind;
    using VorelLua::plain;

    // Kept as a named object, because the second unit has to add its members to the same class
    // before it is registered.
    VorelTextEditorScriptClass editor ("TextEditor");
    editor
        .def (constructor<>())
        .def (constructor<const juce::String&>())
        .def ("setMultiLine", &setMultiLine)
        .def ("isMultiLine", plain (&TextEditor::isMultiLine))
        .def ("setReturnKeyStartsNewLine", plain (&TextEditor::setReturnKeyStartsNewLine))
        .def ("getReturnKeyStartsNewLine", plain (&TextEditor::getReturnKeyStartsNewLine))
        .def ("setTabKeyUsedAsCharacter", plain (&TextEditor::setTabKeyUsedAsCharacter))
        .def ("isTabKeyUsedAsCharacter", plain (&TextEditor::isTabKeyUsedAsCharacter))
        .def ("setEscapeAndReturnKeysConsumed", plain (&TextEditor::setEscapeAndReturnKeysConsumed))
        .def ("setReadOnly", plain (&TextEditor::setReadOnly))
        .def ("isReadOnly", plain (&TextEditor::isReadOnly))
        .def ("setCaretVisible", plain (&TextEditor::setCaretVisible))
        .def ("isCaretVisible", plain (&TextEditor::isCaretVisible))
        .def ("setScrollbarsShown", plain (&TextEditor::setScrollbarsShown))
        .def ("areScrollbarsShown", plain (&TextEditor::areScrollbarsShown))
        .def ("setPasswordCharacter", &setPasswordCharacter)
        .def ("getPasswordCharacter", &getPasswordCharacter)
        .def ("setPopupMenuEnabled", plain (&TextEditor::setPopupMenuEnabled))
        .def ("isPopupMenuEnabled", plain (&TextEditor::isPopupMenuEnabled))
        .def ("isPopupMenuCurrentlyActive", plain (&TextEditor::isPopupMenuCurrentlyActive))
        .def ("setFont", plain (&TextEditor::setFont))
        .def ("applyFontToAllText", &applyFontToAllText)
        .def ("getFont", &getFont)
        .def ("setSelectAllWhenFocused", plain (&TextEditor::setSelectAllWhenFocused))
        .def ("setTextToShowWhenEmpty", plain (&TextEditor::setTextToShowWhenEmpty))
        .def ("setScrollBarThickness", plain (&TextEditor::setScrollBarThickness))
        .def ("addListener", plain (&TextEditor::addListener))
        .def ("removeListener", plain (&TextEditor::removeListener))
        .def ("getText", plain (&TextEditor::getText))
        .def ("getTextInRange", &getTextInRange)
        .def ("isEmpty", plain (&TextEditor::isEmpty))
        .def ("setText", &setText)
        .def ("getTextValue", plain (&TextEditor::getTextValue))
        .def ("insertTextAtCaret", &insertTextAtCaret);

    // Must come before the module call: members added after the class has been handed to luabind
    // would not reach the scripts.
    addTextEditorCaretAndEditingMembers (editor);
    // Up to here the members were merely collected; this step creates the class in the Lua state.
    module (L) [ editor ];
}
