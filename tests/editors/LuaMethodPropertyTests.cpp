/*
 * Builds the property row for luaModulatorValueChange on a test tree and checks its combo box
 * against two things: the panel's method manager, which supplies the names, and the tree, which
 * holds the chosen one. The fixture answers dialogs from a prepared list, so adding a method runs
 * without a user. After the manager or the tree is changed directly, the tests call refresh() and
 * drain the message loop before they read the combo again. A choice sent synchronously is read
 * back from the tree at once.
 */
#include "editors/PropertyEditorsSupport.h"
#include "editors/VorelLuaMethodProperty.h"
#include "core/VorelIds.h"
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaMethodManager.h"
#include "panel/VorelPanelWindowManager.h"
#include "support/AnsweringDialogs.h"

// The row of a property that names a script method: the combo box of the panel's methods and its
// buttons.

namespace
{
    struct EditorsLuaMethodProperty : public ::testing::Test, public EditorsTest::PanelRows
    {
        VorelLuaMethodManager& methods()    { return panel.getLuaManager()->getMethodManager(); }

        juce::StringArray items (VorelLuaMethodProperty& editor)
        {
            juce::StringArray names;
            auto& combo = editor.getMethodSelector();
            for (int i = 0; i < combo.getNumItems(); ++i)
                names.add (combo.getItemText (i));
            return names;
        }

        // Set up while the fixture is constructed, so the scripted answers are in place before a
        // test body can open a dialog.
        AnsweringDialogs& dialogs = VorelTest::installAnsweringDialogs();
    };
}

TEST_F (EditorsLuaMethodProperty, ListsTheMethodsAndStoresTheChoice)
{
    tree.setProperty (Ids::luaModulatorValueChange, "-- None", nullptr);
    auto made = row (Ids::luaModulatorValueChange, tree);
    auto& editor = editorOf<VorelLuaMethodProperty> (*made);

    // "-- None", then every method of the panel (its built-in ones first), in the manager's order.
    auto expected = methods().getMethodNames();
    expected.insert (0, "-- None");
    EXPECT_EQ (items (editor), expected);

    methods().addMethod ({}, "first", "function first() end", {}, juce::Uuid(), false);
    methods().addMethod ({}, "second", "function second() end", {}, juce::Uuid(), false);
    editor.refresh();
    VorelTest::runMessageLoopUntilIdle();
    expected.add ("first");
    expected.add ("second");
    EXPECT_EQ (items (editor), expected);
    EXPECT_EQ (tree.getProperty (Ids::luaModulatorValueChange).toString(), "-- None");

    // The index is taken from the expected list, which works because the check above has just
    // shown that the combo holds the same names in the same order. Ids count from 1, since JUCE
    // keeps 0 for "nothing selected", so id 1 further down is the first item, "-- None".
    editor.getMethodSelector().setSelectedItemIndex (expected.indexOf ("second"), juce::sendNotificationSync);
    EXPECT_EQ (tree.getProperty (Ids::luaModulatorValueChange).toString(), "second");
    editor.getMethodSelector().setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (tree.getProperty (Ids::luaModulatorValueChange).toString(), "-- None");

    // A value that names no method is shown as it is.
    tree.setProperty (Ids::luaModulatorValueChange, "gone", nullptr);
    editor.refresh();
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_EQ (editor.getMethodSelector().getText(), "gone");
    EXPECT_EQ (tree.getProperty (Ids::luaModulatorValueChange).toString(), "gone");

    EXPECT_EQ (editor.getEditButton().getName(), "Edit Metod");
    EXPECT_EQ (editor.getDeleteButton().getTooltip(), "Remove selected method");
}

TEST_F (EditorsLuaMethodProperty, NewAddsALinkedMethodAndLeavesTheValue)
{
    tree.setProperty (Ids::luaModulatorValueChange, "-- None", nullptr);
    auto made = row (Ids::luaModulatorValueChange, tree);
    auto& editor = editorOf<VorelLuaMethodProperty> (*made);

    const int builtIn = methods().getNumMethods();
    // Answer 0 turns the name dialog down: the method count stays as it was, and the recorded
    // title proves that the dialog was asked at all.
    dialogs.answers = { 0 };
    editor.addNewMethod();
    EXPECT_EQ (methods().getNumMethods(), builtIn);
    EXPECT_EQ (dialogs.asked.back().title, "Method name");

    // All three are confirmed with answer 1, so a refusal comes from the name itself: one with a
    // space and an empty one add no method.
    const struct { const char* typed; bool added; } cases[] = { { "myMethod", true }, { "bad name", false }, { "", false } };

    for (const auto& c : cases)
    {
        dialogs.answers = { 1 };
        // Types the name into the alert window while it is open, so that the text is there when
        // the answer is taken.
        dialogs.whileWindowOpen = [&] (juce::Component& window)
        {
            if (auto* alert = dynamic_cast<juce::AlertWindow*> (&window))
                alert->getTextEditor ("methodName")->setText (c.typed);
        };
        editor.addNewMethod();
        auto* method = methods().getMethodByName (c.typed);
        EXPECT_EQ (method != nullptr, c.added) << c.typed;
        if (method != nullptr)
            EXPECT_EQ (method->getMethodTree().getProperty (Ids::luaMethodLinkedProperty).toString(), "luaModulatorValueChange");
    }

    VorelTest::runMessageLoopUntilIdle();
    // The new method is offered in the list but not chosen for the property it is linked to.
    EXPECT_EQ (tree.getProperty (Ids::luaModulatorValueChange).toString(), "-- None");
    EXPECT_TRUE (items (editor).contains ("myMethod"));

    // Edit with "-- None" chosen opens no method editor.
    editor.editMethod();
    EXPECT_FALSE (panel.getWindowManager().isCreated (LuaMethodEditor));
}

TEST_F (EditorsLuaMethodProperty, OutsideAPanelTheListStaysEmpty)
{
    auto made = row (Ids::luaModulatorValueChange, tree, false);
    auto& editor = editorOf<VorelLuaMethodProperty> (*made);
    EXPECT_EQ (editor.getMethodSelector().getNumItems(), 0);
    editor.editMethod();
    // Even with the dialog set to be accepted, a row built outside a panel gains no item.
    dialogs.answers = { 1 };
    editor.addNewMethod();
    EXPECT_EQ (editor.getMethodSelector().getNumItems(), 0);
}
