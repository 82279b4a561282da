/*
 * Drives the method editor's tree actions by direct calls and checks what they leave behind. Each
 * test builds its own fixture, sets up methods and groups through the method manager, queues the
 * answers the dialogs will get, and calls the editor action. It then compares the value tree, the
 * questions asked, the open tabs and the files on disk. Answers have to be queued before the
 * action, because the action runs its dialogs before it returns.
 */
#include "editors/lua/MethodEditorSupport.h"
#include "editors/VorelValueTreeEditorItem.h"
#include "editors/VorelValueTreeEditorTree.h"

// The method tree: names, texts and icons of its nodes, its menus, the dialogs of its actions
// answered through the dialog service, sorting, moving by drag and drop, and methods turned into
// files whose names stay inside the panel's method folder.

using MethodEditorTest::EditorFixture;

namespace
{
    // Flattens a menu into one string, so that a single comparison covers order, texts and item
    // IDs. Separators become "-", headers stand in brackets and other items start with their ID,
    // as in "[Method m]|-|2 Remove method".
    juce::String menuText (const juce::PopupMenu& menu)
    {
        juce::StringArray items;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            items.add (item.isSeparator ? juce::String ("-")
                       : item.isSectionHeader ? "[" + item.text + "]"
                       : juce::String (item.itemID) + " " + item.text);
        }
        return items.joinIntoString ("|");
    }

    // Answers the next window the dialog service runs with the button, after typing into its field.
    void answerWindow (AnsweringDialogs& dialogs, int button, const juce::String& field, const juce::String& text,
                       const juce::String& templateName = {})
    {
        dialogs.answers.push_back (button);
        // Captures by copy, since the function runs only when a window opens, after this call has
        // returned and its string arguments may be gone. A window without the named field is left
        // untouched and no failure is raised, so a misspelt field name shows up only in the checks
        // that follow.
        dialogs.whileWindowOpen = [=] (juce::Component& window)
        {
            if (auto* alert = dynamic_cast<juce::AlertWindow*> (&window))
            {
                if (auto* editor = alert->getTextEditor (field))
                    editor->setText (text);
                if (auto* combo = alert->getComboBoxComponent ("templateList"); combo != nullptr && templateName.isNotEmpty())
                    combo->setText (templateName);
            }
        };
    }
}

TEST (EditorsLuaMethodTree, NodesAreNamedAndDrawnByKind)
{
    EditorFixture f;
    f.methods().addGroup ("Synth", juce::Uuid::null(), juce::Uuid::null());
    auto group = f.methods().getGroupByName ("Synth");
    auto* m = f.add ("midiReceived", "function midiReceived() end", group);
    auto root = f.methods().getManagerTree();
    // The two colours checked below are therefore those of an invalid method.
    m->setValid (false);

    EXPECT_EQ (f.editor->getItemUniqueName (root), "LUA");
    EXPECT_EQ (f.editor->getItemUniqueName (group), "Synth");
    EXPECT_EQ (f.editor->getItemUniqueName (m->getMethodTree()), "midiReceived");
    // A tree of a type the editor does not know gets a fallback name instead of an empty one.
    EXPECT_EQ (f.editor->getItemUniqueName (juce::ValueTree ("other")), "Unknown");

    const auto methodText = f.editor->getItemText (m->getMethodTree());
    // The second line is the length of the code: "function midiReceived() end" has 8 + 1 + 12 + 2
    // + 1 + 3 = 27 characters.
    EXPECT_EQ (methodText.getText(), "midiReceived\n27");
    EXPECT_EQ (methodText.getAttribute (0).colour, juce::Colour (0xffff0000));
    EXPECT_EQ (methodText.getAttribute (1).colour, juce::Colour (0xffff2a2a));
    // The number in brackets counts the methods in the group, here just midiReceived.
    EXPECT_EQ (f.editor->getItemText (group).getText(), "Synth [1]");
    EXPECT_EQ (f.editor->getItemText (root).getText(), "LUA");
    EXPECT_EQ (f.editor->getItemHeight (group), 32);
    EXPECT_NE (f.editor->getItemIcon (m->getMethodTree()), nullptr);
    EXPECT_NE (f.editor->getItemIcon (group), nullptr);

    EXPECT_TRUE (f.editor->canItemBeRenamed (group));
    EXPECT_TRUE (f.editor->canItemBeRenamed (m->getMethodTree()));
    EXPECT_FALSE (f.editor->canItemBeRenamed (root));

    // Item IDs have a meaning only together with the node's kind: 4 converts to files on the root
    // but removes the group on a group, and 2 adds files on both but removes the method on a
    // method.
    EXPECT_EQ (menuText (f.editor->getMenuForNode (root)),
               "[Group operations]|1 Add method|2 Add files|3 Add group|-|4 Convert to files...|-|6 Sort by name|7 Sort by size");
    EXPECT_EQ (menuText (f.editor->getMenuForNode (group)),
               "[Group operations]|1 Add method|2 Add files|3 Add group|-|4 Remove group|5 Rename group|-|6 Sort by name|7 Sort by size");
    EXPECT_EQ (menuText (f.editor->getMenuForNode (m->getMethodTree())), "[Method midiReceived]|-|2 Remove method");
}

TEST (EditorsLuaMethodTree, AddMethodChecksTheNameAndUsesTheTemplate)
{
    // The refused names start with a digit, contain a hyphen or contain path characters; digits
    // and underscores after a leading letter are accepted.
    const struct { const char* name; bool added; } cases[] =
    {
        { "2abc", false }, { "my-method", false }, { "abc2_x", true }, { "../x", false },
    };

    for (const auto& c : cases)
    {
        // A new fixture for each row keeps the message count below to that row alone.
        EditorFixture f;
        answerWindow (f.dialogs, 1, "methodName", c.name);
        f.editor->addNewMethod (f.methods().getManagerTree());
        EXPECT_EQ (f.methods().getMethodByName (c.name) != nullptr, c.added) << c.name;
        EXPECT_EQ (f.dialogs.count ("message"), c.added ? 0 : 1) << c.name;
        // The expected code spells out abc2_x because it is the only accepted row; another
        // accepted name would need its own expected text.
        if (! c.added)
            EXPECT_EQ (f.dialogs.asked.back().text, "Invalid method name, please correct");
        else
            EXPECT_EQ (f.methods().getMethodByName (c.name)->getCode(), "function abc2_x()\n\t-- Your method code here\nend");
    }

    EditorFixture cancelled;
    // The name is valid and is typed in, so only the cancelling button can keep the method from
    // being added.
    answerWindow (cancelled.dialogs, 0, "methodName", "never");
    cancelled.editor->addNewMethod (cancelled.methods().getManagerTree());
    EXPECT_EQ (cancelled.methods().getMethodByName ("never"), nullptr);
    EXPECT_EQ (cancelled.dialogs.asked[0].title, "Add new method");
}

TEST (EditorsLuaMethodTree, GroupsAreAddedRenamedAndRemovedWithTheirQuestions)
{
    EditorFixture f;
    auto root = f.methods().getManagerTree();

    // The field is called "groupName" when a group is added but "name" when it is renamed.
    answerWindow (f.dialogs, 1, "groupName", "Synth");
    f.editor->addNewGroup (root);
    auto group = f.methods().getGroupByName ("Synth");
    ASSERT_TRUE (group.isValid());

    // A group name becomes a folder name: one that is not a plain one is refused.
    for (auto hostile : { "..", "a/b", "", "c:\\x" })
    {
        answerWindow (f.dialogs, 1, "name", hostile);
        f.editor->renameGroup (group);
        EXPECT_EQ (group.getProperty (Ids::name).toString(), "Synth") << hostile;
        EXPECT_EQ (f.dialogs.asked.back().text, "Invalid group name, please correct");
    }

    answerWindow (f.dialogs, 1, "name", "Drums");
    f.editor->renameGroup (group);
    EXPECT_EQ (group.getProperty (Ids::name).toString(), "Drums");

    f.add ("inGroup", "function inGroup() end", group);
    // An open tab for the group's method lets the removal below show that it closes tabs too.
    f.open (f.methods().getMethodByName ("inGroup"));
    // Clears the earlier questions, so that the last one recorded can only come from the removal.
    f.dialogs.asked.clear();
    f.dialogs.answers = { 0 };
    f.editor->removeGroup (group);
    EXPECT_EQ (f.dialogs.asked.back().text, "Remove group: Drums ?");
    // A group that still has a parent is still attached to the method tree, so declining changed
    // nothing.
    EXPECT_TRUE (group.getParent().isValid());

    f.dialogs.answers = { 1 };
    f.editor->removeGroup (group);
    // Removing the group takes its method and that method's tab with it.
    EXPECT_FALSE (f.methods().getGroupByName ("Drums").isValid());
    EXPECT_EQ (f.methods().getMethodByName ("inGroup"), nullptr);
    EXPECT_EQ (f.tabs().getNumTabs(), 0);

    answerWindow (f.dialogs, 1, "groupName", "Empty");
    f.editor->addNewGroup (root);
    // An empty group goes without a question, which is why no answer is queued and the list must
    // stay empty.
    f.dialogs.asked.clear();
    f.editor->removeGroup (f.methods().getGroupByName ("Empty"));
    EXPECT_TRUE (f.dialogs.asked.empty());
    EXPECT_FALSE (f.methods().getGroupByName ("Empty").isValid());
}

TEST (EditorsLuaMethodTree, RemovingAMethodAsksAndClosesItsTab)
{
    EditorFixture f;
    auto* m = f.add ("m", "function m() end");
    // Leaves an edit in the tab that the method does not have yet; removing the method must still
    // close the tab.
    f.open (m).getCodeDocument().insertText (0, "x");
    const auto tree = m->getMethodTree();

    f.dialogs.answers = { 0 };
    // 2 is the ID of "Remove method" in a method's menu.
    f.editor->nodeMenuItemChosen (tree, 2);
    EXPECT_NE (f.methods().getMethodByName ("m"), nullptr);
    EXPECT_EQ (f.dialogs.asked.back().text, "Delete the selected method?");

    f.dialogs.answers = { 1 };
    f.editor->nodeMenuItemChosen (tree, 2);
    EXPECT_EQ (f.methods().getMethodByName ("m"), nullptr);
    EXPECT_EQ (f.tabs().getNumTabs(), 0);
}

TEST (EditorsLuaMethodTree, AddFilesNamesMethodsAfterTheirFilesAndRefusesTakenNames)
{
    EditorFixture f;
    const auto folder = f.methodsFolder();
    ASSERT_TRUE (folder.createDirectory());
    juce::Array<juce::File> files;
    // Only the last extension is dropped, so "x.y.lua" becomes "x.y", and "b.txt" shows that the
    // extension need not be lua.
    for (auto name : { "a.lua", "b.txt", "x.y.lua" })
    {
        files.add (folder.getChildFile (name));
        ASSERT_TRUE (files.getLast().replaceWithText ("-- " + juce::String (name)));
    }

    const auto outside = f.temp.folder.getChildFile ("outside.lua");
    ASSERT_TRUE (outside.replaceWithText ("-- outside"));
    files.add (outside);

    // The panel already has methods of its own, so the final count is taken relative to this
    // number.
    const int builtIn = f.methods().getNumMethods();
    // One list is queued for each of the two calls: first the four files, then a.lua alone, whose
    // name is taken by then.
    f.dialogs.fileLists.push_back (files);
    f.dialogs.fileLists.push_back ({ folder.getChildFile ("a.lua") });
    auto root = f.methods().getManagerTree();
    f.editor->addMethodsFromFiles (root);

    for (auto name : { "a", "b", "x.y" })
    {
        auto* method = f.methods().getMethodByName (name);
        ASSERT_NE (method, nullptr) << name;
        EXPECT_TRUE (method->isSourceFile());
        EXPECT_TRUE (method->getSourceFile().existsAsFile()) << name;
    }

    // The file outside the folder is the last in its list, so its refusal is also the last message
    // recorded.
    EXPECT_EQ (f.methods().getMethodByName ("outside"), nullptr);
    EXPECT_TRUE (f.dialogs.asked.back().text.contains ("not in the panel's method folder")) << f.dialogs.asked.back().text;

    f.editor->addMethodsFromFiles (root);
    EXPECT_EQ (f.dialogs.asked.back().text, "A method named 'a' already exists in this group, file will be ignored.");
    // Three more, for a, b and x.y: neither the outside file nor the second a.lua added anything.
    EXPECT_EQ (f.methods().getNumMethods(), builtIn + 3);
}

TEST (EditorsLuaMethodTree, ConvertToFilesKeepsHostileNamesInsideTheMethodFolder)
{
    EditorFixture f;
    // These names go in through the method manager, because the editor's own dialogs refuse names
    // with path characters.
    f.methods().addGroup ("../../escape", juce::Uuid::null(), juce::Uuid::null());
    auto group = f.methods().getGroupByName ("../../escape");
    f.add ("../outside", "-- one", group);
    f.add ("/etc/passwd", "-- two");
    f.add ("plain", "function plain() end");

    f.dialogs.answers = { 1 };
    f.editor->convertToFiles();
    EXPECT_EQ (f.dialogs.asked[0].title, "Convert to files");
    EXPECT_EQ (f.dialogs.asked[0].text,
               "Do you want to convert all Lua methods to files (location=" + f.methodsFolder().getFullPathName() + ")?");
    // A failed conversion reports itself in a message, so a count of zero means that it ran
    // through.
    EXPECT_EQ (f.dialogs.count ("message"), 0) << f.dialogs.asked.back().text;

    // Every file written lies inside the method folder, and nothing else appeared in the test folder.
    juce::Array<juce::File> written;
    // Searches the whole temporary folder, not just the method folder. From Synth/lua,
    // "../../escape" taken literally would lead to "escape" directly in the temporary folder,
    // where this search would find its files.
    for (const auto& entry : juce::RangedDirectoryIterator (f.temp.folder, true, "*", juce::File::findFiles))
        written.add (entry.getFile());

    // A lower bound, because the panel's built-in methods are converted along with the three added
    // here.
    EXPECT_GE (written.size(), 3);
    for (const auto& file : written)
        EXPECT_TRUE (file.isAChildOf (f.methodsFolder())) << file.getFullPathName();

    for (int i = 0; i < f.methods().getNumMethods(); ++i)
    {
        auto* method = f.methods().getMethod (i);
        EXPECT_TRUE (method->isSourceFile()) << method->getName();
        EXPECT_TRUE (method->getSourceFile().isAChildOf (f.methodsFolder())) << method->getName();
    }

    EXPECT_TRUE (f.panel.hasChangedSinceSave());
}

TEST (EditorsLuaMethodTree, ConvertToFilesReportsAFailure)
{
    EditorFixture f;
    f.add ("plain", "function plain() end");
    // Creates only the parent, then puts a plain file where the method folder belongs, so the
    // folder cannot be made and the conversion has to fail.
    ASSERT_TRUE (f.methodsFolder().getParentDirectory().createDirectory());
    ASSERT_TRUE (f.methodsFolder().replaceWithText ("a file where the folder should be"));

    f.dialogs.answers = { 1 };
    f.editor->convertToFiles();
    ASSERT_EQ (f.dialogs.count ("message"), 1);
    // Only the start is compared, since the text after the line break gives the details of the
    // failure.
    EXPECT_TRUE (f.dialogs.asked.back().text.startsWith ("Failed to convert Lua methods to files.\n")) << f.dialogs.asked.back().text;
}

TEST (EditorsLuaMethodTree, SortingOrdersTheTopLevel)
{
    EditorFixture f;
    // Without the built-in group the top level holds just the four nodes added here, so the whole
    // order can be compared.
    f.methods().removeGroup (f.methods().getGroupByName ("Built-In"));
    f.add ("m10", "function m10() -- longest of all end");
    f.methods().addGroup ("G", juce::Uuid::null(), juce::Uuid::null());
    f.add ("m2", "function m2() end");
    f.add ("M3", "x");

    auto order = [&]
    {
        juce::StringArray names;
        for (const auto& child : f.methods().getManagerTree())
            names.add (f.editor->getItemUniqueName (child));
        return names.joinIntoString (",");
    };

    // By name, the group comes first, then the methods regardless of case and with numbers
    // compared by value: 2, 3, 10. Plain text order would put m10 before m2.
    f.editor->sortMethods (true);
    EXPECT_EQ (order(), "G,m2,M3,m10");
    // By size, the longest code comes first: m10 has 36 characters, m2 has 17 and M3 has 1. The
    // empty group comes last.
    f.editor->sortMethods (false);
    EXPECT_EQ (order(), "m10,m2,M3,G");
}

TEST (EditorsLuaMethodTree, DroppedItemsMoveToTheEndOfTheGroup)
{
    EditorFixture f;
    f.methods().addGroup ("Synth", juce::Uuid::null(), juce::Uuid::null());
    auto group = f.methods().getGroupByName ("Synth");
    // Takes index 0 in the group, so that a method moved to the end must arrive at index 1.
    f.add ("inside", "-- i", group);
    auto* moved = f.add ("moved", "-- m");
    // The methods were added behind the view's back, so it is refreshed before its rows are
    // searched.
    f.editor->updateRootItem();

    auto& tree = f.editor->getMethodTree();
    auto* root = tree.getRootItem();
    root->setOpen (true);
    for (int i = 0; i < root->getNumSubItems(); ++i)
        if (root->getSubItem (i)->getUniqueName() == "moved")
            root->getSubItem (i)->setSelected (true, true);
    juce::Array<juce::ValueTree> selectedTrees;
    // A dragged row is described by its path of unique names from the root, ended by a semicolon;
    // moveItems reads a list of such paths.
    EXPECT_EQ (f.editor->getDragSourceDescription (selectedTrees).toString(), "/LUA/moved;");

    // With 1 as the last argument nothing moves; the same path with 0 below goes into the group.
    f.editor->moveItems (group, "/LUA/moved;", 1);
    EXPECT_EQ (moved->getMethodTree().getParent(), f.methods().getManagerTree());

    // The path that matches nothing, the empty entry and the root itself are passed over, and the
    // one real method still moves.
    f.editor->moveItems (group, "/LUA/moved;/LUA/nothing;;/LUA;", 0);
    EXPECT_EQ (moved->getMethodTree().getParent(), group);
    EXPECT_EQ (group.indexOf (moved->getMethodTree()), 1);

    // A group is never moved into itself.
    f.editor->updateRootItem();
    f.editor->moveItems (group, "/LUA/Synth;", 0);
    EXPECT_EQ (group.getParent(), f.methods().getManagerTree());
}

// F2 on a row renames through the tree: a method only to a valid name no other method has, a group only
// to one plain folder name; a refused name changes nothing.
TEST (EditorsLuaMethodTree, RenamingARowChecksTheNewName)
{
    EditorFixture f;
    f.methods().addGroup ("Synth", juce::Uuid::null(), juce::Uuid::null());
    auto group = f.methods().getGroupByName ("Synth");
    auto* first = f.add ("first", "-- 1");
    // Exists only so that its name is taken when the first method tries to use it.
    f.add ("second", "-- 2");
    auto methodTree = first->getMethodTree();

    struct Case { bool onGroup; const char* name; bool accepted; };
    const Case cases[] = {
        { false, "second",    false },   // another method's name
        { false, "2bad name", false },
        { false, "renamed",   true },
        { true,  "../up",     false },
        { true,  "a/b",       false },
        { true,  "",          false },
        { true,  "Drums",     false },   // a group's rename is done by the editor, never by the row
    };

    for (const auto& c : cases)
    {
        auto node = c.onGroup ? group : methodTree;
        EXPECT_EQ (f.editor->renameItem (node, c.name), c.accepted) << c.name;
    }

    // The result tells the row whether to write the name itself. For the group the editor has
    // already written "Drums", yet it returns false; for the method it returns true and leaves the
    // property alone, so "first" is still there.
    EXPECT_EQ (group.getProperty (Ids::name).toString(), "Drums");
    EXPECT_EQ (methodTree.getProperty (Ids::luaMethodName).toString(), "first") << "the row writes an accepted name";
}
