/*
 * Saves a manager's state to XML and restores it, in the mode with many panels and in a
 * single-panel mode. The first writes a "manager" element that holds whole panels, and restoring
 * it adds them to those already open. The second writes a "panelState" element with values and
 * properties, and restoring it changes the panel that is open instead of adding one.
 */
#include "application/VorelManagerFixture.h"
#include "midi/VorelModulator.h"
#include "core/VorelIds.h"

namespace
{
    // Each call parses the fixture afresh, so the panels share no data, and the new name tells
    // them apart.
    juce::ValueTree savedPanel (const juce::String& name)
    {
        auto xml = juce::parseXML (VorelTest::getFixture ("SmallSavedPanel.panel"));
        auto tree = juce::ValueTree::fromXml (*xml);
        tree.setProperty (Ids::name, name, nullptr);
        return tree;
    }

    // Counts direct children only; an element of the same tag deeper down doesn't count.
    int countChildren (const juce::XmlElement& xml, const juce::String& tag)
    {
        int n = 0;

        for (auto* child : xml.getChildIterator())
            n += child->hasTagName (tag) ? 1 : 0;

        return n;
    }
}

TEST (ApplicationManagerState, MultiPanelSaveHoldsEveryPanelAndNoPrivateKey)
{
    VorelTest::LogCapture capture;
    VorelTest::ManagerFixture source;
    source.manager->setProperty (Ids::vorelPrivateKey, "secret");
    source.manager->addPanel (savedPanel ("one"));
    source.manager->addPanel (savedPanel ("two"));

    const auto xml = source.manager->saveState();
    ASSERT_NE (nullptr, xml);
    EXPECT_TRUE (xml->hasTagName ("manager"));
    EXPECT_EQ (2, countChildren (*xml, "panel"));
    EXPECT_EQ (1, countChildren (*xml, "midiDeviceManager"));
    EXPECT_EQ (1, countChildren (*xml, "uiWindowManager"));
    EXPECT_FALSE (xml->hasAttribute ("vorelPrivateKey"));

    // Restored into a host that has a panel open already: that one stays in the next save.
    VorelTest::ManagerFixture target;
    // One panel open here and two restored make the three expected below, both in the manager and
    // in its next save.
    target.manager->addPanel ({});
    target.manager->restoreState (*xml);
    EXPECT_EQ (3, target.manager->getNumPanels());
    EXPECT_EQ (3, countChildren (*target.manager->saveState(), "panel"));
    EXPECT_FALSE (target.manager->isRestoring());
}

TEST (ApplicationManagerState, SinglePanelModesSaveAndRestoreTheProgram)
{
    VorelTest::LogCapture capture;
    VorelTest::ManagerFixture fixture;
    fixture.manager->setInstanceMode (InstanceSingleRestriced);
    EXPECT_EQ (nullptr, fixture.manager->saveState());   // no active panel yet

    fixture.manager->setProperty (Ids::vorelPrivateKey, "secret");
    auto* panel = fixture.manager->addPanel (savedPanel ("solo"));
    ASSERT_EQ (panel, fixture.manager->getActivePanel());
    panel->sendSnapshotOnLoad (false);   // as the audio processor does in the single-panel modes
    panel->setProperty (Ids::panelMidiGlobalDelay, 7, false);

    const auto xml = fixture.manager->saveState();
    ASSERT_NE (nullptr, xml);
    EXPECT_TRUE (xml->hasTagName ("panelState"));
    EXPECT_TRUE (xml->hasAttribute ("vorelAutoSave"));
    EXPECT_EQ (7, xml->getIntAttribute ("panelMidiGlobalDelay"));
    EXPECT_FALSE (xml->hasAttribute ("vorelPrivateKey"));
    EXPECT_EQ (2, countChildren (*xml, "value"));
    EXPECT_EQ (1, countChildren (*xml, "panelCustomData"));

    // Moves the value and the delay away from what was saved (64 and 7), so that the checks after
    // the restore can't pass on values that never changed.
    auto* cutoff = panel->getModulatorByName ("cutoff");
    cutoff->getProcessor().setValue (5, changedByGUI, false, true);
    panel->setProperty (Ids::panelMidiGlobalDelay, 0, false);

    fixture.manager->restoreState (*xml);
    EXPECT_EQ (64, cutoff->getProcessor().getValue());
    EXPECT_EQ (7, (int) panel->getProperty (Ids::panelMidiGlobalDelay));
    // Still one: the state went into the open panel.
    EXPECT_EQ (1, fixture.manager->getNumPanels());
    EXPECT_FALSE (fixture.manager->isRestoring());
}
