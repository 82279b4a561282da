// Script dialogs and input events headless: alert windows with their modal handler, the dialog
// functions and queryText answered by the dialog service, the text-input window's cancel, key
// presses and modifier sets with this platform's numbers, and the host's audio blocks going on
// while a script waits in a dialog.
#include "lua/LuaScriptRows.h"
#include "lua/VorelLuaMethod.h"
#include <atomic>
#include <thread>

using VorelTest::LuaPanelFixture;
using VorelTest::ScriptRow;

using LuaDialogBindings = VorelTest::ScriptRowsTest;

TEST_F (LuaDialogBindings, AlertWindowsRunTheirModalHandler)
{
    f.dialogs.answers = { 0, 1, 0, 5 };

    const ScriptRow rows[] = {
        { "w = AlertWindow('Store', 'Store the patch?', AlertWindow.QuestionIcon)\n"
          "w:addButton('Store', 1, KeyPress(KeyPress.returnKey), KeyPress())\n"
          "w:addButton('Skip', 0, KeyPress(), KeyPress())\n"
          "w:addTextEditor('name', 'Init', 'Name', false)\n"
          "w:addComboBox('bank', StringArray(), 'Bank')",
          "w:getNumButtons() .. w:getAlertType() .. w:getTextEditorContents('name') .. tostring(w:containsAnyExtraComponents())",
          "21Inittrue" },
        // No handler: the button's result only.
        { "r = w:runModalLoop()", "r", "0" },
        { "w:setModalHandler(function(result, window) got = result .. ':' .. window:getTextEditorContents('name') end)",
          "w:runModalLoop() .. '|' .. got", "1|1:Init" },
        { "w:getTextEditor('name'):setText('Lead', false)", "w:runModalLoop() .. '|' .. got", "0|0:Lead" },
        { "", "tostring(w:getTextEditor('none')) .. tostring(w:getComboBoxComponent('none')) .. tostring(w:getComboBoxComponent('bank') ~= nil)", "nilniltrue" },
        // A nil handler fails once the window has closed; a raising one raises its error in the caller.
        { "w:setModalHandler(nil); w:runModalLoop()", "", "attempt to call a nil value" },
        { "w:setModalHandler(function() error('handler broke') end); w:runModalLoop()", "", "handler broke" },
        { "w:addProgressBarComponent(0.5)", "", "No matching overload" },
        { "x = JAlertWindow()", "", "" },
        { "", "AlertWindow.NoIcon .. AlertWindow.QuestionIcon .. AlertWindow.WarningIcon .. AlertWindow.InfoIcon", "0123" },
        { "odd = AlertWindow('Odd', 'Icon 9', 9)", "odd:getAlertType()", "0" },
    };

    run (rows, std::size (rows));
    EXPECT_EQ (5, f.dialogs.count ("window"));
}

TEST_F (LuaDialogBindings, CustomComponentsLeaveTheWindowWhenTheScriptDropsThem)
{
    const ScriptRow rows[] = {
        { "w = AlertWindow('Store', '', 0); c = Component('extra'); c:setSize(50, 20); w:addCustomComponent(c)",
          "w:getNumCustomComponents() .. w:getCustomComponent(0):getName()", "1extra" },
        { "w:addCustomComponent(c)", "w:getNumCustomComponents()", "1" },
        { "c = nil; collectgarbage(); collectgarbage()", "w:getNumCustomComponents() .. tostring(w:getCustomComponent(0))", "0nil" },
        { "w:addCustomComponent(w)", "", "cannot hold itself" },
        { "d = Component('d'); w:addCustomComponent(d)", "w:removeCustomComponent(0):getName() .. w:getNumCustomComponents()", "d0" },
        { "", "tostring(w:removeCustomComponent(5))", "nil" },
    };

    run (rows, std::size (rows));
}

TEST_F (LuaDialogBindings, DialogFunctionsAskTheDialogService)
{
    f.dialogs.answers = { 1, VorelDialogs::no, VorelDialogs::cancel, 0 };
    f.dialogs.texts = { "Lead 7", "Pad" };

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
    EXPECT_EQ (2, f.dialogs.count ("message"));
    EXPECT_EQ (1, f.dialogs.count ("messageWithoutWaiting"));
    ASSERT_EQ (4u, f.dialogs.textInputOptions.size());
    EXPECT_FALSE (f.dialogs.textInputOptions[0].password);
    EXPECT_TRUE (f.dialogs.textInputOptions[1].password);
    EXPECT_EQ (juce::String ("Secret"), f.dialogs.textInputOptions[1].fieldLabel);
}

TEST_F (LuaDialogBindings, TheTextInputWindowTellsCancelFromOk)
{
    f.dialogs.texts = { "Lead 7", "" };

    const ScriptRow rows[] = {
        { "", "utils.askForTextInputWindow('T', 'M', 'Init', 'Name', false, 'OK', 'Cancel')", "Lead 7" },
        { "", "'[' .. utils.askForTextInputWindow('T', 'M', 'Init', 'Name', false, 'OK', 'Cancel') .. ']'", "[]" },
        { "", "utils.askForTextInputWindow('T', 'M', 'Init', 'Name', false, 'OK', 'Cancel') == nil", "true" },
    };

    run (rows, std::size (rows));
}

TEST_F (LuaDialogBindings, KeyPressesAndModifiersUseThisPlatformsNumbers)
{
    using juce::KeyPress;
    using juce::ModifierKeys;
    const auto n = [] (int v) { return std::to_string (v); };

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
    ASSERT_TRUE (f.run ("M = ModifierKeys\n"
                        "result = table.concat({ M.shiftModifier, M.ctrlModifier, M.altModifier, M.commandModifier,"
                        " M.allKeyboardModifiers, M.leftButtonModifier, M.rightButtonModifier, M.popupMenuClickModifier,"
                        " M.middleButtonModifier, M['allMouseButtonModifiers '] }, ',')"));
    EXPECT_EQ (flags, f.getText ("result"));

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

// A script that waits in a dialog holds the panel's state for as long as the user takes; the host's
// audio thread only tries it, so its blocks keep returning (without the block method) meanwhile.
TEST_F (LuaDialogBindings, AudioBlocksGoOnWhileAScriptWaitsInADialog)
{
    std::atomic<int> blocksReturned { 0 };
    std::atomic<bool> stop { false };

    f.methods().addMethod ({}, "block", "function block(midi, position) blocks = (blocks or 0) + 1 end", {}, juce::Uuid(), false);
    f.methods().addMethod ({}, "ask", "function ask()\n"
                                      "  local w = AlertWindow('Store', 'Store?', AlertWindow.QuestionIcon)\n"
                                      "  w:addButton('Store', 1, KeyPress(), KeyPress())\n"
                                      "  answered = w:runModalLoop()\n"
                                      "  local m = PopupMenu() m:addItem(1, 'One', true, false)\n"
                                      "  chosen = m:show(0)\n"
                                      "end", {}, juce::Uuid(), false);
    auto* block = f.methods().getMethodByName ("block");
    auto* ask = f.methods().getMethodByName ("ask");
    ASSERT_NE (nullptr, block);
    ASSERT_NE (nullptr, ask);

    std::thread audio ([&]
    {
        juce::MidiBuffer buffer;
        juce::AudioPlayHead::CurrentPositionInfo position;

        while (! stop.load())
        {
            f.methods().call (block, buffer, position);
            ++blocksReturned;
        }
    });

    // While the window is "open", the audio thread must get through many blocks; were it waiting for
    // the state, it would get through none and this would give up after ten seconds.
    int duringDialog = 0;
    f.dialogs.answers = { 1, 1 };
    f.dialogs.whileWindowOpen = [&] (juce::Component&)
    {
        const int start = blocksReturned.load();
        const auto end = juce::Time::getMillisecondCounter() + 10000;

        while (blocksReturned.load() < start + 200 && juce::Time::getMillisecondCounter() < end)
            std::this_thread::yield();

        duringDialog = blocksReturned.load() - start;
    };

    f.methods().call (ask);
    stop = true;
    audio.join();

    EXPECT_GE (duringDialog, 200);
    const VorelLuaStateLock::ScopedLockType sl (f.lua().getStateLock());
    EXPECT_EQ (1, luabind::object_cast<int> (f.global ("answered")));
    EXPECT_EQ (1, luabind::object_cast<int> (f.global ("chosen")));
}
