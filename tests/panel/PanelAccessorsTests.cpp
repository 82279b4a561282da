/*
 * Each test writes a property on a panel taken from the manager and asks the matching reader what
 * it makes of it. The readers convert loose values: schemes given as text, folder names from
 * unsafe identifiers, and method names that must be set before a hook calls them. One fixture
 * serves the tests, with a log capture through which Lua method calls can be seen.
 */
#include "application/VorelManagerFixture.h"
#include "lua/VorelLuaManager.h"
#include "core/VorelIds.h"

namespace
{
    struct PanelAccessors : public ::testing::Test
    {
        // Declared first, so it already captures while the fixture and panel are built and goes
        // away after them.
        VorelTest::LogCapture capture;
        VorelTest::ManagerFixture fixture;
        VorelPanel& panel = *fixture.manager->addPanel ({});
    };
}

TEST_F (PanelAccessors, PanelSchemeCountsFromOne)
{
    struct Case { juce::var value; bool has; };
    // Text is read as a number: "abc" gives 0 and so no scheme, while "4" gives 4.
    const Case cases[] = { { 0, false }, { "abc", false }, { -3, false }, { 1, true }, { 2, true }, { "4", true } };

    EXPECT_FALSE (panel.hasPanelScheme()) << "a restored panel has none";

    for (const auto& c : cases)
    {
        panel.setProperty (Ids::panelScheme, c.value, false);
        EXPECT_EQ (c.has, panel.hasPanelScheme()) << c.value.toString();
    }
}

TEST_F (PanelAccessors, ShowDialogsFollowsTheProperty)
{
    EXPECT_TRUE (panel.getShowDialogs());
    panel.setProperty (Ids::panelShowDialogs, false, false);
    EXPECT_FALSE (panel.getShowDialogs());
}

TEST_F (PanelAccessors, DataFolderStaysInsideTheSettingsFolder)
{
    const auto settings = fixture.manager->getSettingsDirectory();

    struct Case { const char* uid; const char* folder; };
    // Separators are dropped and their dots kept, so "../../outside" becomes "....outside", an
    // ordinary name. A name of dots alone would still mean this or the parent folder, so its dots
    // become underscores.
    const Case cases[] = { { "8.sx0V7qxvANH", "8.sx0V7qxvANH" }, { "..", "__" }, { ".", "_" },
                           { "../../outside", "....outside" }, { "a/b", "ab" }, { "a\\b", "ab" } };

    for (const auto& c : cases)
    {
        panel.setProperty (Ids::panelUID, c.uid, false);
        const auto folder = panel.getPanelDataDirectory();
        EXPECT_EQ (settings, folder.getParentDirectory()) << c.uid;
        EXPECT_EQ (juce::String (c.folder), folder.getFileName()) << c.uid;
        EXPECT_EQ (folder, panel.getResourceManager().getResourcesDirectory());
    }

    panel.setProperty (Ids::panelUID, "", false);
    EXPECT_EQ (settings, panel.getPanelDataDirectory()) << "an empty identifier names the settings folder itself";
}

TEST_F (PanelAccessors, ResourcesLoadedAndRestoreHookCallTheirMethods)
{
    auto& methods = panel.getLuaManager()->getMethodManager();
    methods.addMethod ({}, "onResources", "function onResources() end", "", juce::Uuid(), false);
    methods.addMethod ({}, "onRestore", "function onRestore(data) end", "", juce::Uuid(), false);
    methods.setDebug (true);

    juce::ValueTree custom (Ids::panelCustomData);
    panel.resourcesLoaded();
    panel.restoreStateHook (custom);
    // Both methods exist, but neither property names one yet, so nothing is called.
    EXPECT_FALSE (capture.deliveredLines().joinIntoString ("\n").contains ("VorelLuaMethodManager::call"));

    panel.setProperty (Ids::luaPanelResourcesLoaded, "onResources", false);
    panel.setProperty (Ids::luaPanelRestoreState, "onRestore", false);
    panel.resourcesLoaded();
    panel.restoreStateHook (custom);

    const auto lines = capture.deliveredLines();
    EXPECT_TRUE (lines.contains ("VorelLuaMethodManager::call onResources"));
    EXPECT_TRUE (lines.contains ("VorelLuaMethodManager::call onRestore"));
}
