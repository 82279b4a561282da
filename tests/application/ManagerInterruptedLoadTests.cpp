#include "application/VorelPanelLoadNote.h"
#include "support/AnsweringDialogs.h"
#include "VorelManagerFixture.h"
#include "core/VorelIds.h"
#include <gtest/gtest.h>

namespace
{
    juce::JUCEApplicationBase* noApplication() { return nullptr; }

    // The stand-alone program's test, as its entry sets it, for the time of a test.
    struct AsStandaloneProgram
    {
        AsStandaloneProgram()   { juce::JUCEApplicationBase::createInstance = &noApplication; }
        ~AsStandaloneProgram()  { juce::JUCEApplicationBase::createInstance = previous; }
        decltype (juce::JUCEApplicationBase::createInstance) previous = juce::JUCEApplicationBase::createInstance;
    };

    juce::ValueTree savedPanel (const juce::String& name, const juce::String& uid)
    {
        juce::ValueTree panel (Ids::panel);
        panel.setProperty (Ids::name, name, nullptr);
        panel.setProperty (Ids::panelUID, uid, nullptr);
        panel.setProperty (Ids::panelFilePath, "/tmp/" + name + ".panel", nullptr);
        panel.appendChild (juce::ValueTree (Ids::uiPanelEditor), nullptr);
        return panel;
    }

    // A saved manager state holding the panels, as the window stores it.
    juce::ValueTree stateWith (std::initializer_list<juce::ValueTree> panels)
    {
        juce::ValueTree state (Ids::manager);

        for (const auto& panel : panels)
            state.appendChild (panel, nullptr);

        return state;
    }

    AnsweringDialogs& dialogs()
    {
        return dynamic_cast<AnsweringDialogs&> (VorelDialogs::get());
    }
}

// A start after a crash during a panel's load does not open that panel again from the saved state
// unless the user says so; the other panels open as always, and the next start asks nothing.
TEST (ApplicationManagerInterruptedLoad, APanelWhoseLoadCrashedOpensAgainOnlyWhenTheUserSaysSo)
{
    struct Case
    {
        const char* name;
        int answer;                          // 1: open it, 0: leave it out
        juce::StringArray expectedPanels;
    };

    const Case cases[] = {
        { "left out", 0, { "Steady" } },
        { "opened again", 1, { "Crashing", "Steady" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const AsStandaloneProgram standalone;
        VorelTest::ManagerFixture fixture;
        auto& manager = *fixture.manager;
        const auto crashing = savedPanel ("Crashing", "00000000000000000000000000000001");
        const auto steady = savedPanel ("Steady", "00000000000000000000000000000002");
        const auto folder = manager.getSettingsDirectory();

        // What a run that crashed while it loaded the panel leaves behind.
        {
            VorelPanelLoadNote note (folder, crashing);
            ASSERT_TRUE (folder.getChildFile (VorelPanelLoadNote::fileName).existsAsFile());
            folder.getChildFile (VorelPanelLoadNote::fileName).copyFileTo (folder.getChildFile ("kept"));
        }
        ASSERT_FALSE (folder.getChildFile (VorelPanelLoadNote::fileName).existsAsFile()) << "a load that ends takes its note away";
        folder.getChildFile ("kept").moveFileTo (folder.getChildFile (VorelPanelLoadNote::fileName));

        auto& answering = VorelTest::installAnsweringDialogs();
        answering.answers.push_back (c.answer);
        manager.restoreState (stateWith ({ crashing, steady }));

        ASSERT_EQ (1u, answering.asked.size());
        EXPECT_EQ (juce::String ("okCancel"), answering.asked[0].kind);
        EXPECT_EQ (juce::String ("Open panel again?"), answering.asked[0].title);
        EXPECT_TRUE (answering.asked[0].text.startsWith ("Vorel stopped unexpectedly while it was loading the panel \"Crashing\" (/tmp/Crashing.panel)."))
            << answering.asked[0].text;

        juce::StringArray open;
        for (int i = 0; i < manager.getNumPanels(); ++i)
            open.add (manager.getPanelByIndex (i)->getProperty (Ids::name).toString());
        open.sort (false);
        EXPECT_EQ (c.expectedPanels, open);
        EXPECT_FALSE (folder.getChildFile (VorelPanelLoadNote::fileName).existsAsFile()) << "each load that ended took its note away";

        // The next start finds no note: it asks nothing.
        VorelManager next (nullptr, nullptr);
        next.setDefaults();
        next.attachSubTrees();
        next.restoreState (stateWith ({ crashing }));
        EXPECT_EQ (1u, dialogs().asked.size());
        EXPECT_EQ (1, next.getNumPanels());
    }
}

// The note names a panel by its uid where both have one, else by its file and name.
TEST (ApplicationManagerInterruptedLoad, TheNoteNamesOnlyThePanelThatWasLoading)
{
    VorelTest::TemporaryFolder folder;
    const auto loading = savedPanel ("Synth", "00000000000000000000000000000001");

    struct Case { const char* name; juce::ValueTree panel; bool named; };
    const Case cases[] = {
        { "the same panel", loading, true },
        { "the same uid, renamed", savedPanel ("Renamed", "00000000000000000000000000000001"), true },
        { "another uid, same name", savedPanel ("Synth", "00000000000000000000000000000009"), false },
        { "no uid, same file and name", savedPanel ("Synth", {}), true },
        { "no uid, another name", savedPanel ("Other", {}), false },
    };

    { VorelPanelLoadNote note (folder.folder, loading); folder.folder.getChildFile (VorelPanelLoadNote::fileName).copyFileTo (folder.folder.getChildFile ("kept")); }

    for (const auto& c : cases)
    {
        folder.folder.getChildFile ("kept").copyFileTo (folder.folder.getChildFile (VorelPanelLoadNote::fileName));
        const auto note = VorelPanelLoadNote::takeLeftBehind (folder.folder);
        ASSERT_TRUE (note.isValid()) << c.name;
        EXPECT_FALSE (folder.folder.getChildFile (VorelPanelLoadNote::fileName).existsAsFile()) << c.name;
        EXPECT_EQ (c.named, VorelPanelLoadNote::names (note, c.panel)) << c.name;
    }

    // A damaged note is none.
    folder.folder.getChildFile (VorelPanelLoadNote::fileName).replaceWithText ("<vorelPanelLoading>" + juce::String::repeatedString ("<a>", 100000));
    EXPECT_FALSE (VorelPanelLoadNote::takeLeftBehind (folder.folder).isValid());
}
