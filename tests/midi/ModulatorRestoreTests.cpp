/*
 * Restores saved modulator trees into the panel of a test manager and checks what is in place
 * after each of two stages. A test builds a tree with savedSlider, changes it where needed and
 * hands it to restore, which creates a slider modulator and calls restoreState on it. Where the
 * second stage matters, the test calls applyRestoreState, which deals with the held-back value,
 * the links and the host export. The message loop then runs before sent messages or linked values
 * are read. SentCapture hangs on static pointers of the processor class, so it is not tied to one
 * modulator.
 */
#include "application/VorelManagerFixture.h"
#include "midi/VorelVstIndexMap.h"
#include "midi/VorelModulator.h"
#include "components/VorelComponent.h"
#include "core/VorelIds.h"

namespace
{
    // What modulators hand to the panel for sending, and what the host is told.
    struct SentCapture : public VorelModulatorProcessor::OutputMonitor,
                         public VorelModulatorProcessor::HostParameterListener
    {
        // Both pointers are static, so a second capture alive at the same time would take over
        // from the first.
        SentCapture()
        {
            VorelModulatorProcessor::outputMonitor = this;
            VorelModulatorProcessor::hostParameterListener = this;
        }

        // Clearing the pointers keeps later modulators from calling into a destroyed capture.
        ~SentCapture() override
        {
            VorelModulatorProcessor::outputMonitor = nullptr;
            VorelModulatorProcessor::hostParameterListener = nullptr;
        }

        void modulatorMidiSent (const VorelModulator&, const juce::MidiBuffer& buffer) override
        {
            // Adds one string per MIDI message, not per buffer, so the tests compare the number of
            // messages as well as their bytes.
            for (const auto metadata : buffer)
                sent.add (juce::String::toHexString (metadata.data, metadata.numBytes));
        }

        void setParameterNotifyingHost (int index, float) override  { hostIndexes.add (index); }

        juce::StringArray sent;
        juce::Array<int> hostIndexes;
    };

    // A saved modulator: a CC 7 slider at 64, with a component child before its MIDI child.
    juce::ValueTree savedSlider (const juce::String& name, int value = 64)
    {
        juce::ValueTree saved (Ids::modulator);
        // The minimum of 1 differs from the slider's own 0, which lets a test tell whether the
        // saved range or the component's range won.
        saved.setProperty (Ids::name, name, nullptr)
             .setProperty (Ids::vstIndex, 5, nullptr)
             .setProperty (Ids::modulatorValue, value, nullptr)
             .setProperty (Ids::modulatorMax, 127, nullptr)
             .setProperty (Ids::modulatorMin, 1, nullptr)
             .setProperty (Ids::modulatorCustomIndex, 9, nullptr);

        juce::ValueTree component (Ids::component);
        component.setProperty (Ids::uiType, "uiSlider", nullptr).setProperty ("componentRectangle", "1 2 30 40", nullptr);
        saved.appendChild (component, nullptr);

        juce::ValueTree midi (Ids::midi);
        midi.setProperty (Ids::midiMessageType, (int) VorelMidiMessageType::CC, nullptr)
            .setProperty (Ids::midiMessageVorelNumber, 7, nullptr);
        saved.appendChild (midi, nullptr);
        return saved;
    }

    struct MidiModulatorRestore : public ::testing::Test
    {
        VorelTest::LogCapture log;
        VorelTest::ManagerFixture fixture;
        VorelPanel& panel = *fixture.manager->addPanel ({});
        // The order of these members matters: the panel reference needs the fixture, and the
        // capture, declared last, is destroyed first and lets go of the static pointers before the
        // manager goes.
        SentCapture capture;

        // Stops between the two stages: applyRestoreState is left to the test, which can look at
        // the state before it.
        VorelModulator& restore (const juce::ValueTree& saved)
        {
            auto* modulator = panel.createNewModulator (Ids::uiSlider);
            modulator->restoreState (saved);
            return *modulator;
        }

        juce::StringArray childTypes (const VorelModulator& modulator)
        {
            juce::StringArray types;

            for (const auto& child : const_cast<VorelModulator&> (modulator).getObjectTree())
                types.add (child.getType().toString());

            return types;
        }
    };

    // The two flags are never true together: the single modes hold the value back and send it, the
    // engine modes store it at once and send nothing, and InstanceMulti does neither.
    struct ModeCase
    {
        VorelInstanceMode mode;
        bool valueInTreeAfterRestore;   // copied straight into the modulator tree
        bool valueSentOnApply;          // waits in the deferred tree and goes out as MIDI
    };

    const ModeCase modeCases[] =
    {
        { InstanceSingle,                 false, true  },
        { InstanceMulti,                  false, false },
        { InstanceSingleRestriced,        false, true  },
        { InstanceSingleEngine,           true,  false },
        { InstanceMultiEngine,            true,  false },
        { InstanceSingleRestrictedEngine, true,  false },
    };
}

TEST_F (MidiModulatorRestore, SavedValueFollowsTheInstanceMode)
{
    for (const auto& c : modeCases)
    {
        SCOPED_TRACE ((int) c.mode);
        // The mode has to be set before restoring, because restoreState already decides by it
        // whether the value goes into the tree.
        fixture.manager->setInstanceMode (c.mode);
        // Panel and capture serve the whole loop, so leftovers of the previous mode would upset
        // the count of one program value and the checks for silence.
        panel.getProgramTree().removeAllChildren (nullptr);
        capture.sent.clear();
        capture.hostIndexes.clear();

        // Modulators of earlier rounds are not removed, so the mode number keeps the names apart.
        auto& m = restore (savedSlider ("cutoff" + juce::String ((int) c.mode)));

        EXPECT_EQ (c.valueInTreeAfterRestore, m.getObjectTree().hasProperty (Ids::modulatorValue));
        EXPECT_FALSE (m.getRestoreState());
        EXPECT_TRUE (capture.sent.isEmpty());

        // Every mode records the saved value as a program value.
        ASSERT_EQ (1, panel.getProgramTree().getNumChildren());
        EXPECT_EQ (m.getName(), panel.getProgramTree().getChild (0).getProperty (Ids::name).toString());
        EXPECT_EQ (64, (int) panel.getProgramTree().getChild (0).getProperty (Ids::value));

        m.applyRestoreState();
        // In the modes that send nothing, this gives an unwanted message the chance to turn up
        // before the check.
        VorelTest::runMessageLoopUntilIdle();

        if (c.valueSentOnApply)
        {
            // Status b0 is a controller message on channel 1, 07 the saved controller number and
            // 40 the saved value, 64 in hex.
            EXPECT_EQ (juce::StringArray ("b0 07 40"), capture.sent);
            EXPECT_EQ (64, m.getProcessor().getValue());
            EXPECT_EQ (changedByProgram, m.getProcessor().getChangeSource());
            EXPECT_EQ (64, (int) m.getProperty (Ids::modulatorValue));
            EXPECT_EQ (juce::Array<int> (5), capture.hostIndexes);
        }
        else
        {
            EXPECT_TRUE (capture.sent.isEmpty());
            // The processor's value stays at -1 even in the engine modes, whose tree does hold the
            // saved 64.
            EXPECT_EQ (-1, m.getProcessor().getValue());
            EXPECT_TRUE (capture.hostIndexes.isEmpty());
        }
    }
}

TEST_F (MidiModulatorRestore, ChildrenInSavedOrderAndPropertiesWithoutTheRange)
{
    auto& m = restore (savedSlider ("cutoff"));

    EXPECT_EQ (juce::StringArray ("component", "midi"), childTypes (m));
    // Comparing two ValueTrees asks whether they share the same underlying data, not whether their
    // contents match, so the processor's message must work on the very child that sits in the
    // modulator's tree.
    EXPECT_TRUE (m.getObjectTree().getChildWithName (Ids::midi) == m.getProcessor().getOutputMessage().getMessageTree());
    EXPECT_EQ (VorelMidiMessageType::CC, m.getProcessor().getOutputMessage().getType());
    EXPECT_EQ (7, m.getProcessor().getOutputMessage().getNumber());

    ASSERT_NE (nullptr, m.getComponent());
    EXPECT_TRUE (m.getObjectTree().getChildWithName (Ids::component) == m.getComponent()->getObjectTree());
    EXPECT_EQ (juce::String ("1 2 30 40"), m.getComponent()->getProperty ("componentRectangle").toString());
    EXPECT_EQ (juce::Identifier ("uiSlider"), m.getComponentType());

    // The range is the restored component's business (the slider's own 0 to 127, not the saved
    // 1 to 127); other properties are copied.
    EXPECT_EQ (127, (int) m.getProperty (Ids::modulatorMax));
    EXPECT_EQ (0, (int) m.getProperty (Ids::modulatorMin));
    EXPECT_EQ (9, (int) m.getProperty (Ids::modulatorCustomIndex));
    EXPECT_EQ (5, m.getVstIndex());

    // A second modulator of the same saved name gets a name of its own while the panel is open.
    auto& again = restore (savedSlider ("cutoff"));
    EXPECT_EQ (juce::String ("cutoff-1"), again.getName());

    // Without a saved MIDI child the tree keeps none.
    auto saved = savedSlider ("plain");
    // savedSlider builds a new tree on each call, so this removal does not touch the trees
    // restored above.
    saved.removeChild (saved.getChildWithName (Ids::midi), nullptr);
    auto& plain = restore (saved);
    EXPECT_EQ (juce::StringArray ("component"), childTypes (plain));

    // A static modulator takes no MIDI child from its saved tree.
    auto* label = panel.createNewModulator (Ids::uiLabel);
    auto savedLabel = savedSlider ("title");
    savedLabel.getChildWithName (Ids::component).setProperty (Ids::uiType, "uiLabel", nullptr);
    label->restoreState (savedLabel);
    // The saved tree still had its MIDI child, so its absence here comes from the kind of
    // modulator and not from the data.
    EXPECT_EQ (juce::StringArray ("component"), childTypes (*label));
}

TEST_F (MidiModulatorRestore, LinksAndHostExportWaitUntilEveryModulatorExists)
{
    // The first modulator links to one that is restored after it.
    auto first = savedSlider ("first", 10);
    first.setProperty (Ids::modulatorLinkedToModulator, "second", nullptr)
         .setProperty (Ids::modulatorLinkedToModulatorProperty, "modulatorValue", nullptr);
    auto second = savedSlider ("second", 20);
    second.setProperty (Ids::modulatorVstExported, false, nullptr);

    auto& a = restore (first);
    auto& b = restore (second);
    auto& indexMap = *fixture.manager->getVstIndexMap();

    EXPECT_EQ (juce::String ("-- None"), a.getProperty (Ids::modulatorLinkedToModulator).toString());
    // Saved as not exported, yet still in the map: the export flag takes effect only in the second
    // stage.
    EXPECT_TRUE (indexMap.contains (&b));
    // Looking up "second" while the first modulator was being restored would have failed, as it
    // did not exist yet.
    EXPECT_FALSE (log.deliveredLines().joinIntoString ("\n").contains ("can't find modulator"));

    // Both modulators exist by now, so the link from the first finds its target whichever of them
    // is applied first.
    a.applyRestoreState();
    b.applyRestoreState();

    EXPECT_EQ (juce::String ("second"), a.getProperty (Ids::modulatorLinkedToModulator).toString());
    EXPECT_FALSE (b.isVstExported());
    EXPECT_FALSE (indexMap.contains (&b));

    // A change of the first modulator travels over the link, and the target reports the link as
    // its source, not the GUI.
    a.getProcessor().setValue (33, changedByGUI);
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_EQ (33, b.getProcessor().getValue());
    EXPECT_EQ (changedByLink, b.getProcessor().getChangeSource());
}

TEST_F (MidiModulatorRestore, ReplacingTheComponent)
{
    auto& m = restore (savedSlider ("cutoff"));
    auto* original = m.getComponent();
    ASSERT_NE (nullptr, original);
    original->setBounds (11, 12, 50, 60);

    m.setComponentType (Ids::uiSlider);
    // Asking for the type already in place keeps the same component object.
    EXPECT_EQ (original, m.getComponent());

    // The component is replaced here, so the pointer in original is not used after this line.
    m.setComponentType (Ids::uiButton);
    ASSERT_NE (nullptr, m.getComponent());
    EXPECT_EQ (juce::Identifier ("uiButton"), m.getComponentType());
    EXPECT_EQ (juce::Point<int> (11, 12), m.getComponent()->getPosition());
    // The saved order was component, then midi; the new component is added at the end, which puts
    // it after the MIDI child.
    EXPECT_EQ (juce::StringArray ("midi", "component"), childTypes (m));

    // A tree without a type gives no component, and the old one is gone from the tree.
    m.setComponent (juce::ValueTree (Ids::component));
    EXPECT_EQ (nullptr, m.getComponent());
    EXPECT_FALSE (m.getObjectTree().getChildWithName (Ids::component).isValid());
    EXPECT_EQ (Ids::uiNone, m.getComponentType());
}
