#include "application/ProcessorFixture.h"
#include "application/VorelAbout.h"
#include "support/VorelTestHelpers.h"
#include <gtest/gtest.h>

TEST (ApplicationAboutBox, SizeAndRowsPerModeAndPanel)
{
    struct Case { VorelInstanceMode mode; const char* contact; const char* donate; int height;
                  int author, version, url, description; };
    const Case cases[] =
    {
        { InstanceMulti, "", "", 96, 0, 0, 0, 0 },
        { InstanceSingleRestriced, "", "", 380, 176, 216, 256, 288 },
        { InstanceSingleRestriced, "me@example.org", "https://example.org/give", 460, 216, 296, 336, 368 },
    };

    for (const auto& c : cases)
    {
        VorelTest::ProcessorFixture fixture;
        fixture.manager().setInstanceMode (c.mode);
        auto& panel = fixture.addPanel();
        panel.setProperty (Ids::panelAuthorEmail, c.contact, false);
        panel.setProperty (Ids::panelAuthorDonateUrl, c.donate, false);
        VorelTest::runMessageLoopUntilIdle();

        VorelAbout about (fixture.manager());
        EXPECT_EQ (about.getWidth(), 600);
        EXPECT_EQ (about.getHeight(), c.height) << (int) c.mode << " " << c.contact;

        if (c.author != 0)
        {
            EXPECT_EQ (about.getRowY ("author"), c.author);
            EXPECT_EQ (about.getRowY ("version"), c.version);
            EXPECT_EQ (about.getRowY ("url"), c.url);
            EXPECT_EQ (about.getRowY ("description"), c.description);
        }
    }
}

TEST (ApplicationAboutBox, ShowsTheFrameworkVersionReallyLinked)
{
    VorelTest::ProcessorFixture fixture;
    VorelAbout about (fixture.manager());
    const auto framework = juce::SystemStats::getJUCEVersion().fromFirstOccurrenceOf ("JUCE v", false, true);
    const auto info = about.getInfoText();
    EXPECT_TRUE (info.startsWith ("Version = 5.6.23, Build date = ")) << info;
    EXPECT_TRUE (info.contains (", Juce = " + framework + ", ")) << info;
    EXPECT_TRUE (info.contains ("lua = Lua 5.1")) << info;
    EXPECT_TRUE (info.endsWith (", ")) << info;
}

#include "application/VorelSettings.h"

TEST (ApplicationSettingsWindow, OneRowPerSettingEditingTheLiveTree)
{
    VorelTest::ProcessorFixture fixture;
    auto& manager = fixture.manager();
    manager.setProperty (Ids::vorelScrollbarThickness, 30);

    VorelSettings settings (manager);
    EXPECT_EQ (settings.getName(), "Global Properties");
    EXPECT_EQ (settings.getPropertyPanel().getViewport().getScrollBarThickness(), 30);
    EXPECT_EQ (settings.getPropertyPanel().getSectionNames().joinIntoString (","), "Vorel");

    auto& tree = manager.getManagerTree();
    int shown = 0;
    for (int i = 0; i < tree.getNumProperties(); ++i)
        if (! VorelManager::isPrivateSetting (tree.getPropertyName (i)))
            ++shown;
    EXPECT_GT (shown, 10);
    EXPECT_EQ (settings.getPropertyPanel().getTotalContentHeight() > 0, true);

    manager.setProperty (Ids::vorelScrollbarThickness, 0);
    VorelSettings defaults (manager);
    EXPECT_EQ (defaults.getPropertyPanel().getViewport().getScrollBarThickness(),
               defaults.getLookAndFeel().getDefaultScrollbarWidth());
}
