// Alert windows that scripts build, on the display (the framework puts each on the desktop as it
// builds it): their modal loop answered by the dialog service, the modal handler, the components a
// script adds, and the host's audio blocks going on while a script waits in one.
#include "lua/LuaScriptRows.h"
#include "lua/VorelLuaMethod.h"
#include "support/XWindowDriver.h"
#include <atomic>
#include <thread>

using VorelTest::ScriptRow;

namespace
{
    struct LuaAlertWindowGui : public VorelTest::ScriptRowsTest
    {
        void SetUp() override   { VOREL_REQUIRE_DISPLAY (x); }

        VorelTest::XWindowDriver x;
    };
}

TEST_F (LuaAlertWindowGui, AlertWindowsRunTheirModalHandler)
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

TEST_F (LuaAlertWindowGui, CustomComponentsLeaveTheWindowWhenTheScriptDropsThem)
{
    const ScriptRow rows[] = {
        { "w = AlertWindow('Store', '', 0); c = Component('extra'); c:setSize(50, 20); w:addCustomComponent(c)",
          "w:getNumCustomComponents() .. tostring(w:getCustomComponent(0) ~= nil)", "1true" },
        { "w:addCustomComponent(c)", "w:getNumCustomComponents()", "1" },
        { "c = nil; collectgarbage(); collectgarbage()", "w:getNumCustomComponents() .. tostring(w:getCustomComponent(0))", "0nil" },
        { "w:addCustomComponent(w)", "", "cannot hold itself" },
        { "d = Component('d'); w:addCustomComponent(d)", "tostring(w:removeCustomComponent(0) ~= nil) .. w:getNumCustomComponents()", "true0" },
        { "", "tostring(w:removeCustomComponent(5))", "nil" },
    };

    run (rows, std::size (rows));
}

// A script that waits in a dialog holds the panel's state for as long as the user takes; the host's
// audio thread only tries it, so its blocks keep returning (without the block method) meanwhile.
TEST_F (LuaAlertWindowGui, AudioBlocksGoOnWhileAScriptWaitsInADialog)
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
