#include "application/VorelManagerFixture.h"
#include "midi/VorelModulator.h"
#include "core/VorelIds.h"

namespace
{
    struct PanelModulators : public ::testing::Test
    {
        // Member order matters: the capture is built before the fixture and outlives it, and the
        // panel reference needs a finished fixture to be initialised from.
        VorelTest::LogCapture capture;
        VorelTest::ManagerFixture fixture;
        VorelPanel& panel = *fixture.manager->addPanel ({});

        // Adds a modulator and then overwrites the name it was given, so every call also raises
        // the modulator count by one, which the dash case below relies on.
        void name (const juce::String& newName)
        {
            panel.createNewModulator (Ids::uiSlider)->setProperty (Ids::name, newName, false);
        }
    };
}

TEST_F (PanelModulators, NewModulatorsAreNumbered)
{
    EXPECT_EQ (juce::String ("modulator-1"), panel.createNewModulator (Ids::uiSlider)->getName());
    EXPECT_EQ (juce::String ("modulator-2"), panel.createNewModulator (Ids::uiSlider)->getName());
    // The number runs across component types: a label made after two sliders becomes modulator-3.
    EXPECT_EQ (juce::String ("modulator-3"), panel.createNewModulator (Ids::uiLabel)->getName());
    EXPECT_EQ (3, panel.getNumModulators());
    EXPECT_EQ (3, fixture.manager->getNumModulators());
}

TEST_F (PanelModulators, UniqueNamesCountUpFromTheSuffix)
{
    name ("knob-7");
    // The suffix 7 is raised until a free name is found: knob-8 at first, and knob-9 once knob-8
    // is taken as well.
    EXPECT_EQ (juce::String ("knob-8"), panel.getUniqueModulatorName ("knob-7"));
    name ("knob-8");
    EXPECT_EQ (juce::String ("knob-9"), panel.getUniqueModulatorName ("knob-7"));

    // A free name without a suffix comes back unchanged; once it is in use, counting starts at 1.
    EXPECT_EQ (juce::String ("fader"), panel.getUniqueModulatorName ("fader"));
    name ("fader");
    EXPECT_EQ (juce::String ("fader-1"), panel.getUniqueModulatorName ("fader"));

    // A name ending in the dash counts from the number of modulators.
    name ("b");
    name ("c");
    // The five are knob-7, knob-8, fader, b and c. That count is appended with its own dash to
    // "knob-", which gives "knob--5".
    EXPECT_EQ (5, panel.getNumModulators());
    EXPECT_EQ (juce::String ("knob--5"), panel.getUniqueModulatorName ("knob-"));

    // Suffixes too large for a number do not overflow.
    name ("x-2147483647");
    // 2147483647 is the largest signed 32-bit value, so adding one needs a wider type. The
    // 20-digit suffix below ends at the same number, as if it had been capped at that value before
    // counting.
    EXPECT_EQ (juce::String ("x-2147483648"), panel.getUniqueModulatorName ("x-2147483647"));
    name ("y-99999999999999999999");
    EXPECT_EQ (juce::String ("y-2147483648"), panel.getUniqueModulatorName ("y-99999999999999999999"));
}

TEST_F (PanelModulators, UniqueNamesTakeTheFirstFreeNumberUpFromTheSuffix)
{
    for (int i = 1; i <= 6; ++i)
        name ("knob-" + juce::String (i));

    // A number given up, by removing or renaming, is free again; one written otherwise takes none.
    panel.removeModulator (panel.getModulatorByName ("knob-3"));
    panel.getModulatorByName ("knob-5")->setProperty (Ids::name, "knob-05", false);
    EXPECT_EQ (juce::String ("knob-3"), panel.getUniqueModulatorName ("knob-1"));
    EXPECT_EQ (juce::String ("knob-5"), panel.getUniqueModulatorName ("knob-4"));
    EXPECT_EQ (juce::String ("knob-7"), panel.getUniqueModulatorName ("knob-6"));
    name ("knob-3");
    EXPECT_EQ (juce::String ("knob-5"), panel.getUniqueModulatorName ("knob-1"));

    // Two modulators of one name: the number stays taken until both have gone.
    name ("knob-5");
    auto* second = panel.createNewModulator (Ids::uiSlider);
    second->setProperty (Ids::name, "knob-7", false);
    panel.setRestoreState (true);
    panel.createNewModulator (Ids::uiSlider)->setProperty (Ids::name, "knob-7", false);
    panel.setRestoreState (false);
    panel.removeModulator (second);
    EXPECT_EQ (juce::String ("knob-8"), panel.getUniqueModulatorName ("knob-6"));
    panel.removeModulator (panel.getModulatorByName ("knob-7"));
    EXPECT_EQ (juce::String ("knob-7"), panel.getUniqueModulatorName ("knob-6"));

    // The asking modulator's own number is free for it, unless another modulator shares its name.
    auto* own = panel.getModulatorByName ("knob-4");
    EXPECT_EQ (juce::String ("knob-4"), panel.getUniqueModulatorName ("knob-1", own));
    EXPECT_EQ (juce::String ("knob-7"), panel.getUniqueModulatorName ("knob-5", own));
}

TEST_F (PanelModulators, NumberingStaysUniqueWhenNamesChangeBetween)
{
    for (int i = 0; i < 5; ++i)
        panel.createNewModulator (Ids::uiSlider);

    // A name taken behind the counter's back, and one given up: new names never repeat one in use.
    panel.getModulatorByName ("modulator-2")->setProperty (Ids::name, "modulator-6", false);
    panel.removeModulator (panel.getModulatorByName ("modulator-4"));
    juce::StringArray names;

    for (int i = 0; i < 3; ++i)
        names.add (panel.createNewModulator (Ids::uiSlider)->getName());

    for (const auto& n : names)
        EXPECT_EQ (panel.getModulatorByName (n)->getName(), n);

    juce::StringArray all;

    for (int i = 0; i < panel.getNumModulators(); ++i)
        all.add (panel.getModulatorByIndex (i)->getName());

    const auto count = all.size();
    all.removeDuplicates (false);
    EXPECT_EQ (all.size(), count) << all.joinIntoString (",");

    // The numbers given up went to the new ones first; a proposed name that is free is kept as it is.
    EXPECT_EQ (juce::StringArray ({ "modulator-2", "modulator-4", "modulator-7" }), names);
    EXPECT_EQ (juce::String ("modulator-12"), panel.getUniqueModulatorName ("modulator-12"));
}

TEST_F (PanelModulators, RestoringPanelKeepsTheProposedName)
{
    name ("knob-7");
    // While restoring, the name is returned although it is taken; otherwise the result would be
    // knob-8. Saved names must survive a load unchanged.
    panel.setRestoreState (true);
    EXPECT_EQ (juce::String ("knob-7"), panel.getUniqueModulatorName ("knob-7"));
    panel.setRestoreState (false);
}

TEST_F (PanelModulators, ValuelessComponentsGetNoHostParameter)
{
    auto* slider = panel.createNewModulator (Ids::uiSlider);
    EXPECT_EQ (0, slider->getVstIndex());
    EXPECT_EQ (1, panel.createNewModulator (Ids::uiSlider)->getVstIndex());

    // Five components without a value come between the sliders. They use up no index, so the next
    // slider gets 2.
    for (auto* type : { &Ids::uiLabel, &Ids::uiGroup, &Ids::uiImage, &Ids::uiTabs, &Ids::uiNone })
    {
        auto* modulator = panel.createNewModulator (*type);
        EXPECT_TRUE (modulator->isStatic()) << type->toString();
        EXPECT_FALSE (fixture.manager->getVstIndexMap()->contains (modulator)) << type->toString();
    }

    EXPECT_EQ (2, panel.createNewModulator (Ids::uiSlider)->getVstIndex());
}

TEST_F (PanelModulators, LookupsAndFallback)
{
    auto* first = panel.createNewModulator (Ids::uiSlider);
    EXPECT_EQ (first, panel.getModulatorByIndex (0));
    EXPECT_EQ (first, panel.getModulatorByName ("modulator-1"));
    // Lookup by name respects case and returns null on a miss, unlike lookup by index, which hands
    // out the manager's fallback modulator.
    EXPECT_EQ (nullptr, panel.getModulatorByName ("Modulator-1"));

    // With one modulator only index 0 is valid, so -1 and 1 test both sides of the range.
    EXPECT_EQ (&fixture.manager->getFallbackModulator(), panel.getModulatorByIndex (-1));
    EXPECT_EQ (&fixture.manager->getFallbackModulator(), panel.getModulatorByIndex (1));
    EXPECT_TRUE (capture.deliveredLines().contains ("VorelPanel::getModulatorByIndex failed to fetch modulator index=1"));
}

TEST_F (PanelModulators, RemovingUnregistersEverywhere)
{
    auto* modulator = panel.createNewModulator (Ids::uiSlider);
    // A ValueTree is a counted handle to shared data, so this copy can still be inspected after
    // the modulator has been removed.
    auto tree = modulator->getObjectTree();
    // Confirms that the tree is attached beforehand; without this the check for a missing parent
    // at the end would prove nothing.
    ASSERT_EQ (panel.getPanelTree(), tree.getParent());

    panel.removeModulator (modulator);
    EXPECT_EQ (0, panel.getNumModulators());
    EXPECT_EQ (0, fixture.manager->getNumModulators());
    EXPECT_EQ (0, fixture.manager->getVstIndexMap()->size());
    EXPECT_FALSE (tree.getParent().isValid());

    // Not the panel's: nothing happens.
    panel.removeModulator (&fixture.manager->getFallbackModulator());
    EXPECT_EQ (0, panel.getNumModulators());
}
