/*
 * Works the resource table of a panel with a file path: adding, sorting, overwriting, removing,
 * moving and reloading files, and which kind of file chooser is opened. A resource has two files,
 * a data file that the panel reads and a source file that it was copied from, and most tests
 * change one and look at the other. Questions are answered from a list of prepared answers, 0 for
 * No and 1 for Yes, which has to be set before the call that asks. The dialogs also record what
 * was asked, so tests can check the wording and the number of questions.
 */
#include "components/ComponentTestSupport.h"
#include "editors/VorelPanelProperties.h"
#include "editors/VorelPanelResourceEditor.h"
#include "editors/VorelPanelComponentProperties.h"
#include "editors/VorelFileProperty.h"
#include "editors/VorelPropertyComponent.h"
#include "editors/VorelPropertyDefinitions.h"
#include "support/AnsweringDialogs.h"

namespace
{
    // A saved panel's resource table, with files to add in a temporary folder and dialogs that answer.
    struct EditorsPanelResourceEditor : public ::testing::Test, public CanvasTest::PanelCanvas
    {
        EditorsPanelResourceEditor()
        {
            // The path decides where moved resources go: a panel file "Synth.panel" leads to the
            // folder "Synth/resources" beside it.
            panel.setProperty (Ids::panelFilePath, panelFolder.folder.getChildFile ("Synth.panel").getFullPathName(), false);
            // With overwriting off, adding a resource whose name is taken has to ask first.
            fixture.manager->getManagerTree().setProperty (Ids::vorelOverwriteResources, false, nullptr);
        }

        ~EditorsPanelResourceEditor() override     { VorelDialogs::set (nullptr); }

        VorelPanelResourceEditor& resources() { return *editor.getPropertyPane()->getResourceEditor(); }
        VorelPanelResourceManager& manager()  { return panel.getResourceManager(); }

        // Writes the file in the source folder, replacing what was there if the name is used
        // again.
        juce::File file (const juce::String& name, const juce::String& content)
        {
            auto f = sources.folder.getChildFile (name);
            f.replaceWithText (content);
            return f;
        }

        // Reads the names from column 1 of the table row by row, so the result also shows the
        // current sort order.
        juce::StringArray names()
        {
            juce::StringArray result;

            for (int row = 0; row < resources().getNumRows(); ++row)
                result.add (resources().getCellText (row, 1));

            return result;
        }

        juce::String dataOf (const juce::String& name)
        {
            auto* resource = manager().getResource (name);
            return resource != nullptr ? resource->getFile().loadFileAsString() : juce::String ("<none>");
        }

        // A reference to the dialogs installed for the test. The destructor of the fixture
        // uninstalls them.
        AnsweringDialogs& dialogs = VorelTest::installAnsweringDialogs();
        VorelTest::TemporaryFolder sources, panelFolder;
    };
}

TEST_F (EditorsPanelResourceEditor, AddedFilesBecomeRowsSortedByName)
{
    resources().addResourceFiles ({ file ("b10.txt", "ten"), file ("b9.txt", "nine"), file ("a.txt", "a") });
    // Numbers inside names are compared by value, so 9 comes before 10. Plain character order
    // would put b10 before b9. The names shown have no file extension.
    EXPECT_EQ (juce::StringArray ({ "a", "b9", "b10" }), names());
    EXPECT_EQ (juce::String ("nine"), dataOf ("b9"));
    EXPECT_EQ (sources.folder.getFullPathName(), fixture.manager->getProperty (Ids::vorelLastBrowsedResourceDir).toString());

    // The choice lists of the "General" tab follow.
    EXPECT_TRUE (editor.getPropertyPane()->getComponentProperties()->getResourceNames().contains ("b10"));

    // The arguments are the column and whether to sort forwards, so this turns the name order
    // around.
    resources().sortOrderChanged (1, false);
    EXPECT_EQ (juce::StringArray ({ "b10", "b9", "a" }), names());
}

TEST_F (EditorsPanelResourceEditor, TheSizeCellTellsTheSizeAndTheByteCount)
{
    resources().addResourceFiles ({ file ("one.txt", "x"), file ("many.txt", juce::String::repeatedString ("y", 1500)) });
    // Sorting by size, smallest first, makes row 0 the one-byte file whatever the names are.
    resources().sortOrderChanged (2, true);
    EXPECT_EQ (juce::String ("1 byte (1)"), resources().getCellText (0, 2));
    // 1500 / 1024 is about 1.46, shown with one decimal as 1.5. The exact count follows in
    // brackets.
    EXPECT_EQ (juce::String ("1.5 KB (1500)"), resources().getCellText (1, 2));
    EXPECT_EQ (juce::String ("Text"), resources().getCellText (0, 3));
}

TEST_F (EditorsPanelResourceEditor, OverwritingAsksFirstAndNoStopsTheWholeAdd)
{
    resources().addResourceFiles ({ file ("tone.txt", "old") });
    // A second folder is needed for another file called tone.txt. The resource name comes from the
    // file name alone, so the two collide.
    const auto newer = sources.folder.getChildFile ("again");
    newer.createDirectory();
    const auto same = newer.getChildFile ("tone.txt");
    same.replaceWithText ("new");

    dialogs.answers = { 0 };
    // The colliding file comes first in the list. After "No" the file behind it is not added
    // either, although its own name is free.
    resources().addResourceFiles ({ same, file ("other.txt", "other") });
    ASSERT_FALSE (dialogs.asked.empty());
    EXPECT_EQ (juce::String ("Are you sure?"), dialogs.asked.back().title);
    EXPECT_EQ (juce::String ("Resource: tone already exists. Overwrite?"), dialogs.asked.back().text);
    EXPECT_EQ (juce::String ("old"), dataOf ("tone"));
    EXPECT_EQ (nullptr, manager().getResource ("other"));

    dialogs.answers = { 1 };
    resources().addResourceFiles ({ same });
    EXPECT_EQ (juce::String ("new"), dataOf ("tone"));
    // Overwriting replaces the data of the existing resource and does not add a second one.
    EXPECT_EQ (1, manager().getNumResources());
}

TEST_F (EditorsPanelResourceEditor, AnOverwriteWhoseCopyFailsKeepsTheOldData)
{
    // A file of the process file system reads as empty but is not: copying it fails its length check.
    resources().addResourceFiles ({ file ("status", "old data") });
    // With overwriting allowed no question comes up, so the add goes straight to the copy that
    // fails.
    fixture.manager->getManagerTree().setProperty (Ids::vorelOverwriteResources, true, nullptr);

    resources().addResourceFiles ({ juce::File ("/proc/self/status") });
    EXPECT_EQ (juce::String ("old data"), dataOf ("status"));
    ASSERT_FALSE (dialogs.asked.empty());
    // What was asked last is a plain message about the failure, not a question.
    EXPECT_EQ (juce::String ("message"), dialogs.asked.back().kind);
    EXPECT_TRUE (dialogs.asked.back().text.contains ("its old data stays"));
}

TEST_F (EditorsPanelResourceEditor, RemoveTakesTheSelectedRows)
{
    resources().addResourceFiles ({ file ("a.txt", "a"), file ("b.txt", "b"), file ("c.txt", "c") });
    // The file is fetched before the removal, because afterwards the manager no longer has a
    // resource to ask.
    const auto bFile = manager().getResource ("b")->getFile();
    resources().getTable().selectRow (0);
    // The last argument keeps the rows already selected, so rows 0 and 1 are both selected when
    // the removal runs.
    resources().getTable().selectRow (1, false, false);

    resources().removeSelectedResources();
    EXPECT_EQ (juce::StringArray ({ "c" }), names());
    // Removing a resource also deletes its data file from disk.
    EXPECT_FALSE (bFile.exists());
}

TEST_F (EditorsPanelResourceEditor, MoveCopiesTheSourcesIntoThePanelsResourceFolder)
{
    resources().addResourceFiles ({ file ("a.txt", "a"), file ("b.txt", "b") });
    const auto target = panelFolder.folder.getChildFile ("Synth").getChildFile ("resources");
    target.createDirectory();
    // Takes the name that b's copy would need, so one of the two moves has to be skipped.
    target.getChildFile ("b.txt").replaceWithText ("already there");

    // The sources lie outside the panel's folder: "No" copies none of them.
    dialogs.answers = { 0 };
    resources().moveResourcesToPanelFolder();
    EXPECT_FALSE (target.getChildFile ("a.txt").exists());

    dialogs.answers = { 1 };
    resources().moveResourcesToPanelFolder();

    EXPECT_EQ (juce::String ("a"), target.getChildFile ("a.txt").loadFileAsString());
    // After the copy the resource's source is the file in the panel's folder. The original outside
    // is left where it was.
    EXPECT_EQ (target.getChildFile ("a.txt"), manager().getResource ("a")->getSourceFile());
    EXPECT_TRUE (sources.folder.getChildFile ("a.txt").existsAsFile());
    EXPECT_EQ (juce::String ("already there"), target.getChildFile ("b.txt").loadFileAsString());
    EXPECT_TRUE (dialogs.asked.back().text.contains ("already exists, resource will be skiped."));

    // a's source lies inside now, so a second move copies nothing for it even though the old file
    // changed; b's source is still outside with its name taken there, and is skipped again with a warning.
    sources.folder.getChildFile ("a.txt").replaceWithText ("a changed");
    // Clearing the record lets the next check count just what the second move asks.
    dialogs.asked.clear();
    dialogs.answers = { 1 };
    resources().moveResourcesToPanelFolder();
    // One question for the whole move, then one warning for b. Nothing is reported for a.
    ASSERT_EQ (2u, dialogs.asked.size());
    EXPECT_EQ (juce::String ("okCancel"), dialogs.asked[0].kind);
    EXPECT_EQ (juce::String ("Target file '" + target.getChildFile ("b.txt").getFullPathName()
                                 + "' already exists, resource will be skiped."), dialogs.asked[1].text);
    EXPECT_EQ (juce::String ("a"), target.getChildFile ("a.txt").loadFileAsString());

    // With every source inside, the move asks only its question.
    resources().getTable().selectRow (1);
    resources().removeSelectedResources();
    ASSERT_EQ (juce::StringArray ({ "a" }), names());
    dialogs.asked.clear();
    dialogs.answers = { 1 };
    resources().moveResourcesToPanelFolder();
    EXPECT_EQ (1u, dialogs.asked.size());
    EXPECT_EQ (juce::String ("a"), target.getChildFile ("a.txt").loadFileAsString());
}

TEST_F (EditorsPanelResourceEditor, ReloadCopiesTheSourcesAgainAskingForOnesOutsideThePanelsFolders)
{
    resources().addResourceFiles ({ file ("a.txt", "a"), file ("b.txt", "b") });
    sources.folder.getChildFile ("a.txt").replaceWithText ("a2");
    sources.folder.getChildFile ("b.txt").replaceWithText ("b2");

    // The sources lie outside the panel's folder: each is read only on the user's word.
    dialogs.answers = { 0, 1 };
    resources().reloadSelectedResources();
    EXPECT_EQ (juce::String ("a"), dataOf ("a"));
    EXPECT_EQ (juce::String ("b2"), dataOf ("b"));
    EXPECT_EQ (juce::String ("Reload resources"), dialogs.asked.front().title);

    // With a selection only the selected rows.
    sources.folder.getChildFile ("b.txt").replaceWithText ("b3");
    // Row 0 is a. Its source has held "a2" since the refused reload, so it is copied now, while b
    // keeps "b2" although its source says "b3".
    resources().getTable().selectRow (0);
    dialogs.answers = { 1 };
    resources().reloadSelectedResources();
    EXPECT_EQ (juce::String ("a2"), dataOf ("a"));
    EXPECT_EQ (juce::String ("b2"), dataOf ("b"));
}

TEST_F (EditorsPanelResourceEditor, AReloadedBackgroundImageShowsItsNewPicture)
{
    const auto png = [this] (juce::Colour colour)
    {
        juce::Image image (juce::Image::ARGB, 4, 4, true);
        image.clear (image.getBounds(), colour);
        auto f = sources.folder.getChildFile ("back.png");
        // A file output stream writes on at the end of an existing file, so the old picture has to
        // be deleted before the new one is written.
        f.deleteFile();
        juce::FileOutputStream out (f);
        juce::PNGImageFormat().writeImageToStream (image, out);
        return f;
    };

    resources().addResourceFiles ({ png (juce::Colours::red) });
    // The background is named by its resource name, the file name without its extension.
    editor.setProperty (Ids::uiPanelImageResource, "back", false);
    ASSERT_TRUE (canvas.getBackgroundImage().isValid());
    EXPECT_EQ (juce::Colours::red, canvas.getBackgroundImage().getPixelAt (1, 1));

    // The source changes on disk within the same second; Reload, answered Yes for a source
    // outside the panel's folder, shows it.
    png (juce::Colours::blue);
    dialogs.answers = { 1 };
    resources().reloadSelectedResources();
    // Name and dimensions are the same as before, so only a picture read again from the new data
    // can be blue here.
    EXPECT_EQ (juce::Colours::blue, canvas.getBackgroundImage().getPixelAt (1, 1));
}

TEST_F (EditorsPanelResourceEditor, EveryFileChooserIsTheKindTheSettingNames)
{
    // The file row of an application setting, a component's export, a waveform's Load and the
    // resources' Add, each asked for with vorelNativeFileDialogs on and off.
    auto& settings = fixture.manager->getManagerTree();
    auto fileRow = fixture.manager->getPropertyDefinitions().createPropertyComponent ("vorelVstFile", settings, nullptr);
    // The cast proves that the setting's row holds a file editor, the one with a browse button to
    // click.
    auto* browse = dynamic_cast<VorelFileProperty*> (fileRow->getEditor());
    ASSERT_NE (nullptr, browse);
    auto& slider = add (Ids::uiSlider);
    auto& waveform = add (Ids::uiWaveform, 100, 0);

    // Each entry opens a chooser by its own route. The lambdas refer to the locals above and run
    // only within this test.
    const std::pair<const char*, std::function<void()>> paths[] = {
        { "file row", [&] { browse->getBrowseButton().triggerClick(); } },
        { "component export", [&] { canvas.exportComponent (&slider); } },
        { "waveform load", [&] { waveform.handlePopupMenuResult (4096); } },
        { "resource add", [&] { resources().addResources(); } },
    };

    for (const bool system : { true, false })
    {
        settings.setProperty (Ids::vorelNativeFileDialogs, system, nullptr);

        for (const auto& [name, open] : paths)
        {
            // Cleared before each route, so the count below belongs to that route alone.
            dialogs.systemChooserAsked.clear();
            open();
            // A triggered click is delivered by a message, so the chooser is not asked for until
            // the loop has run.
            VorelTest::runMessageLoopUntilIdle();
            ASSERT_EQ (1u, dialogs.systemChooserAsked.size()) << name;
            EXPECT_EQ (system, dialogs.systemChooserAsked.front()) << name << " with the setting " << (int) system;
        }
    }

    // The last round ran with the setting off, so a true here shows that the choice lasts only as
    // long as its chooser.
    EXPECT_TRUE (VorelDialogs::isSystemFileChooserWanted()) << "the system's again after the last chooser";
}

TEST_F (EditorsPanelResourceEditor, AReloadWhoseCopyFailsKeepsTheOldData)
{
    resources().addResourceFiles ({ file ("status", "old data") });
    // The resource starts with good data, and only its source is pointed at the file whose copy
    // fails.
    manager().getResource ("status")->setSourceFile (juce::File ("/proc/self/status"));

    // This source lies outside the panel's folder too, so the reload needs a Yes before it gets as
    // far as the copy.
    dialogs.answers = { 1 };
    EXPECT_FALSE (resources().reloadResourceFromSource (*manager().getResource ("status")));
    EXPECT_EQ (juce::String ("old data"), dataOf ("status"));
    EXPECT_TRUE (dialogs.asked.back().text.contains ("its old data stays"));
}

TEST_F (EditorsPanelResourceEditor, MoreInfoTellsTheFilesAndTheImage)
{
    juce::Image image (juce::Image::ARGB, 6, 4, true);
    const auto png = sources.folder.getChildFile ("pic.png");
    {
        // The inner block closes the stream, so the whole picture is on disk before the file is
        // added.
        juce::FileOutputStream out (png);
        juce::PNGImageFormat().writeImageToStream (image, out);
    }
    resources().addResourceFiles ({ png });

    const auto info = resources().getResourceInfo (0);
    EXPECT_TRUE (info.contains ("Data file: " + manager().getResource ("pic")->getFile().getFullPathName() + "\n"));
    EXPECT_TRUE (info.contains ("Source file: " + png.getFullPathName() + "\n"));
    EXPECT_TRUE (info.contains ("Type: Image\nWidth: 6\nHeight: 4\nHas alpha: 1\n"));
    // There is only row 0, and a row past the end gives an empty text.
    EXPECT_TRUE (resources().getResourceInfo (5).isEmpty());
}
