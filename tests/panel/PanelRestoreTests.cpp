/*
 * Loads a small saved panel through the manager and checks what comes back: modulators, window
 * states, programs and the order of the script hooks. The saved tree goes into addPanel, which has
 * finished restoring when it returns. The hooks are seen only through the log, so script debugging
 * is switched on before a panel is added. Later tests move values out with getProgram and back
 * with setProgram, and check that trees of the wrong type are ignored.
 */
#include "application/VorelManagerFixture.h"
#include "midi/VorelModulator.h"
#include "core/VorelIds.h"

namespace
{
    // Gives an invalid tree when the fixture file cannot be parsed. The first test asserts on
    // that, so a broken file is not mistaken for an empty panel.
    juce::ValueTree loadSmallPanel()
    {
        auto xml = juce::parseXML (VorelTest::getFixture ("SmallSavedPanel.panel"));
        return xml != nullptr ? juce::ValueTree::fromXml (*xml) : juce::ValueTree();
    }

    struct PanelRestore : public ::testing::Test
    {
        VorelTest::LogCapture capture;
        VorelTest::ManagerFixture fixture;
        juce::ValueTree saved = loadSmallPanel();

        // With script debugging on, every method call is logged with the method's name.
        PanelRestore()      { fixture.manager->setProperty (Ids::vorelLuaDebug, true); }

        // The hooks that ran, in the order of their calls.
        juce::StringArray hookCalls()
        {
            juce::StringArray calls;

            // The method's name is the last word of the line: "VorelLuaMethodManager::call
            // onLoaded" gives "onLoaded".
            for (const auto& line : capture.deliveredLines())
                if (line.startsWith ("VorelLuaMethodManager::call "))
                    calls.add (line.fromLastOccurrenceOf (" ", false, false));

            return calls;
        }
    };
}

TEST_F (PanelRestore, RebuildsModulatorsInSavedOrderAndRunsHooksInOrder)
{
    ASSERT_TRUE (saved.isValid());
    auto* panel = fixture.manager->addPanel (saved);

    ASSERT_EQ (3, panel->getNumModulators());
    EXPECT_EQ (juce::String ("cutoff"), panel->getModulatorByIndex (0)->getName());
    EXPECT_EQ (juce::String ("resonance"), panel->getModulatorByIndex (1)->getName());
    EXPECT_EQ (juce::String ("title"), panel->getModulatorByIndex (2)->getName());
    EXPECT_TRUE (panel->getModulatorByIndex (2)->isStatic());

    // The saved values are the processors' values and the trees', and a component exists for each.
    EXPECT_EQ (64, panel->getModulatorByName ("cutoff")->getProcessor().getValue());
    // Reads the value through the modulator's property, where the line above asks the processor: a
    // restore has to fill both.
    EXPECT_EQ (12, (int) panel->getModulatorByName ("resonance")->getProperty (Ids::modulatorValue));
    EXPECT_EQ (juce::Identifier ("uiLabel"), panel->getModulatorByName ("title")->getComponentType());

    const juce::StringArray expected { "onBeforeLoad", "onResourcesLoaded", "onRestoreState",
                                       "onProgramChanged", "onLoaded" };
    EXPECT_EQ (expected, hookCalls());

    // These flags must be down once addPanel returns; while the restore state is up,
    // sendSnapshotOnLoad does nothing.
    EXPECT_FALSE (panel->getRestoreState());
    EXPECT_FALSE (panel->getBootstrapState());
    EXPECT_FALSE (panel->hasChangedSinceSaved());

    // The window states and the program collected while restoring.
    const auto windows = panel->getWindowManager().getManagerTree();
    ASSERT_EQ (1, windows.getNumChildren());
    EXPECT_EQ (juce::String ("10 10 300 200"), windows.getChild (0).getProperty ("uiChildWindowState").toString());
    EXPECT_EQ (3, panel->getProgramTree().getNumChildren());   // one per restored modulator
}

TEST_F (PanelRestore, EmptyTreeGivesDefaultsAndAFreshFileName)
{
    auto* panel = fixture.manager->addPanel ({});

    EXPECT_FALSE (panel->getRestoreState());
    EXPECT_FALSE (panel->getPanelTree().hasProperty (Ids::panelScheme));
    // A panel from an empty tree already has a path with a generated name, although nothing has
    // been written there.
    const juce::File file (panel->getProperty (Ids::panelFilePath).toString());
    EXPECT_TRUE (file.getFileName().startsWith ("VorelPanel"));
    EXPECT_EQ (juce::String (".panel"), file.getFileExtension());
    EXPECT_EQ (0, panel->getNumModulators());
}

TEST_F (PanelRestore, AfterLoadStepDoesNothingWhileRestoring)
{
    auto* panel = fixture.manager->addPanel (saved);
    capture.deliveredLines();
    // Loading the panel has already logged its own hooks, onLoaded among them. They are dropped
    // here so that the counts below cover just the calls this test makes.
    capture.lines.clear();

    panel->setRestoreState (true);
    panel->sendSnapshotOnLoad (true);
    EXPECT_TRUE (hookCalls().isEmpty());
    panel->setRestoreState (false);

    panel->setProperty (Ids::panelMidiSnapshotAfterLoad, true, false);
    // With the restore state down and the property set, the same method sends the snapshot and
    // runs onLoaded exactly once.
    panel->sendSnapshotOnLoad (false);
    const auto lines = capture.deliveredLines();
    EXPECT_TRUE (lines.contains ("Snapshot on load selected, sending now"));
    EXPECT_EQ (juce::StringArray ("onLoaded"), hookCalls());
}

TEST_F (PanelRestore, ProgramRoundTripMovesValuesSilently)
{
    auto* panel = fixture.manager->addPanel (saved);
    const auto program = panel->getProgram ({});

    ASSERT_TRUE (program.hasType (Ids::panelState));
    EXPECT_EQ (2, (int) program.getProperty (Ids::panelVersionMajor));
    ASSERT_EQ (2, program.getNumChildren());   // the static label has no value
    EXPECT_EQ (juce::String ("cutoff"), program.getChild (0).getProperty (Ids::name).toString());
    EXPECT_EQ (64, (int) program.getChild (0).getProperty (Ids::value));

    auto* cutoff = panel->getModulatorByName ("cutoff");
    cutoff->getProcessor().setValue (100, changedByGUI, false, true);
    // Runs the processor's pending update at once instead of waiting for the message loop, so 100
    // has settled before the program puts 64 back.
    cutoff->getProcessor().handleUpdateNowIfNeeded();
    ASSERT_EQ (100, cutoff->getProcessor().getValue());

    // Wrapped in another tree it is found as the panelState child.
    juce::ValueTree wrapper ("hostState");
    wrapper.appendChild (program.createCopy(), nullptr);
    panel->setProgram (wrapper);

    EXPECT_EQ (64, cutoff->getProcessor().getValue());
    // The change source tells a value set by a program from one moved in the editor, which the
    // call above marked as changedByGUI.
    EXPECT_EQ (changedByProgram, cutoff->getProcessor().getChangeSource());
    EXPECT_EQ (64, (int) cutoff->getProperty (Ids::modulatorValue));
    EXPECT_FALSE (cutoff->getRestoreState());
    EXPECT_FALSE (panel->getProgramState());

    // A program with a name no modulator has, or a tree of another kind, changes nothing.
    juce::ValueTree stray (Ids::panelState);
    juce::ValueTree value (Ids::value);
    value.setProperty (Ids::name, "nobody", nullptr).setProperty (Ids::value, 5, nullptr);
    stray.appendChild (value, nullptr);
    panel->setProgram (stray);
    // The first program has the right type but an unknown name, the second the wrong type. Both
    // are passed over without touching cutoff, which stays at 64.
    panel->setProgram (juce::ValueTree ("other"));
    EXPECT_EQ (64, cutoff->getProcessor().getValue());
}

TEST_F (PanelRestore, MidiPropertiesComeOnlyFromAProgram)
{
    auto* panel = fixture.manager->addPanel ({});

    // The same property with the same value is offered twice, and the tree's type alone makes the
    // difference: under value it is ignored, under panelState it is taken over.
    juce::ValueTree notAProgram (Ids::value);
    notAProgram.setProperty (Ids::panelMidiGlobalDelay, 25, nullptr);
    panel->restoreMidiProperties (notAProgram);
    EXPECT_NE (25, (int) panel->getProperty (Ids::panelMidiGlobalDelay));

    juce::ValueTree program (Ids::panelState);
    // The name is put in beside the delay to show that only MIDI properties are copied, even from
    // a valid program.
    program.setProperty (Ids::panelMidiGlobalDelay, 25, nullptr).setProperty (Ids::name, "not copied", nullptr);
    panel->restoreMidiProperties (program);
    EXPECT_EQ (25, (int) panel->getProperty (Ids::panelMidiGlobalDelay));
    EXPECT_NE (juce::String ("not copied"), panel->getProperty (Ids::name).toString());
}

TEST_F (PanelRestore, StoreCustomDataReplacesTheChild)
{
    auto* panel = fixture.manager->addPanel (saved);
    panel->storeCustomData();
    // The second call must replace what the first one stored; otherwise each save would add
    // another child. The new child is expected at the end of the tree.
    panel->storeCustomData();

    int count = 0;

    for (const auto& child : panel->getPanelTree())
        count += child.hasType (Ids::panelCustomData) ? 1 : 0;

    EXPECT_EQ (1, count);
    EXPECT_TRUE (panel->getPanelTree().getChild (panel->getPanelTree().getNumChildren() - 1).hasType (Ids::panelCustomData));
}
