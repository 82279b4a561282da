/*
 * Checks that the manager's settings, kept as properties of its tree, start with the right
 * defaults and take effect when they change: on the autosave timer, the log, the script engines
 * and the place of the settings file. The manager reacts to changes only from attachSubTrees() on,
 * so values set before it count as starting values and trigger nothing by themselves. Most tests
 * use a fixture whose manager is past that point. The two that look at the time before it build
 * their own manager, under a settings root override that they clear once that manager is gone.
 */
#include "application/VorelManagerFixture.h"
#include "lua/VorelLuaManager.h"
#include "lua/usb/VorelLuaUsbSetting.h"
#include "panel/VorelPanel.h"
#include "core/VorelIds.h"

namespace
{
    // The type a default has to be stored in. It is checked apart from the value because juce::var
    // compares across types: a bool true equals an int 1, so equality alone would let a wrong type
    // pass.
    enum class Kind { boolean, text, integer, real };

    struct Setting
    {
        const juce::Identifier& name;
        Kind kind;
        juce::var value;
    };

    // The order counts: the test compares property i of the manager's tree with row i here, so a
    // new default belongs at the same position in both places.
    const Setting defaultSettings[] =
    {
        { Ids::vorelLogToFile,                  Kind::boolean, false },
        { Ids::vorelLuaDebug,                   Kind::boolean, false },
        { Ids::vorelVersionSeparator,           Kind::text,    "_" },
        { Ids::vorelVersionCompressed,          Kind::boolean, false },
        { Ids::vorelMidiMonInputBufferSize,     Kind::integer, 8192 },
        { Ids::vorelMidiMonOutputBufferSize,    Kind::integer, 8192 },
        { Ids::vorelLuaDisabled,                Kind::boolean, false },
        { Ids::vorelOverwriteResources,         Kind::boolean, true },
        { Ids::vorelAutoSave,                   Kind::boolean, true },
        { Ids::vorelAutoSaveInterval,           Kind::integer, 300 },
        { Ids::vorelLogOptions,                 Kind::integer, 32 },
        { Ids::vorelUseEditorWrapper,           Kind::boolean, true },
        { VorelLuaUsb::enabledSetting,              Kind::boolean, true },
        { Ids::vorelPropertiesAreURLs,          Kind::boolean, true },
        { Ids::vorelNativeAlerts,               Kind::boolean, false },
        { Ids::vorelNativeFileDialogs,          Kind::boolean, true },
        { Ids::vorelPrivateKey,                 Kind::text,    "" },
        { Ids::vorelFontSizeBaseValue,          Kind::real,    14.0 },
        { Ids::vorelScrollbarThickness,         Kind::real,    18.0 },
        { Ids::vorelColourScheme,               Kind::text,    "Light" },
        { Ids::vorelLookAndFeel,                Kind::text,    "Light" },
        { Ids::vorelMenuBarHeight,              Kind::integer, 24 },
        { Ids::vorelTabBarDepth,                Kind::real,    24.0 },
        { Ids::uiLuaConsoleInputRemoveAfterRun, Kind::boolean, true },
        { Ids::luaVorelSaveState,               Kind::text,    "-- None" },
        { Ids::luaVorelRestoreState,            Kind::text,    "-- None" }
    };

    // The checks are exact. An int64 300 is not an integer here, and an int 14 is not a real.
    bool hasKind (const juce::var& v, Kind kind)
    {
        switch (kind)
        {
            case Kind::boolean: return v.isBool();
            case Kind::text:    return v.isString();
            case Kind::integer: return v.isInt();
            case Kind::real:    return v.isDouble();
        }

        // Reached only by a value outside the enumeration; it gives every path a result.
        return false;
    }

    // Stands in for the stand-alone program's application object, which is what makes a save happen.
    juce::JUCEApplicationBase* noApplication() { return nullptr; }

    // Collects the manager's action messages. JUCE delivers these through the message queue, so
    // the list is filled only after the message loop has run.
    struct SaveRequests : public juce::ActionListener
    {
        void actionListenerCallback (const juce::String& message) override   { messages.add (message); }
        juce::StringArray messages;
    };
}

TEST (ApplicationManagerSettings, DefaultsInTableOrderWithTypes)
{
    VorelTest::ManagerFixture fixture;
    auto& tree = fixture.manager->getManagerTree();

    // Stops the test on a mismatch, since the loop below indexes the table by the tree's property
    // count and would read past its end if the tree held more.
    ASSERT_EQ ((int) juce::numElementsInArray (defaultSettings), tree.getNumProperties());

    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto& expected = defaultSettings[i];
        EXPECT_EQ (expected.name, tree.getPropertyName (i)) << i;
        EXPECT_TRUE (hasKind (tree.getProperty (expected.name), expected.kind)) << expected.name.toString();
        EXPECT_EQ (expected.value, tree.getProperty (expected.name)) << expected.name.toString();
    }

    // The manager's own sub-trees, appended once it listens.
    ASSERT_EQ (2, tree.getNumChildren());
    // The children are checked by position, so a change in the order of appending shows here as
    // well.
    EXPECT_TRUE (tree.getChild (0).hasType (Ids::midiDeviceManager));
    EXPECT_TRUE (tree.getChild (1).hasType (Ids::uiWindowManager));
}

// A setting without a default reads as a void var, which casts to 0. A caller that has to tell
// "not set" from zero must ask isVoid() before casting.
TEST (ApplicationManagerSettings, AbsentSettingReadsAsVoid)
{
    VorelTest::ManagerFixture fixture;
    EXPECT_TRUE (fixture.manager->getProperty (Ids::vorelEditorBounds).isVoid());
    EXPECT_EQ (0, (int) fixture.manager->getProperty (Ids::vorelEditorBounds));
}

TEST (ApplicationManagerSettings, AutoSaveRunsOnlyAfterAChange)
{
    VorelTest::ManagerFixture fixture;
    auto& manager = *fixture.manager;

    // The defaults were set before the manager listened: no timer yet.
    EXPECT_FALSE (manager.isTimerRunning (VorelManager::autoSaveTimerId));

    // The first change after the manager listens starts the timer. The setting is in seconds and
    // the timer in milliseconds, so 60 becomes 60000.
    manager.setProperty (Ids::vorelAutoSaveInterval, 60);
    EXPECT_TRUE (manager.isTimerRunning (VorelManager::autoSaveTimerId));
    EXPECT_EQ (60000, manager.getTimerInterval (VorelManager::autoSaveTimerId));

    manager.setProperty (Ids::vorelAutoSave, false);
    EXPECT_FALSE (manager.isTimerRunning (VorelManager::autoSaveTimerId));

    // A new interval while autosave is off leaves it off; switching it on uses the interval.
    manager.setProperty (Ids::vorelAutoSaveInterval, 5);
    // The interval was stored but must not start the timer; switching autosave on below then gives
    // 5 * 1000 = 5000 ms, not the earlier 60000.
    EXPECT_FALSE (manager.isTimerRunning (VorelManager::autoSaveTimerId));
    manager.setProperty (Ids::vorelAutoSave, true);
    EXPECT_EQ (5000, manager.getTimerInterval (VorelManager::autoSaveTimerId));
}

// Calls timerCallback() directly, so no real interval has to pass. The same call is made with and
// without an application object, and only the second may broadcast a save.
TEST (ApplicationManagerSettings, SaveRequestOnlyInTheStandAloneProgram)
{
    VorelTest::ManagerFixture fixture;
    SaveRequests requests;
    fixture.manager->addActionListener (&requests);

    fixture.manager->timerCallback (VorelManager::autoSaveTimerId);
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_TRUE (requests.messages.isEmpty()) << "a plug-in saves nothing";

    const auto previous = juce::JUCEApplicationBase::createInstance;
    // JUCE takes the process for a stand-alone application as soon as this pointer is not null, so
    // a function that makes nothing is enough.
    juce::JUCEApplicationBase::createInstance = &noApplication;
    fixture.manager->timerCallback (VorelManager::autoSaveTimerId);
    // A callback for another timer id must add no second message.
    fixture.manager->timerCallback (3);
    VorelTest::runMessageLoopUntilIdle();
    // The pointer is global to the process, so it is put back before the checks; otherwise later
    // tests would run as the stand-alone program.
    juce::JUCEApplicationBase::createInstance = previous;

    EXPECT_EQ (juce::StringArray ("save"), requests.messages);
    // The listener is declared after the fixture and so is destroyed first. Without this the
    // manager would be left with a dangling pointer to it.
    fixture.manager->removeActionListener (&requests);
}

TEST (ApplicationManagerSettings, LogOptionsAndFileFollowTheSettings)
{
    VorelTest::LogCapture capture;
    VorelTest::TemporaryFolder root;
    VorelGlobalSettings::setSettingsRootOverride (root.folder);

    {
        // The manager lives in an inner scope, so it is gone before the root override is cleared
        // and before the log it points to is destroyed.
        VorelManager manager (nullptr, capture.log.get());
        const int optionsBefore = capture.log->getLogOptions();
        manager.setDefaults();
        EXPECT_EQ (optionsBefore, capture.log->getLogOptions()) << "defaults set before listening change nothing";
        manager.attachSubTrees();

        // Two flags are combined to show that the whole bit set reaches the log, not just one
        // option.
        manager.setProperty (Ids::vorelLogOptions, VorelLog::monitorInput | VorelLog::showName);
        EXPECT_EQ (VorelLog::monitorInput | VorelLog::showName, capture.log->getLogOptions());

        const auto logFile = juce::File::getSpecialLocation (juce::File::currentApplicationFile).withFileExtension (".log");
        // The log file lies next to the test program and may be there from an earlier run. It is
        // deleted below only if this test made it.
        const bool existedBefore = logFile.existsAsFile();

        manager.setProperty (Ids::vorelLogToFile, true);
        EXPECT_TRUE (capture.log->isLoggingToFile());
        manager.setProperty (Ids::vorelLogToFile, false);
        EXPECT_FALSE (capture.log->isLoggingToFile());

        if (! existedBefore)
            logFile.deleteFile();
    }

    VorelGlobalSettings::setSettingsRootOverride ({});
}

// Covers both ways a panel gets the debug flag: a change pushed to the panels already open, and
// the setting read when a panel is made.
TEST (ApplicationManagerSettings, LuaDebugReachesEveryPanel)
{
    VorelTest::ManagerFixture fixture;
    auto* first = fixture.manager->addPanel ({});
    auto* second = fixture.manager->addPanel ({});

    fixture.manager->setProperty (Ids::vorelLuaDebug, true);
    EXPECT_TRUE (first->getLuaManager()->getMethodManager().getDebug());
    EXPECT_TRUE (second->getLuaManager()->getMethodManager().getDebug());

    // A panel made later takes the setting at construction.
    EXPECT_TRUE (fixture.manager->addPanel ({})->getLuaManager()->getMethodManager().getDebug());
}

// The switch reaches every script engine made with the manager, listed panel or not, from the
// setting read when the manager starts listening on.
TEST (ApplicationManagerSettings, LuaDisabledReachesEveryScriptEngine)
{
    VorelTest::TemporaryFolder root;
    VorelGlobalSettings::setSettingsRootOverride (root.folder);

    {
        VorelManager manager (nullptr, nullptr);
        manager.setDefaults();
        // Built directly and not through addPanel(), so the manager doesn't list it; the switch
        // has to reach its script engine all the same. It is declared after the manager and so is
        // destroyed before it.
        VorelPanel early (manager, "early");
        manager.setProperty (Ids::vorelLuaDisabled, true);
        manager.attachSubTrees();
        EXPECT_TRUE (early.getLuaManager()->isLuaDisabled()) << "set before the manager listened";

        auto* listed = manager.addPanel ({});
        VorelPanel unlisted (manager, "unlisted");
        EXPECT_TRUE (listed->getLuaManager()->isLuaDisabled());
        EXPECT_TRUE (unlisted.getLuaManager()->isLuaDisabled());

        manager.setProperty (Ids::vorelLuaDisabled, false);

        for (auto* panel : { &early, listed, &unlisted })
            EXPECT_FALSE (panel->getLuaManager()->isLuaDisabled()) << panel->getName();

        // A property of that name below the manager's tree is not the setting.
        manager.getManagerTree().getChild (0).setProperty (Ids::vorelLuaDisabled, true, nullptr);
        // A JUCE value tree tells its listeners about changes in its descendants too. The manager
        // therefore has to check which tree changed and not the property name alone, or this write
        // would disable Lua again.
        EXPECT_FALSE (listed->getLuaManager()->isLuaDisabled());
    }

    VorelGlobalSettings::setSettingsRootOverride ({});
}

TEST (ApplicationManagerSettings, SettingsFileNamedAfterTheApplication)
{
    VorelTest::ManagerFixture fixture;
    auto& manager = *fixture.manager;

    const auto file = manager.getGlobalSettings()->getUserSettings()->getFile();
    EXPECT_EQ (fixture.settingsRoot.folder.getChildFile ("Vorel").getChildFile ("Vorel.settings"), file);
    EXPECT_EQ (file.getParentDirectory(), manager.getSettingsDirectory());

    // The single-panel modes name file and folder after the embedded panel.
    manager.setInstanceMode (InstanceSingleRestriced);
    // Mode and instance tree are both set before setDefaults() runs again, so that the settings
    // file is chosen under the panel's name.
    juce::ValueTree instance (Ids::panel);
    instance.setProperty (Ids::name, "K2000", nullptr);
    manager.setInstanceTree (instance);
    manager.setDefaults();
    EXPECT_EQ (fixture.settingsRoot.folder.getChildFile ("K2000").getChildFile ("K2000.settings"),
               manager.getGlobalSettings()->getUserSettings()->getFile());
}

// The instance name comes from panel data and becomes a folder name, so it must stay a single step
// below the root. Separators and the colon are dropped ("a/../b" gives "a..b"), names of one or
// two dots become underscores, and an empty name falls back to the program's own.
TEST (ApplicationManagerSettings, InstanceNamesNeverLeaveTheSettingsRoot)
{
    struct Case { const char* instanceName; const char* folder; };
    const Case cases[] = { { "..", "__" }, { ".", "_" }, { "", "Vorel" }, { "a/../b", "a..b" },
                           { "../../etc", "....etc" }, { "c:\\x", "cx" }, { "Plain Name", "Plain Name" } };

    for (const auto& c : cases)
    {
        VorelTest::ManagerFixture fixture;
        auto& manager = *fixture.manager;
        manager.setInstanceMode (InstanceSingle);
        juce::ValueTree instance (Ids::panel);
        instance.setProperty (Ids::name, c.instanceName, nullptr);
        manager.setInstanceTree (instance);
        manager.setDefaults();

        const auto folder = manager.getSettingsDirectory();
        // This is the actual rule: the parent must be the root itself. A ".." let through would
        // name a folder above it.
        EXPECT_EQ (fixture.settingsRoot.folder, folder.getParentDirectory()) << c.instanceName;
        EXPECT_EQ (juce::String (c.folder), folder.getFileName()) << c.instanceName;
    }
}

// The key must be missing from the copy while the manager keeps it. ValueTree objects share their
// data when assigned, so removing the key from anything but a deep copy would delete the live
// setting too.
TEST (ApplicationManagerSettings, PrivateKeyNeverInStateCopies)
{
    VorelTest::ManagerFixture fixture;
    fixture.manager->setProperty (Ids::vorelPrivateKey, "secret");

    const auto state = fixture.manager->copyTreeForState();
    EXPECT_FALSE (state.hasProperty (Ids::vorelPrivateKey));
    // Searches the whole text, so the key's value can't slip through under another property or in
    // a child.
    EXPECT_FALSE (state.toXmlString().contains ("secret"));
    EXPECT_TRUE (state.hasProperty (Ids::vorelAutoSave));
    EXPECT_EQ (juce::var ("secret"), fixture.manager->getProperty (Ids::vorelPrivateKey));
}
