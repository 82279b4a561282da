/*
 * Google Test cases that build single property rows, work their JUCE controls from code, and then
 * compare the value tree, the undo history and the panel's change count with what the edit should
 * have caused. Starting values and script changes are written with a null undo manager, so
 * whatever the history holds afterwards came from a row. JUCE delivers some clicks and change
 * notices through the message queue, so many steps run the message loop before they check a
 * result. The main test is driven by a table, and the others cover rows that are left alone,
 * changed from outside, read-only or built without a panel.
 */
#include "editors/PropertyEditorsSupport.h"
#include "editors/VorelTextPropertyComponent.h"
#include "editors/VorelBooleanPropertyComponent.h"
#include "editors/VorelChoicePropertyComponent.h"
#include "editors/VorelButtonPropertyComponent.h"
#include "editors/VorelTimestampProperty.h"
#include "editors/VorelUnknownPropertyComponent.h"
#include "core/VorelIds.h"
#include <functional>
#include <iostream>

// The basic property editors as a user drives them: every edit is one undo step on the panel's undo
// manager, and a row that is only shown changes nothing.

namespace
{
    // Each test gets a fresh fixture, so no tree, panel or undo history carries over from one test
    // to the next.
    struct EditorsBasicPropertyEditors : public ::testing::Test, public EditorsTest::PanelRows
    {
        EditorsBasicPropertyEditors()
        {
            // The tree has to hang under the panel's own tree for edits to it to be counted as
            // panel changes. Clearing the history afterwards lets a test take canUndo() as proof
            // that a row wrote something.
            panel.getPanelTree().appendChild (tree, nullptr);
            undo().clearUndoHistory();
        }

        // Opens the label's text editor, types the text and presses Return.
        static void type (VorelTextPropertyComponent& editor, const juce::String& text)
        {
            // The text editor belongs to the label and exists only between showEditor() and
            // hideEditor(), so the pointer must not be kept. Selecting everything first makes the
            // inserted text replace the old text instead of adding to it. Passing false to
            // hideEditor() commits the contents; true would discard them.
            auto& label = editor.getLabel();
            label.showEditor();
            auto* textEditor = label.getCurrentTextEditor();
            // ASSERT_NE leaves only this helper, not the test that called it, and it compiles here
            // because the helper returns void.
            ASSERT_NE (nullptr, textEditor);
            textEditor->selectAll();
            textEditor->insertTextAtCaret (text);
            label.hideEditor (false);
        }

        static void click (juce::Button& button)
        {
            // triggerClick() only posts a message, so the button's handler has not run until the
            // message loop has.
            button.triggerClick();
            VorelTest::runMessageLoopUntilIdle();
        }

        static void choose (VorelChoicePropertyComponent& editor, const juce::String& choice)
        {
            // Items are found by their visible text and selected by their id, with listeners
            // called before setSelectedId() returns. If no item matches, nothing is selected and
            // no error is raised here; the caller's check of the stored value has to catch it.
            auto& combo = editor.getComboBox();
            for (int i = 0; i < combo.getNumItems(); ++i)
                if (combo.getItemText (i) == choice)
                    combo.setSelectedId (combo.getItemId (i), juce::sendNotificationSync);
        }

        static juce::String shown (const juce::var& v)
        {
            // Strings get quotes so that a test can tell the text "3" from the number 3, which
            // toString() alone would render alike.
            if (v.isVoid())    return "(none)";
            if (v.isString())  return "\"" + v.toString() + "\"";
            if (v.isBool())    return v ? "true" : "false";
            return v.toString();
        }
    };
}

TEST_F (EditorsBasicPropertyEditors, EachEditWritesItsPropertyAsOneUndoStep)
{
    // The table below keeps a pointer to this list, so it must outlive the cases. Choosing "third"
    // stores 2, its zero-based position, as a number and therefore without quotes.
    const juce::StringArray callerChoices { "first", "second", "third" };

    struct Case
    {
        // Only printed in the table; the row's real type is fixed by the editorOf call inside act.
        const char* editor;
        const char* property;
        juce::var before;
        const char* input;
        std::function<void (VorelPropertyComponent&)> act;
        // The expected value as shown() writes it, or "N characters" when the value is longer than
        // 100 characters.
        const char* stored;
        const juce::StringArray* choices = nullptr;
    };

    // The long inputs test length limits. Of 1025 typed characters the single-line row keeps 1024,
    // while the multi-line row keeps all 32768, made of 512 lines of 63 letters plus a line break
    // (64 * 512). Several choice rows store their value as a string, hence the inner quotes in
    // "\"3\"" and "\"8192\"".
    const Case cases[] = {
        { "Text", "componentGroupName", "old", "type \"new name\"",
          [] (auto& r) { type (editorOf<VorelTextPropertyComponent> (r), "new name"); }, "\"new name\"" },
        { "Text", "componentGroupName", "old", "type 1025 characters",
          [] (auto& r) { type (editorOf<VorelTextPropertyComponent> (r), juce::String::repeatedString ("x", 1025)); },
          "1024 characters" },
        { "MultiLine", "uiLabelText", "old", "type \"one\\ntwo\"",
          [] (auto& r) { type (editorOf<VorelTextPropertyComponent> (r), "one\ntwo"); }, "\"one\ntwo\"" },
        { "MultiLine", "uiLabelText", "", "type 32768 characters",
          [] (auto& r) { type (editorOf<VorelTextPropertyComponent> (r), juce::String::repeatedString (juce::String::repeatedString ("y", 63) + "\n", 512)); },
          "32768 characters" },
        { "Bool", "modulatorMute", false, "click",
          [] (auto& r) { click (editorOf<VorelBooleanPropertyComponent> (r).getButton()); }, "true" },
        { "Bool", "modulatorMute", true, "click",
          [] (auto& r) { click (editorOf<VorelBooleanPropertyComponent> (r).getButton()); }, "false" },
        { "VarNumeric", "midiMessageType", 0, "choose NoteOn",
          [] (auto& r) { choose (editorOf<VorelChoicePropertyComponent> (r), "NoteOn"); }, "\"3\"" },
        { "VarNumeric", "uiSliderStyle", "LinearHorizontal", "choose Rotary",
          [] (auto& r) { choose (editorOf<VorelChoicePropertyComponent> (r), "Rotary"); }, "\"Rotary\"" },
        { "VarText", "componentLabelJustification", "left", "choose centred",
          [] (auto& r) { choose (editorOf<VorelChoicePropertyComponent> (r), "centred"); }, "\"centred\"" },
        { "VarNumeric", "uiPanelImageLayout", 64, "choose tile",
          [] (auto& r) { choose (editorOf<VorelChoicePropertyComponent> (r), "tile"); }, "\"8192\"" },
        { "VarNumeric", "panelMidiProgramChangeMethod", 0, "caller's list, choose third",
          [] (auto& r) { choose (editorOf<VorelChoicePropertyComponent> (r), "third"); }, "2", &callerChoices },
        { "VarText", "uiPanelColourScheme", "Light", "choose Dark",
          [] (auto& r) { choose (editorOf<VorelChoicePropertyComponent> (r), "Dark"); }, "\"Dark\"" },
        { "ActionButton", "uiTabsAddTab", false, "click",
          [] (auto& r) { click (editorOf<VorelButtonPropertyComponent> (r).getButton()); }, "true" },
    };

    std::cout << "editor        property                      input                         stored\n";
    for (const auto& c : cases)
    {
        const juce::Identifier property (c.property);
        tree.setProperty (property, c.before, nullptr);
        // The previous case ends by making its edit a second time, which leaves a step in the
        // history. Without this call the check that one undo empties the history would fail from
        // the second case on.
        undo().clearUndoHistory();
        const int changesBefore = panel.getChangeCount();

        auto made = row (property, tree, true, c.choices, nullptr);
        c.act (*made);
        VorelTest::runMessageLoopUntilIdle();

        const auto stored = tree.getProperty (property);
        auto storedText = shown (stored);
        // The length is taken from the raw value, so the quotes added by shown() are not counted.
        if (stored.toString().length() > 100)
            storedText = juce::String (stored.toString().length()) + " characters";

        // Line breaks are escaped for printing only, to keep one table line per case; the
        // comparison below uses the real text.
        std::cout << juce::String (c.editor).paddedRight (' ', 14) << juce::String (c.property).paddedRight (' ', 30)
                  << juce::String (c.input).paddedRight (' ', 30) << storedText.replace ("\n", "\\n") << "\n";

        EXPECT_EQ (storedText, c.stored) << c.property << " " << c.input;
        EXPECT_TRUE (undo().canUndo()) << c.property;
        // Only growth is required, because the test does not fix how many changes one edit counts
        // as.
        EXPECT_GT (panel.getChangeCount(), changesBefore) << c.property;

        // One step: a single undo gives back the old value and leaves nothing to undo.
        undo().undo();
        // The row must hear of the undo before the edit is repeated. A combo box set to the id it
        // already has sends no notification, so a stale row would swallow the second edit.
        VorelTest::runMessageLoopUntilIdle();
        EXPECT_EQ (shown (tree.getProperty (property)), shown (c.before)) << c.property;
        EXPECT_FALSE (undo().canUndo()) << c.property;

        // The row followed the undo: the same edit made again is stored again, not lost to a row
        // that still shows it.
        c.act (*made);
        VorelTest::runMessageLoopUntilIdle();
        // Compared with the value stored the first time, not with c.stored, which for long texts
        // holds only a character count.
        EXPECT_EQ (shown (tree.getProperty (property)) == shown (stored), true)
            << c.property << " " << c.input << " again stored " << shown (tree.getProperty (property));
    }
}

TEST_F (EditorsBasicPropertyEditors, TwoEditsAreTwoUndoSteps)
{
    tree.setProperty (Ids::componentGroupName, "a", nullptr);
    auto made = row (Ids::componentGroupName, tree);
    auto& editor = editorOf<VorelTextPropertyComponent> (*made);
    // Nothing runs between the two edits, so the row itself has to start a new undo step for each
    // one.
    type (editor, "b");
    type (editor, "c");

    undo().undo();
    EXPECT_EQ (tree.getProperty (Ids::componentGroupName).toString(), "b");
    // No message loop runs after the undo, so the label must already show the restored text when
    // undo() returns.
    EXPECT_EQ (editor.getLabel().getText(), "b");
    undo().undo();
    EXPECT_EQ (tree.getProperty (Ids::componentGroupName).toString(), "a");
}

TEST_F (EditorsBasicPropertyEditors, ARowShownButNotTouchedChangesNothing)
{
    // A row for every catalogue entry, on a tree whose properties hold values of every kind (and on
    // one where they are missing), built, laid out, refreshed and left alone.
    juce::ValueTree filled ("component"), empty ("component");
    // Both trees hang under the panel so that a stray write by a row would show up in the change
    // count.
    panel.getPanelTree().appendChild (filled, nullptr);
    panel.getPanelTree().appendChild (empty, nullptr);

    int i = 0;
    for (const auto& entry : definitions().getIdTree())
    {
        // An Identifier must not be empty, so entries without a name share the property "x". The
        // seven sample values are dealt out in turn, and the eighth entry starts again with 5.
        const juce::Identifier name (entry.getProperty ("name").toString().isEmpty() ? "x" : entry.getProperty ("name").toString());
        const juce::var kinds[] = { 5, "5", true, 14.0, "Light", "0xff000000", 42 };
        filled.setProperty (name, kinds[i++ % (int) std::size (kinds)], nullptr);
    }

    const auto filledBefore = filled.createCopy();
    undo().clearUndoHistory();
    // Notices still queued from the setup are delivered before the panel is marked as saved and
    // the count is read; otherwise they could be mistaken for changes made by the rows.
    VorelTest::runMessageLoopUntilIdle();
    panel.markSaved();
    const int changesBefore = panel.getChangeCount();

    juce::OwnedArray<VorelPropertyComponent> rows;
    for (const auto& entry : definitions().getIdTree())
    {
        if (entry.getType().toString() != "id")
            continue;
        const juce::Identifier name (entry.getProperty ("name").toString());
        // The array takes ownership and deletes the rows before the trees go out of scope, as it
        // is declared after them.
        rows.add (row (name, filled).release());
        rows.add (row (name, empty).release());
    }

    for (auto* r : rows)
        r->refresh();
    VorelTest::runMessageLoopUntilIdle();

    EXPECT_TRUE (filled.isEquivalentTo (filledBefore));
    // A row for a missing property may display something, but it must not write a default into the
    // tree.
    EXPECT_EQ (0, empty.getNumProperties());
    EXPECT_FALSE (undo().canUndo());
    EXPECT_EQ (changesBefore, panel.getChangeCount());
    EXPECT_FALSE (panel.hasChangedSinceSaved());
}

TEST_F (EditorsBasicPropertyEditors, ChoiceRowsFollowThePropertyAndSelectNothingForUnknownValues)
{
    tree.setProperty (Ids::midiMessageType, 5, nullptr);
    auto made = row (Ids::midiMessageType, tree);
    auto& combo = editorOf<VorelChoicePropertyComponent> (*made).getComboBox();
    EXPECT_EQ (combo.getText(), "SysEx");

    // A script sets another value: the row shows it.
    tree.setProperty (Ids::midiMessageType, 3, nullptr);
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_EQ (combo.getText(), "NoteOn");

    // A script sets a value no entry has: no selection, the property stays as the script set it.
    tree.setProperty (Ids::midiMessageType, 42, nullptr);
    VorelTest::runMessageLoopUntilIdle();
    // Zero is the combo box's id for no selection, so what the user sees is the placeholder text,
    // here "CC", while the property still holds 42.
    EXPECT_EQ (0, combo.getSelectedId());
    EXPECT_EQ (combo.getTextWhenNothingSelected(), "CC");
    EXPECT_EQ (42, (int) tree.getProperty (Ids::midiMessageType));

    auto none = row (Ids::modulatorLinkedToModulator, tree);
    EXPECT_EQ (editorOf<VorelChoicePropertyComponent> (*none).getComboBox().getTextWhenNoChoicesAvailable(),
               "(no choices)");
    EXPECT_EQ (0, editorOf<VorelChoicePropertyComponent> (*none).getComboBox().getNumItems());
}

TEST_F (EditorsBasicPropertyEditors, BoolRowsNameTheStateByTheirDefaults)
{
    struct Case { const char* property; bool state; const char* text; };
    const Case cases[] = {
        { "modulatorMute", true, "Mute" }, { "modulatorMute", false, "UnMute" },
        { "modulatorLinkedToModulatorSource", true, "Numeric" },
        { "modulatorLinkedToModulatorSource", false, "Text" },
        { "uiPanelEditMode", true, "" }, { "uiPanelEditMode", false, "" },
    };

    for (const auto& c : cases)
    {
        tree.setProperty (c.property, c.state, nullptr);
        auto made = row (c.property, tree);
        auto& button = editorOf<VorelBooleanPropertyComponent> (*made).getButton();
        EXPECT_EQ (button.getButtonText(), c.text) << c.property << " " << c.state;
        EXPECT_EQ (button.getToggleState(), c.state) << c.property;

        // Set the other way by a script, the row follows, with the other state's text.
        tree.setProperty (c.property, ! c.state, nullptr);
        // Read straight after the write, with no message loop between, so the toggle state must
        // follow at once.
        EXPECT_EQ (button.getToggleState(), ! c.state) << c.property;
    }

    // A text without a slash serves for both states.
    VorelBooleanPropertyComponent noSlash (juce::Value (true), "Enabled");
    EXPECT_EQ (noSlash.getTextWhenOn(), "Enabled");
    EXPECT_EQ (noSlash.getTextWhenOff(), "Enabled");
}

TEST_F (EditorsBasicPropertyEditors, ReadOnlyTimestampAndUnknownRowsCannotBeEdited)
{
    tree.setProperty (Ids::modulatorValue, 64, nullptr);
    tree.setProperty (Ids::time, 0, nullptr);
    tree.setProperty ("noSuchProperty", "raw", nullptr);

    auto readOnly = row (Ids::modulatorValue, tree);
    auto& label = editorOf<VorelTextPropertyComponent> (*readOnly).getLabel();
    EXPECT_FALSE (label.isEditableOnSingleClick());
    EXPECT_FALSE (label.isEditableOnDoubleClick());
    EXPECT_EQ (label.getText(), "64");

    auto stamp = row (Ids::time, tree);
    auto& stampLabel = editorOf<VorelTimestampProperty> (*stamp).getLabel();
    // The expected text is formatted through juce::Time as well, so the check holds in whatever
    // time zone the test runs.
    EXPECT_EQ (stampLabel.getText(), juce::Time (0).formatted ("%Y-%m-%d %H:%M:%S"));
    EXPECT_FALSE (stampLabel.isEditable());
    // The value needs 64 bits. Its last 999 milliseconds do not show, as the format stops at whole
    // seconds, so the text equals that of 1500000000000.
    tree.setProperty (Ids::time, (juce::int64) 1500000000999, nullptr);
    stamp->refresh();
    EXPECT_EQ (stampLabel.getText(), juce::Time ((juce::int64) 1500000000000).formatted ("%Y-%m-%d %H:%M:%S"));

    auto unknown = row ("noSuchProperty", tree);
    auto& raw = editorOf<VorelUnknownPropertyComponent> (*unknown).getLabel();
    EXPECT_EQ (raw.getText(), "raw");
    EXPECT_FALSE (raw.isEditable());
    EXPECT_EQ (raw.findColour (juce::Label::textColourId), juce::Colour (255, 72, 72));
    EXPECT_EQ (raw.findColour (juce::Label::backgroundColourId), juce::Colours::white);

    EXPECT_FALSE (undo().canUndo());
}

TEST_F (EditorsBasicPropertyEditors, AnActionButtonClickedTwiceChangesTheTreeOnce)
{
    tree.setProperty (Ids::uiTabsAddTab, false, nullptr);
    auto made = row (Ids::uiTabsAddTab, tree);
    auto& button = editorOf<VorelButtonPropertyComponent> (*made).getButton();
    EXPECT_EQ (button.getButtonText(), "Add tab");

    // The first click turns false into true; the second finds true already there and adds no step,
    // so a single undo empties the history.
    click (button);
    click (button);
    EXPECT_TRUE ((bool) tree.getProperty (Ids::uiTabsAddTab));
    undo().undo();
    EXPECT_FALSE (undo().canUndo());
}

TEST_F (EditorsBasicPropertyEditors, RowsWithoutAPanelWriteWithoutUndo)
{
    tree.setProperty (Ids::componentGroupName, "a", nullptr);
    // The false argument builds the row without a panel, so the edit reaches the tree but leaves
    // the panel's undo history empty.
    auto made = row (Ids::componentGroupName, tree, false);
    type (editorOf<VorelTextPropertyComponent> (*made), "b");
    EXPECT_EQ (tree.getProperty (Ids::componentGroupName).toString(), "b");
    EXPECT_FALSE (undo().canUndo());
}
