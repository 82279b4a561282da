// Saving a panel: Save to its file or through the dialog, the failures that must leave the file, the
// panel's file path and its changed state alone, Save As and the export commands, versioned saves,
// and the close prompt.
#include "application/VorelManagerFixture.h"
#include "support/AnsweringDialogs.h"
#include "core/VorelIds.h"

#include <csignal>
#include <sys/resource.h>

namespace
{
    // Files may grow only to the given size while it lives: writes beyond it fail as on a full disk.
    struct ScopedFileSizeLimit
    {
        // SIGXFSZ is ignored before the limit drops, because its default action would end the
        // process; ignored, the write just returns an error. Only the soft limit is lowered, so it
        // can be raised again without special rights. Limit and handler apply to the whole
        // process, so the object should live no longer than the write under test.
        explicit ScopedFileSizeLimit (rlim_t bytes)
        {
            getrlimit (RLIMIT_FSIZE, &saved);
            previousHandler = std::signal (SIGXFSZ, SIG_IGN);
            rlimit limited = saved;
            limited.rlim_cur = bytes;
            setrlimit (RLIMIT_FSIZE, &limited);
        }

        // Undone in reverse: the limit is lifted while the signal is still ignored, so no write
        // can meet the low limit with the old handler in place.
        ~ScopedFileSizeLimit()
        {
            setrlimit (RLIMIT_FSIZE, &saved);
            std::signal (SIGXFSZ, previousHandler);
        }

        rlimit saved {};
        void (*previousHandler) (int) = nullptr;
    };

    // The panel is taken from the manager in fixture, so fixture has to be declared before it. A
    // test queues its replies in dialogs before the call that asks and reads the questions from
    // asked afterwards.
    struct PanelSave : public ::testing::Test
    {
        VorelTest::LogCapture capture;
        VorelTest::ManagerFixture fixture;
        VorelTest::TemporaryFolder temp;
        VorelPanel& panel = *fixture.manager->addPanel ({});
        AnsweringDialogs& dialogs = VorelTest::installAnsweringDialogs();

        void makeChanged()
        {
            // The restore's own change message is handled first, as in the running program.
            VorelTest::runMessageLoopUntilIdle();
            // The counter makes each author name a new one, since setting a property to the value
            // it already has would not count as a change. The message loop then runs again, so the
            // changed state and the title's star are up to date when this returns.
            panel.setProperty (Ids::panelAuthorName, "changed " + juce::String (++changes), true);
            VorelTest::runMessageLoopUntilIdle();
        }

        juce::String filePath() const       { return panel.getProperty (Ids::panelFilePath).toString(); }

        // The default contents are not a panel at all. A test can therefore tell an untouched file
        // by its text and a written one by openPanel accepting it.
        juce::File existingFile (const juce::String& name, const juce::String& contents = "old contents")
        {
            const auto file = temp.folder.getChildFile (name);
            EXPECT_TRUE (file.replaceWithText (contents));
            return file;
        }

        bool logged (const juce::String& line)      { return capture.deliveredLines().contains (line); }

        int changes = 0;
    };
}

TEST_F (PanelSave, SaveWritesThePanelsFileAndMakesItClean)
{
    const auto file = existingFile ("synth.panel");
    panel.setProperty (Ids::panelFilePath, file.getFullPathName(), false);
    makeChanged();
    ASSERT_TRUE (panel.hasChangedSinceSave());
    ASSERT_TRUE (panel.getPanelWindowTitle().endsWith ("*"));

    ASSERT_TRUE (panel.savePanel().wasOk());

    // Reading the file back replaces a comparison of its text: the old contents were no panel, so
    // a valid tree means the save really wrote one.
    EXPECT_TRUE (VorelPanel::openPanel (file).isValid());
    // The clean state and the title are checked only after pending messages have been handled.
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_FALSE (panel.hasChangedSinceSave());
    EXPECT_EQ (panel.getName(), panel.getPanelWindowTitle());
    EXPECT_EQ (file.getFullPathName(), filePath());
    EXPECT_TRUE (logged ("Panel saved: [" + file.getFullPathName() + "]"));
    EXPECT_TRUE (dialogs.asked.empty());
}

TEST_F (PanelSave, SaveWithoutAUsableFileAsksForOneAndKeepsEverythingWhenItFails)
{
    const auto xmlFile = existingFile ("notes.xml");
    const auto readOnly = existingFile ("locked.panel");
    ASSERT_TRUE (readOnly.setReadOnly (true));

    struct Case
    {
        const char* what;
        juce::String storedPath;
        juce::File answer;             // empty: the dialog is cancelled
        bool succeeds;
    };

    // Four reasons to ask: the stored path names no existing file, a file with another extension,
    // a read-only file, or nothing. The last case also chooses a folder that does not exist, so
    // there the dialog is answered and the write still fails.
    const Case cases[] = {
        { "no file yet, chosen",       temp.folder.getChildFile ("new.panel").getFullPathName(),
                                       temp.folder.getChildFile ("chosen.txt"), true },
        { "another kind of file",      xmlFile.getFullPathName(),  {}, false },
        { "read-only file, chosen",    readOnly.getFullPathName(), temp.folder.getChildFile ("copy.panel"), true },
        { "chosen in a missing folder", "",                        temp.folder.getChildFile ("gone/x.panel"), false },
    };

    for (const auto& c : cases)
    {
        panel.setProperty (Ids::panelFilePath, c.storedPath, false);
        // An earlier successful case leaves the panel clean, so both states are raised again. They
        // are checked apart below: the dirty flag here, the unsaved changes through makeChanged.
        panel.setDirty (true);
        makeChanged();
        dialogs.asked.clear();
        // With no file queued the dialog counts as cancelled, so nothing may be left over from the
        // case before.
        dialogs.files.clear();

        if (c.answer != juce::File())
            dialogs.files.push_back (c.answer);

        const auto result = panel.savePanel();
        VorelTest::runMessageLoopUntilIdle();

        ASSERT_EQ (1u, dialogs.asked.size()) << c.what;
        EXPECT_EQ (juce::String ("Panel file XML"), dialogs.asked[0].title) << c.what;
        EXPECT_EQ (c.succeeds, result.wasOk()) << c.what;

        if (c.succeeds)
        {
            // The chosen extension is replaced, not trusted: chosen.txt is written as
            // chosen.panel, and that is the path the panel keeps.
            const auto written = c.answer.withFileExtension ("panel");
            EXPECT_EQ (written.getFullPathName(), filePath()) << c.what;
            EXPECT_EQ (written.getParentDirectory().getFullPathName(), panel.getProperty (Ids::panelLastSaveDir).toString());
            EXPECT_TRUE (VorelPanel::openPanel (written).isValid()) << c.what;
            EXPECT_FALSE (panel.hasChangedSinceSave()) << c.what;
            EXPECT_FALSE (panel.isDirty()) << c.what;
        }
        else
        {
            // The mends: nothing is reported as saved, the file path stays, the panel stays changed.
            EXPECT_EQ (c.storedPath, filePath()) << c.what;
            EXPECT_TRUE (panel.isDirty()) << c.what;
            EXPECT_TRUE (panel.hasChangedSinceSave()) << c.what;
            EXPECT_TRUE (panel.getPanelWindowTitle().endsWith ("*")) << c.what;
            EXPECT_TRUE (logged ("Panel save: [" + result.getErrorMessage() + "]")) << c.what;
        }
    }

    EXPECT_EQ (juce::String ("old contents"), xmlFile.loadFileAsString()) << "a file of another kind is never written";
    EXPECT_EQ (juce::String ("old contents"), readOnly.loadFileAsString());
    EXPECT_TRUE (logged ("Save file dialog failed"));
    EXPECT_TRUE (logged ("Panel save: [Selected file is invalid]"));
}

TEST_F (PanelSave, AWriteThatFailsHalfwayLeavesTheOldFileWhole)
{
    // The extension picks the format: .bpanel goes through the binary writer, which is why the
    // message below names savePanelBin.
    const auto file = existingFile ("synth.bpanel", "the old panel");
    panel.setProperty (Ids::panelFilePath, file.getFullPathName(), false);
    makeChanged();

    // Declared outside the block so that the result outlives the limit. The checks run after the
    // limit is lifted, when reading files and reporting are back to normal.
    juce::Result result = juce::Result::ok();
    {
        // The panel's tree is far larger than this: the write stops as on a full disk.
        ScopedFileSizeLimit limit (512);
        result = panel.savePanel();
    }

    EXPECT_TRUE (result.failed());
    EXPECT_TRUE (result.getErrorMessage().startsWith ("savePanelBin replaceWithData() failed on destination file "));
    EXPECT_EQ (juce::String ("the old panel"), file.loadFileAsString());
    // Counted without and then with hidden files: the one entry is synth.bpanel, and a temporary
    // file left behind would show in one of the counts even if it were hidden.
    EXPECT_EQ (1, temp.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles));
    EXPECT_EQ (1, temp.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories)) << "no temporary file is left";
    EXPECT_TRUE (panel.hasChangedSinceSave());
}

TEST_F (PanelSave, SaveAsAndTheCopyCommands)
{
    struct Case { int kind; const char* answer; const char* written; const char* title; bool becomesTheFile; };
    // The two XML kinds make the written file the panel's own, while the binary kinds only leave a
    // copy. In each row the extension follows the command: packed gets .panelz, and bin.panel
    // becomes bin.bpanel.
    const Case cases[] = {
        { 0x4001, "mypanel.txt",  "mypanel.panel",    "Panel file XML",               true },
        { 0x4002, "packed",       "packed.panelz",    "Panel file XML compressed",    true },
        { 0x4003, "bin.panel",    "bin.bpanel",       "Panel file binary",            false },
        { 0x4004, "binz.bpanelz", "binz.bpanelz",     "Panel file binary compressed", false },
    };

    for (const auto& c : cases)
    {
        // Read anew in each round, because the XML kinds move the path. By the time the binary
        // kinds run, it is packed.panelz and has to stay so.
        const auto before = filePath();
        dialogs.asked.clear();
        dialogs.files.push_back (temp.folder.getChildFile (c.answer));

        const auto chosen = panel.savePanelAs (c.kind);
        const auto written = temp.folder.getChildFile (c.written);

        EXPECT_EQ (written, chosen) << c.answer;
        ASSERT_EQ (1u, dialogs.asked.size());
        EXPECT_EQ (juce::String (c.title), dialogs.asked[0].title);
        EXPECT_TRUE (VorelPanel::openPanel (written).isValid()) << c.written;
        EXPECT_EQ (c.becomesTheFile ? written.getFullPathName() : before, filePath()) << c.answer;
    }

    // Cancelled, or into a folder that does not exist: the panel keeps its file, and a copy that
    // could not be written is said.
    const auto before = filePath();
    // The rounds above have used up their queued files, so this dialog is cancelled and an empty
    // File comes back.
    EXPECT_EQ (juce::File(), panel.savePanelAs (0x4001));

    // One kind of each sort: the XML save that would have changed the panel's path, and the binary
    // copy that would not. Both must leave the path alone and log the name of the writer that
    // failed.
    for (const int kind : { 0x4001, 0x4003 })
    {
        const auto missing = temp.folder.getChildFile ("none/x").withFileExtension (kind == 0x4001 ? "panel" : "bpanel");
        dialogs.files.push_back (missing);
        panel.savePanelAs (kind);
        EXPECT_EQ (before, filePath());
        EXPECT_TRUE (logged ("Panel save: [" + juce::String (kind == 0x4001 ? "savePanelXml" : "savePanelBin")
                             + " replaceWithData() failed on destination file " + missing.getFullPathName() + "]"));
    }
}

TEST_F (PanelSave, ExportCommandsSayWhatWentWrong)
{
    dialogs.asked.clear();
    EXPECT_EQ (juce::File(), panel.savePanelAs (0x4005));
    ASSERT_FALSE (dialogs.asked.empty());
    // The last question is examined, not the first, so a file dialog shown before the message does
    // not matter.
    EXPECT_EQ (juce::String ("Panel Export"), dialogs.asked.back().title);
    EXPECT_EQ (juce::String ("Destination file does not exist or is invalid"), dialogs.asked.back().text);

    const auto uid = panel.getProperty (Ids::panelUID).toString();
    // This command gives the panel a new identifier. The resources folder is named after it, so
    // the manager must follow at once.
    panel.savePanelAs (0x4007);
    const auto newUid = panel.getProperty (Ids::panelUID).toString();
    EXPECT_NE (uid, newUid);
    EXPECT_EQ (newUid, panel.getResourceManager().getResourcesDirectory().getFileName());
}

TEST_F (PanelSave, VersionedSaveWritesASnapshotBesideTheWorkingFile)
{
    const auto file = existingFile ("synth.panel");
    panel.setProperty (Ids::panelFilePath, file.getFullPathName(), false);
    panel.setProperty (Ids::name, "synth", false);
    panel.setProperty (Ids::panelVersionMajor, 1, false);
    panel.setProperty (Ids::panelVersionMinor, 4, false);
    panel.setProperty (Ids::panelVersionName, "", false);

    struct Case { bool compressed; int minorAfter; const char* extension; };
    // Starting from version 1.4, each versioned save first raises the minor number and keeps it in
    // the panel: the first writes synth_1_5_ and a time stamp with .panel, the second synth_1_6_
    // with .panelz.
    const Case cases[] = { { false, 5, ".panel" }, { true, 6, ".panelz" } };

    for (const auto& c : cases)
    {
        fixture.manager->setProperty (Ids::vorelVersionCompressed, c.compressed);
        panel.savePanelVersioned();

        EXPECT_EQ (c.minorAfter, (int) panel.getProperty (Ids::panelVersionMinor));
        EXPECT_EQ (file.getFullPathName(), filePath());

        const auto prefix = "synth_1_" + juce::String (c.minorAfter) + "_";
        // The time stamp cannot be known beforehand, so a wildcard stands in for it. The minor
        // number in the prefix and the extension at the end keep the two snapshots apart.
        const auto written = temp.folder.findChildFiles (juce::File::findFiles, false, prefix + "*" + c.extension);
        ASSERT_EQ (1, written.size()) << prefix;
        EXPECT_TRUE (VorelPanel::openPanel (written[0]).isValid());
        // The time stamp: year-month-day_hour-minute.
        EXPECT_EQ (16, written[0].getFileNameWithoutExtension().length() - prefix.length());
    }

    EXPECT_EQ (juce::String ("old contents"), file.loadFileAsString()) << "the working file is not written";

    // Without a file it is a Save (which asks).
    panel.setProperty (Ids::panelFilePath, "", false);
    dialogs.asked.clear();
    panel.savePanelVersioned();
    // No file was queued, so the save itself comes to nothing. That the ordinary Save dialog
    // appears is enough here.
    ASSERT_EQ (1u, dialogs.asked.size());
    EXPECT_EQ (juce::String ("Panel file XML"), dialogs.asked[0].title);
}

TEST_F (PanelSave, CloseAsksOnlyAboutUnsavedChanges)
{
    const auto file = existingFile ("synth.panel");

    struct Case { const char* what; bool changed; juce::File target; int answer; bool closes; bool asks; };
    // The last row points into a missing folder: answering yes starts a save that cannot succeed,
    // and the panel must then stay open or the changes would be lost. Discarding closes without
    // writing.
    const Case cases[] = {
        { "clean",                    false, file, VorelDialogs::cancel, true,  false },
        { "changed, cancel",          true,  file, VorelDialogs::cancel, false, true },
        { "changed, discard",         true,  file, VorelDialogs::no,     true,  true },
        { "changed, save",            true,  file, VorelDialogs::yes,    true,  true },
        { "changed, the save fails",  true,  temp.folder.getChildFile ("gone/synth.panel"), VorelDialogs::yes, false, true },
    };

    for (const auto& c : cases)
    {
        panel.setProperty (Ids::panelFilePath, c.target.getFullPathName(), false);
        // Rounds that cancel, discard or fail leave the panel changed. Marking the undo history
        // clean and letting the messages run gives each round the same start, so only makeChanged
        // decides whether the prompt appears.
        panel.getUndoManager()->markClean();
        VorelTest::runMessageLoopUntilIdle();

        if (c.changed)
            makeChanged();

        dialogs.asked.clear();
        dialogs.answers.push_back (c.answer);

        // A failed save asks for another file: the test's dialog cancels it.
        EXPECT_EQ (c.closes, panel.canClose (true)) << c.what;
        ASSERT_EQ (c.asks, ! dialogs.asked.empty()) << c.what;

        if (c.asks)
        {
            // The first question is the close prompt. When the save fails, the file dialog is
            // asked after it.
            EXPECT_EQ ("Save panel (" + panel.getName() + ")", dialogs.asked[0].title);
            EXPECT_EQ (juce::String ("There are unsaved changes in this panel. Do you want to save them berfore closing ?"),
                       dialogs.asked[0].text);
        }

        // The clean round is never asked, so its queued answer is still there and would be taken
        // by the next round's prompt.
        dialogs.answers.clear();
        // With false the unsaved changes are not looked into: closing is allowed even straight
        // after a cancelled prompt or a failed save.
        EXPECT_TRUE (panel.canClose (false)) << "without asking: " << c.what;
    }
}
