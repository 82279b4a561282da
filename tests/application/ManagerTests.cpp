/*
 * Exercises the manager's handling of panels and their files: adding, naming, finding and removing
 * panels, the list of recent files, opening by path or dialog, and what the log and the user are
 * told when a file does not open. Nearly all tests make a fresh fixture, often one for each case,
 * so that panels and settings don't carry over. Panel files are written below the fixture's
 * temporary settings root or another temporary folder. Dialogs are replaced by ones that answer
 * from a queue and record what was asked, so nothing waits for a user.
 */
#include "application/VorelManagerFixture.h"
#include "editors/VorelPanelEditor.h"
#include "midi/VorelModulator.h"
#include "native/VorelNative.h"
#include "panel/VorelPanel.h"
#include "core/VorelPanelFileFormat.h"
#include "support/AnsweringDialogs.h"
#include "core/VorelIds.h"
#include <functional>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    // Writes JUCE's uncompressed binary tree form whatever the file's extension is, which lets a
    // test hand binary data to the wrong reader on purpose.
    juce::File writeBinaryPanel (const juce::File& file, const juce::String& name)
    {
        juce::ValueTree tree (Ids::panel);
        tree.setProperty (Ids::name, name, nullptr);
        tree.setProperty (Ids::panelAuthorName, "tester", nullptr);
        juce::MemoryOutputStream out;
        tree.writeToStream (out);
        file.replaceWithData (out.getData(), out.getDataSize());
        return file;
    }

    // Splits the stored string with the plain tokeniser instead of asking getRecentFiles(), so it
    // shows what was really stored. Quote characters stay in the tokens, and an empty setting
    // gives an empty list.
    juce::StringArray recentFiles (VorelManager& manager)
    {
        juce::StringArray list;
        list.addTokens (manager.getProperty (Ids::vorelRecenetOpenedPanelFiles).toString(), ";", "'\"");
        return list;
    }
}

TEST (ApplicationManager, NewPanelsGetUniqueNamesAndIndexes)
{
    VorelTest::ManagerFixture fixture;
    auto& manager = *fixture.manager;

    auto* first = manager.addPanel ({});
    auto* second = manager.addPanel ({});

    EXPECT_EQ (juce::String ("Vorel Panel"), first->getName());
    EXPECT_EQ (juce::String ("Vorel Panel2"), second->getName());
    // Indexes start at 0 while the numbers in names start at 2, so the second panel has index 1
    // and the name ending in 2.
    EXPECT_EQ (0, (int) first->getProperty (Ids::panelIndex));
    EXPECT_EQ (1, (int) second->getProperty (Ids::panelIndex));
    EXPECT_FALSE (first->getRestoreState());

    // With two panels open and the name taken, counting starts after the number of panels.
    EXPECT_EQ (juce::String ("Vorel Panel3"), manager.getUniquePanelName ("Vorel Panel"));
    EXPECT_EQ (juce::String ("Other"), manager.getUniquePanelName ("Other"));

    EXPECT_EQ (second, manager.getPanel ("Vorel Panel2"));
    // The lookup by name is case-sensitive.
    EXPECT_EQ (nullptr, manager.getPanel ("vorel panel2"));
    EXPECT_EQ (first, manager.getPanelByIndex (0));
    // An index past either end gives null, so callers can probe without checking the range first.
    EXPECT_EQ (nullptr, manager.getPanelByIndex (2));
    EXPECT_EQ (nullptr, manager.getPanelByIndex (-1));

    // The panels' trees and editors belong to the manager's tree and document area.
    EXPECT_EQ (manager.getManagerTree(), first->getPanelTree().getParent());
    EXPECT_EQ (2, manager.getDocumentArea().getNumDocuments());
    EXPECT_NE (nullptr, manager.getActivePanel());
}

TEST (ApplicationManager, RemovingAPanelRenumbersTheRest)
{
    VorelTest::ManagerFixture fixture;
    auto& manager = *fixture.manager;

    auto* first = manager.addPanel ({});
    manager.addPanel ({});
    auto* third = manager.addPanel ({});
    // The modulator belongs to the panel that is removed, so its entry in the index map has to go
    // with it; a leftover entry would point to a deleted modulator.
    auto* modulator = first->createNewModulator (Ids::uiSlider);
    EXPECT_TRUE (manager.getVstIndexMap()->contains (modulator));

    manager.removePanel (first->getEditor (false));

    EXPECT_EQ (2, manager.getNumPanels());
    EXPECT_EQ (0, manager.getNumModulators());
    EXPECT_EQ (0, manager.getVstIndexMap()->size());
    // The third panel moves from index 2 to 1, and its stored panelIndex must follow, or the
    // property and the position would disagree.
    EXPECT_EQ (third, manager.getPanelByIndex (1));
    EXPECT_EQ (1, (int) third->getProperty (Ids::panelIndex));
    EXPECT_EQ (2, manager.getDocumentArea().getNumDocuments());

    // A null editor is accepted and removes nothing.
    manager.removePanel (nullptr);
    EXPECT_EQ (2, manager.getNumPanels());
}

TEST (ApplicationManager, InstanceNamesByMode)
{
    VorelTest::ManagerFixture fixture;
    auto& manager = *fixture.manager;
    juce::ValueTree instance (Ids::panel);
    instance.setProperty (Ids::name, "K2000", nullptr);
    instance.setProperty (Ids::panelAuthorName, "Someone", nullptr);
    manager.setInstanceTree (instance);

    // The instance tree is set for all modes, but only the two single modes without an engine take
    // name and author from it. The engine modes keep the program's name and don't count as single
    // instances, even where their names say single.
    struct Case { VorelInstanceMode mode; const char* name; const char* hostName; bool single; };
    const Case cases[] = {
        { InstanceMulti,                  "Vorel", "Vorel|Orlent",  false },
        { InstanceSingle,                 "K2000", "K2000|Someone", true },
        { InstanceSingleRestriced,        "K2000", "K2000|Someone", true },
        { InstanceSingleEngine,           "Vorel", "Vorel|Orlent",  false },
        { InstanceMultiEngine,            "Vorel", "Vorel|Orlent",  false },
        { InstanceSingleRestrictedEngine, "Vorel", "Vorel|Orlent",  false },
    };

    for (const auto& c : cases)
    {
        manager.setInstanceMode (c.mode);
        EXPECT_EQ (juce::String (c.name), manager.getInstanceName()) << (int) c.mode;
        EXPECT_EQ (juce::String (c.hostName), manager.getInstanceNameForHost()) << (int) c.mode;
        EXPECT_EQ (c.single, manager.isSingleInstance()) << (int) c.mode;
    }
}

TEST (ApplicationManager, RecentFilesKeepTheTenNewest)
{
    VorelTest::ManagerFixture fixture;
    auto& manager = *fixture.manager;
    const auto folder = fixture.settingsRoot.folder;

    // Twelve files go into a list of ten, so p1 and p2 fall out. The newest comes first: entry 0
    // is p12 and entry 9 is p3.
    for (int i = 1; i <= 12; ++i)
        manager.updateRecentFiles (folder.getChildFile ("p" + juce::String (i) + ".panel"));

    const auto list = manager.getRecentFiles();
    ASSERT_EQ (10, list.size());

    for (int i = 0; i < 10; ++i)
        EXPECT_EQ (folder.getChildFile ("p" + juce::String (12 - i) + ".panel").getFullPathName(), list[i]);

    // Despite its name the property holds the path of the file itself, not of its folder.
    EXPECT_EQ (folder.getChildFile ("p12.panel").getFullPathName(),
               manager.getProperty (Ids::vorelLastBrowsedFileDirectory).toString());
}

// The list is split at ";" with ' and " as quotes: a path holding any of them comes back whole, and a
// list written before (plain paths joined by ";") reads as it did.
TEST (ApplicationManager, RecentFilesKeepPathsWithSeparatorsAndQuotesWhole)
{
    VorelTest::ManagerFixture fixture;
    auto& manager = *fixture.manager;
    const auto folder = fixture.settingsRoot.folder;
    manager.setProperty (Ids::vorelRecenetOpenedPanelFiles, "/old/one.panel;/old/two.panel");

    // Each name but the first holds a character the tokeniser treats specially: the separator, one
    // kind of quote, the other kind, both kinds with a separator, and quotes around the stem. With
    // the two old entries that makes eight, so the limit of ten drops none.
    const juce::String names[] = { "plain.panel", "a;b.panel", "it's.panel", "say \"hi\".panel",
                                   "both ' and \" ; here.panel", "'quoted'.panel" };

    for (const auto& name : names)
        manager.updateRecentFiles (folder.getChildFile (name));

    juce::StringArray expected;
    // The names were added first to last and the list is newest first, so they are expected in
    // reverse, ahead of the old entries.
    for (int i = (int) std::size (names); --i >= 0;)
        expected.add (folder.getChildFile (names[i]).getFullPathName());
    expected.add ("/old/one.panel");
    expected.add ("/old/two.panel");

    EXPECT_EQ (manager.getRecentFiles(), expected);

    // Quotes left around an entry would make it start with a quote character, and it would no
    // longer be an absolute path.
    for (const auto& entry : manager.getRecentFiles())
        EXPECT_TRUE (juce::File::isAbsolutePath (entry)) << entry;

    // What the list stored is read by the tokeniser alone into as many entries.
    EXPECT_EQ (recentFiles (manager).size(), expected.size());
    // A path without special characters is stored unquoted, in the same form as the old entries.
    EXPECT_TRUE (manager.getProperty (Ids::vorelRecenetOpenedPanelFiles).toString().contains (
        folder.getChildFile ("plain.panel").getFullPathName() + ";/old/one.panel"));
}

// The list doesn't remove duplicates: a file that is added twice takes two of the ten places.
TEST (ApplicationManager, RecentFilesTakeTheSameFileTwice)
{
    VorelTest::ManagerFixture fixture;
    const auto file = fixture.settingsRoot.folder.getChildFile ("same.panel");

    fixture.manager->updateRecentFiles (file);
    fixture.manager->updateRecentFiles (file);

    EXPECT_EQ (juce::StringArray (file.getFullPathName(), file.getFullPathName()), recentFiles (*fixture.manager));
}

// A file whose panel is open already brings that panel forward, from any way of opening it.
TEST (ApplicationManager, OpeningAnOpenPanelsFileBringsItForward)
{
    VorelTest::ManagerFixture fixture;
    auto& manager = *fixture.manager;
    const auto first = writeBinaryPanel (fixture.settingsRoot.folder.getChildFile ("first.bpanel"), "First");
    const auto second = writeBinaryPanel (fixture.settingsRoot.folder.getChildFile ("second.bpanel"), "Second");

    ASSERT_TRUE (manager.openPanelFromFile (first));
    ASSERT_TRUE (manager.openPanelFromFile (second));
    // The second panel has to be the active one here, otherwise the switch back to the first below
    // would prove nothing.
    ASSERT_EQ (manager.getActivePanel(), manager.findPanelOpenedFrom (second));

    // Bringing an open panel forward counts as success, though nothing is read into a new panel.
    EXPECT_TRUE (manager.openPanelFromFile (first));
    EXPECT_EQ (manager.getNumPanels(), 2) << "not opened twice";
    ASSERT_NE (manager.findPanelOpenedFrom (first), nullptr);
    EXPECT_EQ (manager.getActivePanel(), manager.findPanelOpenedFrom (first));
    EXPECT_EQ (manager.getDocumentArea().getNumDocuments(), 2);

    // The same file by another spelling of its path.
    EXPECT_TRUE (manager.openPanelFromFile (juce::File (first.getParentDirectory().getFullPathName() + "/./second.bpanel")));
    EXPECT_EQ (manager.getNumPanels(), 2);
    EXPECT_EQ (manager.getActivePanel(), manager.findPanelOpenedFrom (second));
}

TEST (ApplicationManager, OpeningFilesChoosesTheReaderByExtension)
{
    struct Case { const char* fileName; bool opens; };
    // All four files hold the same valid binary data, so only the extension decides. The match is
    // case-sensitive: ".BPANEL" is not taken for a binary panel.
    const Case cases[] = { { "a.bpanel", true }, { "b.BPANEL", false }, { "c.panel", false }, { "d", false } };

    for (const auto& c : cases)
    {
        VorelTest::ManagerFixture fixture;
        auto& manager = *fixture.manager;
        const auto file = writeBinaryPanel (fixture.settingsRoot.folder.getChildFile (c.fileName), "Saved");

        manager.openPanelFromFile (file);

        // The folder is recorded even when the file does not open, so this check stands before the
        // one on the number of panels and holds for all the cases.
        EXPECT_EQ (file.getParentDirectory().getFullPathName(),
                   manager.getProperty (Ids::panelLastSaveDir).toString()) << c.fileName;
        ASSERT_EQ (c.opens ? 1 : 0, manager.getNumPanels()) << c.fileName;

        if (c.opens)
        {
            auto* panel = manager.getPanelByIndex (0);
            EXPECT_EQ (juce::String ("Saved"), panel->getName());
            EXPECT_EQ (file.getFullPathName(), panel->getProperty (Ids::panelFilePath).toString());
            EXPECT_EQ (juce::String ("tester"), panel->getAuthorName());
        }
    }
}

TEST (ApplicationManager, OpenDialogStartsAtTheLastFileAndRecordsTheChoice)
{
    VorelTest::ManagerFixture fixture;
    auto& manager = *fixture.manager;
    auto dialogs = std::make_unique<AnsweringDialogs>();
    // Taken before the pointer is moved. The dialogs object itself stays where it is and only its
    // owner changes, so the reference remains good while these dialogs are installed.
    auto& answers = *dialogs;
    VorelDialogs::set (std::move (dialogs));

    // No file is queued, so the dialog answers as if the user had cancelled.
    manager.openPanelFromDialog();
    EXPECT_EQ (1, answers.count ("open"));
    EXPECT_EQ (juce::String ("Open panel"), answers.asked.back().title);

    // The chooser lists the four panel forms only.
    const juce::WildcardFileFilter filter (answers.openPatterns, {}, {});
    for (auto* name : { "a.panel", "b.panelz", "c.bpanel", "d.bpanelz" })
        EXPECT_TRUE (filter.isFileSuitable (fixture.settingsRoot.folder.getChildFile (name))) << name;
    // "e.panel.bak" shows that the pattern has to match the end of the name and not just occur in
    // it.
    for (auto* name : { "notes.txt", "e.panel.bak", "f" })
        EXPECT_FALSE (filter.isFileSuitable (fixture.settingsRoot.folder.getChildFile (name))) << name;
    EXPECT_TRUE (recentFiles (manager).isEmpty()) << "a cancelled dialog changes nothing";

    const auto file = writeBinaryPanel (fixture.settingsRoot.folder.getChildFile ("chosen.bpanel"), "Chosen");
    // The queued file is the dialog's next answer. It must open the panel, enter the recent files
    // and become the starting place for the next dialog.
    answers.files.push_back (file);
    manager.openPanelFromDialog();

    EXPECT_EQ (1, manager.getNumPanels());
    EXPECT_EQ (juce::StringArray (file.getFullPathName()), recentFiles (manager));
    EXPECT_EQ (file.getFullPathName(), manager.getProperty (Ids::vorelLastBrowsedFileDirectory).toString());
}

TEST (ApplicationManager, CorruptPanelFilesOpenNothing)
{
    VorelTest::ManagerFixture fixture;
    auto& manager = *fixture.manager;
    const auto folder = fixture.settingsRoot.folder;

    // One broken file for each of the three readers: a binary tree that ends early, data that does
    // not decompress, and text without XML. "missing.panel" below is never written.
    folder.getChildFile ("bad.bpanel").replaceWithText ("panel\x01");
    folder.getChildFile ("bad.bpanelz").replaceWithText ("not compressed");
    folder.getChildFile ("bad.panel").replaceWithText ("this is not XML");

    auto& dialogs = VorelTest::installAnsweringDialogs();

    for (auto name : { "bad.bpanel", "bad.bpanelz", "bad.panel", "missing.panel" })
    {
        // The same dialogs serve all four files, so the record is emptied to count the messages of
        // this file alone.
        dialogs.asked.clear();
        EXPECT_FALSE (manager.openPanelFromFile (folder.getChildFile (name))) << name;
        EXPECT_EQ (0, manager.getNumPanels()) << name;
        ASSERT_EQ (dialogs.asked.size(), 1u) << name << ": the user is told";
        EXPECT_EQ (dialogs.asked[0].title, "Open panel");
        EXPECT_TRUE (dialogs.asked[0].text.contains (name));
    }
}

// Each reason a file does not open is told apart, and names the file.
TEST (ApplicationManager, AFileThatDoesNotOpenSaysWhyAndNamesTheFile)
{
    // Pairs the way a file is made with the exact reason the user should read. The file is made
    // inside the loop because its folder belongs to that round's fixture.
    struct Case { const char* name; const char* why; std::function<void (const juce::File&)> make; };
    // Byte positions count from 0. In the two UTF-8 cases the opening text up to the quote is ten
    // bytes long, so the broken character starts at byte 10. Those files are written as raw data
    // with their length (10 + 2 = 12 and 10 + 3 + 3 = 16), because the bytes are not valid text.
    const Case cases[] = {
        { "missing.panel", "the file does not exist", [] (const juce::File&) {} },
        { "folder.panel", "it is a folder, not a file", [] (const juce::File& f) { f.createDirectory(); } },
        { "empty.panel", "the file is empty", [] (const juce::File& f) { f.create(); } },
        { "empty.bpanelz", "the file is empty", [] (const juce::File& f) { f.create(); } },
        { "text.panel", "it is not a panel file (it holds no XML element)",
          [] (const juce::File& f) { f.replaceWithText ("this is not XML"); } },
        { "other.panel", "it is not a panel file (its document is a \"modulator\", not a \"panel\")",
          [] (const juce::File& f) { f.replaceWithText ("<modulator name=\"m\"/>"); } },
        { "bad.bpanel", "it is not a panel file (its binary tree data is damaged or cut short (at byte 6))",
          [] (const juce::File& f) { f.replaceWithText ("panel\x01"); } },
        { "bad.bpanelz", "it is not a panel file (its compressed data is damaged or cut short)",
          [] (const juce::File& f) { f.replaceWithText ("not compressed"); } },
        { "reference.panel", "it is not a panel file (the reference \"&#2\\r;\" at line 2 is not one of the five "
                             "entities nor a character that XML can hold)",
          [] (const juce::File& f) { f.replaceWithText ("<panel>\n<modulator name=\"m&#2\r;\"/></panel>"); } },
        { "cut.panel", "it is not a panel file (it is not well-formed UTF-8 text: a character cut off by the end of "
                       "the text at byte 10 (line 1))",
          [] (const juce::File& f) { f.replaceWithData ("<panel a=\"\xe2\x82", 12); } },
        { "surrogate.panel", "it is not a panel file (it is not well-formed UTF-8 text: a surrogate (U+D800), which "
                             "is no character at byte 10 (line 1))",
          [] (const juce::File& f) { f.replaceWithData ("<panel a=\"\xed\xa0\x80\"/>", 16); } },
        { "instruction.panel", "it is not a panel file (it holds a processing instruction inside its elements (line 1))",
          [] (const juce::File& f) { f.replaceWithText ("<panel><?pi x?>text</panel>"); } },
        { "twice.panel", "it is not a panel file (the element \"panel\" holds the attribute \"a\" twice)",
          [] (const juce::File& f) { f.replaceWithText ("<panel a=\"1\" a=\"2\"/>"); } },
        { "unreadable.panel", "the file can't be read", [] (const juce::File& f)
          {
              f.replaceWithText ("<panel name=\"p\"/>");
              // Takes all permissions away, so the file exists and has content but can't be opened
              // for reading.
              chmod (f.getFullPathName().toRawUTF8(), 0);
          } },
    };

    for (const auto& c : cases)
    {
        // The superuser reads files whatever their permissions say.
        if (juce::String (c.name) == "unreadable.panel" && geteuid() == 0)
            continue;

        // Made before the fixture, so the capture is in place when the manager starts and outlives
        // it.
        VorelTest::LogCapture capture;
        VorelTest::ManagerFixture fixture;
        auto& manager = *fixture.manager;
        const auto file = fixture.settingsRoot.folder.getChildFile (c.name);
        c.make (file);

        manager.openPanelFromFile (file);

        EXPECT_EQ (0, manager.getNumPanels()) << c.name;
        const auto expected = "Can't open the panel file \"" + file.getFullPathName() + "\": " + c.why;
        const auto lines = capture.deliveredLines();
        // Looks for the sentence anywhere in the log, since other lines may be written too, and
        // prints the whole log when it is missing.
        EXPECT_TRUE (lines.joinIntoString ("\n").contains (expected)) << c.name << ":\n" << lines.joinIntoString ("\n");

        // The reasons the checks give come instead of the general parse error.
        if (! juce::String (c.why).startsWith ("it is not a panel file"))
            EXPECT_FALSE (lines.joinIntoString ("\n").contains ("can't parse")) << c.name;

        // Gives the unreadable file its permissions back before the fixture's folder goes. For the
        // missing file the call fails, and the result is ignored.
        chmod (file.getFullPathName().toRawUTF8(), 0644);
    }
}

// In the restricted single-panel mode an editor without stored bounds takes the size of the
// panel's canvas. Stored bounds, or the multi-panel mode, leave the size it came with.
TEST (ApplicationManager, EditorSizedFromTheCanvasInSinglePanelModes)
{
    struct Case { VorelInstanceMode mode; const char* bounds; int width, height; };
    const Case cases[] = { { InstanceSingleRestriced, nullptr, 1024, 700 },
                           { InstanceSingleRestriced, "0 0 10 10", 300, 200 },
                           { InstanceMulti, nullptr, 300, 200 } };

    for (const auto& c : cases)
    {
        VorelTest::ManagerFixture fixture;
        auto& manager = *fixture.manager;
        manager.setInstanceMode (c.mode);
        auto* panel = manager.addPanel ({});
        panel->getEditor (true)->setProperty (Ids::uiPanelCanvasRectangle, "0 0 1024 700", false);

        // A null entry stands for a setting that was never stored, which is not the same as
        // storing an empty string.
        if (c.bounds != nullptr)
            manager.setProperty (Ids::vorelEditorBounds, c.bounds);

        juce::Component editor;
        editor.setBounds (40, 50, 300, 200);
        manager.setEditor (&editor);

        // The position stays at 40, 50 in all cases; only width and height may change. The stored
        // "0 0 10 10" is not applied here, it just keeps the canvas size from being used.
        EXPECT_EQ (juce::Rectangle<int> (40, 50, c.width, c.height), editor.getBounds()) << (int) c.mode;
        // The editor is a local that ends with this round, before the fixture does, so the manager
        // has to let go of it first.
        manager.setEditor (nullptr);
    }
}

TEST (ApplicationManager, MayCloseWithoutOpenMethodEditors)
{
    VorelTest::ManagerFixture fixture;
    fixture.manager->addPanel ({});
    EXPECT_TRUE (fixture.manager->canCloseWindow());
}

// The manager starts without a native object and doesn't make one in getNative(). Code that needs
// it must set it first, or be ready for null.
TEST (ApplicationManager, NativeObjectIsMadeOnlyWhenAsked)
{
    VorelTest::ManagerFixture fixture;
    EXPECT_EQ (nullptr, fixture.manager->getNative());

    fixture.manager->setNative (VorelNative::getNativeObject (*fixture.manager));
    EXPECT_NE (nullptr, fixture.manager->getNative());
}

// A panel named on the command line is read ahead on another thread while the window is made. What
// then opens, and what the user is told about a file that does not, is the same as when the file is
// read at the time it opens.
TEST (ApplicationManager, APanelReadAheadOpensAsTheFileReadWhenItOpens)
{
    // Builds a new tree on each call, so no case shares data with another.
    const auto panelTree = []
    {
        juce::ValueTree tree (Ids::panel);
        tree.setProperty (Ids::name, "Ahead", nullptr);
        tree.setProperty (Ids::panelAuthorName, "tester", nullptr);
        return tree;
    };

    const auto writeBlock = [] (const juce::File& f, const juce::MemoryBlock& data) { f.replaceWithData (data.getData(), data.getSize()); };

    struct Case { const char* name; bool opens; std::function<void (const juce::File&)> make; };
    // The first four cases cover the plain and the compressed form of both formats. The others
    // must fail, and fail with the same words whether the file was read ahead or not.
    const Case cases[] = {
        { "plain.panel", true, [&] (const juce::File& f) { writeBlock (f, VorelPanelFileFormat::encodeXml (panelTree(), false)); } },
        { "packed.panelz", true, [&] (const juce::File& f) { writeBlock (f, VorelPanelFileFormat::encodeXml (panelTree(), true)); } },
        { "tree.bpanel", true, [&] (const juce::File& f) { writeBlock (f, VorelPanelFileFormat::encodeBinary (panelTree(), false)); } },
        { "packed.bpanelz", true, [&] (const juce::File& f) { writeBlock (f, VorelPanelFileFormat::encodeBinary (panelTree(), true)); } },
        // The XML reader takes only its own two extensions, whatever the text.
        { "other.xml", false, [&] (const juce::File& f) { writeBlock (f, VorelPanelFileFormat::encodeXml (panelTree(), false)); } },
        { "missing.panel", false, [] (const juce::File&) {} },
        { "empty.panel", false, [] (const juce::File& f) { f.create(); } },
        { "text.panel", false, [] (const juce::File& f) { f.replaceWithText ("this is not XML"); } },
        { "other.panel", false, [] (const juce::File& f) { f.replaceWithText ("<modulator name=\"m\"/>"); } },
        { "twice.panel", false, [] (const juce::File& f) { f.replaceWithText ("<panel a=\"1\" a=\"2\"/>"); } },
        { "bad.panelz", false, [] (const juce::File& f) { f.replaceWithText ("not compressed"); } },
        { "bad.bpanel", false, [] (const juce::File& f) { f.replaceWithText ("panel\x01"); } },
    };

    // Everything the two ways of opening are compared by. The name and path stay empty when no
    // panel opened.
    struct Outcome { int panels; juce::String name, path; juce::StringArray told, logged; };

    // Runs one complete opening with its own log, manager and dialogs, so the two runs have only
    // the file in common.
    const auto open = [] (const juce::File& file, bool ahead)
    {
        VorelTest::LogCapture capture;
        VorelTest::ManagerFixture fixture;
        auto& dialogs = VorelTest::installAnsweringDialogs();
        dialogs.asked.clear();

        juce::ValueTree tree;

        // Reads on another thread, as the program does, but joins it at once. The test is about
        // the result and not about timing, and the join makes the tree ready to use on this
        // thread.
        if (ahead)
            std::thread ([&] { tree = VorelManager::readPanelFileAhead (file); }).join();

        // Without reading ahead the tree is still invalid here, and the manager reads the file
        // itself.
        fixture.manager->openPanelFromFile (file, tree);

        Outcome outcome { fixture.manager->getNumPanels(), {}, {}, {}, {} };

        // Index 0 gives null when nothing opened, so failed cases skip this block.
        if (auto* panel = fixture.manager->getPanelByIndex (0))
        {
            outcome.name = panel->getName();
            outcome.path = panel->getProperty (Ids::panelFilePath).toString();
        }

        for (const auto& asked : dialogs.asked)
            outcome.told.add (asked.title + ": " + asked.text);

        // Keeps only the lines that mention a panel, so other log output can't make the two runs
        // differ.
        for (const auto& line : capture.deliveredLines())
            if (line.contains ("panel"))
                outcome.logged.add (line);

        return outcome;
    };

    for (const auto& c : cases)
    {
        VorelTest::TemporaryFolder files;
        // Made once and outside the fixtures' folders, because the messages contain the full path:
        // the texts of both runs can be equal only if the path is the same.
        const auto file = files.folder.getChildFile (c.name);
        c.make (file);

        const auto now = open (file, false);
        const auto ahead = open (file, true);

        // Checked against the table as well as against the other run; two runs that were wrong in
        // the same way would otherwise pass.
        EXPECT_EQ (c.opens ? 1 : 0, ahead.panels) << c.name;
        EXPECT_EQ (now.panels, ahead.panels) << c.name;
        EXPECT_EQ (now.name, ahead.name) << c.name;
        EXPECT_EQ (now.path, ahead.path) << c.name;
        EXPECT_EQ (now.told, ahead.told) << c.name;
        EXPECT_EQ (now.logged, ahead.logged) << c.name;

        if (c.opens)
        {
            EXPECT_EQ (juce::String ("Ahead"), ahead.name) << c.name;
            EXPECT_EQ (file.getFullPathName(), ahead.path) << c.name;
        }
        else
        {
            // A failure met while reading ahead must not be reported a second time when the panel
            // is opened.
            EXPECT_EQ (1, ahead.told.size()) << c.name << ": the user is told once";
        }
    }
}
