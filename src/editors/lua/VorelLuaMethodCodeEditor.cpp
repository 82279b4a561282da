#include "editors/lua/VorelLuaMethodCodeEditor.h"
#include "editors/lua/GenericCodeEditorComponent.h"
#include "editors/lua/VorelCodeDocumentSearch.h"
#include "editors/lua/VorelLuaMethodEditor.h"
#include "editors/lua/VorelLuaMethodEditArea.h"
#include "editors/lua/VorelLuaMethodEditorTabs.h"
#include "core/VorelDialogs.h"
#include "core/VorelIds.h"
#include "core/VorelUrlLauncher.h"
#include "lua/VorelLuaMethod.h"
#include "lua/VorelLuaMethodManager.h"
#include "lua/VorelLuaDebugger.h"
#include "panel/VorelPanel.h"

VorelLuaMethodCodeEditor::VorelLuaMethodCodeEditor (VorelLuaMethodEditor& ownerEditor, VorelLuaMethod* methodToEdit)
    : method (methodToEdit), owner (ownerEditor)
{
    editorComponent = std::make_unique<GenericCodeEditorComponent> (*this, document, &tokeniser);
    addAndMakeVisible (*editorComponent);
    editorComponent->setScrollbarThickness (juce::jmax (1, (int) owner.getOwner().getOwner().getProperty (Ids::vorelScrollbarThickness)));

    if (methodToEdit != nullptr)
        document.replaceAllContent (methodToEdit->getCode());

    document.setSavePoint();
    document.clearUndoHistory();
    document.addListener (this);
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
    editorComponent->setFont (font);
}

VorelLuaMethodCodeEditor::~VorelLuaMethodCodeEditor()
{
    cancelPendingUpdate();
    masterReference.clear();

    if (auto* edited = method.get())
        if (edited->getCodeEditor() == this)
            edited->setCodeEditor (nullptr);

    document.removeListener (this);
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

    const auto length = document.getLine (target).trimCharactersAtEnd ("\r\n").length();
    editorComponent->moveCaretTo (juce::CodeDocument::Position (document, target, 0), false);
    editorComponent->moveCaretTo (juce::CodeDocument::Position (document, target, length), true);
}

void VorelLuaMethodCodeEditor::findNextMatch (const juce::String& search, bool matchCase)
{
    if (owner.getCurrentCodeEditor() == nullptr)
        return;

    const auto text = document.getAllContent();
    const int from = lastFoundPosition + 1;
    const int found = search.isEmpty() || from > text.length() ? -1
                      : (matchCase ? text.indexOf (from, search) : text.indexOfIgnoreCase (from, search));

    lastFoundPosition = found;

    if (found >= 0)
        editorComponent->selectRegion (juce::CodeDocument::Position (document, found),
                                       juce::CodeDocument::Position (document, found + search.length()));
}

void VorelLuaMethodCodeEditor::replaceNextMatch (const juce::String& search, const juce::String& replacement, bool matchCase)
{
    if (owner.getCurrentCodeEditor() == nullptr)
        return;

    findNextMatch (search, matchCase);

    if (lastFoundPosition < 0)
        return;

    // The deletion and the insertion are one undo step.
    document.newTransaction();
    const juce::ScopedValueSetter<bool> oneStep (replacing, true);
    document.replaceSection (lastFoundPosition, lastFoundPosition + search.length(), replacement);
    document.newTransaction();
    owner.updateTab (this, false, false);
}

void VorelLuaMethodCodeEditor::replaceAllMatches (const juce::String& search, const juce::String& replacement, bool matchCase)
{
    lastFoundPosition = -1;

    if (owner.getCurrentCodeEditor() == nullptr || search.isEmpty())
        return;

    // Each search starts after the text the last replacement inserted, so that a replacement holding
    // the search text is never matched again and the loop ends.
    for (int from = 0;;)
    {
        lastFoundPosition = from - 1;
        replaceNextMatch (search, replacement, matchCase);

        if (lastFoundPosition < 0)
            break;

        from = lastFoundPosition + replacement.length();
    }
}

juce::Array<juce::Range<int>> VorelLuaMethodCodeEditor::findAllMatches (juce::CodeDocument& documentToSearch, const juce::String& search)
{
    lastFoundPosition = -1;
    VorelCodeDocumentSearch documentSearch (documentToSearch);
    return documentSearch.findAllMatches (search, editorComponent->getMatchCase());
}

void VorelLuaMethodCodeEditor::addSearchResult (juce::CodeDocument& documentSearched, const juce::String& methodName,
                                                juce::Range<int> range)
{
    const juce::Font font;
    const juce::Colour black (0xff000000), blue (0xff0000ff), green (0xff006400);
    const int line = juce::CodeDocument::Position (documentSearched, range.getStart()).getLineNumber() + 1;

    juce::AttributedString result;
    result.append ("Method: ", font, black);
    result.append (methodName, font, blue);
    result.append ("\tline: ", font, black);
    result.append (juce::String (line), font, green);
    result.append ("\tstart: ", font, black);
    result.append (juce::String (range.getStart()), font, green);
    result.append ("\tend: ", font, black);
    result.append (juce::String (range.getEnd()), font, green);

    if (auto* area = owner.getEditArea())
        area->insertOutput (result);
}

void VorelLuaMethodCodeEditor::writeSearchHeader (const juce::String& search, const juce::String& scope)
{
    if (auto* area = owner.getEditArea())
        area->insertOutput ("\n\nSearching for: \"" + search + "\" in " + scope + " (double click line to jump)\n",
                            juce::Colour (0xff00008b));
}

void VorelLuaMethodCodeEditor::findInAllMethods (const juce::String& search)
{
    writeSearchHeader (search, "all methods");

    if (auto* manager = owner.getMethodManager())
    {
        for (int i = 0; i < manager->getNumMethods(); ++i)
        {
            auto* each = manager->getMethod (i);
            auto* view = each != nullptr ? dynamic_cast<VorelLuaMethodCodeEditor*> (each->getCodeEditor()) : nullptr;

            if (view == nullptr)
                continue;

            for (auto range : findAllMatches (view->getCodeDocument(), search))
                addSearchResult (view->getCodeDocument(), each->getName(), range);
        }
    }

    if (auto* area = owner.getEditArea())
        area->showOutputTab();
}

void VorelLuaMethodCodeEditor::findInOpenedMethods (const juce::String& search)
{
    writeSearchHeader (search, "all opened methods");

    if (auto* tabs = owner.getTabs())
    {
        for (int i = 0; i < tabs->getNumTabs(); ++i)
        {
            auto* view = owner.getCodeEditorAt (i);

            if (view == nullptr)
                continue;

            // The method's name, which the Output's double click looks up, not the tab's title with
            // its changed mark.
            auto* shown = view->getMethod();
            const auto name = shown != nullptr ? shown->getName() : tabs->getTabNames()[i];

            for (auto range : findAllMatches (view->getCodeDocument(), search))
                addSearchResult (view->getCodeDocument(), name, range);
        }
    }

    if (auto* area = owner.getEditArea())
        area->showOutputTab();
}

bool VorelLuaMethodCodeEditor::isLink (const juce::CodeDocument::Position& position, juce::String* link) const
{
    const auto text = document.getAllContent();
    const int index = position.getPosition();

    if (index >= text.length() || index < 0)
        return false;

    int start = index;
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

bool VorelLuaMethodCodeEditor::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    const auto mods = key.getModifiers();
    const auto code = key.getKeyCode();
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
        const auto at = e.getEventRelativeTo (editorComponent.get()).getPosition();
        toggleBreakpoint (editorComponent->getPositionAt (clicked->getRight() + 1, at.y).getLineNumber() + 1);
        return;
    }

    // A link in panel code opens only on purpose: with Ctrl held, through the program's launcher,
    // which opens web addresses only.
    if (! e.mods.isCtrlDown() || ! e.mods.isLeftButtonDown())
        return;

    juce::String link;

    if (isLink (editorComponent->getCaretPos(), &link))
        VorelUrlLauncher::openUrl (link);
}

void VorelLuaMethodCodeEditor::codeDocumentTextInserted (const juce::String&, int)
{
    textChanged();
}

void VorelLuaMethodCodeEditor::codeDocumentTextDeleted (int, int)
{
    textChanged();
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

    debugger->toggleBreakpoint (edited->getName(), line);
    repaint();
}

void VorelLuaMethodCodeEditor::paintOverChildren (juce::Graphics& g)
{
    auto* debugger = owner.getDebugger();
    auto* edited = method.get();

    if (debugger == nullptr || edited == nullptr)
        return;

    // A red dot over the line number of every breakpoint on screen.
    const float size = (float) juce::jmax (6, editorComponent->getLineHeight() - 4);
    g.setColour (juce::Colour (0xffd01010));

    for (const int line : debugger->getBreakpointLines (edited->getName()))
    {
        if (line > document.getNumLines())
            continue;

        const auto bounds = editorComponent->getCharacterBounds (juce::CodeDocument::Position (document, line - 1, 0));
        const float y = (float) (editorComponent->getY() + bounds.getCentreY());

        if (y < 0.0f || y > (float) getHeight())
            continue;

        g.fillEllipse (2.0f, y - size / 2.0f, size, size);
    }
}
