/*
 * Sets panel properties and checks the effect each one has beyond storing a value: opening
 * devices, binding Lua methods, renaming the editor, changing delays. Effects are observed through
 * getters or through captured log lines, where the method manager's debug mode writes a line for
 * each call it makes. Bindings go by name, so a method is added before the property that names it
 * is set.
 */
#include "application/VorelManagerFixture.h"
#include "editors/VorelPanelEditor.h"
#include "lua/VorelLuaManager.h"
#include "midi/VorelModulator.h"
#include "core/VorelIds.h"

namespace
{
    struct PanelProperties : public ::testing::Test
    {
        VorelTest::LogCapture capture;
        VorelTest::ManagerFixture fixture;
        // Built directly on the manager, not through addPanel. It is declared after the fixture
        // because its constructor uses the manager, and it is destroyed first.
        VorelPanel panel { *fixture.manager, "Handler" };

        VorelLuaMethodManager& methods()    { return panel.getLuaManager()->getMethodManager(); }

        // Registers an empty Lua function under the same name the property will use; the body does
        // not matter, only whether it is bound or called.
        void addMethod (const juce::String& name)
        {
            methods().addMethod ({}, name, "function " + name + "() end", "", juce::Uuid(), false);
        }
    };

    // ScriptHooksBindByName runs its whole sequence over this list, so a hook property is covered
    // by that test only if it is listed here.
    const juce::Identifier* const hookProperties[] = {
        &Ids::luaPanelMidiReceived, &Ids::luaPanelMidiMultiReceived, &Ids::luaPanelLoaded, &Ids::luaPanelBeforeLoad,
        &Ids::luaPanelSaved, &Ids::luaPanelProgramChanged, &Ids::luaPanelGlobalChanged, &Ids::luaPanelMessageHandler,
        &Ids::luaPanelMidiChannelChanged, &Ids::luaPanelResourcesLoaded, &Ids::luaPanelModulatorValueChanged,
        &Ids::luaPanelSaveState, &Ids::luaPanelRestoreState, &Ids::luaPanelMidiSnapshotPost,
        &Ids::luaPanelMidiSnapshotPre, &Ids::luaAudioProcessBlock
    };
}

TEST_F (PanelProperties, NoDeviceClosesAndNotifiesNothing)
{
    for (auto* value : { "-- None", "" })
    {
        // Puts another value in first, so that choosing no device is a real change in both passes.
        panel.setProperty (Ids::panelMidiInputDevice, "placeholder", false);
        // The result is dropped on purpose: the placeholder's own lines have to be collected
        // before the list is cleared, or they could be counted against the step under test.
        capture.deliveredLines();
        capture.lines.clear();

        panel.setProperty (Ids::panelMidiInputDevice, value, false);
        EXPECT_TRUE (capture.deliveredLines().isEmpty()) << value;
        EXPECT_EQ (nullptr, panel.getMidiInputThread().getDevice());
    }
}

TEST_F (PanelProperties, UnknownDevicesAreReportedAndMakeTheEditor)
{
    // Passing false asks for an existing editor without making one. The same call returns an
    // editor after the failed open, which shows that reporting the failure created it.
    ASSERT_EQ (nullptr, panel.getEditor (false));

    panel.setProperty (Ids::panelMidiOutputDevice, "No Such Output", false);
    EXPECT_EQ (nullptr, panel.getMidiOutputDevice());
    EXPECT_NE (nullptr, panel.getEditor (false));

    panel.setProperty (Ids::panelMidiInputDevice, "No Such Input", false);
    panel.setProperty (Ids::panelMidiControllerDevice, "No Such Controller", false);

    const auto lines = capture.deliveredLines();
    EXPECT_TRUE (lines.contains ("Open FAILED: [No Such Output]"));
    EXPECT_TRUE (lines.contains ("Open FAILED: [No Such Input]"));
    EXPECT_FALSE (lines.joinIntoString ("\n").contains ("No Such Controller")) << "the controller is not reported";
    EXPECT_EQ (juce::String ("No Such Input"), panel.getProperty (Ids::panelMidiInputDevice).toString()) << "the choice is kept";
}

TEST_F (PanelProperties, MessageHandlerHearsNotifications)
{
    addMethod ("onMessage");
    // Debug mode makes the method manager log its calls, which is how the tests with an empty
    // method can tell that it ran.
    methods().setDebug (true);
    // Bound before the failing device is chosen, because that failure is the notification the
    // handler should hear. The ordinary log line still appears next to the call.
    panel.setProperty (Ids::luaPanelMessageHandler, "onMessage", false);

    panel.setProperty (Ids::panelMidiOutputDevice, "Missing", false);
    const auto lines = capture.deliveredLines();
    EXPECT_TRUE (lines.contains ("VorelLuaMethodManager::call onMessage"));
    EXPECT_TRUE (lines.contains ("Open FAILED: [Missing]"));
}

TEST_F (PanelProperties, ScriptHooksBindByName)
{
    addMethod ("first");

    for (auto* property : hookProperties)
    {
        const auto name = property->toString();

        panel.setProperty (*property, "first", false);
        EXPECT_EQ (methods().getMethodByName ("first"), panel.getBoundMethod (*property)) << name;

        // Empty text and "-- None" differ here: the first leaves the slot as it was, the second
        // clears it.
        panel.setProperty (*property, "", false);
        EXPECT_NE (nullptr, panel.getBoundMethod (*property)) << name << ": the empty text keeps the method";

        panel.setProperty (*property, "-- None", false);
        EXPECT_EQ (nullptr, panel.getBoundMethod (*property)) << name;

        // Binds again because the slot is already empty after "-- None"; only a filled slot can
        // show that an unknown name clears it.
        panel.setProperty (*property, "first", false);
        panel.setProperty (*property, "missing", false);
        EXPECT_EQ (nullptr, panel.getBoundMethod (*property)) << name << ": an unknown name empties the slot";
    }
}

TEST_F (PanelProperties, RemovedMethodIsNoLongerBound)
{
    addMethod ("gone");
    panel.setProperty (Ids::luaPanelSaved, "gone", false);
    ASSERT_NE (nullptr, panel.getBoundMethod (Ids::luaPanelSaved));

    // Takes the method's tree out of its parent directly, without touching the panel property that
    // still says "gone". The bound slot has to follow the tree.
    auto methodTree = methods().getMethodByName ("gone")->getMethodTree();
    methodTree.getParent().removeChild (methodTree, nullptr);
    EXPECT_EQ (nullptr, panel.getBoundMethod (Ids::luaPanelSaved));
}

TEST_F (PanelProperties, PanelNameReachesTheEditorButModulatorNamesDoNot)
{
    auto* editor = panel.getEditor (true);
    panel.setProperty (Ids::name, "Renamed", false);
    EXPECT_EQ (juce::String ("Renamed"), editor->getProperty (Ids::name).toString());

    // The modulator's tree hangs below the panel's, and ValueTree listeners also hear changes in
    // child trees. A change of the same name property there must not be taken for the panel's own.
    auto* modulator = panel.createNewModulator (Ids::uiSlider);
    modulator->setProperty (Ids::name, "knob", false);
    EXPECT_EQ (juce::String ("Renamed"), editor->getProperty (Ids::name).toString());
    EXPECT_EQ (juce::String ("Renamed"), panel.getName());
}

TEST_F (PanelProperties, GlobalDelayAndSnapshotDelayFollow)
{
    struct Case { juce::var value; double delay; };
    // Numbers given as text are parsed, text that is no number counts as 0, and negative delays
    // are kept as they are.
    const Case cases[] = { { "2.5", 2.5 }, { 7, 7.0 }, { "x", 0.0 }, { -3.25, -3.25 } };

    for (const auto& c : cases)
    {
        panel.setProperty (Ids::panelMidiGlobalDelay, c.value, false);
        EXPECT_DOUBLE_EQ (c.delay, panel.getGlobalDelay()) << c.value.toString();
    }

    panel.setProperty (Ids::panelMidiSnapshotDelay, "25", false);
    EXPECT_EQ (25, panel.getMidiSnapshot().getDelay());
}

TEST_F (PanelProperties, ProgramChangeWaitsUntilRestored)
{
    addMethod ("onProgram");
    methods().setDebug (true);
    panel.setProperty (Ids::luaPanelProgramChanged, "onProgram", false);
    // A newly built panel counts as restoring. This is the precondition for the silent bank change
    // that follows.
    ASSERT_TRUE (panel.getRestoreState());

    panel.setProperty (Ids::panelMidiBankMsb, 3, false);
    EXPECT_FALSE (capture.deliveredLines().contains ("VorelLuaMethodManager::call onProgram"));

    // Even an empty tree ends the restoring state, after which the same hook answers to a program
    // change.
    panel.restoreState ({});
    panel.setProperty (Ids::panelMidiProgram, 130, false);
    EXPECT_TRUE (capture.deliveredLines().contains ("VorelLuaMethodManager::call onProgram"));
}

TEST_F (PanelProperties, ChannelChangesReachTheChannelMethod)
{
    addMethod ("onChannel");
    methods().setDebug (true);
    panel.setProperty (Ids::luaPanelMidiChannelChanged, "onChannel", false);

    // The panel has not been restored here, so unlike the program hook this one is called while
    // the restoring state is still on.
    panel.setProperty (Ids::panelMidiInputChannelHost, 4, false);
    EXPECT_TRUE (capture.deliveredLines().contains ("VorelLuaMethodManager::call onChannel"));
}
