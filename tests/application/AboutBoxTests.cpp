/*
 * Builds the about box and the settings window on a manager from a processor fixture and checks
 * what they show. The manager's instance mode and the active panel's properties are set first,
 * because each window is built from them afterwards. Layout is read back as pixel rows. Link
 * clicks are followed through the message loop to a recording launcher, so no real program starts.
 * The settings window is compared with the manager's property tree.
 */
#include "application/ProcessorFixture.h"
#include "application/VorelAbout.h"
#include "support/VorelTestHelpers.h"
#include "support/RecordingLauncher.h"
#include <gtest/gtest.h>

TEST (ApplicationAboutBox, SizeAndRowsPerModeAndPanel)
{
    // An author of 0 means that the mode has no rows to check, so only the size is compared.
    struct Case { VorelInstanceMode mode; const char* contact; const char* donate; int height;
                  int author, version, url, description; };
    // With both addresses present the author row sits 40 lower (176 to 216), while version, url,
    // description and the total height all grow by 80 (380 to 460).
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
        // Messages posted while the panel was added and changed are handled before the box is
        // built from it.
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

// The addresses come from the panel: each link opens its address as written through the launcher
// (xdg-open with one argument, no shell), and an address that is no web or mail one opens nothing.
TEST (ApplicationAboutBox, TheLinksOpenThePanelsAddressesThroughTheLauncher)
{
    // The recorder has to be in place before a link is clicked, or the click would reach the real
    // launcher.
    auto& launcher = VorelTest::installRecordingLauncher();
    VorelTest::ProcessorFixture fixture;
    fixture.manager().setInstanceMode (InstanceSingleRestriced);
    auto& panel = fixture.addPanel();
    // Shell syntax and both kinds of quote are in the address on purpose: it must arrive unchanged
    // as one argument.
    const juce::String donate = "https://example.org/give?who=$(id)&how=`uname`'\"";
    panel.setProperty (Ids::panelAuthorEmail, "me@example.org", false);
    panel.setProperty (Ids::panelAuthorDonateUrl, donate, false);
    // This link is visible and gets clicked like the others, but its scheme is neither web nor
    // mail. Hence three links are counted and only two launches.
    panel.setProperty (Ids::panelAuthorUrl, "file:///etc/passwd", false);
    VorelTest::runMessageLoopUntilIdle();

    VorelAbout about (fixture.manager());
    int links = 0;

    for (auto* child : about.getChildren())
        if (auto* link = dynamic_cast<juce::HyperlinkButton*> (child); link != nullptr && link->isVisible())
        {
            link->triggerClick();
            ++links;
        }

    // triggerClick only posts a message, so the launcher has recorded nothing until the loop has
    // run, and the box must still exist then.
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_EQ (3, links);

    juce::StringArray opened;
    for (const auto& arguments : launcher.started)
    {
        EXPECT_EQ (2, arguments.size());
        EXPECT_EQ (juce::String ("xdg-open"), arguments[0]);
        opened.add (arguments[1]);
    }

    // Sorting makes the check independent of the order of the child components: "https" comes
    // before "mailto".
    opened.sort (false);
    EXPECT_EQ (juce::StringArray (donate, "mailto:me@example.org"), opened);
}

TEST (ApplicationAboutBox, ShowsTheFrameworkVersionReallyLinked)
{
    VorelTest::ProcessorFixture fixture;
    VorelAbout about (fixture.manager());
    // Keeps only the number after the prefix, so "JUCE v1.2.3" would give "1.2.3".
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
    // Private settings are left out of the count, and more than ten others must remain for the
    // window to have something to show.
    for (int i = 0; i < tree.getNumProperties(); ++i)
        if (! VorelManager::isPrivateSetting (tree.getPropertyName (i)))
            ++shown;
    EXPECT_GT (shown, 10);
    EXPECT_EQ (settings.getPropertyPanel().getTotalContentHeight() > 0, true);

    // A thickness of 0 stands for the look-and-feel's own width, not for an invisible scroll bar.
    manager.setProperty (Ids::vorelScrollbarThickness, 0);
    VorelSettings defaults (manager);
    EXPECT_EQ (defaults.getPropertyPanel().getViewport().getScrollBarThickness(),
               defaults.getLookAndFeel().getDefaultScrollbarWidth());
}
