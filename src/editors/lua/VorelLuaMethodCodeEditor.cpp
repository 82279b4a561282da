/*
 * Edits the code of one method in a GenericCodeEditorComponent over a juce::CodeDocument. Changes
 * of the document come back through the listener callbacks, which first carry the breakpoints
 * along and then mark the tab; a successful save writes through the method and moves the
 * document's save point. The debugger holds the breakpoint lines, counted from 1, while
 * breakpointMarks are positions in the document that follow edits between two rebuilds. The method
 * and the debugger may be null, so they are fetched anew and checked before use.
 */
#include "editors/lua/VorelLuaMethodCodeEditor.h"
#include "editors/lua/GenericCodeEditorComponent.h"
#include "editors/lua/VorelLuaMethodSearch.h"
#include "editors/lua/VorelLuaMethodEditor.h"
#include "editors/lua/VorelLuaMethodEditArea.h"
#include "editors/lua/VorelLuaMethodEditorTabs.h"
#include "editors/lua/VorelCodeEditorFonts.h"
#include "core/VorelDialogs.h"
#include "core/VorelIds.h"
#include "core/VorelUrlLauncher.h"
#include "lua/VorelLuaMethod.h"
#include "lua/VorelLuaMethodManager.h"
#include "lua/VorelLuaDebugger.h"
#include "panel/VorelPanel.h"

// The text is loaded before this object listens to the document, so loading does not count as an
// edit and does not touch the tab. Breakpoints come last because their marks are positions in the
// loaded text.
VorelLuaMethodCodeEditor::VorelLuaMethodCodeEditor (VorelLuaMethodEditor& ownerEditor, VorelLuaMethod* methodToEdit)
    : method (methodToEdit), owner (ownerEditor)
{
    editorComponent = std::make_unique<GenericCodeEditorComponent> (*this, document, &tokeniser);
    addAndMakeVisible (*editorComponent);
    editorComponent->setScrollbarThickness (juce::jmax (1, (int) owner.getOwner().getOwner().getProperty (Ids::vorelScrollbarThickness)));

    if (methodToEdit != nullptr)
        document.replaceAllContent (methodToEdit->getCode());

    // The loaded text is the unchanged state, and with the history cleared undo cannot go back to
    // the empty document.
    document.setSavePoint();
    document.clearUndoHistory();
    document.addListener (this);
    // True includes nested children, which is how clicks on the line number gutter reach
    // mouseDown.
    editorComponent->addMouseListener (this, true);
    editorComponent->addKeyListener (this);
    editorComponent->setColour (juce::CodeEditorComponent::lineNumberBackgroundId, juce::Colour (0xffd3d3d3));

    if (methodToEdit != nullptr)
        methodToEdit->setCodeEditor (this);

    const auto& state = owner.getContentState();
    auto font = juce::Font (juce::Font::getDefaultMonospacedFontName(), 14.0f, juce::Font::plain);
    auto background = juce::Colours::white;

    if (state.hasProperty (Ids::luaMethodEditorFont))
    {
        font = owner.getOwner().getOwner().getFontFromString (state.getProperty (Ids::luaMethodEditorFont).toString());
        background = juce::Colour::fromString (state.getProperty (Ids::luaMethodEditorBgColour, "ffffffff").toString());
    }

    editorComponent->setColour (juce::CodeEditorComponent::backgroundColourId, background);
    editorComponent->setFont (VorelCodeEditorFonts::usableInCodeEditor (font));
    breakpointsChanged();
}

// The method is released only if it still names this editor, as another one may have registered
// since. The marks go before the document because a maintained position takes itself off the
// document's list when destroyed, and the component goes before it because it displays the
// document by reference.
VorelLuaMethodCodeEditor::~VorelLuaMethodCodeEditor()
{
    cancelPendingUpdate();
    masterReference.clear();

    if (auto* edited = method.get())
        if (edited->getCodeEditor() == this)
            edited->setCodeEditor (nullptr);

    document.removeListener (this);
    breakpointMarks.clear();
    editorComponent.reset();
}

bool VorelLuaMethodCodeEditor::hasUnsavedChanges() const
{
    return document.hasChangedSinceSavePoint();
}

bool VorelLuaMethodCodeEditor::saveDocument()             { return save (false); }
bool VorelLuaMethodCodeEditor::saveAndCompileDocument()   { return save (true); }

bool VorelLuaMethodCodeEditor::save (bool compile)
{
    // Read now, because setSavePoint below resets it and the manager is told only of code that
    // really changed.
    const bool changed = document.hasChangedSinceSavePoint();
    bool written = true;

    if (auto* edited = method.get())
    {
        written = edited->saveCodeFromEditor (compile).wasOk();

        if (auto* area = owner.getEditArea())
            area->showOutputTab();

        if (written && changed && ! edited->isSourceFile())
            owner.getOwner().luaManagerChanged();
    }

    // Only what reached the method's source is saved: a failed write keeps the tab marked changed.
    if (written)
        document.setSavePoint();

    owner.updateTab (this, true, compile);
    return written;
}

void VorelLuaMethodCodeEditor::gotoLine (int line, bool select)
{
    editorComponent->moveToLine (line, select);
}

void VorelLuaMethodCodeEditor::selectLine (int line)
{
    const auto lastLine = juce::jmax (0, document.getNumLines() - 1);
    const auto target = juce::jlimit (0, lastLine, line - 1);
    editorComponent->scrollToLine (target);

    // getLine includes the line break; without the trim the selection would run on to the next
    // line.
    const auto length = document.getLine (target).trimCharactersAtEnd ("\r\n").length();
    editorComponent->moveCaretTo (juce::CodeDocument::Position (document, target, 0), false);
    editorComponent->moveCaretTo (juce::CodeDocument::Position (document, target, length), true);
}

void VorelLuaMethodCodeEditor::findNextMatch (const juce::String& search, bool matchCase)
{
    if (owner.getCurrentCodeEditor() == nullptr)
        return;

    const auto match = documentSearch.findNextMatch (search, matchCase);

    if (! match.isEmpty())
        editorComponent->selectRegion (juce::CodeDocument::Position (document, match.getStart()),
                                       juce::CodeDocument::Position (document, match.getEnd()));
}

void VorelLuaMethodCodeEditor::replaceNextMatch (const juce::String& search, const juce::String& replacement, bool matchCase)
{
    if (owner.getCurrentCodeEditor() == nullptr)
        return;

    // The deletion and the insertion are one undo step; the next search goes on after the inserted
    // text, so that a replacement holding the search text is not replaced again.
    juce::Range<int> inserted;
    {
        // While replacing is set textChanged does nothing, which keeps it from starting a new
        // transaction between deletion and insertion. The inner scope ends before the tab is
        // updated.
        const juce::ScopedValueSetter<bool> oneStep (replacing, true);
        inserted = documentSearch.replaceNextMatch (search, replacement, matchCase);
    }

    if (documentSearch.getLastFoundPosition() < 0)
        return;

    // Closes the step, so that the next edit is undone separately; the tab is updated by hand
    // since textChanged was held back.
    document.newTransaction();
    editorComponent->selectRegion (juce::CodeDocument::Position (document, inserted.getStart()),
                                   juce::CodeDocument::Position (document, inserted.getEnd()));
    owner.updateTab (this, false, false);
}

int VorelLuaMethodCodeEditor::replaceEveryMatch (const juce::String& search, const juce::String& replacement, bool matchCase)
{
    int replaced = 0;
    {
        const juce::ScopedValueSetter<bool> oneStep (replacing, true);
        replaced = documentSearch.replaceAllMatches (search, replacement, matchCase);
    }

    if (replaced > 0)
    {
        document.newTransaction();
        owner.updateTab (this, false, false);
    }

    return replaced;
}

void VorelLuaMethodCodeEditor::findInAllMethods (const juce::String& search)
{
    VorelLuaMethodSearch::listInAllMethods (owner, search, editorComponent->getMatchCase());
}

void VorelLuaMethodCodeEditor::findInOpenedMethods (const juce::String& search)
{
    VorelLuaMethodSearch::listInOpenedMethods (owner, search, editorComponent->getMatchCase());
}

bool VorelLuaMethodCodeEditor::isLink (const juce::CodeDocument::Position& position, juce::String* link) const
{
    const auto text = document.getAllContent();
    const int index = position.getPosition();

    if (index >= text.length() || index < 0)
        return false;

    int start = index;
    // Stops on the white space itself, not after it, unless it reaches the start of the text; trim
    // below removes that character.
    while (start > 0 && ! juce::CharacterFunctions::isWhitespace (text[start]))
        --start;

    int end = index;
    while (end < text.length() && ! juce::CharacterFunctions::isWhitespace (text[end]))
        ++end;

    const auto word = text.substring (start, end).trim();

    if (! word.startsWith ("http://"))
        return false;

    if (link != nullptr)
        *link = word;

    return juce::URL::isProbablyAWebsiteURL (word) || word.startsWith ("http:");
}

VorelCodeEditorFindState& VorelLuaMethodCodeEditor::getFindState()
{
    return owner.getFindState();
}

void VorelLuaMethodCodeEditor::refreshTab (bool saved, bool compiled)
{
    owner.updateTab (this, saved, compiled);
}

// JUCE asks key listeners before the component's own keyPressed, so true keeps a key from the
// editor component and false lets it through.
bool VorelLuaMethodCodeEditor::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    const auto mods = key.getModifiers();
    const auto code = key.getKeyCode();
    // Upper case makes Ctrl+S match whether the key code arrives as s or S.
    const auto letter = juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) code);

    if (mods.isCtrlDown() && (code == juce::KeyPress::tabKey || code == juce::KeyPress::deleteKey))
        return owner.handleKey (key, this);

    if (mods.isCtrlDown() && letter == 'S')
    {
        saveDocument();
        return true;
    }

    if (mods.isCtrlDown() && letter == 'F') { editorComponent->showFindPanel (false); return true; }
    if (mods.isCtrlDown() && letter == 'G') { editorComponent->showGoToPanel();       return true; }
    if (mods.isCtrlDown() && letter == 'H') { editorComponent->showFindPanel (true);  return true; }

    if (code == juce::KeyPress::F3Key && mods.isShiftDown())
    {
        if (editorComponent->getSearchString().isNotEmpty())
            editorComponent->findText (! mods.isCtrlDown(), ! mods.isCtrlDown());

        return true;
    }

    if (code == juce::KeyPress::F9Key && ! mods.isAnyModifierKeyDown())
    {
        toggleBreakpoint (editorComponent->getCaretPos().getLineNumber() + 1);
        return true;
    }

    if (code == juce::KeyPress::F7Key)
    {
        saveAndCompileDocument();
        return true;
    }

    if (code == juce::KeyPress::F8Key)
    {
        owner.saveAndCompileAll();
        return true;
    }

    return false;
}

void VorelLuaMethodCodeEditor::mouseMove (const juce::MouseEvent& e)
{
    // Events of nested children arrive here too, with coordinates of their own that getPositionAt
    // would misread.
    if (e.eventComponent != editorComponent.get())
        return;

    const auto position = editorComponent->getPositionAt (e.x, e.y);

    if (isLink (position))
        editorComponent->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    else if (editorComponent->getMouseCursor() == juce::MouseCursor::PointingHandCursor)
        editorComponent->setMouseCursor (juce::MouseCursor::IBeamCursor);
}

void VorelLuaMethodCodeEditor::mouseDown (const juce::MouseEvent& e)
{
    // A click on a line number: the line gutter is the editor's child at its left edge.
    if (auto* clicked = e.eventComponent; clicked != nullptr && clicked != editorComponent.get()
            && clicked->getParentComponent() == editorComponent.get() && clicked->getX() == 0
            && dynamic_cast<juce::ScrollBar*> (clicked) == nullptr && e.mods.isLeftButtonDown())
    {
        // The click is relative to the gutter, but getPositionAt expects the editor component's
        // coordinates.
        const auto at = e.getEventRelativeTo (editorComponent.get()).getPosition();
        // The gutter holds no document text, so the point is moved just past its right edge at the
        // height of the click, and the position found there gives the line.
        toggleBreakpoint (editorComponent->getPositionAt (clicked->getRight() + 1, at.y).getLineNumber() + 1);
        return;
    }

    // A link in panel code opens only on purpose: with Ctrl held, through the program's launcher,
    // which opens web addresses only.
    if (! e.mods.isCtrlDown() || ! e.mods.isLeftButtonDown())
        return;

    juce::String link;

    // JUCE runs the component's own mouseDown before its listeners', so the caret is expected at
    // the click already.
    if (isLink (editorComponent->getCaretPos(), &link))
        VorelUrlLauncher::openUrl (link);
}

void VorelLuaMethodCodeEditor::codeDocumentTextInserted (const juce::String&, int)
{
    // The document has moved its maintained positions by the time it calls its listeners.
    // Breakpoints are followed here and not in textChanged, because that returns early during a
    // replacement.
    followBreakpoints();
    textChanged();
}

void VorelLuaMethodCodeEditor::codeDocumentTextDeleted (int, int)
{
    followBreakpoints();
    textChanged();
}

void VorelLuaMethodCodeEditor::breakpointsChanged()
{
    breakpointMarks.clear();

    auto* debugger = owner.getDebugger();
    auto* edited = method.get();

    if (debugger != nullptr && edited != nullptr)
    {
        for (const int line : debugger->getBreakpointLines (*edited))
        {
            auto mark = std::make_unique<juce::CodeDocument::Position> (document, line - 1, 0);
            // The document stores a pointer to each maintained position, so each is held by
            // unique_ptr and keeps its address while the vector grows.
            mark->setPositionMaintained (true);
            breakpointMarks.push_back (std::move (mark));
        }
    }

    repaint();
}

void VorelLuaMethodCodeEditor::followBreakpoints()
{
    // Text inserted before a breakpoint's line (at its start too) moves it down; a line break
    // removed before it moves it up, with its statement; a breakpoint whose line is removed whole
    // stays on the line that takes its place. Two that meet become one.
    auto* debugger = owner.getDebugger();
    auto* edited = method.get();

    if (breakpointMarks.empty() || debugger == nullptr || edited == nullptr)
        return;

    std::set<int> lines;

    for (const auto& mark : breakpointMarks)
        lines.insert (mark->getLineNumber() + 1);

    if (lines != debugger->getBreakpointLines (*edited))
        debugger->setBreakpointLines (*edited, lines);
}

void VorelLuaMethodCodeEditor::textChanged()
{
    if (replacing)
        return;

    // Every change, each typed character too, is its own undo step.
    document.newTransaction();
    owner.updateTab (this, false, false);
}

void VorelLuaMethodCodeEditor::handleAsyncUpdate()
{
    owner.updateTab (this, false, false);
}

void VorelLuaMethodCodeEditor::resized()
{
    editorComponent->setBounds (getLocalBounds());
}

void VorelLuaMethodCodeEditor::toggleBreakpoint (int line)
{
    auto* debugger = owner.getDebugger();
    auto* edited = method.get();

    if (debugger == nullptr || edited == nullptr || line < 1)
        return;

    debugger->toggleBreakpoint (*edited, line);
    breakpointsChanged();
}

// Drawn over the children because the line numbers are painted by the gutter, a child that would
// cover anything drawn in paint. The lines come from the debugger, not from the marks.
void VorelLuaMethodCodeEditor::paintOverChildren (juce::Graphics& g)
{
    auto* debugger = owner.getDebugger();
    auto* edited = method.get();

    if (debugger == nullptr || edited == nullptr)
        return;

    // A red dot over the line number of every breakpoint on screen.
    const float size = (float) juce::jmax (6, editorComponent->getLineHeight() - 4);
    g.setColour (juce::Colour (0xffd01010));

    for (const int line : debugger->getBreakpointLines (*edited))
    {
        if (line > document.getNumLines())
            continue;

        const auto bounds = editorComponent->getCharacterBounds (juce::CodeDocument::Position (document, line - 1, 0));
        // The bounds are relative to the editor component, so its own offset is added.
        const float y = (float) (editorComponent->getY() + bounds.getCentreY());

        if (y < 0.0f || y > (float) getHeight())
            continue;

        // With a line height of 16 the dot is 12 wide and starts 6 above the row's centre.
        g.fillEllipse (2.0f, y - size / 2.0f, size, size);
    }
}
