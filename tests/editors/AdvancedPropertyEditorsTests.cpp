/*
 * Checks the property rows by comparing three things after an edit: the text stored in a
 * ValueTree, the state of the row's controls and the undo history. A test typically puts a value
 * into the tree without an undo manager, builds a row on that property, reaches its editor through
 * editorOf and acts on the controls. Changes may travel by asynchronous messages, so the message
 * loop has to run before a late result is read; stored() and expectOneUndoStep() do that
 * themselves. The fixture shares one property tree, one undo history and one set of scripted
 * dialogs within a test, and tests that loop over cases clear the history and the recorded dialogs
 * between cases. Other tests call static parsing helpers or build an editor straight on a
 * juce::Value, with no row at all.
 */
#include "editors/AdvancedEditorsSupport.h"
#include "editors/VorelColourPropertyComponent.h"
#include "components/VorelColourSelectorComp.h"
#include "editors/VorelSysExPropertyComponent.h"
#include "editors/VorelSysExEditor.h"
#include "editors/VorelSysExRow.h"
#include "editors/VorelSliderPropertyComponent.h"
#include "editors/VorelFileProperty.h"
#include "editors/VorelExpressionProperty.h"
#include "editors/VorelFontPropertyComponent.h"
#include "editors/VorelModulatorListProperty.h"
#include "editors/VorelMultiMidiPropertyComponent.h"
#include "editors/VorelTextPropertyComponent.h"
#include "editors/VorelPropertyValueSource.h"
#include "support/AnsweringDialogs.h"
#include "core/VorelIds.h"
#include "midi/VorelModulator.h"

// The property editors for colours, SysEx formulas, numbers, files, expressions, fonts, modulator
// choices and multi-message lists, driven headless as a user drives them: each edit is one undo step
// on the panel's history, and a row that is only shown writes nothing.

namespace
{
    using Rows = EditorsTest::PanelRows;

    // Googletest constructs a new fixture for each test, so the tree, history and dialogs of one
    // test do not carry over to the next. The rows, the panel and the lookup of editors come from
    // the Rows base.
    struct EditorsAdvancedPropertyEditors : public ::testing::Test, public Rows
    {
        EditorsAdvancedPropertyEditors()
        {
            // The tree is attached without an undo manager and the history is cleared afterwards,
            // so steps() starts at 0 and a count of 1 can come only from the edit under test.
            panel.getPanelTree().appendChild (tree, nullptr);
            undo().clearUndoHistory();
        }

        AnsweringDialogs& dialogs()     { return *answering; }
        // Runs as a member initialiser, before the constructor body, so the scripted dialogs are
        // in place before any test builds a row. Tests queue replies in them and read back the
        // questions that were asked.
        AnsweringDialogs* answering = &VorelTest::installAnsweringDialogs();

        // The undo steps recorded since the history was last cleared.
        int steps()                     { return undo().getUndoDescriptions().size(); }

        // The tree property after the message loop delivered every change message.
        juce::var stored (const juce::Identifier& name)
        {
            // Without this, a write that still waits in the message queue would be missed, and a
            // check that nothing was written could pass too early.
            VorelTest::runMessageLoopUntilIdle();
            return tree.getProperty (name);
        }

        // Exactly one undo step was recorded since the history was cleared, and undoing it brings
        // the property back.
        void expectOneUndoStep (const juce::Identifier& name, const juce::var& before)
        {
            // Pending messages are delivered first because a late write could add a second step,
            // which the count must see. The undo then takes back that single step, so a caller
            // that goes on afterwards works with the old value again.
            VorelTest::runMessageLoopUntilIdle();
            EXPECT_EQ (1, steps()) << name.toString();
            undo().undo();
            EXPECT_EQ (before.toString(), tree.getProperty (name).toString()) << name.toString();
        }

        // Replaces the label's whole text through its own text editor, so input limits and the
        // label's commit path take part as they do for a user. The ASSERT returns from this helper
        // alone; the calling test goes on after a failure.
        static void type (juce::Label& label, const juce::String& text)
        {
            label.showEditor();
            auto* editor = label.getCurrentTextEditor();
            ASSERT_NE (nullptr, editor);
            editor->selectAll();
            editor->insertTextAtCaret (text);
            // False means the edit is not discarded: the label takes over the typed text and tells
            // its listeners.
            label.hideEditor (false);
        }
    };
}

//==============================================================================
TEST_F (EditorsAdvancedPropertyEditors, ColourTextsReadEveryHexDigitAndWriteTwoForms)
{
    // Characters that are not hex digits are skipped and the last eight digits count. "none"
    // therefore leaves just the e and gives 0x0000000e, "123456789" loses its leading 1, and in
    // "0xffffffffAB" the digits before the last eight fall away, leaving ffffffab. Six digits such
    // as "#FF0000" leave alpha at 0. The label text is padded to eight upper-case digits, while
    // the property text is lower case without leading zeros, so a colour of 0 is stored as "0".
    const struct { const char* text; juce::uint32 argb; const char* label; const char* property; } cases[] = {
        { "0xff000000", 0xff000000, "FF000000", "ff000000" },
        { "ff000000",   0xff000000, "FF000000", "ff000000" },
        { "#FF0000",    0x00ff0000, "00FF0000", "ff0000" },
        { "ff 80 00 40", 0xff800040, "FF800040", "ff800040" },
        { "",           0x00000000, "00000000", "0" },
        { "none",       0x0000000e, "0000000E", "e" },
        { "12",         0x00000012, "00000012", "12" },
        { "G-h!",       0x00000000, "00000000", "0" },
        { "123456789",  0x23456789, "23456789", "23456789" },
        { "0xffffffffAB", 0xffffffab, "FFFFFFAB", "ffffffab" },
    };

    for (const auto& c : cases)
    {
        const auto colour = VorelColourEditorComponent::parseColourText (c.text);
        EXPECT_EQ (c.argb, colour.getARGB()) << c.text;
        EXPECT_EQ (juce::String (c.label), VorelColourEditorComponent::toLabelText (colour)) << c.text;
        EXPECT_EQ (juce::String (c.property), VorelColourEditorComponent::toPropertyText (colour)) << c.text;
    }
}

TEST_F (EditorsAdvancedPropertyEditors, TheColourLabelIsWrittenInItsContrastingColour)
{
    // Light backgrounds get black text and dark ones a light grey. Mid grey 0xff808080 already
    // counts as light, pure blue counts as dark and pure green as light, so perceived brightness
    // matters and not the largest channel. Alpha plays no part: 0x00ffffff gets black like opaque
    // white.
    const struct { juce::uint32 background, text; } cases[] = {
        { 0xffffffff, 0xff000000 }, { 0xff000000, 0xffcccccc }, { 0xffffff00, 0xff000000 },
        { 0xff0000ff, 0xffcccccc }, { 0xff00ff00, 0xff000000 }, { 0x00ffffff, 0xff000000 },
        { 0xff808080, 0xff000000 }, { 0xff7f0000, 0xffcccccc } };

    for (const auto& c : cases)
        EXPECT_EQ (c.text, VorelColourEditorComponent::labelTextColour (juce::Colour (c.background)).getARGB())
            << juce::String::toHexString ((int) c.background);
}

TEST_F (EditorsAdvancedPropertyEditors, AColourRowShowsItsPropertyAndEachChangeIsOneUndoStep)
{
    // Written without an undo manager, so the starting colour is not a step and the count below
    // stays at 0 until the label is edited.
    tree.setProperty (Ids::uiLabelBgColour, "0xffffffff", nullptr);
    auto r = row (Ids::uiLabelBgColour, tree);
    auto& editor = editorOf<VorelColourPropertyComponent> (*r).getColourEditor();

    EXPECT_EQ (juce::String ("FFFFFFFF"), editor.getLabel().getText());
    EXPECT_EQ (0xffffffff, editor.getLabel().findColour (juce::Label::backgroundColourId).getARGB());
    EXPECT_EQ (0xff000000, editor.getLabel().findColour (juce::Label::textColourId).getARGB());
    EXPECT_EQ (juce::String ("0xffffffff"), stored (Ids::uiLabelBgColour).toString()) << "showing the row writes nothing";
    EXPECT_EQ (0, steps());

    // Typing "12" stores the text as typed; the row follows the stored property and shows it as
    // eight digits.
    type (editor.getLabel(), "12");
    // The stored text is exactly "12", not the padded label text and not "ff000012". The label
    // then shows 00000012 because it is refreshed from the property after the message loop has
    // run.
    EXPECT_EQ (juce::String ("12"), stored (Ids::uiLabelBgColour).toString());
    EXPECT_EQ (juce::String ("00000012"), editor.getLabel().getText());
    expectOneUndoStep (Ids::uiLabelBgColour, "0xffffffff");
    EXPECT_EQ (juce::String ("FFFFFFFF"), editor.getLabel().getText()) << "the undo shows the old colour";

    // A script's colour is shown at once.
    tree.setProperty (Ids::uiLabelBgColour, "ff00ff00", nullptr);
    // No message loop runs between the write and this check, so the row has to follow the tree
    // within the setProperty call itself.
    EXPECT_EQ (juce::String ("FF00FF00"), editor.getLabel().getText());

    // The digits field refuses a ninth digit and non-hex letters.
    editor.getLabel().showEditor();
    auto* textEditor = editor.getLabel().getCurrentTextEditor();
    ASSERT_NE (nullptr, textEditor);
    textEditor->selectAll();
    // Ten characters go in at once: the ninth digit exceeds the length limit and the G is no hex
    // digit, which leaves 12345678.
    textEditor->insertTextAtCaret ("123456789G");
    EXPECT_EQ (juce::String ("12345678"), textEditor->getText());
    // True discards the edit, so the digits typed here never reach the property and the checks
    // below start from a closed editor.
    editor.getLabel().hideEditor (true);

    // The digits typed stand out from the field on every colour, a see-through one too: the
    // editor's ink and the colour it paints behind them lie far apart in brightness.
    for (const auto* colour : { "ff000000", "ffffffff", "ff0000ff", "ffffff00", "ff808080", "0", "40000000" })
    {
        // The label creates its text editor when editing starts and deletes it when editing ends,
        // so the pointer is fetched anew on each pass and must not be kept beyond hideEditor.
        tree.setProperty (Ids::uiLabelBgColour, colour, nullptr);
        editor.getLabel().showEditor();
        auto* digits = editor.getLabel().getCurrentTextEditor();
        ASSERT_NE (nullptr, digits);
        const auto ink = digits->findColour (juce::TextEditor::textColourId);
        const auto paper = digits->findColour (juce::TextEditor::backgroundColourId);
        // A see-through paper would let whatever lies behind it decide the contrast, and the
        // brightness difference measured next would then say little. The cases "0" and "40000000"
        // are there for this.
        EXPECT_TRUE (paper.isOpaque()) << colour;
        EXPECT_GT (std::abs (ink.getPerceivedBrightness() - paper.getPerceivedBrightness()), 0.45f) << colour;
        EXPECT_EQ (ink, digits->findColour (juce::CaretComponent::caretColourId)) << colour;
        editor.getLabel().hideEditor (true);
    }
}

TEST_F (EditorsAdvancedPropertyEditors, TheSelectorWritesAlphaAndTheResetButtonBlack)
{
    tree.setProperty (Ids::uiLabelBgColour, "ff000000", nullptr);
    auto r = row (Ids::uiLabelBgColour, tree);
    auto& editor = editorOf<VorelColourPropertyComponent> (*r).getColourEditor();

    {
        // The selector works on the field inside the row: a colour chosen in it goes through the
        // field into the tree, and the label shows the result. The inner block destroys this
        // selector before the part about a field with no listener.
        VorelColourSelectorComp popup (editor, true);
        EXPECT_EQ (juce::String ("Colour"), popup.getSelector().getName());
        // The notification is asynchronous, so the property changes when stored() runs the message
        // loop. The alpha byte 80 has to survive into both the stored text and the label.
        popup.getSelector().setCurrentColour (juce::Colour (0x80ff0000), juce::sendNotificationAsync);
        EXPECT_EQ (juce::String ("80ff0000"), stored (Ids::uiLabelBgColour).toString());
        EXPECT_EQ (juce::String ("80FF0000"), editor.getLabel().getText());
        expectOneUndoStep (Ids::uiLabelBgColour, "ff000000");

        // The undo above brought back ff000000, which is also the colour the reset button writes.
        // Starting from another colour makes the reset a real change that can be seen and undone;
        // clearing the history then drops what the first half left behind.
        tree.setProperty (Ids::uiLabelBgColour, "ff123456", nullptr);
        undo().clearUndoHistory();
        ASSERT_NE (nullptr, popup.getResetButton());
        popup.getResetButton()->triggerClick();
        VorelTest::runMessageLoopUntilIdle();
        EXPECT_EQ (juce::String ("ff000000"), stored (Ids::uiLabelBgColour).toString());
        // The reset has to move the selector too, otherwise it would go on showing ff123456 while
        // the property is already black.
        EXPECT_EQ (0xff000000, popup.getSelector().getCurrentColour().getARGB());
        expectOneUndoStep (Ids::uiLabelBgColour, "ff123456");
    }

    // A field with no listener still follows its selector.
    VorelColourEditorComponent alone;
    VorelColourSelectorComp popup (alone, false);
    popup.getSelector().setCurrentColour (juce::Colour (0xff00ff00), juce::sendNotificationAsync);
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_EQ (juce::String ("FF00FF00"), alone.getLabel().getText());
}

TEST_F (EditorsAdvancedPropertyEditors, ASelectorWhoseFieldIsGoneChangesNothing)
{
    tree.setProperty (Ids::uiLabelBgColour, "ff000000", nullptr);
    auto r = row (Ids::uiLabelBgColour, tree);
    auto popup = std::make_unique<VorelColourSelectorComp> (editorOf<VorelColourPropertyComponent> (*r).getColourEditor(), true);

    // Destroys the row and the field in it while the selector is still open. The selector must
    // notice this and not reach into the deleted field when its colour changes or its button is
    // clicked; the green chosen next must not arrive in the tree.
    r.reset();
    popup->getSelector().setCurrentColour (juce::Colour (0xff00ff00), juce::sendNotificationAsync);
    popup->getResetButton()->triggerClick();
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_EQ (juce::String ("ff000000"), stored (Ids::uiLabelBgColour).toString());
}

//==============================================================================
TEST_F (EditorsAdvancedPropertyEditors, TheSysExGridShowsOneCellPerTokenAndWritesThemBackWithBlanks)
{
    // Blanks, colons and semicolons separate tokens, and a quoted text is one token even with a
    // blank inside. A separator with nothing after it gives an empty cell: "f0 00 " has three
    // cells, though the formula is written back as "f0 00" without the trailing blank. An empty
    // cell in the middle stays as two blanks, so later tokens keep their place. The strip counts
    // fit cells / 16 + 1 in whole numbers: 9 cells give 1, 16 give 2, and no cells still give 1.
    const struct { const char* formula; int cells; int strips; const char* tokens; const char* written; } cases[] = {
        { "F0 00 20 32 00 01 02 03 F7", 9, 1, "F0|00|20|32|00|01|02|03|F7", "F0 00 20 32 00 01 02 03 F7" },
        { "f0:00;7f f7", 4, 1, "f0|00|7f|f7", "f0 00 7f f7" },
        { "f0 00 ", 3, 1, "f0|00|", "f0 00" },
        { "f0  f7", 3, 1, "f0||f7", "f0  f7" },
        { "", 0, 1, "", "" },
        { "'a b' f7", 2, 1, "'a b'|f7", "'a b' f7" },
        { "00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f", 16, 2, "00|01|02|03|04|05|06|07|08|09|0a|0b|0c|0d|0e|0f",
          "00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f" },
        { "f0 yy 0y LS MS ls ms r1 tp tb z5 w5 ii k0 of p9 na f7", 18, 2, "f0|yy|0y|LS|MS|ls|ms|r1|tp|tb|z5|w5|ii|k0|of|p9|na|f7",
          "f0 yy 0y LS MS ls ms r1 tp tb z5 w5 ii k0 of p9 na f7" },
    };

    for (const auto& c : cases)
    {
        // A plain Value holds the formula here, so the grid is checked without a tree, a row or an
        // undo manager.
        juce::Value value (juce::var (c.formula));
        VorelSysExEditor editor (value, definitions().getVendorTree());
        EXPECT_EQ (c.cells, editor.getNumCells()) << c.formula;
        EXPECT_EQ (c.strips, editor.getNumRows()) << c.formula;
        EXPECT_EQ (c.cells, (int) editor.getLengthSlider().getValue()) << c.formula;

        juce::StringArray texts;
        for (int i = 0; i < editor.getNumCells(); ++i)
            texts.add (editor.getCell (i).getText());

        EXPECT_EQ (juce::String (c.tokens), texts.joinIntoString ("|")) << c.formula;
        EXPECT_EQ (juce::String (c.written), editor.getFormula()) << c.formula;
    }
}

TEST_F (EditorsAdvancedPropertyEditors, TheSysExGridPlacesCellsSixteenToARow)
{
    // The trim matters: with the blank after the last token there would be a 21st, empty cell.
    juce::Value value (juce::var (juce::String::repeatedString ("00 ", 20).trim()));
    VorelSysExEditor editor (value, definitions().getVendorTree());
    // Cells are 32 wide with 4 between them, so columns lie 36 apart, and rows lie 48 apart. Cell
    // 19 is in row 19 / 16 = 1 and column 19 % 16 = 3, hence x = 16 + 3 * 36 = 124 and y = 48 + 48
    // = 96. The strip of row 1 starts at 88 and is 8 high, so it ends just where the cells of that
    // row begin.
    EXPECT_EQ (juce::Rectangle<int> (16, 48, 32, 32), editor.getCell (0).getBounds());
    EXPECT_EQ (juce::Rectangle<int> (16 + 15 * 36, 48, 32, 32), editor.getCell (15).getBounds());
    EXPECT_EQ (juce::Rectangle<int> (16 + 3 * 36, 96, 32, 32), editor.getCell (19).getBounds());
    EXPECT_EQ (juce::Rectangle<int> (16, 88, 612 - 32, 8), editor.getRow (1).getBounds());
    EXPECT_EQ (1, editor.getRow (1).getRowIndex());
}

TEST_F (EditorsAdvancedPropertyEditors, TheLengthControlCutsAndRestoresTheOpenedTokens)
{
    juce::Value value (juce::var ("f0 01 02 03 04 05 06 07 f7"));
    VorelSysExEditor editor (value, definitions().getVendorTree());
    // This edit shows where restored tokens come from. After the cut to 5 cells and the return to
    // 9, cell 7 holds 07 again and not 77, since the cells are refilled from the formula the
    // editor was opened with.
    editor.getCell (7).setText ("77", juce::sendNotificationSync);
    editor.getLengthSlider().setValue (5, juce::sendNotificationSync);
    EXPECT_EQ (juce::String ("f0 01 02 03 04"), editor.getFormula());
    editor.getLengthSlider().setValue (9, juce::sendNotificationSync);
    EXPECT_EQ (juce::String ("f0 01 02 03 04 05 06 07 f7"), editor.getFormula()) << "tokens of the formula as opened";
    // Eleven cells are two more than the opened formula has, so the last two are empty. The
    // written formula does not show them, as blanks at its end are dropped.
    editor.getLengthSlider().setValue (11, juce::sendNotificationSync);
    EXPECT_EQ (11, editor.getNumCells());
    EXPECT_EQ (juce::String ("f0 01 02 03 04 05 06 07 f7"), editor.getFormula()) << "new cells are empty";
}

TEST_F (EditorsAdvancedPropertyEditors, ALongFormulaIsNotCutOnTheFirstChange)
{
    tree.setProperty (Ids::midiMessageSysExFormula, juce::String::repeatedString ("01 ", 600).trim(), nullptr);
    auto r = row (Ids::midiMessageSysExFormula, tree);
    auto& field = editorOf<VorelSysExPropertyComponent> (*r);
    juce::Value value (field.getFormulaLabel().getTextValue());

    // The Value made here is bound to the tree property and the undo history, so an edit of a cell
    // lands in the tree and not in a private copy.
    VorelSysExEditor editor (VorelPropertyValueSource::makeValue (tree, Ids::midiMessageSysExFormula, &undo()),
                             definitions().getVendorTree());
    editor.addChangeListener (&field);
    EXPECT_EQ (600, editor.getNumCells());
    EXPECT_EQ (600, (int) editor.getLengthSlider().getValue());
    // A slider clamps its value to its range. With a maximum below 600 it would hold a smaller
    // length than the formula has, and the next change could cut the formula to that length.
    EXPECT_GE (editor.getLengthSlider().getMaximum(), 600.0);

    // One edit in the last cell has the whole formula written back. All 600 tokens must still be
    // there afterwards, with f7 at index 599.
    editor.getCell (599).setText ("f7", juce::sendNotificationSync);
    VorelTest::runMessageLoopUntilIdle();
    const auto written = VorelSysExEditor::splitFormula (tree.getProperty (Ids::midiMessageSysExFormula).toString());
    EXPECT_EQ (600, written.size());
    EXPECT_EQ (juce::String ("f7"), written[599]);
    editor.removeChangeListener (&field);
}

TEST_F (EditorsAdvancedPropertyEditors, AnOpenSysExEditorShowsAChangeMadeElsewhere)
{
    tree.setProperty (Ids::midiMessageSysExFormula, "f0 01 f7", nullptr);
    VorelSysExEditor editor (VorelPropertyValueSource::makeValue (tree, Ids::midiMessageSysExFormula, &undo()),
                             definitions().getVendorTree());
    // Changes the property behind the open editor, from three tokens to four, so the grid has to
    // rebuild its cells and not merely refresh their texts. The message loop runs before the
    // checks because the news may arrive as an asynchronous message.
    tree.setProperty (Ids::midiMessageSysExFormula, "f0 43 10 f7", &undo());
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_EQ (4, editor.getNumCells());
    EXPECT_EQ (juce::String ("f0 43 10 f7"), editor.getFormula());
}

TEST_F (EditorsAdvancedPropertyEditors, EachInsertionMenuItemWritesItsTokenIntoTheClickedCell)
{
    tree.setProperty (Ids::midiMessageSysExFormula, "f0 00 00 00 f7", nullptr);
    auto r = row (Ids::midiMessageSysExFormula, tree);
    auto& field = editorOf<VorelSysExPropertyComponent> (*r);
    VorelSysExEditor editor (VorelPropertyValueSource::makeValue (tree, Ids::midiMessageSysExFormula, &undo()),
                             definitions().getVendorTree());
    editor.addChangeListener (&field);

    const auto menu = editor.createInsertMenu();
    std::map<int, juce::String> items;

    // The second argument makes the iterator descend into submenus. Entries with id 0, such as
    // separators and headings, cannot be chosen and are left out.
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (it.getItem().itemID != 0)
            items[it.getItem().itemID] = it.getItem().text;

    // Ids and tokens run in parallel: k0 to kf are 20 to 35, and the o, p and n groups start at
    // 37, 53 and 69. The last character is the hex offset within the group, so o9 is 37 + 9 = 46
    // and nf is 69 + 15 = 84. Only the ends of these groups are listed, together with the single
    // items.
    const struct { int id; const char* text; const char* token; } expected[] = {
        { 1, "MIDI Channel (7bits)", "yy" }, { 2, "MIDI Channel (4bits)", "0y" }, { 3, "LSB part of value (7bits)", "LS" },
        { 4, "MSB part of value (7bits)", "MS" }, { 5, "LSB part of value (4bits)", "ls" }, { 6, "MSB part of value (4bits)", "ms" },
        { 7, "Roland JV1010 upper byte", "r1" }, { 8, "Roland JV1010 upper middle byte", "r2" },
        { 9, "Roland JV1010 lower middle byte", "r3" }, { 10, "Roland JV1010 lower byte", "r4" },
        { 11, "SysEx Start", "f0" }, { 12, "SysEx EOM", "f7" }, { 8192, "Current program number", "tp" },
        { 8193, "Current bank number", "tb" }, { 13, "Roland JP8080 Checksum", "z5" },
        { 14, "Waldorf RackAttack Checksum", "w5" }, { 15, "Ignore this byte on input", "ii" },
        { 20, "Global variable [k0]", "k0" }, { 35, "Global variable [kf]", "kf" }, { 37, "Global variable [o0]", "o0" },
        { 46, "Global variable [o9]", "o9" }, { 53, "Global variable [p0]", "p0" }, { 68, "Global variable [pf]", "pf" },
        { 69, "Global variable [n0]", "n0" }, { 84, "Global variable [nf]", "nf" } };

    for (const auto& e : expected)
        EXPECT_EQ (juce::String (e.text), items[e.id]) << e.id;

    // Every item of the menu writes a token that a paste accepts too, and that is one undo step.
    for (const auto& [id, text] : items)
    {
        // Ids from 1024 up to 8191 stand for vendors, 1024 plus the index in the vendor tree. They
        // can fill three cells and can be refused, so they have a test of their own.
        if (id >= 1024 && id < 8192)
            continue;

        // All items are written into the same cell one after another; clearing the history on each
        // pass lets the step count speak for one item alone.
        undo().clearUndoHistory();
        ASSERT_TRUE (editor.insertMenuChoice (1, id)) << text;
        VorelTest::runMessageLoopUntilIdle();
        const auto written = tree.getProperty (Ids::midiMessageSysExFormula).toString();
        // Cell 1 was the target, so its token is read back at index 1 of the split formula.
        const auto token = VorelSysExEditor::splitFormula (written)[1];

        for (const auto& e : expected)
            if (e.id == id)
                EXPECT_EQ (juce::String (e.token), token) << text;

        EXPECT_TRUE (VorelSysExPropertyComponent::isPastableFormula (written)) << written;
        EXPECT_EQ (written, field.getFormulaLabel().getText());
        EXPECT_LE (steps(), 1) << text;
    }

    // The 64 global variables are four groups of 16. The other 17 are ids 1 to 15 plus 8192 and
    // 8193. Vendor entries are not counted, as their number depends on the vendor tree.
    EXPECT_EQ (4 * 16 + 17, (int) std::count_if (items.begin(), items.end(), [] (auto& i) { return i.first < 1024 || i.first >= 8192; }));
    editor.removeChangeListener (&field);
}

TEST_F (EditorsAdvancedPropertyEditors, AVendorIdFillsOneCellOrThreeWhenThereIsRoom)
{
    const auto& vendors = definitions().getVendorTree();
    int oneByte = -1, threeBytes = -1;

    // Looks up the first vendor with a two-digit id and the first with a six-digit id, that is one
    // byte and three bytes in hex. Searching by length keeps the test independent of the order and
    // size of the vendor list; the asserts below stop it if either kind is absent.
    for (int i = 0; i < vendors.getNumChildren(); ++i)
    {
        const auto id = vendors.getChild (i).getProperty ("id").toString();
        if (id.length() == 2 && oneByte < 0)   oneByte = i;
        if (id.length() == 6 && threeBytes < 0) threeBytes = i;
    }

    ASSERT_GE (oneByte, 0);
    ASSERT_GE (threeBytes, 0);
    const auto threeId = vendors.getChild (threeBytes).getProperty ("id").toString();

    // Cells count from 0 and the formula below has nine, so a three-byte id fits when cell + 3 <=
    // 9. Cell 6 is the last that works; from cell 7 it would need 10 cells. A one-byte id fits
    // even in the last cell, 8.
    const struct { int vendor; int cell; bool inserted; const char* warning; } cases[] = {
        { 0, 0, true, "" },                         // the first of the sorted list, like any other
        { oneByte, 8, true, "" },
        { threeBytes, 6, true, "" },                // cell 7 of 9: cells 7, 8 and 9
        { threeBytes, 7, false, "Not enough space to fit a 3 byte vendor ID, add some space." },
        { threeBytes, 8, false, "Not enough space to fit a 3 byte vendor ID, add some space." },
    };

    for (const auto& c : cases)
    {
        juce::Value value (juce::var ("f0 01 02 03 04 05 06 07 f7"));
        VorelSysExEditor editor (value, vendors);
        // The recorded dialogs outlive a pass of the loop, so they are emptied to let the check
        // below expect exactly one warning.
        dialogs().asked.clear();
        const auto before = editor.getFormula();

        EXPECT_EQ (c.inserted, editor.insertMenuChoice (c.cell, 1024 + c.vendor)) << c.vendor << " " << c.cell;
        const auto cells = VorelSysExEditor::splitFormula (editor.getFormula());

        if (! c.inserted)
        {
            // A refused id must leave the whole formula alone: writing the one or two bytes that
            // still fit would already be wrong.
            EXPECT_EQ (before, editor.getFormula());
            ASSERT_EQ (1u, dialogs().asked.size());
            EXPECT_EQ (juce::String ("WARNING"), dialogs().asked[0].title);
            EXPECT_EQ (juce::String (c.warning), dialogs().asked[0].text);
        }
        else if (vendors.getChild (c.vendor).getProperty ("id").toString().length() == 6)
        {
            // The six digits are cut into pairs, one per cell; the end index of substring is
            // exclusive. The clicked cell takes digits 0 and 1, and the following two cells take
            // the rest in order.
            EXPECT_EQ (threeId.substring (0, 2), cells[c.cell]);
            EXPECT_EQ (threeId.substring (2, 4), cells[c.cell + 1]);
            EXPECT_EQ (threeId.substring (4, 6), cells[c.cell + 2]);
        }
        else
        {
            EXPECT_EQ (vendors.getChild (c.vendor).getProperty ("id").toString(), cells[c.cell]);
        }
    }
}

TEST_F (EditorsAdvancedPropertyEditors, PasteTakesOnlyFormulasAndNeverClearsOne)
{
    // Blank clipboard texts are refused, which is what keeps a paste from clearing the formula.
    // Angle brackets or plain words make the whole text fail. Colons, semicolons, 0x prefixes and
    // the tokens of the insertion menu are accepted.
    const struct { const char* clipboard; bool taken; } cases[] = {
        { "", false }, { "   ", false }, { "hello world!", false }, { "F0 00 <7F> F7", false },
        { "F0 7F 01 F7", true }, { "f0:43;10 f7", true }, { "f0 tp tb w5 z5 f7", true },
        { "f0 k0 o1 p2 nf ii yy 0y LS MS ls ms r1 r4 f7", true }, { "0xF0 0x7f", true } };

    for (const auto& c : cases)
    {
        tree.setProperty (Ids::midiMessageSysExFormula, "f0 01 f7", nullptr);
        undo().clearUndoHistory();
        auto r = row (Ids::midiMessageSysExFormula, tree);
        auto& field = editorOf<VorelSysExPropertyComponent> (*r);

        EXPECT_EQ (c.taken, field.pasteText (c.clipboard)) << c.clipboard;
        // An accepted text is stored exactly as it was on the clipboard, so "f0:43;10 f7" keeps
        // its separators. A refused one leaves the old formula and records no step.
        EXPECT_EQ (c.taken ? juce::String (c.clipboard) : juce::String ("f0 01 f7"),
                   stored (Ids::midiMessageSysExFormula).toString()) << c.clipboard;
        EXPECT_EQ (c.taken ? 1 : 0, steps()) << c.clipboard;
    }
}

TEST_F (EditorsAdvancedPropertyEditors, TheSysExFieldWritesWhatIsTypedAndTitlesItsDialog)
{
    auto midiTree = EditorsTest::addModulatorMidiTree (*this);

    auto r = row (Ids::midiMessageSysExFormula, midiTree);
    auto& field = editorOf<VorelSysExPropertyComponent> (*r);
    EXPECT_EQ (28, r->getPreferredHeight());
    EXPECT_EQ (juce::String ("P/M/midiMessageSysExFormula"), field.getDialogTitle());
    EXPECT_EQ (juce::String ("sysexPreview"), field.getFormulaLabel().getName());

    type (field.getFormulaLabel(), "f0 7e 7f 06 01 f7");
    // Read without running the message loop: the typed formula must be in the tree as soon as the
    // label's editor closes.
    EXPECT_EQ (juce::String ("f0 7e 7f 06 01 f7"), midiTree.getProperty (Ids::midiMessageSysExFormula).toString());
    EXPECT_EQ (1, steps());

    // This tree hangs directly under the panel's tree. The title then keeps its first part and
    // ends in a fixed text instead of the property's name.
    auto transaction = juce::ValueTree ("midiTransaction");
    panel.getPanelTree().appendChild (transaction, nullptr);
    auto other = row (Ids::midiMessageSysExFormula, transaction);
    EXPECT_EQ (juce::String ("P/SysEx editor"), editorOf<VorelSysExPropertyComponent> (*other).getDialogTitle());
}

//==============================================================================
TEST_F (EditorsAdvancedPropertyEditors, ANumericRowShowsItsNumberClampedAndWritesOnlyWhatIsMoved)
{
    // The shown number is the stored one clamped to the range and snapped to the step. 300 becomes
    // 16 and -5 becomes 1; with a step of 1, 0.4 goes down to 0 and 0.5 up to 1; 0.123 becomes
    // 0.12 with a step of 0.01. A text that is no number reads as 0, which the zoom range lifts to
    // its minimum of 0.01.
    const struct { const char* property; juce::var storedBefore; double shown; double min, max, step; } cases[] = {
        { "midiMessageChannel", 300, 16.0, 1, 16, 1 },
        { "midiMessageChannel", -5, 1.0, 1, 16, 1 },
        { "uiPanelImageAlpha", 0.4, 0.0, 0, 255, 1 },
        { "uiPanelImageAlpha", 0.5, 1.0, 0, 255, 1 },
        { "uiPanelZoom", 0.123, 0.12, 0.01, 10, 0.01 },
        { "uiPanelZoom", "not a number", 0.01, 0.01, 10, 0.01 },
        { "panelModulatorListSortOption", 64, 64.0, 0, 127, 1 },
    };

    for (const auto& c : cases)
    {
        const juce::Identifier name (c.property);
        tree.setProperty (name, c.storedBefore, nullptr);
        undo().clearUndoHistory();
        auto r = row (name, tree);
        auto& slider = editorOf<VorelSliderPropertyComponent> (*r).getSlider();

        EXPECT_EQ (juce::Slider::LinearBar, slider.getSliderStyle()) << c.property;
        EXPECT_DOUBLE_EQ (c.min, slider.getMinimum()) << c.property;
        EXPECT_DOUBLE_EQ (c.max, slider.getMaximum()) << c.property;
        EXPECT_DOUBLE_EQ (c.step, slider.getInterval()) << c.property;
        EXPECT_NEAR (c.shown, slider.getValue(), 1e-9) << c.property;
        // The stored value must stay as it was although the slider shows another one, for example
        // 300 in the tree beside a 16 on the slider. Merely opening a panel's properties would
        // otherwise alter the panel.
        EXPECT_EQ (c.storedBefore.toString(), stored (name).toString()) << c.property << ": showing wrote";
        EXPECT_EQ (0, steps()) << c.property;

        // The user moves it to an end it does not show yet.
        const double target = slider.getValue() == c.max ? c.min : c.max;
        slider.setValue (target, juce::sendNotificationSync);
        EXPECT_DOUBLE_EQ (target, (double) stored (name)) << c.property;
        // The undo has to bring back the raw stored value, such as 300 or "not a number", and not
        // the clamped number the slider showed.
        expectOneUndoStep (name, c.storedBefore);

        // A change made elsewhere moves the slider at once.
        tree.setProperty (name, c.min, nullptr);
        EXPECT_DOUBLE_EQ (c.min, slider.getValue()) << c.property;
    }
}

//==============================================================================
TEST_F (EditorsAdvancedPropertyEditors, ExpressionsAreStoredOnlyWhenTheyParse)
{
    // The check is one of syntax: unknownName passes because names are not looked up, and an empty
    // text is valid, so an expression can be cleared. A missing bracket, a missing operand and a
    // stray character fail.
    const struct { const char* text; bool valid; } cases[] = {
        { "", true }, { "modulatorValue * 2", true }, { "unknownName + 1", true }, { "max(0, min(127, x - 64))", true },
        { "(1 + 2", false }, { "1 +", false }, { "3 $ 4", false } };

    for (const auto& c : cases)
    {
        tree.setProperty (Ids::modulatorValueExpression, "modulatorValue", nullptr);
        undo().clearUndoHistory();
        dialogs().asked.clear();
        auto r = row (Ids::modulatorValueExpression, tree);
        EXPECT_EQ (64, r->getPreferredHeight());
        auto& editor = editorOf<VorelExpressionProperty> (*r);

        EXPECT_EQ (c.valid, VorelExpressionProperty::parseError (c.text).isEmpty()) << c.text;
        // Set silently, so that nothing but the explicit checkAndStore call can store the text.
        editor.getTextEditor().setText (c.text, juce::dontSendNotification);
        EXPECT_EQ (c.valid, editor.checkAndStore()) << c.text;
        EXPECT_EQ (c.valid ? juce::String (c.text) : juce::String ("modulatorValue"),
                   stored (Ids::modulatorValueExpression).toString()) << c.text;

        if (c.valid)
        {
            EXPECT_TRUE (dialogs().asked.empty()) << c.text;
            // For a valid text the editor carries no background colour of its own and keeps the
            // normal look. A failed check sets one, which marks the field after the dialog has
            // been closed.
            EXPECT_FALSE (editor.getTextEditor().isColourSpecified (juce::TextEditor::backgroundColourId)) << c.text;
        }
        else
        {
            ASSERT_EQ (1u, dialogs().asked.size()) << c.text;
            EXPECT_EQ (juce::String ("Expression validation"), dialogs().asked[0].title);
            EXPECT_TRUE (dialogs().asked[0].text.startsWith ("Validation failed: ")) << dialogs().asked[0].text;
            // The text must be longer than its prefix, so the parser's own message has to be part
            // of it.
            EXPECT_GT (dialogs().asked[0].text.length(), juce::String ("Validation failed: ").length());
            EXPECT_EQ (0xffff1493, editor.getTextEditor().findColour (juce::TextEditor::backgroundColourId).getARGB());
            EXPECT_EQ (0, steps());
        }
    }
}

TEST_F (EditorsAdvancedPropertyEditors, TheExpressionCheckButtonSaysWhenItIsValid)
{
    tree.setProperty (Ids::modulatorValueExpression, "modulatorValue", nullptr);
    auto r = row (Ids::modulatorValueExpression, tree);
    auto& editor = editorOf<VorelExpressionProperty> (*r);

    editor.getTextEditor().setText ("(x", juce::dontSendNotification);
    // triggerClick posts the click as a message, so the dialog appears only once the message loop
    // has run.
    editor.getApplyButton().triggerClick();
    VorelTest::runMessageLoopUntilIdle();
    ASSERT_EQ (1u, dialogs().asked.size());
    EXPECT_TRUE (dialogs().asked[0].text.startsWith ("Validation failed: "));

    dialogs().asked.clear();
    editor.getTextEditor().setText ("x + 1", juce::dontSendNotification);
    editor.getApplyButton().triggerClick();
    VorelTest::runMessageLoopUntilIdle();
    ASSERT_EQ (1u, dialogs().asked.size());
    // The button confirms success with a dialog, whereas checkAndStore called directly stays
    // silent for a valid text.
    EXPECT_EQ (juce::String ("Expression is valid"), dialogs().asked[0].text);
    EXPECT_EQ (juce::String ("x + 1"), stored (Ids::modulatorValueExpression).toString());
    // The earlier failed check must not have left a step behind: the single one comes from storing
    // "x + 1".
    expectOneUndoStep (Ids::modulatorValueExpression, "modulatorValue");
}

TEST_F (EditorsAdvancedPropertyEditors, AFileRowStoresTheChosenPathAndNothingWhenCancelled)
{
    const juce::Identifier vstFile ("vorelVstFile");
    auto settings = fixture.manager->getManagerTree();
    settings.setProperty (vstFile, "/old/path.so", nullptr);
    // The last argument builds the row without a panel, as the property belongs to the manager's
    // own tree.
    auto r = row (vstFile, settings, false);
    auto& editor = editorOf<VorelFileProperty> (*r);
    EXPECT_EQ (juce::String ("/old/path.so"), editor.getPathLabel().getText());

    // No file has been queued in the scripted dialogs yet, so the chooser behaves as if the user
    // cancelled it, and the old path must remain.
    editor.getBrowseButton().triggerClick();
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_EQ (juce::String ("/old/path.so"), settings.getProperty (vstFile).toString()) << "cancelled";

    // The test does not create this file; just its path is of interest. Queuing it makes it the
    // chooser's next answer.
    const auto chosen = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("chosen.so");
    dialogs().files.push_back (chosen);
    editor.getBrowseButton().triggerClick();
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_EQ (chosen.getFullPathName(), settings.getProperty (vstFile).toString());
    EXPECT_EQ (chosen.getFullPathName(), editor.getPathLabel().getText());
    ASSERT_FALSE (dialogs().asked.empty());
    EXPECT_EQ (juce::String ("Select a file"), dialogs().asked.back().title);
}

//==============================================================================
TEST_F (EditorsAdvancedPropertyEditors, MultiMessageListsSplitAtColonsOutsideQuotes)
{
    // Colons inside single or double quotes belong to the message, while the same bytes without
    // quotes are split: F0:F7 ends one item and starts another. Blanks around the whole text are
    // dropped, a blank text gives no items, and two colons in a row give an empty item between
    // them.
    const struct { const char* text; const char* items; } cases[] = {
        { "", "" },
        { "   ", "" },
        { "  CC,ByteValue,ByteValue,7,-1  ", "CC,ByteValue,ByteValue,7,-1" },
        { "CC,ByteValue,ByteValue,7,-1:NoteOn,ByteValue,ByteValue,60,-1", "CC,ByteValue,ByteValue,7,-1|NoteOn,ByteValue,ByteValue,60,-1" },
        { "SysEx,ByteValue,ByteValue,-1,-1,\"F0:00:F7\"", "SysEx,ByteValue,ByteValue,-1,-1,\"F0:00:F7\"" },
        { "SysEx,ByteValue,ByteValue,-1,-1,'F0:F7':CC,ByteValue,ByteValue,1,2", "SysEx,ByteValue,ByteValue,-1,-1,'F0:F7'|CC,ByteValue,ByteValue,1,2" },
        { "SysEx,ByteValue,ByteValue,-1,-1,F0:F7", "SysEx,ByteValue,ByteValue,-1,-1,F0|F7" },
        { "a::b", "a||b" },
    };

    for (const auto& c : cases)
    {
        const auto items = VorelMultiMidiPropertyComponent::splitList (c.text);
        EXPECT_EQ (juce::String (c.items), items.joinIntoString ("|")) << c.text;

        // Joining can restore a text only if splitting lost nothing, so texts with outer blanks
        // and empty lists are left out of the round trip.
        if (juce::String (c.text).trim() == juce::String (c.text) && ! items.isEmpty())
            EXPECT_EQ (juce::String (c.text), VorelMultiMidiPropertyComponent::joinList (items)) << c.text;
    }
}

TEST_F (EditorsAdvancedPropertyEditors, TheMultiMessageListEditsInPlaceRemovesPastesAndInsertsTemplates)
{
    // The outer blanks are deliberate. Showing the list must not tidy them away in the tree; they
    // go with the first real edit, which writes the whole list anew.
    tree.setProperty (Ids::midiMessageMultiList, "  CC,ByteValue,ByteValue,7,-1:CC,ByteValue,ByteValue,8,-1:CC,ByteValue,ByteValue,9,-1 ", nullptr);
    undo().clearUndoHistory();
    auto r = row (Ids::midiMessageMultiList, tree);
    EXPECT_EQ (128, r->getPreferredHeight());
    auto& editor = editorOf<VorelMultiMidiPropertyComponent> (*r);
    EXPECT_EQ (3, editor.getNumRows());
    EXPECT_EQ (0, steps()) << "showing the list writes nothing";

    // A row edited in place.
    std::unique_ptr<juce::Component> rowLabel (editor.refreshComponentForRow (1, false, nullptr));
    auto* label = dynamic_cast<juce::Label*> (rowLabel.get());
    ASSERT_NE (nullptr, label);
    label->setText ("NoteOn,ByteValue,ByteValue,60,-1", juce::sendNotificationSync);
    EXPECT_EQ (juce::String ("CC,ByteValue,ByteValue,7,-1:NoteOn,ByteValue,ByteValue,60,-1:CC,ByteValue,ByteValue,9,-1"),
               stored (Ids::midiMessageMultiList).toString());
    rowLabel.reset();

    // Remove without a selection rewrites nothing; with one it removes that row.
    undo().clearUndoHistory();
    editor.removeSelected();
    EXPECT_EQ (0, steps());
    editor.getList().selectRow (0);
    editor.removeSelected();
    EXPECT_EQ (juce::String ("NoteOn,ByteValue,ByteValue,60,-1:CC,ByteValue,ByteValue,9,-1"), stored (Ids::midiMessageMultiList).toString());
    EXPECT_EQ (1, steps());

    // Copy, and paste into another list; an empty clipboard changes nothing.
    const auto copied = editor.copyText();
    // A second list on a tree of its own starts empty, so its content after the paste can come
    // only from the copied text.
    auto otherTree = juce::ValueTree (Ids::midi);
    panel.getPanelTree().appendChild (otherTree, nullptr);
    auto other = row (Ids::midiMessageMultiList, otherTree);
    auto& otherEditor = editorOf<VorelMultiMidiPropertyComponent> (*other);
    otherEditor.pasteText (copied);
    EXPECT_EQ (copied, otherTree.getProperty (Ids::midiMessageMultiList).toString());
    otherEditor.pasteText ("");
    EXPECT_EQ (copied, otherTree.getProperty (Ids::midiMessageMultiList).toString());

    // The predefined lists replace the whole list.
    const auto& templates = editor.getTemplates();
    ASSERT_EQ (3, templates.size());
    EXPECT_EQ (juce::String ("RPN|NRPN|NRPN Korg"), templates.getAllKeys().joinIntoString ("|"));
    undo().clearUndoHistory();
    // Templates are numbered from 1 in the order of the keys, so 1 is RPN and 3 is NRPN Korg. The
    // new list replaces the two remaining rows in one undo step and is not appended to them.
    editor.insertTemplate (1);
    EXPECT_EQ (juce::String ("CC,ByteValue,MSB7bitValue,101,-2:CC,ByteValue,LSB7bitValue,100,-2:CC,ByteValue,MSB7bitValue,6,-1:CC,ByteValue,LSB7bitValue,38,-1"),
               stored (Ids::midiMessageMultiList).toString());
    EXPECT_EQ (4, editor.getNumRows());
    EXPECT_EQ (1, steps());
    editor.insertTemplate (3);
    EXPECT_EQ (juce::String ("CC,ByteValue,MSB7bitValue,99,-2:CC,ByteValue,LSB7bitValue,98,-2:CC,ByteValue,LSB7bitValue,6,-1"),
               stored (Ids::midiMessageMultiList).toString());
    // 0 is what a popup menu returns when it is closed without a choice, so the list must keep its
    // three rows.
    editor.insertTemplate (0);
    EXPECT_EQ (3, editor.getNumRows());

    // The menu of the insert button.
    dialogs().answers.push_back (2);
    editor.getButton ("Insert").triggerClick();
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_TRUE (stored (Ids::midiMessageMultiList).toString().startsWith ("CC,ByteValue,MSB7bitValue,99,-2"));
    // The NRPN Korg list inserted before begins with the same message, so the start of the text
    // does not tell the two apart. The row count does: this template has four messages, the Korg
    // one three.
    EXPECT_EQ (4, editor.getNumRows());
}

//==============================================================================
TEST_F (EditorsAdvancedPropertyEditors, TheModulatorChoiceOffersThePanelsModulatorsAndMarksOthersRed)
{
    // Cutoff appears twice on purpose, to show that the choice neither merges nor renames
    // modulators with the same name.
    for (const auto* name : { "Cutoff", "Resonance", "Cutoff" })
    {
        auto* modulator = new VorelModulator (panel);
        modulator->setProperty (Ids::name, name, false);
        panel.addModulator (modulator);
    }

    // Names are compared case-sensitively, so "cutoff" counts as unknown. An unknown name is still
    // shown as the selected text, in red, and stays in the tree, so a reference to a modulator
    // that is gone is not lost by looking at it.
    const struct { const char* storedValue; bool known; } cases[] = {
        { "Cutoff", true }, { "-- None", true }, { "cutoff", false }, { "Gone", false } };

    for (const auto& c : cases)
    {
        tree.setProperty (Ids::uiXYSurfaceDestinationX, c.storedValue, nullptr);
        undo().clearUndoHistory();
        auto r = row (Ids::uiXYSurfaceDestinationX, tree);
        auto& editor = editorOf<VorelModulatorListProperty> (*r);
        auto& selector = editor.getSelector();

        EXPECT_EQ (juce::String (c.storedValue), selector.getText());
        EXPECT_EQ (c.known ? 0xff000000 : 0xffff0000, selector.findColour (juce::ComboBox::textColourId).getARGB()) << c.storedValue;
        EXPECT_EQ (juce::String (c.storedValue), stored (Ids::uiXYSurfaceDestinationX).toString());
        EXPECT_EQ (0, steps());
    }

    // The property still holds "Gone", the last case of the loop, and the history was cleared
    // after that was set. The undo below relies on both.
    auto r = row (Ids::uiXYSurfaceDestinationX, tree);
    auto& selector = editorOf<VorelModulatorListProperty> (*r).getSelector();
    EXPECT_EQ (4, selector.getNumItems());
    EXPECT_EQ (juce::String ("-- None|Cutoff|Resonance|Cutoff"), [&] { juce::StringArray s; for (int i = 0; i < selector.getNumItems(); ++i) s.add (selector.getItemText (i)); return s.joinIntoString ("|"); }());

    // Index 3 is the second Cutoff. The tree stores the name and not the index, so both entries of
    // that name write the same text.
    selector.setSelectedItemIndex (3, juce::sendNotificationSync);
    EXPECT_EQ (juce::String ("Cutoff"), stored (Ids::uiXYSurfaceDestinationX).toString());
    expectOneUndoStep (Ids::uiXYSurfaceDestinationX, "Gone");
    selector.setSelectedItemIndex (0, juce::sendNotificationSync);
    EXPECT_EQ (juce::String ("-- None"), stored (Ids::uiXYSurfaceDestinationX).toString());

    // Without a panel there is nothing to choose but "-- None".
    auto alone = row (Ids::uiXYSurfaceDestinationX, tree, false);
    EXPECT_EQ (1, editorOf<VorelModulatorListProperty> (*alone).getSelector().getNumItems());
}

//==============================================================================
TEST_F (EditorsAdvancedPropertyEditors, ShowingAFontRowWritesNothing)
{
    // The texts hold values the controls may be unable to show as they are: a fractional size, a
    // face that is not installed, a size of 2000 and large kerning and scale values. An empty text
    // stands for no font set. In each case the original text has to stay in the tree.
    const char* const texts[] = { "", "<Sans-Serif>;12.5;0;0;0;0;1;3", "<Sans-Serif>;18;1;0;0;0;1;3", "No Such Face;14;0;1;1;0.5;1.2;4",
                                  "<Monospaced>;2000;0;0;0;20;30;3" };

    for (const auto* text : texts)
    {
        tree.setProperty (Ids::uiLabelFont, text, nullptr);
        undo().clearUndoHistory();
        auto r = row (Ids::uiLabelFont, tree);
        // Makes sure the row really holds the font editor, as the check that nothing is written
        // would mean little with another kind of editor.
        ASSERT_NE (nullptr, dynamic_cast<VorelFontPropertyComponent*> (r->getEditor())) << text;
        VorelTest::runMessageLoopUntilIdle();
        EXPECT_EQ (juce::String (text), stored (Ids::uiLabelFont).toString()) << text;
        EXPECT_EQ (0, steps()) << text;
    }
}

TEST_F (EditorsAdvancedPropertyEditors, TheFontTextFollowsTheControls)
{
    auto& fonts = fixture.manager->getFontManager();

    struct Case
    {
        const char* storedBefore;
        std::function<void (VorelFontPropertyComponent&)> act;
        const char* fields;     // fields 1..7 of the written text
    };

    // A change writes the fields from the controls, not just the one touched. Clicking bold on a
    // size of 12.5 therefore also writes 13, the whole number the size control shows, and 1500
    // becomes 999, its upper end. An empty text starts from <Sans-Serif> at size 15, so bold alone
    // gives a complete font text.
    const Case cases[] = {
        { "<Sans-Serif>;15;0;0;0;0;1;3", [] (auto& e) { e.getBold().triggerClick(); }, "<Sans-Serif>;15;1;0;0;0;1" },
        { "<Sans-Serif>;15;1;0;0;0;1;3", [] (auto& e) { e.getItalic().triggerClick(); }, "<Sans-Serif>;15;1;1;0;0;1" },
        { "<Sans-Serif>;15;0;0;0;0;1;3", [] (auto& e) { e.getUnderline().triggerClick(); }, "<Sans-Serif>;15;0;0;1;0;1" },
        { "<Sans-Serif>;12.5;0;0;0;0;1;3", [] (auto& e) { e.getSize().setValue (20, juce::sendNotificationSync); }, "<Sans-Serif>;20;0;0;0;0;1" },
        { "<Sans-Serif>;12.5;0;0;0;0;1;3", [] (auto& e) { e.getBold().triggerClick(); }, "<Sans-Serif>;13;1;0;0;0;1" },
        { "<Sans-Serif>;15;0;0;0;0;1;3", [] (auto& e) { e.getKerning().setValue (0.25, juce::sendNotificationSync); }, "<Sans-Serif>;15;0;0;0;0.25;1" },
        { "<Sans-Serif>;15;0;0;0;0;1;3", [] (auto& e) { e.getHorizontalScale().setValue (1.5, juce::sendNotificationSync); }, "<Sans-Serif>;15;0;0;0;0;1.5" },
        { "<Monospaced>;1500;0;0;0;0;1;3", [] (auto& e) { e.getBold().triggerClick(); }, "<Monospaced>;999;1;0;0;0;1" },
        { "", [] (auto& e) { e.getBold().triggerClick(); }, "<Sans-Serif>;15;1;0;0;0;1" },
    };

    for (const auto& c : cases)
    {
        tree.setProperty (Ids::uiLabelFont, c.storedBefore, nullptr);
        undo().clearUndoHistory();
        auto r = row (Ids::uiLabelFont, tree);
        auto& editor = editorOf<VorelFontPropertyComponent> (*r);
        c.act (editor);

        const auto written = stored (Ids::uiLabelFont).toString();
        juce::StringArray fields;
        fields.addTokens (written, ";", {});
        // Drops everything after the seventh field, since the cases state only the first seven; a
        // count beyond the end of the array is allowed.
        fields.removeRange (7, 100);
        EXPECT_EQ (juce::String (c.fields), fields.joinIntoString (";")) << c.storedBefore;
        // Covers the rest of the text: all of it, including what was cut off above, must equal
        // what the font manager writes for the editor's current font.
        EXPECT_EQ (fonts.getStringFromFont (editor.getCurrentFont()), written);
        expectOneUndoStep (Ids::uiLabelFont, c.storedBefore);
    }
}

TEST_F (EditorsAdvancedPropertyEditors, AFontRowWithoutAPanelUsesTheApplicationsFonts)
{
    auto settings = fixture.manager->getManagerTree();
    // This font lives in the manager's settings, so the row is built without a panel and must
    // still offer typefaces and read the stored size and face.
    settings.setProperty (Ids::vorelMenuBarFont, "<Sans-Serif>;14;0;0;0;0;1;3", nullptr);
    auto r = row (Ids::vorelMenuBarFont, settings, false);
    auto& editor = editorOf<VorelFontPropertyComponent> (*r);
    EXPECT_GT (editor.getTypeface().getNumItems(), 0);
    EXPECT_EQ (juce::String ("<Sans-Serif>"), editor.getTypeface().getText());
    EXPECT_EQ (14.0, editor.getSize().getValue());
    editor.getItalic().triggerClick();
    VorelTest::runMessageLoopUntilIdle();
    // Cuts off the last field, which leaves the same seven as in the cases above; italic is the
    // fourth and is now 1.
    EXPECT_EQ (juce::String ("<Sans-Serif>;14;0;1;0;0;1"), settings.getProperty (Ids::vorelMenuBarFont).toString().upToLastOccurrenceOf (";", false, false));

    // A catalogue without a font source edits the text.
    VorelPropertyDefinitions bare;
    auto plain = bare.createPropertyComponent (Ids::vorelMenuBarFont, settings, nullptr);
    EXPECT_NE (nullptr, dynamic_cast<VorelTextPropertyComponent*> (plain->getEditor()));
}
