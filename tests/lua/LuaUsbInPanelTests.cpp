// The module "usb" in a panel's script engine: opened in the main state only, switched off by the
// application's setting, and reporting its callbacks' errors to the program's log.
#include "lua/LuaTestSupport.h"
#include "lua/LuaUsbFakeLayer.h"
#include "lua/usb/VorelUsbBackend.h"
#include "lua/usb/VorelLuaUsbSetting.h"

// A state where the module was opened but its global cleared would still hold the metatable in its
// registry, so the utility state is checked for both.
TEST (LuaUsbInPanel, TheMainStateHasTheModuleTheUtilityStateHasNot)
{
    VorelTest::LuaPanelFixture f;
    // The init is balanced by an exit, so the test does not leave the default context open.
    ASSERT_TRUE (f.run ("kind = type (usb) loaded = package.loaded.usb == usb ok = usb.init () usb.exit ()"));
    EXPECT_EQ ("table", f.getText ("kind"));
    EXPECT_TRUE (f.get<bool> ("loaded"));

    lua_State* U = f.lua().getUtilityState();
    ASSERT_EQ (0, luaL_dostring (U, "kind = type (usb) registered = debug.getregistry ()['libusb_context'] ~= nil"));
    EXPECT_EQ ("nil", luabind::object_cast<std::string> (luabind::globals (U)["kind"]));
    EXPECT_FALSE (luabind::object_cast<bool> (luabind::globals (U)["registered"]));
}

TEST (LuaUsbInPanel, TheApplicationSettingSwitchesTheModuleOff)
{
    // Each pass builds its own manager, so the check of the default sees a property the other pass
    // has not changed.
    for (const bool enabled : { true, false })
    {
        VorelTest::ManagerFixture manager;
        EXPECT_TRUE ((bool) manager.manager->getProperty (VorelLuaUsb::enabledSetting)) << "on by default";
        manager.manager->setProperty (VorelLuaUsb::enabledSetting, enabled);

        // Also for states opened ahead of the panel.
        VorelLuaManager::prepareStatesAhead();
        // The panel comes after the setting and after the states prepared ahead, so a state made
        // too early or without regard to the setting would show here.
        VorelPanel panel (*manager.manager, "Usb");
        auto& lua = *panel.getLuaManager();
        ASSERT_TRUE (lua.runCode ("kind = type (usb) loaded = type (package.loaded.usb)"
                                  " registered = debug.getregistry ()['libusb_context'] ~= nil"));
        lua_State* L = lua.getLuaState();
        EXPECT_EQ (enabled ? "table" : "nil", luabind::object_cast<std::string> (luabind::globals (L)["kind"]));
        EXPECT_EQ (enabled ? "table" : "nil", luabind::object_cast<std::string> (luabind::globals (L)["loaded"]));
        EXPECT_EQ (enabled, luabind::object_cast<bool> (luabind::globals (L)["registered"]));
    }
}

TEST (LuaUsbInPanel, ErrorsOfTransferCallbacksReachTheProgramsLog)
{
    // Declared outside the block below, the layer outlives the panel's Lua state, whose objects
    // still refer to it when they are released.
    LuaUsbFakeLayer layer (std::string (VOREL_TEST_FIXTURES) + "/usb/midi-adapter.descriptors");
    VorelUsbBackend::setActive (&layer);

    {
        VorelTest::LuaPanelFixture f;
        // The buffer is one MIDI event packet, a note on, for the OUT endpoint 1. The callback
        // runs inside handle_events_timeout, and its error must not end the script: run still has
        // to return true.
        ASSERT_TRUE (f.run (R"(
            ctx = usb.init (true)
            h = ctx:get_device_list ()[1]:open ()
            t = usb.alloc_transfer ()
            t.dev_handle = h   t.endpoint = 1   t.type = usb.TRANSFER_TYPE_BULK   t.buffer = '\9\144\60\127'
            t.callback = function () error ('the panel cannot take this') end
            t:submit ()
            ctx:handle_events_timeout (0.5)
        )"));

        const auto lines = f.linesOf (VorelLogLevel::LuaError);
        EXPECT_TRUE (lines.joinIntoString ("\n").contains ("usb: transfer callback error: "))
            << lines.joinIntoString ("\n");
        EXPECT_TRUE (lines.joinIntoString ("\n").contains ("the panel cannot take this"));
    }

    // Only after the fixture is gone is the layer switched off, so the violations checked below
    // include those of the state's closing.
    VorelUsbBackend::setActive (nullptr);
    EXPECT_TRUE (layer.getViolations().empty());
}
