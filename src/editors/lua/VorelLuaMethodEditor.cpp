/*
 * Builds the Lua editor window and turns menu choices, key presses and calls by method name or
 * uuid into actions on its code tabs. The tabs themselves are the record of what is open: code
 * editors are found by walking them through getTabs and getCodeEditorAt, which give null when
 * there is nothing to find. Opening goes from name or uuid to the method manager, then to the
 * existing tab or a new one. Adding or removing a tab stores the tab list again, and closing asks
 * first when edits are unsaved.
 */
#include "editors/lua/VorelLuaMethodEditor.h"
#include "editors/lua/VorelLuaMethodEditArea.h"
#include "editors/lua/VorelLuaMethodEditorTabs.h"
#include "editors/lua/VorelLuaMethodCodeEditor.h"
#include "editors/lua/VorelLuaMethodCodeEditorSettings.h"
#include "editors/lua/VorelCodeEditorFonts.h"
#include "editors/lua/GenericCodeEditorComponent.h"
#include "editors/VorelValueTreeEditorItem.h"
#include "editors/VorelValueTreeEditorTree.h"
#include "core/VorelDialogs.h"
#include "core/VorelIds.h"
#include "core/VorelTempDialogWindow.h"
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaMethod.h"
#include "lua/VorelLuaMethodManager.h"
#include "panel/VorelPanel.h"
#include "panel/VorelPanelWindowManager.h"

namespace
{
    // Also the colour a new tab starts with, until updateTabColours asks its method whether it is
    // valid.
    const juce::Colour validTab (0xffffffff);
    const juce::Colour invalidTab (0xffff5f5f);     // red brightened by 0.6
}

VorelLuaMethodEditor::VorelLuaMethodEditor (VorelPanel& ownerPanel, VorelCodeEditorFonts* fontsForSettings)
    : owner (ownerPanel), fonts (fontsForSettings)
{
    findState.matchCase = true;

    resizerBar = std::make_unique<juce::StretchableLayoutResizerBar> (&layout, 1, true);
    addAndMakeVisible (*resizerBar);

    methodTree = std::make_unique<VorelValueTreeEditorTree> ("LUA METHOD TREE", owner);
    addAndMakeVisible (*methodTree);

    editArea = std::make_unique<VorelLuaMethodEditArea> (*this);
    addAndMakeVisible (*editArea);

    // The tree gets a raw pointer here; the item is deleted through deleteRootItem, in the
    // destructor and whenever updateRootItem rebuilds the tree.
    methodTree->setRootItem (makeRootItem().release());
    methodTree->getRootItem()->setOpen (true);

    if (auto* manager = getMethodManager())
        manager->setOutputListener (this);

    methodTree->setMultiSelectEnabled (true);

    // Negative sizes are shares of the total width and positive ones are pixels, so the tree
    // prefers 29 percent (203 of 700 pixels) and the bar stays fixed at 8. The indices 0, 1 and 2
    // must match the order of the items array in resized.
    layout.setItemLayout (0, -0.001, -1.0, -0.29);
    layout.setItemLayout (1, 8, 8, 8);
    layout.setItemLayout (2, -0.001, -1.0, -0.69);

    addKeyListener (this);
    contentState.addListener (this);
    // Sizing comes last because it triggers resized, which uses the edit area without a null
    // check.
    setSize (700, 600);
}

// The order matters. Resetting the edit area first makes getTabs return null, so later calls into
// this object find no tabs. Weak references are cleared before the tree goes, and the root item is
// deleted while its tree still exists.
VorelLuaMethodEditor::~VorelLuaMethodEditor()
{
    editArea.reset();
    contentState.removeListener (this);

    // The manager holds one output listener, so it is cleared only if it is still this editor; a
    // listener set later by someone else stays in place.
    if (auto* manager = getMethodManager())
        if (manager->getOutputListener() == this)
            manager->setOutputListener (nullptr);

    masterReference.clear();
    methodTree->deleteRootItem();
    methodTree.reset();
    resizerBar.reset();
    layout.clearAllItems();
    // A pending update would call updateRootItem, which uses the tree deleted above.
    cancelPendingUpdate();
}

std::unique_ptr<VorelValueTreeEditorItem> VorelLuaMethodEditor::makeRootItem()
{
    // Without a method manager the root item gets an invalid ValueTree, so the window still opens,
    // with an empty tree.
    auto* manager = getMethodManager();
    return std::make_unique<VorelValueTreeEditorItem> (*this, manager != nullptr ? manager->getManagerTree() : juce::ValueTree(),
                                                       Ids::luaMethodName);
}

VorelLuaMethodManager* VorelLuaMethodEditor::getMethodManager() const
{
    auto* lua = owner.getLuaManager();
    return lua != nullptr ? &lua->getMethodManager() : nullptr;
}

VorelLuaMethodEditorTabs* VorelLuaMethodEditor::getTabs() const
{
    // Null before the constructor has made the edit area and after the destructor has dropped it,
    // which is why callers check the result.
    return editArea != nullptr ? &editArea->getMethodTabs() : nullptr;
}

//==============================================================================
VorelLuaMethod* VorelLuaMethodEditor::openMethodTab (const juce::Uuid& uuid)
{
    auto* manager = getMethodManager();
    auto* method = manager != nullptr ? manager->getMethodByUuid (uuid) : nullptr;

    // An unknown uuid, or a panel without a Lua manager, opens nothing and gives null.
    if (method == nullptr)
        return nullptr;

    // This check keeps a method to one tab; addTabForMethod does not look for an existing one
    // itself.
    if (getCodeEditorForMethod (method) != nullptr)
    {
        selectTabForMethod (method);
        return method;
    }

    addTabForMethod (method);
    return method;
}

void VorelLuaMethodEditor::addTabForMethod (VorelLuaMethod* method)
{
    auto* tabs = getTabs();

    if (method == nullptr || tabs == nullptr)
        return;

    // The final true passed to addTab hands ownership to the tab component, which deletes the code
    // editor when its tab is removed.
    auto* codeEditor = new VorelLuaMethodCodeEditor (*this, method);
    // Keys typed in the code go to handleKey with this component as the originator, which
    // handleKey uses to tell them from keys pressed elsewhere in the window.
    codeEditor->getEditorComponent().addKeyListener (this);
    tabs->addTab (method->getName(), validTab, codeEditor, true);
    tabs->setCurrentTabIndex (tabs->getNumTabs() - 1, true);
    // Must follow addTab, since saveSettings collects the uuids from the tabs that exist at that
    // moment.
    saveSettings();
}

VorelLuaMethod* VorelLuaMethodEditor::setCurrentMethod (const juce::String& methodName)
{
    auto* manager = getMethodManager();
    auto* method = manager != nullptr ? manager->getMethodByName (methodName) : nullptr;
    return method != nullptr ? openMethodTab (method->getUuid()) : nullptr;
}

void VorelLuaMethodEditor::gotoMethodLine (const juce::String& methodName, int line)
{
    if (auto* method = setCurrentMethod (methodName))
        if (auto* codeEditor = getCodeEditorForMethod (method))
            codeEditor->gotoLine (line, true);
}

// Start and end are character offsets into the whole document, not line numbers. An unknown method
// name does nothing.
void VorelLuaMethodEditor::selectMethodRange (const juce::String& methodName, int start, int end)
{
    auto* manager = getMethodManager();
    auto* method = manager != nullptr ? manager->getMethodByName (methodName) : nullptr;

    if (method == nullptr)
        return;

    openMethodTab (method->getUuid());

    if (auto* codeEditor = getCodeEditorForMethod (method))
    {
        auto& document = codeEditor->getCodeDocument();
        auto& component = codeEditor->getEditorComponent();
        // The first move drops the old selection and sets the anchor, the second extends from it.
        // With start 10 and end 15, the characters 10 to 14 are selected and the caret stands at
        // 15.
        component.moveCaretTo (juce::CodeDocument::Position (document, start), false);
        component.moveCaretTo (juce::CodeDocument::Position (document, end), true);
    }
}

// An index outside the tabs, such as the -1 that stands for no current tab, gives null, as does a
// tab whose content is not a method code editor.
VorelLuaMethodCodeEditor* VorelLuaMethodEditor::getCodeEditorAt (int tabIndex)
{
    auto* tabs = getTabs();
    return tabs != nullptr ? dynamic_cast<VorelLuaMethodCodeEditor*> (tabs->getTabContentComponent (tabIndex)) : nullptr;
}

// The null test on method matters: without it, a null argument would match a tab whose own method
// is null.
VorelLuaMethodCodeEditor* VorelLuaMethodEditor::getCodeEditorForMethod (VorelLuaMethod* method)
{
    if (auto* tabs = getTabs())
        for (int i = 0; i < tabs->getNumTabs(); ++i)
            if (auto* codeEditor = getCodeEditorAt (i); codeEditor != nullptr && method != nullptr
                                                         && codeEditor->getMethod() == method)
                return codeEditor;

    return nullptr;
}

void VorelLuaMethodEditor::selectTabForMethod (VorelLuaMethod* method)
{
    if (auto* tabs = getTabs())
        for (int i = 0; i < tabs->getNumTabs(); ++i)
            if (auto* codeEditor = getCodeEditorAt (i); codeEditor != nullptr && method != nullptr
                                                         && codeEditor->getMethod() == method)
            {
                tabs->setCurrentTabIndex (i, true);
                return;
            }
}

VorelLuaMethodCodeEditor* VorelLuaMethodEditor::getCurrentCodeEditor()
{
    auto* tabs = getTabs();
    return tabs != nullptr ? getCodeEditorAt (tabs->getCurrentTabIndex()) : nullptr;
}

//==============================================================================
void VorelLuaMethodEditor::updateTab (VorelLuaMethodCodeEditor* codeEditor, bool saved, bool compiled)
{
    // Only the tab holding codeEditor gets a new title and a status line, but the colours are
    // refreshed for the whole row.
    auto* tabs = getTabs();

    if (tabs == nullptr || codeEditor == nullptr)
        return;

    for (int i = 0; i < tabs->getNumTabs(); ++i)
    {
        if (getCodeEditorAt (i) != codeEditor)
            continue;

        auto* method = codeEditor->getMethod();
        const auto current = tabs->getTabNames()[i];
        // The method's name comes first, so a rename shows up in the title. Without a method, the
        // old title is used minus its star: "init*" becomes "init" and gets one star back if still
        // unsaved, where keeping the star would give "init**".
        auto base = method != nullptr ? method->getName() : (current.endsWith ("*") ? current.dropLastCharacters (1) : current);
        const auto title = base + (codeEditor->hasUnsavedChanges() ? "*" : "");

        if (title != current)
            tabs->setTabName (i, title);

        // A plain edit arrives with both flags false and must not add a status line to the Output
        // at every change.
        if (method != nullptr && (saved || compiled) && editArea != nullptr)
            editArea->insertOutput (method->getStatus());

        break;
    }

    updateTabColours();
}

void VorelLuaMethodEditor::updateTabColours()
{
    // A tab whose code editor has no method keeps the colour it had.
    if (auto* tabs = getTabs())
        for (int i = 0; i < tabs->getNumTabs(); ++i)
            if (auto* codeEditor = getCodeEditorAt (i))
                if (auto* method = codeEditor->getMethod())
                    tabs->setTabBackgroundColour (i, method->isValid() ? validTab : invalidTab);
}

//==============================================================================
void VorelLuaMethodEditor::removeTabAt (int index, int newCurrentIndex)
{
    // Callers must have checked that the tabs exist. Removing the tab deletes its code editor, so
    // pointers to that editor are dead afterwards.
    auto* tabs = getTabs();
    tabs->removeTab (index);

    // The wanted index is clamped to the tabs that are left: asking for 2 when two remain selects
    // 1. With none left there is no valid range to clamp to, hence the test.
    if (tabs->getNumTabs() > 0)
        tabs->setCurrentTabIndex (juce::jlimit (0, tabs->getNumTabs() - 1, newCurrentIndex), false);

    saveSettings();
}

// True means the user accepts losing the edits, so the caller may remove the tab.
static bool askAboutUnsavedChanges()
{
    return VorelDialogs::get().askOkCancel (VorelDialogs::Icon::question, "Are you sure?",
                                            "There might be some unsaved changes, are you sure?", "Yes", "No");
}

// False only when the user keeps a tab with unsaved changes; an index without a code editor counts
// as closed already.
bool VorelLuaMethodEditor::closeTab (int tabIndex)
{
    auto* tabs = getTabs();
    auto* codeEditor = getCodeEditorAt (tabIndex);

    if (tabs == nullptr || codeEditor == nullptr)
        return true;

    if (codeEditor->hasUnsavedChanges() && ! askAboutUnsavedChanges())
        return false;

    // The removal shifts later tabs down by one, and next allows for it. With tab 2 current,
    // closing tab 0 gives 1, which is the same tab at its new place, and closing tab 2 itself
    // gives 1, its left neighbour. Closing tab 0 while it is current keeps 0, so the tab after it
    // takes over.
    const int current = tabs->getCurrentTabIndex();
    int next = current;

    if (tabIndex == current && current > 0)
        next = current - 1;
    else if (tabIndex < current)
        next = current - 1;

    removeTabAt (tabIndex, next);
    return true;
}

bool VorelLuaMethodEditor::closeCurrentTab()
{
    auto* tabs = getTabs();
    return tabs == nullptr || closeTab (tabs->getCurrentTabIndex());
}

// Takes the first tab until none is left, asking separately for each one with unsaved changes. A
// refusal stops the loop there: tabs closed before it stay closed, the rest stay open.
void VorelLuaMethodEditor::closeAllTabs()
{
    auto* tabs = getTabs();

    while (tabs != nullptr && tabs->getNumTabs() > 0)
    {
        if (auto* codeEditor = getCodeEditorAt (0); codeEditor != nullptr && codeEditor->hasUnsavedChanges()
                                                     && ! askAboutUnsavedChanges())
            return;

        removeTabAt (0, juce::jmax (0, tabs->getCurrentTabIndex() - 1));
    }
}

void VorelLuaMethodEditor::saveAndCompileAll()
{
    if (auto* tabs = getTabs())
        for (int i = 0; i < tabs->getNumTabs(); ++i)
            if (auto* codeEditor = getCodeEditorAt (i))
                codeEditor->saveAndCompileDocument();
}

// Asks one question for all the tabs together, and none at all when nothing is unsaved. Discard
// returns true without touching the tabs, so their edits go with the window.
bool VorelLuaMethodEditor::canCloseWindow()
{
    auto* tabs = getTabs();
    bool unsaved = false;

    for (int i = 0; tabs != nullptr && i < tabs->getNumTabs(); ++i)
        if (auto* codeEditor = getCodeEditorAt (i))
            unsaved = unsaved || codeEditor->hasUnsavedChanges();

    if (! unsaved)
        return true;

    const auto answer = VorelDialogs::get().askYesNoCancel (
        VorelDialogs::Icon::question, "Save changes (" + owner.getProperty (Ids::name).toString() + ")",
        "There are unsaved changes in Lua code. Do you want to save them berfore closing ?", "Save", "Discard", "Cancel");

    if (answer == VorelDialogs::cancel)
        return false;

    if (answer == VorelDialogs::no)
        return true;

    // The tabs cannot be null from here on, because only a code editor found in them sets unsaved.
    saveAndCompileAll();

    // A method file that could not be written keeps its tab marked changed: the window stays open,
    // so that no edit is lost, and the user is told.
    juce::StringArray failed;

    for (int i = 0; i < tabs->getNumTabs(); ++i)
        if (auto* codeEditor = getCodeEditorAt (i); codeEditor != nullptr && codeEditor->hasUnsavedChanges())
            failed.add (codeEditor->getMethod() != nullptr ? codeEditor->getMethod()->getName() : tabs->getTabNames()[i]);

    if (failed.isEmpty())
        return true;

    VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, "Save changes",
                                     "These methods could not be saved: " + failed.joinIntoString (", ")
                                         + ". The Output says why.", "OK");
    return false;
}

//==============================================================================
juce::PopupMenu VorelLuaMethodEditor::getMenuForIndex (int index, const juce::String&)
{
    // Item ids are unique only within one menu: 4 is "Save and compile all" in the first and "Find
    // and replace" in the second. A new item needs an id unused in its own menu and a matching
    // case in menuItemSelected.
    juce::PopupMenu menu;

    if (index == 0)
    {
        menu.addItem (2, "Save");
        menu.addItem (3, "Save and compile");
        menu.addItem (4, "Save and compile all");
        menu.addSeparator();
        menu.addItem (5, "Close current tab");
        menu.addItem (6, "Close all tabs");
        menu.addSeparator();
        menu.addItem (7, "Convert to files...");
        menu.addSeparator();
        menu.addItem (1, "Close");
    }
    else if (index == 1)
    {
        menu.addItem (4, "Find and replace");
        menu.addItem (7, "Debugger");
        menu.addItem (8, "Console");
        menu.addItem (5, "Clear Output");
        menu.addSeparator();
        menu.addItem (6, "Settings", fonts != nullptr);
    }

    return menu;
}

void VorelLuaMethodEditor::menuItemSelected (int itemId, int menuIndex)
{
    // The menu index has to be tested before the item id, since both menus use ids 4 to 8 in part
    // for different actions.
    if (menuIndex == 0)
    {
        switch (itemId)
        {
            case 1: closeFromMenu(); break;
            case 2: if (auto* c = getCurrentCodeEditor()) c->saveDocument(); break;
            case 3: if (auto* c = getCurrentCodeEditor()) c->saveAndCompileDocument(); break;
            case 4: saveAndCompileAll(); break;
            case 5: closeCurrentTab(); break;
            case 6: closeAllTabs(); break;
            case 7: convertToFiles(); break;
            default: break;
        }
    }
    else if (menuIndex == 1)
    {
        if (itemId == 5 && editArea != nullptr)
            editArea->clearOutput();
        else if (itemId == 7 && editArea != nullptr)
            editArea->showDebuggerTab();
        else if (itemId == 6)
            showSettingsDialog();
        else if (itemId == 4 && editArea != nullptr)
            editArea->showFindTab();
        else if (itemId == 8 && editArea != nullptr)
            editArea->showConsoleTab();
    }
}

void VorelLuaMethodEditor::closeFromMenu()
{
    // When the editor has no window around it, the debugger's wait runs modally on the editor
    // itself. That loop is told to end with -1 before the question about unsaved changes, and
    // stays ended even if the user then cancels.
    if (isCurrentlyModal())
        exitModalState (-1);

    if (! canCloseWindow())
        return;

    auto& windows = owner.getWindowManager();
    auto* frame = windows.getFrameworkWindow (LuaMethodEditor);

    if (frame == nullptr)
        return;

    // After windowClosed this object is gone, so no member may be used on that path. A frame that
    // is hidden is shown and brought to the front instead of being closed.
    if (frame->isVisible())
        windows.windowClosed (windows.getWindow (LuaMethodEditor));   // deletes the window and this editor
    else
    {
        frame->setVisible (true);
        frame->toFront (true);
    }
}

void VorelLuaMethodEditor::showSettingsDialog()
{
    if (fonts == nullptr)
        return;

    VorelLuaMethodCodeEditorSettings settings (*fonts, contentState);
    VorelTempDialogWindow::showModalDialog ("Code editor settings", &settings, false, this);
    // A changed font or background colour in contentState comes back through
    // valueTreePropertyChanged, which restyles the open tabs, so nothing is applied here directly.
    settings.storeInto (contentState);
}

void VorelLuaMethodEditor::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // saveSettings writes to this same tree whenever tabs or openness change; filtering on the two
    // look properties keeps those saves from restyling every tab.
    if (tree == contentState && (property == Ids::luaMethodEditorFont || property == Ids::luaMethodEditorBgColour))
        applyLookToTabs();
}

void VorelLuaMethodEditor::applyLookToTabs()
{
    // The colour is stored as hex text with alpha first, and opaque white is used when none has
    // been stored.
    const auto colour = juce::Colour::fromString (contentState.getProperty (Ids::luaMethodEditorBgColour, "ffffffff").toString());
    const auto font = VorelCodeEditorFonts::usableInCodeEditor (
        owner.getOwner().getFontFromString (contentState.getProperty (Ids::luaMethodEditorFont).toString()));

    if (auto* tabs = getTabs())
        for (int i = 0; i < tabs->getNumTabs(); ++i)
            if (auto* codeEditor = getCodeEditorAt (i))
            {
                codeEditor->getEditorComponent().setColour (juce::CodeEditorComponent::backgroundColourId, colour);
                codeEditor->getEditorComponent().setFont (font);
            }
}

//==============================================================================
bool VorelLuaMethodEditor::handleKey (const juce::KeyPress& key, juce::Component* originator)
{
    // True means the key is used up. The shortcuts are tried first, and what is left may go to the
    // current code tab.
    const auto mods = key.getModifiers();
    const auto code = key.getKeyCode();
    // Raising the key code to upper case lets one comparison match a letter in either case.
    const auto letter = juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) code);
    auto* current = getCurrentCodeEditor();

    // Command is Ctrl on Windows and Linux and Cmd on a Mac. A combination not handled in this
    // block falls through to the checks below.
    if (mods.isCommandDown())
    {
        if (code == juce::KeyPress::tabKey)
        {
            if (editArea != nullptr)
                editArea->selectNextMethodTab();
            return true;
        }

        if (letter == 'F' || letter == 'H')
        {
            if (current != nullptr)
                current->getEditorComponent().showFindPanel (letter == 'H');
            else if (editArea != nullptr)
                editArea->showFindTab();    // with no tab to replace in, the tab to type the texts into
            return true;
        }

        if (letter == 'G')
        {
            // The key counts as used even with no tab open, so it does not travel on to other
            // handlers.
            if (current != nullptr)
                current->getEditorComponent().showGoToPanel();
            return true;
        }

        if (code == juce::KeyPress::deleteKey)
        {
            if (editArea != nullptr)
                editArea->clearOutput();
            return true;
        }
    }

    // F3 steps through the find tab's matches; Shift+F3 stays the method tab's find bar's.
    if (code == juce::KeyPress::F3Key && ! mods.isShiftDown())
    {
        if (editArea != nullptr)
            editArea->findNext();
        return true;
    }

    if (mods.isAltDown() && letter == 'C')
    {
        if (editArea != nullptr)
            editArea->showConsoleTab();
        return true;
    }

    if (mods.isAltDown() && letter == 'D' && editArea != nullptr)
    {
        editArea->showDebuggerTab();
        return true;
    }

    // Keys from elsewhere in the window, such as the tree, are offered to the current code tab. A
    // key from the code component itself is not handed back to it; returning false lets that
    // component process the key as normal typing.
    if (current != nullptr && originator != &current->getEditorComponent())
        return current->keyPressed (key, originator);

    return false;
}

void VorelLuaMethodEditor::methodCallFailed (const juce::String& errorText)
{
    // The destructor drops the edit area before it unregisters this listener, so the pointer can
    // be null here.
    if (editArea != nullptr)
        editArea->insertOutput (errorText, juce::Colour (0xffff0000));
}

//==============================================================================
void VorelLuaMethodEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xffdadada));
}

void VorelLuaMethodEditor::resized()
{
    // Same order as the item indices given to the layout in the constructor.
    juce::Component* items[] = { methodTree.get(), resizerBar.get(), editArea.get() };
    layout.layOutComponents (items, 3, 0, 0, getWidth(), getHeight(), false, true);

    // Closes a gap the layout may leave at the right edge: an edit area from 211 to 694 in a
    // window 700 wide becomes 489 wide instead of 483.
    if (editArea->getRight() < getWidth())
        editArea->setBounds (editArea->getX(), 0, getWidth() - editArea->getX(), getHeight());
}
