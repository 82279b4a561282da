/*
 * Drives the property editors' rows and the windows they open, then checks the property tree, the
 * undo history and the painted pixels. The tests build a row for a property, act on its editor,
 * run the message loop until it is idle and read the tree back. Set-up writes go straight to the
 * tree without an undo manager or are followed by clearing the history, so that the counted undo
 * steps are the editors' own. Modal windows get their answers from a queue that a test fills
 * beforehand.
 */
#include "editors/AdvancedEditorsSupport.h"
#include "editors/VorelColourPropertyComponent.h"
#include "editors/VorelSysExPropertyComponent.h"
#include "editors/VorelSysExEditor.h"
#include "editors/VorelFontPropertyComponent.h"
#include "editors/VorelMultiMidiPropertyComponent.h"
#include "editors/VorelMultiMidiAlert.h"
#include "editors/VorelExpressionProperty.h"
#include "editors/VorelMIDISettingsDialog.h"
#include "support/AnsweringDialogs.h"
#include "support/ExpectedPicture.h"
#include "core/VorelIds.h"

// The advanced property editors' windows (the colour pop-up, the SysEx editor dialog, the message
// composer, the MIDI settings dialog) on the test display, and the editors painted into images.

namespace
{
    // The base PanelRows supplies the panel, the property tree, the undo history and the row
    // builder that the tests share.
    struct EditorsAdvancedPropertyEditorsGui : public ::testing::Test, public EditorsTest::PanelRows
    {
        EditorsAdvancedPropertyEditorsGui()
        {
            // The tree joins the panel before any row is made, and the history is cleared so that
            // each test counts its undo steps from zero.
            panel.getPanelTree().appendChild (tree, nullptr);
            undo().clearUndoHistory();
        }

        // Answers are pushed here before the call that opens a window; in the composer test 0
        // cancels and 1 confirms.
        AnsweringDialogs& dialogs = VorelTest::installAnsweringDialogs();

        static juce::File expectedPicture (const juce::String& name)
        {
            return VorelTest::getFixture ("pictures").getChildFile (name);
        }

        static juce::Image paint (juce::Component& c)
        {
            // The scale is fixed at 1, so a component's size in pixels matches its stored picture
            // whatever the display's scale.
            return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
        }
    };
}

TEST_F (EditorsAdvancedPropertyEditorsGui, TheColourPopupGoesWithItsRow)
{
    tree.setProperty (Ids::uiLabelBgColour, "ff336699", nullptr);
    juce::Component host;
    host.setBounds (100, 100, 400, 40);
    host.addToDesktop (0);
    host.setVisible (true);
    auto r = row (Ids::uiLabelBgColour, tree);
    host.addAndMakeVisible (*r);
    auto& editor = editorOf<VorelColourPropertyComponent> (*r).getColourEditor();

    const auto centre = editor.getLocalBounds().getCentre().toFloat();
    // The event is built by hand as a single right click in the middle of the field, with the
    // pop-up modifier set as well; the press position equals the current one, so it does not count
    // as a drag.
    const juce::MouseEvent rightClick (juce::Desktop::getInstance().getMainMouseSource(), centre,
                                       juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier | juce::ModifierKeys::popupMenuClickModifier),
                                       0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &editor, &editor, juce::Time::getCurrentTime(),
                                       centre, juce::Time::getCurrentTime(), 1, false);
    editor.mouseDown (rightClick);
    VorelTest::runMessageLoopUntilIdle();
    // Safe pointers turn null when their component is deleted, so the check after the row is gone
    // does not touch freed memory.
    juce::Component::SafePointer<juce::Component> popup (editor.getPopup());
    ASSERT_NE (nullptr, popup.getComponent());
    juce::Component::SafePointer<juce::Component> box (popup->findParentComponentOfClass<juce::CallOutBox>());
    ASSERT_NE (nullptr, box.getComponent());

    // The last argument lets a small part of the picture differ, so slight drawing differences do
    // not fail the test.
    EXPECT_TRUE (VorelTest::looksLikeExpectedPicture (paint (*popup), expectedPicture ("colour-selector.png"), 0.95));

    // The pane is rebuilt while the pop-up is open: the pop-up closes with the row.
    r.reset();
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_EQ (nullptr, box.getComponent());
    // Closing the pop-up this way must not write a colour of its own: the starting value is still
    // there.
    EXPECT_EQ (juce::String ("ff336699"), tree.getProperty (Ids::uiLabelBgColour).toString());
}

TEST_F (EditorsAdvancedPropertyEditorsGui, TheSysExDialogGoesWithItsRowAndItsEditsReachTheProperty)
{
    auto midiTree = EditorsTest::addModulatorMidiTree (*this, "f0 41 10 00 00 f7");

    auto r = row (Ids::midiMessageSysExFormula, midiTree);
    auto& field = editorOf<VorelSysExPropertyComponent> (*r);
    field.getEditButton().triggerClick();
    VorelTest::runMessageLoopUntilIdle();

    juce::Component::SafePointer<juce::DialogWindow> dialog (field.getDialog());
    ASSERT_NE (nullptr, dialog.getComponent());
    // The name joins the panel P, the modulator M and the property with slashes; P and M were set
    // by addModulatorMidiTree.
    EXPECT_EQ (juce::String ("P/M/midiMessageSysExFormula"), dialog->getName());
    auto* editor = field.getOpenEditor();
    ASSERT_NE (nullptr, editor);
    // One cell stands for each byte: "f0 41 10 00 00 f7" has six.
    EXPECT_EQ (6, editor->getNumCells());
    EXPECT_TRUE (VorelTest::looksLikeExpectedPicture (paint (*editor), expectedPicture ("sysex-editor.png"), 0.95));

    // Cells count from zero, so cell 3 is the fourth byte: the first 00 becomes 7f and the second
    // stays. The synchronous notification makes the cell report the change as typing would.
    editor->getCell (3).setText ("7f", juce::sendNotificationSync);
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_EQ (juce::String ("f0 41 10 7f 00 f7"), midiTree.getProperty (Ids::midiMessageSysExFormula).toString());
    EXPECT_EQ (juce::String ("f0 41 10 7f 00 f7"), field.getFormulaLabel().getText());
    // The stored formula and the row's label both changed, yet the edit counts as a single undo
    // step.
    EXPECT_EQ (1, undo().getUndoDescriptions().size());

    r.reset();
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_EQ (nullptr, dialog.getComponent()) << "the dialog closes with its row";
}

TEST_F (EditorsAdvancedPropertyEditorsGui, AFormulaTypedIntoTheRowIsStoredAsTypedInOneStep)
{
    auto midiTree = EditorsTest::addModulatorMidiTree (*this, "f0 41 10 00 00 f7");
    auto r = row (Ids::midiMessageSysExFormula, midiTree);
    auto& field = editorOf<VorelSysExPropertyComponent> (*r);

    // The editor opened and closed again, as its window's close button leaves it.
    field.getEditButton().triggerClick();
    VorelTest::runMessageLoopUntilIdle();
    ASSERT_NE (nullptr, field.getDialog());
    field.getDialog()->closeButtonPressed();
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_EQ (0, undo().getUndoDescriptions().size()) << "opening the editor writes nothing";

    auto& label = field.getFormulaLabel();
    label.showEditor();
    ASSERT_NE (nullptr, label.getCurrentTextEditor());
    // Selecting everything first makes the inserted text replace the old formula instead of adding
    // to it.
    label.getCurrentTextEditor()->selectAll();
    label.getCurrentTextEditor()->insertTextAtCaret ("f0 00:f7");
    // Passing false keeps the typed text; true would discard it.
    label.hideEditor (false);
    VorelTest::runMessageLoopUntilIdle();

    // The colon survives here, unlike in the message composer, which turns colons into spaces
    // before it stores a formula.
    EXPECT_EQ (juce::String ("f0 00:f7"), midiTree.getProperty (Ids::midiMessageSysExFormula).toString());
    EXPECT_EQ (juce::String ("f0 00:f7"), label.getText());
    EXPECT_EQ (1, undo().getUndoDescriptions().size());

    undo().undo();
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_EQ (juce::String ("f0 41 10 00 00 f7"), midiTree.getProperty (Ids::midiMessageSysExFormula).toString());
    // The label has to follow the tree on undo too, not only when the user edits it.
    EXPECT_EQ (juce::String ("f0 41 10 00 00 f7"), label.getText());
}

TEST_F (EditorsAdvancedPropertyEditorsGui, CopyOneSysExRowAndPasteItIntoAnother)
{
    auto first = juce::ValueTree (Ids::midi), second = juce::ValueTree (Ids::midi);
    first.setProperty (Ids::midiMessageSysExFormula, "f0 43 10 4c 00 00 7e 00 f7", nullptr);
    second.setProperty (Ids::midiMessageSysExFormula, "f0 01 f7", nullptr);
    panel.getPanelTree().appendChild (first, nullptr);
    panel.getPanelTree().appendChild (second, nullptr);
    undo().clearUndoHistory();

    auto a = row (Ids::midiMessageSysExFormula, first);
    auto b = row (Ids::midiMessageSysExFormula, second);
    editorOf<VorelSysExPropertyComponent> (*a).getCopyButton().triggerClick();
    VorelTest::runMessageLoopUntilIdle();
    // The copy goes through the system clipboard as plain text, which is why the test can also put
    // unsuitable text there.
    EXPECT_EQ (juce::String ("f0 43 10 4c 00 00 7e 00 f7"), juce::SystemClipboard::getTextFromClipboard());
    editorOf<VorelSysExPropertyComponent> (*b).getPasteButton().triggerClick();
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_EQ (juce::String ("f0 43 10 4c 00 00 7e 00 f7"), second.getProperty (Ids::midiMessageSysExFormula).toString());

    // A clipboard that holds no formula changes nothing.
    juce::SystemClipboard::copyTextToClipboard ("");
    editorOf<VorelSysExPropertyComponent> (*b).getPasteButton().triggerClick();
    juce::SystemClipboard::copyTextToClipboard ("not a formula!");
    editorOf<VorelSysExPropertyComponent> (*b).getPasteButton().triggerClick();
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_EQ (juce::String ("f0 43 10 4c 00 00 7e 00 f7"), second.getProperty (Ids::midiMessageSysExFormula).toString());
    // The one step is the good paste; the empty and the invalid clipboard left no step behind.
    EXPECT_EQ (1, undo().getUndoDescriptions().size());
}

TEST_F (EditorsAdvancedPropertyEditorsGui, TheComposerAddsItsItemOnlyWhenConfirmedAndKeepsItsChoices)
{
    tree.setProperty (Ids::midiMessageMultiList, "", nullptr);
    auto r = row (Ids::midiMessageMultiList, tree);
    auto& editor = editorOf<VorelMultiMidiPropertyComponent> (*r);

    // Cancelled (Escape, or Cancel): nothing is added and nothing written.
    dialogs.answers.push_back (0);
    EXPECT_FALSE (editor.add());
    EXPECT_EQ (0, editor.getNumRows());
    // Either outcome passes: the property may be absent or hold an empty string.
    EXPECT_FALSE (tree.hasProperty (Ids::midiMessageMultiList) && tree.getProperty (Ids::midiMessageMultiList).toString().isNotEmpty());
    EXPECT_EQ (0, undo().getUndoDescriptions().size());

    // Confirmed with the defaults: one item, no ':'.
    dialogs.answers.push_back (1);
    EXPECT_TRUE (editor.add());
    EXPECT_EQ (juce::String ("CC,ByteValue,ByteValue,-1,-1,F0 00 F7"), tree.getProperty (Ids::midiMessageMultiList).toString());

    // A SysEx item whose formula has ':' between its bytes stays one item.
    auto& composer = editor.getComposer();
    EXPECT_GT (composer.getWidth(), 0);
    // The composer's controls are set without notifications, so the item must be read from their
    // state when the dialog is confirmed.
    composer.getComboBoxComponent ("messageType")->setText ("SysEx", juce::dontSendNotification);
    composer.getComboBoxComponent ("number")->setText ("MSB7bit", juce::dontSendNotification);
    composer.getComboBoxComponent ("value")->setText ("LSB7bit", juce::dontSendNotification);
    composer.getTextEditor ("sysexFormula")->setText ("F0:41:LS:MS:F7", false);
    composer.getNumberSlider().setValue (101);
    composer.getValueSlider().setValue (-2);
    dialogs.answers.push_back (1);
    EXPECT_TRUE (editor.add());
    EXPECT_EQ (2, editor.getNumRows());
    // The fields are type, number, value, the two sliders and the formula. The choice MSB7bit is
    // stored as MSB7bitValue, and F0:41:LS:MS:F7 gets spaces for its colons, because a colon
    // separates items in the stored list.
    EXPECT_EQ (juce::String ("SysEx,MSB7bitValue,LSB7bitValue,101,-2,F0 41 LS MS F7"), editor.getItems()[1]);
    // Refreshing after the add must still give two rows; a colon left in the formula would split
    // the second item.
    r->refresh();
    EXPECT_EQ (2, editor.getNumRows());

    // Opened again, it shows the last choices.
    dialogs.answers.push_back (1);
    EXPECT_TRUE (editor.add());
    // Nothing was set between the two adds, so the third item equals the second only if the
    // composer kept its state.
    EXPECT_EQ (editor.getItems()[1], editor.getItems()[2]);

    const auto undone = undo().getUndoDescriptions().size();
    // Three confirmed adds make three steps; the cancelled one made none.
    EXPECT_EQ (3, undone) << "each add is one step";
}

TEST_F (EditorsAdvancedPropertyEditorsGui, ButtonFunctionOneRunsTheMidiSettingsDialog)
{
    juce::Component* seen = nullptr;
    // The checks run while the window is open, since the call below may return with it already
    // gone. A failing ASSERT in here leaves only the lambda, not the test.
    dialogs.whileWindowOpen = [&] (juce::Component& window)
    {
        seen = &window;
        auto* dialog = dynamic_cast<juce::DialogWindow*> (&window);
        ASSERT_NE (nullptr, dialog);
        EXPECT_TRUE (dialog->isVisible());
        EXPECT_NE (nullptr, dynamic_cast<VorelMIDISettingsDialog*> (dialog->getContentComponent()));
        EXPECT_TRUE (dialog->isResizable());
    };

    // What a button whose internal function is 1 asks of the panel's owner.
    panel.getOwner().showMidiSettingsDialog (panel);
    ASSERT_FALSE (dialogs.asked.empty());
    EXPECT_EQ (juce::String ("window"), dialogs.asked.back().kind);
    EXPECT_EQ (juce::String ("MIDI Settings"), dialogs.asked.back().title);
    // The pointer is compared with null and not followed, as the window need not exist any more.
    EXPECT_NE (nullptr, seen);
}

TEST_F (EditorsAdvancedPropertyEditorsGui, TheEditorsPaintAsExpected)
{
    tree.setProperty (Ids::uiLabelBgColour, "ff000000", nullptr);
    tree.setProperty (Ids::uiLabelFont, "<Sans-Serif>;18;1;0;0;0;1;3", nullptr);
    tree.setProperty (Ids::midiMessageSysExFormula, "f0 41 10 00 LS MS f7", nullptr);
    // Two items, separated by the colon, give the multi-message row a list to paint.
    tree.setProperty (Ids::midiMessageMultiList, "CC,ByteValue,MSB7bitValue,101,-2:CC,ByteValue,LSB7bitValue,100,-2", nullptr);
    tree.setProperty (Ids::modulatorValueExpression, "modulatorValue * 2", nullptr);
    tree.setProperty (Ids::midiMessageChannel, 5, nullptr);

    const struct { const juce::Identifier& property; const char* picture; } cases[] = {
        { Ids::uiLabelBgColour, "row-colour.png" }, { Ids::uiLabelFont, "row-font.png" },
        { Ids::midiMessageSysExFormula, "row-sysex.png" }, { Ids::midiMessageMultiList, "row-multi-message.png" },
        { Ids::modulatorValueExpression, "row-expression.png" }, { Ids::midiMessageChannel, "row-numeric.png" } };

    for (const auto& c : cases)
    {
        auto r = row (c.property, tree);
        // The width is fixed and the height is the row's own choice, so a change in preferred
        // height also shows up against the picture.
        r->setSize (400, r->getPreferredHeight());
        VorelTest::runMessageLoopUntilIdle();
        EXPECT_TRUE (VorelTest::looksLikeExpectedPicture (paint (*r), expectedPicture (c.picture), 0.95)) << c.picture;
    }

    // The colour label in grey 204 on black.
    auto r = row (Ids::uiLabelBgColour, tree);
    auto image = paint (*r);
    const auto& label = editorOf<VorelColourPropertyComponent> (*r).getColourEditor();
    // The label's centre is converted to the row's coordinates, because the image was painted from
    // the row.
    const auto centre = r->getLocalArea (&label, label.getLocalBounds()).getCentre();
    // The pixel lies 60 to the left of the centre and must be exactly the opaque black stored
    // above, with no tolerance.
    EXPECT_EQ (0xff000000, image.getPixelAt (centre.x - 60, centre.y).getARGB());
}
