// The script engine of a panel: its two states, their libraries, modules, classes and globals,
// running chunks and the error messages with script positions.
#include "lua/LuaTestSupport.h"

using VorelTest::LuaPanelFixture;

TEST (LuaManager, MainStateHasLibrariesModulesAndGlobals)
{
    LuaPanelFixture f;
    ASSERT_NE (f.state(), nullptr);

    // Every library, module and global object of the main state, with the Lua type it has once its
    // script class is bound. A global whose class is not bound yet is nil today: its row names the
    // class it waits for, and the row's "waitsFor" goes when that class lands.
    struct Global { const char* name; const char* type; const char* waitsFor; };
    const Global globals[] = {
        { "string", "table" }, { "table", "table" }, { "math", "table" }, { "io", "table" },
        { "os", "table" }, { "debug", "table" }, { "package", "table" }, { "bit", "table" },
        { "usb", "table" },
        { "panel", "userdata" }, { "timer", "userdata" }, { "native", "userdata" },
        { "vorelDebugger", "userdata" },
        { "utils", "userdata" },
        { "afm", "userdata" },
        { "atc", "userdata" },
        { "converter", "userdata" },
        { "resources", "userdata" },
        { "devices", "userdata" },
    };

    for (const auto& g : globals)
    {
        ASSERT_TRUE (f.run (juce::String ("kind = type (") + g.name + ")"));
        const auto expected = g.waitsFor != nullptr ? std::string ("nil") : std::string (g.type);
        EXPECT_EQ (expected, f.getText ("kind"))
            << g.name << (g.waitsFor != nullptr ? juce::String (" waits for the script class ") + g.waitsFor
                                                  + " (then it is " + g.type + ")" : juce::String());
    }

    // The module "usb", with its four functions and the nine context methods, as the loaded module too.
    ASSERT_TRUE (f.run ("functions = 0 for _, v in pairs (usb) do if type (v) == 'function' then functions = functions + 1 end end"
                        " loadedUsb = package.loaded.usb == usb and type (usb.init) == 'function'"
                        " and type (usb.get_device_list) == 'function'"));
    EXPECT_EQ (13, f.get<int> ("functions"));
    EXPECT_TRUE (f.get<bool> ("loadedUsb"));

    ASSERT_TRUE (f.run ("masked = bit.band(0x1234, 0xff)"));
    EXPECT_EQ (f.get<int> ("masked"), 0x34);
}

TEST (LuaManager, UtilityStateHasFrameworkClassesButNoSystemClassesOrGlobals)
{
    LuaPanelFixture f;
    lua_State* L = f.lua().getUtilityState();
    ASSERT_NE (L, nullptr);

    ASSERT_EQ (luaL_dostring (L, "r = table.concat({ type(panel), type(timer), type(VorelLuaMultiTimer), type(io), type(os),"
                                 " type(MemoryBlock), type(String), type(bit), type(VorelLuaObject), type(console) }, ' ')"
                                 " b = MemoryBlock('f07f'):toHexString(1)"), 0) << lua_tostring (L, -1);
    EXPECT_EQ (luabind::object_cast<std::string> (luabind::globals (L)["r"]),
               "nil nil nil nil nil userdata userdata table userdata function");
    EXPECT_EQ (luabind::object_cast<std::string> (luabind::globals (L)["b"]), "f0 7f");
}

TEST (LuaManager, AssigningAGlobalTouchesOnlyThatState)
{
    LuaPanelFixture f;
    ASSERT_TRUE (f.run ("panel = nil"));
    EXPECT_EQ (luabind::type (f.global ("panel")), LUA_TNIL);
    EXPECT_EQ (f.panel->getName(), "Scripts");
}

TEST (LuaManager, ChunksReportErrorsWithTheirNameAndKeepTheLastError)
{
    LuaPanelFixture f;
    auto& lua = f.lua();

    EXPECT_FALSE (lua.runCode ("x = = 1", ""));
    EXPECT_TRUE (lua.getLastError().startsWith ("ERROR: [string \"_runtime\"]:1:")) << lua.getLastError();
    const auto firstError = lua.getLastError();

    EXPECT_TRUE (lua.runCode ("y = 2", ""));
    EXPECT_EQ (lua.getLastError(), firstError);

    EXPECT_FALSE (lua.runCode ("error({})", "named"));
    EXPECT_EQ (lua.getLastError(), "ERROR: ");

    EXPECT_FALSE (lua.runCode ("local t = nil\nreturn t.x", "named"));
    EXPECT_TRUE (lua.getLastError().startsWith ("ERROR: [string \"named\"]:2:")) << lua.getLastError();

    const auto errors = f.linesOf (VorelLogLevel::LuaError);
    ASSERT_EQ (errors.size(), 3);
    EXPECT_EQ ("ERROR: " + errors[0].fromFirstOccurrenceOf ("ERROR: ", false, false), firstError.trim());
}

TEST (LuaManager, ErrorHandlerAddsThePositionOfTheFailingFunction)
{
    LuaPanelFixture f;
    lua_State* L = f.state();

    struct Case { const char* code; const char* expected; };
    const Case cases[] = {
        // A function called by name: its position, then what, namewhat and name.
        { "function failing()\n  local t = nil\n  return t.x\nend\nfunction broken() failing() end",
          "\nAt line [3]: [string \"test\"]\nWhat: Lua\nNamewhat: global\nName: failing\nError message: [string \"test\"]:3: attempt to index local 't' (a nil value)" },
        // A function without a name has no name lines: an empty line stands before the message.
        { "broken = function() local n = nil; return n + 1 end",
          "\nAt line [1]: [string \"test\"]\n\nError message: [string \"test\"]:1: attempt to perform arithmetic on local 'n' (a nil value)" },
        // An error value without a text gives an empty message.
        { "function broken()\n  error({})\nend", nullptr },
    };

    for (const auto& c : cases)
    {
        ASSERT_TRUE (f.run (c.code));
        lua_getglobal (L, "broken");
        ASSERT_NE (luabind::detail::pcall (L, 0, 0), 0);
        const std::string message = lua_isstring (L, -1) ? lua_tostring (L, -1) : "";
        lua_pop (L, 1);

        if (c.expected != nullptr)
            EXPECT_EQ (message, c.expected);
        else
            EXPECT_EQ (juce::String (message).fromLastOccurrenceOf ("Error message: ", false, false), "");
    }
}

TEST (LuaManager, DisabledScriptingMakesNoStateButKeepsTheMethodTree)
{
    LuaPanelFixture f (true);
    auto& lua = f.lua();

    EXPECT_EQ (lua.getLuaState(), nullptr);
    EXPECT_EQ (lua.getUtilityState(), nullptr);
    EXPECT_TRUE (lua.getLuaManagerTree().getChildWithName (Ids::luaManagerMethods).isValid());
    EXPECT_EQ (f.linesOf (VorelLogLevel::Info).indexOf ("VorelLuaManager::ctor, lua is disabled") >= 0, true);

    // Switching scripting on later creates no state.
    f.manager.manager->setProperty (Ids::vorelLuaDisabled, false);
    EXPECT_FALSE (lua.runCode ("x = 1", ""));
    EXPECT_EQ (lua.getLastError(), "");

    // Methods still restore into the tree; their compile reports the disabled state.
    f.manager.manager->setProperty (Ids::vorelLuaDisabled, true);
    f.methods().addMethod ({}, "later", "function later() end", {}, juce::Uuid(), false);
    ASSERT_EQ (f.methods().getNumMethods(), 1);
    EXPECT_EQ (f.methods().getMethod (0)->getStatus().getText(), "Compile: later - FAILED lua is disabled\n");
}

namespace
{
    // Every global of a state with its Lua type, sorted: what registration left in it.
    std::string describeGlobals (lua_State* L)
    {
        const auto code = "local names = {} for k, v in pairs (_G) do names[#names + 1] = tostring (k) .. ':' .. type (v) end"
                          " table.sort (names) described = table.concat (names, ' ')";
        EXPECT_EQ (luaL_dostring (L, code), 0) << lua_tostring (L, -1);
        return luabind::object_cast<std::string> (luabind::globals (L)["described"]);
    }
}

// The program opens the script states while a panel file is still read; the panel's manager takes
// them and must end up with states like those it makes itself.
TEST (LuaManager, StatesPreparedAheadAreTakenByTheNextManagerAndEqualItsOwn)
{
    VorelTest::ManagerFixture fixture;
    auto own = std::make_unique<VorelPanel> (*fixture.manager, "Own");
    ASSERT_NE (own->getLuaManager()->getLuaState(), nullptr);
    ASSERT_NE (own->getLuaManager()->getUtilityState(), nullptr);
    const auto ownMain = describeGlobals (own->getLuaManager()->getLuaState());
    const auto ownUtility = describeGlobals (own->getLuaManager()->getUtilityState());

    // Without the host classes, and with the panel's own (as the program prepares them).
    for (const auto hostClasses : { VorelLuaManagerOwner::HostClassRegistration (nullptr), &VorelLuaManager::wrapHostClasses })
    {
        SCOPED_TRACE (hostClasses == nullptr ? "without host classes" : "with the host classes");
        VorelLuaManager::prepareStatesAhead (hostClasses);
        ASSERT_TRUE (VorelLuaManager::hasPreparedStates());
        auto prepared = std::make_unique<VorelPanel> (*fixture.manager, "Prepared");
        EXPECT_FALSE (VorelLuaManager::hasPreparedStates()) << "the manager took them";

        ASSERT_NE (prepared->getLuaManager()->getLuaState(), nullptr);
        ASSERT_NE (prepared->getLuaManager()->getUtilityState(), nullptr);
        EXPECT_EQ (describeGlobals (prepared->getLuaManager()->getLuaState()), ownMain);
        EXPECT_EQ (describeGlobals (prepared->getLuaManager()->getUtilityState()), ownUtility);

        // The host's classes and globals are the taking manager's own.
        ASSERT_TRUE (prepared->getLuaManager()->runCode ("name = panel:getPropertyString ('name') m = MemoryBlock ('f07f'):toHexString (1)"
                                                         " kind = class_info (panel).name"));
        EXPECT_EQ (luabind::object_cast<std::string> (luabind::globals (prepared->getLuaManager()->getLuaState())["name"]), "Prepared");
        EXPECT_EQ (luabind::object_cast<std::string> (luabind::globals (prepared->getLuaManager()->getLuaState())["m"]), "f0 7f");
        EXPECT_EQ (luabind::object_cast<std::string> (luabind::globals (prepared->getLuaManager()->getLuaState())["kind"]), "VorelPanel");

        // The utility methods' chunks are loaded ahead: a run of other code under one of their names
        // runs that code, and each utility still compiles into its own function.
        auto& lua = *prepared->getLuaManager();
        ASSERT_TRUE (lua.runCode ("given = 'given'", "what"));
        EXPECT_EQ (luabind::object_cast<std::string> (luabind::globals (lua.getLuaState())["given"]), "given");
        lua.restoreState ({});
        const auto utilities = VorelLuaMethodManager::getUtilityMethods();
        ASSERT_FALSE (utilities.empty());

        for (const auto& utility : utilities)
        {
            auto* method = lua.getMethodManager().getMethodByName (utility.name);
            ASSERT_NE (method, nullptr) << utility.name;
            EXPECT_TRUE (method->isValid()) << utility.name << ": " << method->getStatus().getText();
        }

        ASSERT_TRUE (lua.runCode ("kinds = type (what) .. ' ' .. type (table_dump) .. ' ' .. type (debugger)"));
        EXPECT_EQ (luabind::object_cast<std::string> (luabind::globals (lua.getLuaState())["kinds"]), "function function table");
    }

    // A manager with scripting off leaves them to the next one; discarded, nobody gets them.
    VorelLuaManager::prepareStatesAhead();
    fixture.manager->setProperty (Ids::vorelLuaDisabled, true);
    auto disabled = std::make_unique<VorelPanel> (*fixture.manager, "Disabled");
    EXPECT_TRUE (VorelLuaManager::hasPreparedStates());
    VorelLuaManager::discardPreparedStates();
    EXPECT_FALSE (VorelLuaManager::hasPreparedStates());
}

// The program prepares the states on a thread of their own while its message thread goes on. Run
// under the thread sanitizer: registration on that thread must share nothing unguarded with a state
// registered at the same time on this one (the binding layer's and our own tables).
TEST (LuaPreparedStatesStress, StatesPreparedOnTheirThreadShareNothingWithAStateRegisteredMeanwhile)
{
    VorelTest::ManagerFixture fixture;

    for (int round = 0; round < 3; ++round)
    {
        VorelLuaManager::prepareStatesAhead (&VorelLuaManager::wrapHostClasses);

        lua_State* L = VorelLuaBinding::newState();
        ASSERT_NE (L, nullptr);
        luaL_openlibs (L);
        luabind::open (L);
        VorelLuaBinding::prepareState (L);
        VorelLuaManager::wrapGlobalFunctions (L);
        VorelLuaManager::wrapLuaObjectWrapper (L);
        VorelLuaManager::wrapJuceClasses (L);
        VorelLuaManager::wrapHostClasses (L);
        EXPECT_EQ (luaL_dostring (L, "m = MemoryBlock ('f07f'):toHexString (1)"), 0) << lua_tostring (L, -1);
        VorelLuaBinding::closeState (L);

        auto panel = std::make_unique<VorelPanel> (*fixture.manager, "Prepared " + juce::String (round));
        EXPECT_FALSE (VorelLuaManager::hasPreparedStates()) << "the panel took them";
        ASSERT_TRUE (panel->getLuaManager()->runCode ("m = MemoryBlock ('f07f'):toHexString (1)"));
        EXPECT_EQ (luabind::object_cast<std::string> (luabind::globals (panel->getLuaManager()->getLuaState())["m"]), "f0 7f");
    }
}
