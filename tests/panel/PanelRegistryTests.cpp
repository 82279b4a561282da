/*
 * Exercises the panel as the owner of its modulators: creating, finding by name, index or
 * property, removing, converting values to and from bytes, and keeping radio groups consistent.
 * The fixture listens to the panel and counts additions and removals, while make gives each
 * modulator a name and a custom index that the lookups and the data conversion use as keys. Radio
 * groups need components, for which a small toggle stub stands in.
 */
#include "application/VorelManagerFixture.h"
#include "midi/VorelModulator.h"
#include "components/VorelComponent.h"
#include "core/VorelIds.h"

namespace
{
    // A toggle button as far as radio groups see one.
    struct ToggleStub : public VorelComponent
    {
        using VorelComponent::VorelComponent;
        bool getToggleState() const override            { return on; }
        // Only stores the state and ignores the second argument, so the stub never calls back into
        // the panel while a group is being updated.
        void setToggleState (bool state, bool) override { on = state; }
        bool isToggleButton() const override            { return true; }
        // Does nothing, so the stub's state changes only through setToggleState or a direct write
        // to the field.
        void setComponentValue (double, bool) override  {}
        double getComponentValue() override             { return on ? 1.0 : 0.0; }
        double getComponentMaxValue() override          { return 1.0; }
        void customLookAndFeelChanged (juce::LookAndFeel_V2*) override {}
        // Public so that a test can switch the button as a click would, before the panel is asked
        // to check the group.
        bool on = false;
    };

    struct PanelRegistry : public ::testing::Test, public VorelPanel::Listener
    {
        PanelRegistry()          { panel.addPanelListener (this); }
        // The destructor body runs before the members are destroyed, so the panel is still alive
        // when the listener is taken off.
        ~PanelRegistry() override { panel.removePanelListener (this); }

        void modulatorAdded (VorelModulator*) override   { ++added; }
        void modulatorRemoved (VorelModulator*) override { ++removed; }

        // The custom index decides the position of the modulator's value in the data blocks; none
        // of these assignments is undoable.
        VorelModulator& make (const juce::String& name, int customIndex)
        {
            auto* modulator = panel.createNewModulator (Ids::uiSlider);
            modulator->setProperty (Ids::name, name, false);
            modulator->setProperty (Ids::modulatorCustomIndex, customIndex, false);
            return *modulator;
        }

        VorelTest::LogCapture capture;
        VorelTest::ManagerFixture fixture;
        VorelPanel& panel = *fixture.manager->addPanel ({});
        int added = 0, removed = 0;
    };
}

TEST_F (PanelRegistry, CreateFindListAndRemove)
{
    auto& a = make ("osc1-level", 0);
    auto& b = make ("filter", 1);
    auto& c = make ("osc1-tune", 2);
    auto* label = panel.createNewModulator (Ids::uiLabel);

    // The label counts as an addition like the three sliders, though it gets no host index and
    // reports -1.
    EXPECT_EQ (4, added);
    EXPECT_EQ (-1, label->getVstIndex());
    EXPECT_EQ (c.getVstIndex(), b.getVstIndex() + 1);
    EXPECT_EQ (&b, panel.getModulatorByCustomIndex (1));
    EXPECT_EQ (&a, panel.getModulatorByVstIndex (a.getVstIndex()));
    EXPECT_EQ (nullptr, panel.getModulatorByName ("Filter"));   // case counts

    const auto wildcard = panel.getModulatorsWildcard ("osc*", false);
    // The result has one slot per modulator in panel order, with null where the pattern does not
    // match. Its size is therefore 4 for two hits, and callers have to check each slot.
    ASSERT_EQ (4, wildcard.size());
    EXPECT_EQ (&a, wildcard[0]);
    EXPECT_EQ (nullptr, wildcard[1]);
    EXPECT_EQ (&c, wildcard[2]);

    const auto withIndex = panel.getModulatorsWithPropertyText ("modulatorCustomIndex", "2");
    EXPECT_EQ (&c, withIndex[2]);
    EXPECT_EQ (nullptr, withIndex[0]);

    // Nothing has index 5: the fallback, never null.
    EXPECT_EQ (&fixture.manager->getFallbackModulator(), panel.getModulatorWithProperty ("modulatorCustomIndex", 5));
    // Four modulators occupy 0 to 3, so 4 is the first index out of range.
    EXPECT_EQ (&fixture.manager->getFallbackModulator(), panel.getModulatorByIndex (4));
    EXPECT_TRUE (capture.deliveredLines().contains ("VorelPanel::getModulatorByIndex failed to fetch modulator index=4"));

    // Belongs to the fallback panel, so the request to remove it is ignored and the listener is
    // not told.
    VorelModulator stranger (fixture.manager->getFallbackPanel());
    panel.removeModulator (&stranger);
    EXPECT_EQ (0, removed);

    panel.removeModulator (&b);
    EXPECT_EQ (1, removed);
    EXPECT_EQ (3, panel.getNumModulators());
    EXPECT_EQ (nullptr, panel.getModulatorByName ("filter"));
}

TEST_F (PanelRegistry, LookupByNameFollowsRenamesUndoAndSharedNames)
{
    auto& a = make ("lfo", 0);
    auto& b = make ("env", 1);

    // The last argument makes the rename undoable. Undo changes the name without another
    // setProperty call, and the lookup has to follow that too.
    a.setProperty (Ids::name, "lfo-rate", true);
    EXPECT_EQ (nullptr, panel.getModulatorByName ("lfo"));
    EXPECT_EQ (&a, panel.getModulatorByName ("lfo-rate"));

    panel.getUndoManager()->undo();
    EXPECT_EQ (&a, panel.getModulatorByName ("lfo"));
    EXPECT_EQ (nullptr, panel.getModulatorByName ("lfo-rate"));

    // A name that two modulators share (a restoring panel keeps saved names as they are) finds the
    // first in panel order, whichever took the name last.
    b.setProperty (Ids::name, "lfo", false);
    EXPECT_EQ (&a, panel.getModulatorByName ("lfo"));
    // Renaming the first holder away leaves the second as the only match; giving the name back
    // puts the first in front again, by panel order.
    a.setProperty (Ids::name, "other", false);
    EXPECT_EQ (&b, panel.getModulatorByName ("lfo"));
    a.setProperty (Ids::name, "lfo", false);
    EXPECT_EQ (&a, panel.getModulatorByName ("lfo"));

    // The remaining holder has to take over a shared name when the first is removed, otherwise the
    // lookup would miss or return a removed modulator.
    panel.removeModulator (&a);
    EXPECT_EQ (&b, panel.getModulatorByName ("lfo"));

    // A modulator that is not the panel's is never found, whatever it is called.
    VorelModulator stranger (panel);
    stranger.setProperty (Ids::name, "stranger", false);
    EXPECT_EQ (nullptr, panel.getModulatorByName ("stranger"));
}

TEST_F (PanelRegistry, ValuesToAndFromData)
{
    auto& a = make ("a", 0);
    auto& b = make ("b", 1);
    auto& c = make ("c", 2);
    a.getProcessor().setValue (10, changedByGUI, false, true);
    b.getProcessor().setValue (20, changedByGUI, false, true);
    c.getProcessor().setValue (30, changedByGUI, false, true);

    // One byte per value, ordered by custom index: 10, 20, 30. Byte 1 is therefore b's value.
    const auto data = panel.getModulatorValuesAsData ("modulatorCustomIndex", EncodeNormal, 1, false);
    ASSERT_EQ ((size_t) 3, data.getSize());
    EXPECT_EQ (20, (juce::uint8) data[1]);

    a.getProcessor().setValue (300, changedByGUI, false, true);
    const auto wide = panel.getModulatorValuesAsData ("modulatorCustomIndex", EncodeNormal, 2, false);
    // With two bytes per value the low byte comes first: 300 = 1 * 256 + 44, stored as 44, 1. A
    // width of 0 yields an empty block.
    EXPECT_EQ (44, (juce::uint8) wide[0]);
    EXPECT_EQ (1, (juce::uint8) wide[1]);
    EXPECT_EQ ((size_t) 0, panel.getModulatorValuesAsData ("modulatorCustomIndex", EncodeNormal, 0, false).getSize());

    // A static modulator is passed over when data is written back: c keeps 30 although the block
    // holds a 3 for it.
    c.setProperty (Ids::modulatorIsStatic, true, false);
    const juce::uint8 bytes[] = { 1, 2, 3 };
    panel.setModulatorValuesFromData (juce::MemoryBlock (bytes, 3), "modulatorCustomIndex", EncodeNormal, 0, 1, false);
    EXPECT_EQ (1, a.getProcessor().getValue());
    // Values set from data are marked as changed by Lua, which replaces the earlier GUI source.
    EXPECT_EQ (changedByLua, a.getProcessor().getChangeSource());
    EXPECT_EQ (2, b.getProcessor().getValue());
    EXPECT_EQ (30, c.getProcessor().getValue());
}

TEST_F (PanelRegistry, RadioGroupsKeepOneMemberOn)
{
    auto& a = make ("a", 0);
    auto& b = make ("b", 1);
    auto& c = make ("c", 2);
    ToggleStub ta (a, panel), tb (b, panel), tc (c, panel);
    // The group ids are set before the stubs are registered: a and b share group 1, c is alone in
    // group 2.
    ta.setProperty (Ids::componentRadioGroupId, 1, false);
    tb.setProperty (Ids::componentRadioGroupId, 1, false);
    tc.setProperty (Ids::componentRadioGroupId, 2, false);
    ta.on = tc.on = true;

    for (auto* member : { &ta, &tb, &tc })
        panel.setRadioGroupMember (member, true);

    tb.on = true;
    // Switching b on turns the other member of its group off, and the modulator value behind a
    // follows as well as the button.
    EXPECT_TRUE (panel.checkRadioGroup (&tb, true));
    EXPECT_FALSE (ta.on);
    EXPECT_FALSE ((bool) a.getProperty (Ids::modulatorValue));
    EXPECT_TRUE (tc.on);   // another group

    // A group with a member on may not end up with none: switching the only active member off is
    // undone by the check.
    tb.on = false;
    panel.checkRadioGroup (&tb, false);
    EXPECT_TRUE (tb.on);

    EXPECT_TRUE (panel.ownsModulatorOf (&ta));
    EXPECT_FALSE (panel.ownsModulatorOf (nullptr));
}
