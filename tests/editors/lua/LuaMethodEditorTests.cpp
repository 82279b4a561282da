/*
 * Runs the method editor window without a user and checks what it shows and stores. Each test
 * builds its own EditorFixture, adds methods to its panel, opens tabs on them and then reads back
 * tab indices, output text, recorded questions or the panel's state tree. Answers to questions are
 * queued in f.dialogs.answers before the call that asks, and f.dialogs.asked keeps what was asked.
 * Keys, log messages and output lines are passed straight to the handlers, and settings are
 * changed by setting properties on the content state.
 */
#include "editors/lua/MethodEditorSupport.h"
#include "editors/VorelValueTreeEditorTree.h"

// The method editor window: tabs by method with the changed mark and the colour of invalid methods,
// closing tabs and the window with their questions, keys, Output lines and jumps, and the state
// saved in the panel and restored.

using MethodEditorTest::EditorFixture;

TEST (EditorsLuaMethodEditor, OpensOneTabPerMethodAndSelectsAnOpenOne)
{
    EditorFixture f;
    auto* a = f.add ("a", "function a() end");
    auto* b = f.add ("b", "function b() end");

    EXPECT_EQ (f.editor->openMethodTab (a->getUuid()), a);
    EXPECT_EQ (f.editor->openMethodTab (b->getUuid()), b);
    // Opening a method that already has a tab adds none: the count stays 2 and the current index
    // goes from 1 back to 0.
    EXPECT_EQ (f.editor->openMethodTab (a->getUuid()), a);
    EXPECT_EQ (f.tabs().getNumTabs(), 2);
    EXPECT_EQ (f.tabs().getCurrentTabIndex(), 0);
    // A default-constructed juce::Uuid is a new random id, not the null one, so it matches no
    // method and the lookup fails.
    EXPECT_EQ (f.editor->openMethodTab (juce::Uuid()), nullptr);
    EXPECT_EQ (f.editor->setCurrentMethod ("missing"), nullptr);
    EXPECT_EQ (f.editor->setCurrentMethod ("b"), b);
    EXPECT_EQ (f.tabs().getCurrentTabIndex(), 1);
    EXPECT_EQ (f.editor->getContentName(), "LUA Editor");
    EXPECT_EQ (f.editor->getType(), 1);
}

TEST (EditorsLuaMethodEditor, ClosingATabKeepsANeighbourCurrent)
{
    // Closing the current tab 2 selects its left neighbour, 1. Closing 3, behind the current tab,
    // changes nothing. Closing 0 in front of current tab 2 shifts that same tab to index 1.
    // Closing the first tab while it is current leaves index 0, now held by the former second tab.
    const struct { int current, closed, expectedCurrent; } cases[] =
    {
        { 2, 2, 1 },
        { 1, 3, 1 },
        { 2, 0, 1 },
        { 0, 0, 0 },
    };

    for (const auto& c : cases)
    {
        EditorFixture f;
        for (auto name : { "m0", "m1", "m2", "m3" })
            f.open (f.add (name, juce::String ("function ") + name + "() end"));

        f.tabs().setCurrentTabIndex (c.current);
        // No tab was edited here, so closeTab succeeds without an answer being queued.
        EXPECT_TRUE (f.editor->closeTab (c.closed));
        EXPECT_EQ (f.tabs().getNumTabs(), 3);
        EXPECT_EQ (f.tabs().getCurrentTabIndex(), c.expectedCurrent) << c.current << " " << c.closed;
    }
}

TEST (EditorsLuaMethodEditor, ATabWithChangesAsksBeforeItCloses)
{
    EditorFixture f;
    auto& tab = f.open (f.add ("m", "function m() end"));
    // Inserting text makes the tab differ from its method's code, which is what brings up the
    // question below.
    tab.getCodeDocument().insertText (0, "x");

    // Answer 0 refuses: the call returns false and the tab stays. Answer 1, queued further down,
    // lets the tab close with the edit still in it.
    f.dialogs.answers = { 0 };
    EXPECT_FALSE (f.editor->closeCurrentTab());
    EXPECT_EQ (f.tabs().getNumTabs(), 1);
    EXPECT_EQ (f.dialogs.asked.back().text, "There might be some unsaved changes, are you sure?");

    f.dialogs.answers = { 1 };
    EXPECT_TRUE (f.editor->closeCurrentTab());
    EXPECT_EQ (f.tabs().getNumTabs(), 0);
}

TEST (EditorsLuaMethodEditor, ClosingTheWindowAsksOnceAndSavesEveryTab)
{
    // Cancel keeps the window open and the edit pending, yes saves and closes, no closes with the
    // edit left unsaved.
    const struct { int answer; bool closes; bool saved; } cases[] =
    {
        { VorelDialogs::cancel, false, false },
        { VorelDialogs::yes,    true,  true },
        { VorelDialogs::no,     true,  false },
    };

    for (const auto& c : cases)
    {
        EditorFixture f;
        auto* a = f.add ("a", "function a() end");
        f.open (a);
        auto& b = f.open (f.add ("b", "function b() end"));
        // b alone is edited, yet the yes case expects a compile line for a: saving on close goes
        // through the open tabs, not just the changed ones.
        b.getCodeDocument().insertText (0, "-- b\n");

        f.dialogs.answers = { c.answer };
        EXPECT_EQ (f.editor->canCloseWindow(), c.closes);
        // The question is put once for the window, although two tabs are open.
        EXPECT_EQ (f.dialogs.count ("yesNoCancel"), 1);
        EXPECT_EQ (f.dialogs.asked[0].title, "Save changes (Synth)");
        EXPECT_EQ (b.hasUnsavedChanges(), ! c.saved);
        EXPECT_EQ (f.output().contains ("Compile: a - OK"), c.saved) << f.output();
    }

    // With nothing edited the window may close at once, and no question is recorded.
    EditorFixture unchanged;
    unchanged.open (unchanged.add ("a", "function a() end"));
    EXPECT_TRUE (unchanged.editor->canCloseWindow());
    EXPECT_TRUE (unchanged.dialogs.asked.empty());
}

TEST (EditorsLuaMethodEditor, InvalidMethodsGetRedTabsAndOutputLinesArrive)
{
    EditorFixture f;
    auto* m = f.add ("m", "function m() end");
    auto& tab = f.open (m);

    // The parameter list is never closed, so compiling fails, the method becomes invalid and its
    // tab turns red.
    tab.getCodeDocument().replaceAllContent ("function m(\n");
    tab.saveAndCompileDocument();
    EXPECT_FALSE (m->isValid());
    EXPECT_EQ (f.tabs().getTabBackgroundColour (0), juce::Colour (0xffff5f5f));
    EXPECT_TRUE (f.output().contains ("Compile: m - FAILED")) << f.output();

    // Compiling valid code again must also undo the red, so the colour follows the latest result.
    tab.getCodeDocument().replaceAllContent ("function m() end");
    tab.saveAndCompileDocument();
    EXPECT_EQ (f.tabs().getTabBackgroundColour (0), juce::Colour (0xffffffff));

    // Attributed results start on a line of their own; call errors are red.
    f.editor->getEditArea()->clearOutput();
    // This text ends without a line break and the plain overload adds none. The break in the
    // expected output therefore comes from inserting the attributed string.
    f.editor->getEditArea()->insertOutput ("unterminated", juce::Colours::black);
    juce::AttributedString result;
    result.append ("result", juce::Font(), juce::Colours::blue);
    f.editor->getEditArea()->insertOutput (result);
    EXPECT_EQ (f.output(), "unterminated\nresult");
}

TEST (EditorsLuaMethodEditor, LogLinesOfScriptsReachTheOutput)
{
    VorelTest::LogCapture capture;
    EditorFixture f;
    // The level decides the prefix: Lua gives "LUA>> ", LuaRuntimeError gives "RUNTIME ERROR>> ",
    // and LuaError is dropped. Each line shown gets its own line break.
    f.editor->getEditArea()->messageLogged ({ "hello", VorelLogLevel::Lua, 0 });
    f.editor->getEditArea()->messageLogged ({ "not shown", VorelLogLevel::LuaError, 0 });
    f.editor->getEditArea()->messageLogged ({ "boom", VorelLogLevel::LuaRuntimeError, 0 });
    EXPECT_EQ (f.output(), "LUA>> hello\nRUNTIME ERROR>> boom\n");
}

TEST (EditorsLuaMethodEditor, ADoubleClickedErrorLineOpensTheMethodItNames)
{
    EditorFixture f;
    auto* broken = f.add ("broken", "function broken()\n  x = 1\n  y = = 2\nend");
    // Only this method has a tab, so following the error line has to open one for "broken" first.
    f.open (f.add ("other", "function other()\nend"));
    auto& area = *f.editor->getEditArea();

    area.followOutputLine ("ERROR: [string \"broken\"]:3: unexpected symbol near '='");
    auto* current = f.editor->getCurrentCodeEditor();
    ASSERT_NE (current, nullptr);
    EXPECT_EQ (current->getMethod(), broken);
    EXPECT_EQ (current->getEditorComponent().getHighlightedRegion(), juce::Range<int> (26, 35));

    // An error naming no method goes to the current tab.
    area.followOutputLine ("ERROR: [string \"_runtime\"]:1: x");
    EXPECT_EQ (f.editor->getCurrentCodeEditor()->getMethod(), broken);
    EXPECT_EQ (f.editor->getCurrentCodeEditor()->getEditorComponent().getHighlightedRegion(), juce::Range<int> (0, 17));

    // A match line carries character offsets, so just that piece is selected: in "function
    // other()" the range 9 to 14 is the name "other".
    area.followOutputLine ("Method: other\tline: 1\tstart: 9\tend: 14");
    EXPECT_EQ (f.editor->getCurrentCodeEditor()->getMethod()->getName(), "other");
    EXPECT_EQ (f.editor->getCurrentCodeEditor()->getEditorComponent().getHighlightedRegion(), juce::Range<int> (9, 14));
}

TEST (EditorsLuaMethodEditor, StateIsSavedInThePanelAndRestored)
{
    // These outlive the first fixture, so the second one can be restored from them as a new window
    // would be.
    juce::ValueTree saved;
    juce::Uuid deleted;
    juce::String first, third;

    {
        EditorFixture f;
        auto group = juce::ValueTree();
        f.methods().addGroup ("Synth", juce::Uuid::null(), juce::Uuid::null());
        group = f.methods().getGroupByName ("Synth");
        auto* a = f.add ("a", "function a() end", group);
        auto* gone = f.add ("gone", "function gone() end");
        auto* c = f.add ("c", "function c() end");
        f.editor->updateRootItem();
        // Opening the group's item gives the saved openness something to record; the restored tree
        // is checked for it at the same index.
        f.editor->getMethodTree().getRootItem()->getSubItem (0)->setOpen (true);

        f.open (a);
        f.open (gone);
        f.open (c);
        f.tabs().setCurrentTabIndex (0);
        // The content state receives the openness and tab list here, so this has to come before
        // the copy is taken. The deep copy then stays independent of the fixture.
        f.editor->saveSettings();

        saved = f.editor->getContentState().createCopy();
        deleted = gone->getUuid();
        first = a->getUuid().toString();
        third = c->getUuid().toString();

        const auto text = saved.getProperty (Ids::luaMethodEditor).toString();
        EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << text;
        // The stored text is the tree's openness as XML, a ";", then the uuids in tab order joined
        // by ":".
        EXPECT_TRUE (text.endsWith (";" + first + ":" + deleted.toString() + ":" + third)) << text;

        // The tree of this panel then goes with the next fixture.
        auto methodsTree = f.methods().getManagerTree().createCopy();
        // The methods travel as a child of the saved state. A ValueTree has one parent at a time,
        // which is why a copy is attached and not the manager's own tree.
        saved.appendChild (methodsTree, nullptr);
    }

    EditorFixture f;
    const auto storedMethods = saved.getChildWithName (Ids::luaManagerMethods);
    // Detaching the methods leaves the panel's own state in saved; storedMethods still holds the
    // removed tree, as ValueTrees share their data by reference.
    saved.removeChild (storedMethods, nullptr);
    f.methods().restoreState (storedMethods);
    // The saved list still names this uuid. Restoring must skip it and keep the others in order,
    // so three saved tabs become two.
    f.methods().removeMethod (deleted);
    f.editor->updateRootItem();

    f.editor->restoreState (saved);
    // This stops the test on a wrong count, because the lines below dereference the editors at 0
    // and 1.
    ASSERT_EQ (f.tabs().getNumTabs(), 2);
    EXPECT_EQ (f.editor->getCodeEditorAt (0)->getMethod()->getUuid().toString(), first);
    EXPECT_EQ (f.editor->getCodeEditorAt (1)->getMethod()->getUuid().toString(), third);
    EXPECT_TRUE (f.editor->getMethodTree().getRootItem()->getSubItem (0)->isOpen());

    // A text without ";" is tried as the openness and as the uuid list.
    EditorFixture g;
    auto* only = g.add ("only", "function only() end");
    juce::ValueTree plain ("state");
    plain.setProperty (Ids::luaMethodEditor, only->getUuid().toString(), nullptr);
    g.editor->restoreState (plain);
    EXPECT_EQ (g.tabs().getNumTabs(), 1);

    // An openness nested deeper than any reader may recurse (a shared panel's text) is refused;
    // the tabs after it still open.
    EditorFixture h;
    auto* kept = h.add ("kept", "function kept() end");
    juce::ValueTree deep ("state");
    // The 200000 unclosed elements make the part before ";" unusable, and the uuid after it must
    // still be read.
    deep.setProperty (Ids::luaMethodEditor, juce::String::repeatedString ("<OPEN>", 200000) + ";"
                                                + kept->getUuid().toString(), nullptr);
    h.editor->restoreState (deep);
    EXPECT_EQ (h.tabs().getNumTabs(), 1);
}

TEST (EditorsLuaMethodEditor, KeysOfTheWindowReachTheTabs)
{
    EditorFixture f;
    f.open (f.add ("a", "function a() end"));
    f.open (f.add ("b", "function b() end"));
    const auto ctrl = juce::ModifierKeys::ctrlModifier;

    // b was opened last and is current at index 1. With two tabs, Ctrl+Tab wraps round to 0.
    EXPECT_TRUE (f.editor->handleKey (juce::KeyPress (juce::KeyPress::tabKey, ctrl, 0), f.editor.get()));
    EXPECT_EQ (f.tabs().getCurrentTabIndex(), 0);

    f.editor->getEditArea()->insertOutput ("text", juce::Colours::black);
    EXPECT_TRUE (f.editor->handleKey (juce::KeyPress (juce::KeyPress::deleteKey, ctrl, 0), f.editor.get()));
    EXPECT_EQ (f.output(), "");

    // With a method tab open, Ctrl+F opens the find panel inside that tab's code editor; without
    // one it shows the lower "Find and replace" tab.
    EXPECT_TRUE (f.editor->handleKey (juce::KeyPress ('f', ctrl, 0), f.editor.get()));
    EXPECT_NE (f.editor->getCurrentCodeEditor()->getEditorComponent().getFindPanel(), nullptr);

    // Other keys go to the current tab: Ctrl+S saves it.
    f.editor->getCurrentCodeEditor()->getCodeDocument().insertText (0, "x");
    EXPECT_TRUE (f.editor->handleKey (juce::KeyPress ('s', ctrl, 0), f.editor.get()));
    EXPECT_FALSE (f.editor->getCurrentCodeEditor()->hasUnsavedChanges());
    // False tells the caller that neither the window nor the current tab used the key.
    EXPECT_FALSE (f.editor->handleKey (juce::KeyPress ('q'), f.editor.get()));
}

TEST (EditorsLuaMethodEditor, MenusHoldTheirItems)
{
    EditorFixture f;
    EXPECT_EQ (f.editor->getMenuBarNames(), juce::StringArray ({ "File", "Edit" }));

    // Writes a menu as one string, "id text" per item and "-" per separator, so a single
    // comparison covers ids, texts and order.
    auto names = [] (const juce::PopupMenu& menu)
    {
        juce::StringArray items;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            items.add (it.getItem().isSeparator ? juce::String ("-") : juce::String (it.getItem().itemID) + " " + it.getItem().text);
        return items.joinIntoString ("|");
    };

    // Item ids count per menu and do not follow the display order: 7 is "Convert to files..." here
    // but "Debugger" in Edit. An id therefore needs its menu index beside it.
    EXPECT_EQ (names (f.editor->getMenuForIndex (0, "File")),
               "2 Save|3 Save and compile|4 Save and compile all|-|5 Close current tab|6 Close all tabs|-|7 Convert to files...|-|1 Close");
    EXPECT_EQ (names (f.editor->getMenuForIndex (1, "Edit")),
               "4 Find and replace|7 Debugger|8 Console|5 Clear Output|-|6 Settings");
}

TEST (EditorsLuaMethodEditor, ChosenSettingsReachEveryOpenTab)
{
    EditorFixture f;
    auto& a = f.open (f.add ("a", "function a() end"));
    auto& b = f.open (f.add ("b", "function b() end"));
    auto& state = f.editor->getContentState();
    const juce::Font font (juce::Font::getDefaultMonospacedFontName(), 21.0f, juce::Font::bold);

    // The test just sets the properties; the open tabs have to pick up the change from the state
    // by themselves.
    state.setProperty (Ids::luaMethodEditorFont, f.panel.getOwner().getStringFromFont (font), nullptr);
    state.setProperty (Ids::luaMethodEditorBgColour, "ff102030", nullptr);

    for (auto* tab : { &a, &b })
    {
        EXPECT_EQ (tab->getEditorComponent().findColour (juce::CodeEditorComponent::backgroundColourId), juce::Colour (0xff102030));
        EXPECT_EQ (tab->getEditorComponent().getFont().getHeight(), 21.0f);
    }

    // A tab opened later starts with them.
    auto& c = f.open (f.add ("c", "function c() end"));
    EXPECT_EQ (c.getEditorComponent().findColour (juce::CodeEditorComponent::backgroundColourId), juce::Colour (0xff102030));
}

// A code editor divides by its line height, the font's height rounded: fonts below a pixel, as a
// size of 0 in the settings (kept as 0.1) or a saved panel give them, are shown a pixel high in the
// open tabs and in a tab opened later, which lay themselves out and paint.
TEST (EditorsLuaMethodEditor, FontsBelowAPixelAreShownInEveryTab)
{
    // The second field of fontText is the height, and shownHeight is what the editor's font must
    // report for it.
    struct Case { const char* what; const char* fontText; float shownHeight; };
    const Case cases[] =
    {
        { "the settings' size 0",       "<Monospaced>;0.1;0;0;0;0;1;3",  1.0f },
        { "a height that rounds to 0",  "<Monospaced>;0.4;0;0;0;0;1;3",  1.0f },
        { "a height of 0 in the text",  "<Monospaced>;0;0;0;0;0;1;3",    1.0f },
        { "a usual height",             "<Monospaced>;13;0;0;0;0;1;3",   13.0f },
    };

    for (const auto& c : cases)
    {
        EditorFixture f;
        // One tab is open before the setting changes and one opens after it, because the font
        // reaches them by different ways.
        auto& open = f.open (f.add ("a", "function a()\n  return 1\nend"));
        f.editor->getContentState().setProperty (Ids::luaMethodEditorFont, c.fontText, nullptr);
        auto& later = f.open (f.add ("b", "function b() end"));

        for (auto* tab : { &open, &later })
        {
            auto& component = tab->getEditorComponent();
            EXPECT_EQ (component.getFont().getHeight(), c.shownHeight) << c.what;
            // The line height is a whole number used as a divisor, so 0.1 or 0.4 rounded to 0
            // would divide by zero.
            EXPECT_GE (component.getLineHeight(), 1) << c.what;

            // Giving the tab a size makes it lay itself out, and painting into an image runs its
            // drawing code without a window on screen.
            tab->setBounds (0, 0, 300, 200);
            juce::Image image (juce::Image::ARGB, 300, 200, true);
            juce::Graphics g (image);
            tab->paintEntireComponent (g, false);
            EXPECT_GE (component.getNumLinesOnScreen(), 1) << c.what;
        }
    }
}
