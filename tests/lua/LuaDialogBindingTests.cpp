// Script dialogs and input events headless: the dialog functions and queryText answered by the
// dialog service, the text-input window's cancel, and key presses and modifier sets with this
// platform's numbers.
#include "lua/LuaScriptRows.h"

using VorelTest::LuaPanelFixture;
using VorelTest::ScriptRow;

using LuaDialogBindings = VorelTest::ScriptRowsTest;

// The fixture's dialog service holds queued answers, so a modal script call returns at once with
// no window on screen. The rows take the answers in order, which ties each row to its position:
// move a question up or down and it gets another question's answer.
TEST_F (LuaDialogBindings, DialogFunctionsAskTheDialogService)
{
    // The four numbers go to the four questions in turn: 1 makes the ok/cancel box true, the next
    // two make the yes/no/cancel boxes give 2 and 0, and the last 0 makes the native question
    // false. Plain messages take none of them.
    f.dialogs.answers = { 1, VorelDialogs::no, VorelDialogs::cancel, 0 };
    // There are two texts for the queries that follow. A query that finds no text left counts as
    // cancelled, which is how the third one comes to write 0.
    f.dialogs.texts = { "Lead 7", "Pad" };

    // Each row has a statement to run, an expression to evaluate and the expected text. The plain
    // messages use the expression 1, which only shows that the call returned. In the last row the
    // expression is empty and the text is part of the error raised.
    const ScriptRow rows[] = {
        { "AlertWindow.showMessageBox(AlertWindow.InfoIcon, 'Done', 'Stored', 'OK')", "1", "1" },
        { "AlertWindow.showMessageBoxAsync(AlertWindow.WarningIcon, 'Careful', 'Later', 'OK')", "1", "1" },
        { "", "AlertWindow.showOkCancelBox(1, 'Q', 'Sure?', 'Yes', 'No')", "true" },
        { "", "AlertWindow.showYesNoCancelBox(1, 'Q', 'Save?', 'Yes', 'No', 'Cancel')", "2" },
        { "", "AlertWindow.showYesNoCancelBox(1, 'Q', 'Save?', 'Yes', 'No', 'Cancel')", "0" },
        { "", "AlertWindow.showNativeDialogBox('Q', 'Sure?', true)", "false" },
        { "", "AlertWindow.showNativeDialogBox('Note', 'Told', false)", "true" },
        { "t = {}; AlertWindow.queryText(AlertWindow.QuestionIcon, 'Name', 'Name it', 'Init', 'Name', 'OK', 'Cancel', false, t)",
          "t[1] .. ':' .. t[2]", "1:Lead 7" },
        { "t = { 'old' }; AlertWindow.queryText(1, 'Name', 'Name it', 'Init', 'Secret', 'OK', 'Cancel', true, t)",
          "t[1] .. ':' .. t[2]", "1:Pad" },
        // Cancelled: 0 and the field's text, which is still the initial one here.
        { "t = {}; AlertWindow.queryText(1, 'Name', 'Name it', 'Init', 'Name', 'OK', 'Cancel', false, t)", "t[1] .. ':' .. t[2]", "0:Init" },
        { "AlertWindow.queryText(1, 'Name', 'Name it', 'Init', 'Name', 'OK', 'Cancel', false, 5)", "", "attempt to index" },
    };

    run (rows, std::size (rows));
    // The two waiting messages are showMessageBox and the native box called with false, which has
    // only one button and so reports true without using up an answer.
    EXPECT_EQ (2, f.dialogs.count ("message"));
    EXPECT_EQ (1, f.dialogs.count ("messageWithoutWaiting"));
    // Four queries reached the service, including the one given 5 for a table. The window is
    // therefore asked for before the result is written, and the error comes only afterwards. This
    // is an ASSERT because the lines below index the list.
    ASSERT_EQ (4u, f.dialogs.textInputOptions.size());
    EXPECT_FALSE (f.dialogs.textInputOptions[0].password);
    EXPECT_TRUE (f.dialogs.textInputOptions[1].password);
    EXPECT_EQ (juce::String ("Secret"), f.dialogs.textInputOptions[1].fieldLabel);
}

// An empty text that was confirmed and a cancelled window must stay distinct for a script: the
// first gives an empty string, the second nil.
TEST_F (LuaDialogBindings, TheTextInputWindowTellsCancelFromOk)
{
    // The first call gets "Lead 7", the second the empty text, and the third finds the list used
    // up, which means cancel.
    f.dialogs.texts = { "Lead 7", "" };

    // The brackets make the empty string visible as "[]". Joining nil to them would raise an error
    // instead, so that row also proves the result is a string.
    const ScriptRow rows[] = {
        { "", "utils.askForTextInputWindow('T', 'M', 'Init', 'Name', false, 'OK', 'Cancel')", "Lead 7" },
        { "", "'[' .. utils.askForTextInputWindow('T', 'M', 'Init', 'Name', false, 'OK', 'Cancel') .. ']'", "[]" },
        { "", "utils.askForTextInputWindow('T', 'M', 'Init', 'Name', false, 'OK', 'Cancel') == nil", "true" },
    };

    run (rows, std::size (rows));
}

// Expected numbers are taken from the framework's constants at run time, because key codes and
// modifier flags differ between platforms. Literal numbers would hold on one platform only.
TEST_F (LuaDialogBindings, KeyPressesAndModifiersUseThisPlatformsNumbers)
{
    using juce::KeyPress;
    using juce::ModifierKeys;
    const auto n = [] (int v) { return std::to_string (v); };

    // The order here must match the script's table below, since both sides are compared as one
    // comma-separated text.
    const std::string keys = n (KeyPress::backspaceKey) + "," + n (KeyPress::tabKey) + "," + n (KeyPress::returnKey) + ","
                           + n (KeyPress::escapeKey) + "," + n (KeyPress::spaceKey) + "," + n (KeyPress::leftKey) + ","
                           + n (KeyPress::upKey) + "," + n (KeyPress::rightKey) + "," + n (KeyPress::downKey) + ","
                           + n (KeyPress::insertKey) + "," + n (KeyPress::deleteKey);
    ASSERT_TRUE (f.run ("result = table.concat({ KeyPress.backspaceKey, KeyPress.tabKey, KeyPress.returnKey, KeyPress.escapeKey,"
                        " KeyPress.spaceKey, KeyPress.leftKey, KeyPress.upKey, KeyPress.rightKey, KeyPress.downKey,"
                        " KeyPress.insertKey, KeyPress.deleteKey }, ',')"));
    EXPECT_EQ (keys, f.getText ("result"));

    const std::string flags = n (ModifierKeys::shiftModifier) + "," + n (ModifierKeys::ctrlModifier) + ","
                            + n (ModifierKeys::altModifier) + "," + n (ModifierKeys::commandModifier) + ","
                            + n (ModifierKeys::allKeyboardModifiers) + "," + n (ModifierKeys::leftButtonModifier) + ","
                            + n (ModifierKeys::rightButtonModifier) + "," + n (ModifierKeys::popupMenuClickModifier) + ","
                            + n (ModifierKeys::middleButtonModifier) + "," + n (ModifierKeys::allMouseButtonModifiers);
    // The last name is looked up with a trailing space, as it is registered that way. A name with
    // a space cannot follow a dot, hence the brackets.
    ASSERT_TRUE (f.run ("M = ModifierKeys\n"
                        "result = table.concat({ M.shiftModifier, M.ctrlModifier, M.altModifier, M.commandModifier,"
                        " M.allKeyboardModifiers, M.leftButtonModifier, M.rightButtonModifier, M.popupMenuClickModifier,"
                        " M.middleButtonModifier, M['allMouseButtonModifiers '] }, ',')"));
    EXPECT_EQ (flags, f.getText ("result"));

    // The rows share one Lua state: k made in the first row is read by the second. The "ctrl + A"
    // and isCommandDown rows need ctrl and command to be the same flag, as JUCE has it outside
    // Apple platforms. 4294967295 is the largest unsigned 32-bit number and must be accepted as a
    // text character.
    const ScriptRow rows[] = {
        { "k = KeyPress(KeyPress.leftKey, ModifierKeys(ModifierKeys.shiftModifier), 0)",
          "tostring(k:isValid()) .. tostring(k:isKeyCode(KeyPress.leftKey)) .. tostring(k:getModifiers():isShiftDown()) .. k:getTextCharacter()",
          "truetruetrue0" },
        { "", "k:getKeyCode() == KeyPress.leftKey", "true" },
        { "", "KeyPress():isValid()", "false" },
        { "a = KeyPress(97, ModifierKeys(ModifierKeys.commandModifier), 97)", "a:getTextDescription() .. ' ' .. a:getTextCharacter()", "ctrl + A 97" },
        { "", "tostring(ModifierKeys(ModifierKeys.ctrlModifier):isCommandDown()) .. tostring(ModifierKeys(ModifierKeys.rightButtonModifier):isPopupMenu())", "truetrue" },
        { "", "KeyPress.createFromDescription('ctrl + Z'):getKeyCode() .. ' ' .. KeyPress(KeyPress(65)):getKeyCode()", "90 65" },
        { "b = KeyPress(97, ModifierKeys(0), 4294967295)", "b:isValid()", "true" },
    };

    run (rows, std::size (rows));
}
