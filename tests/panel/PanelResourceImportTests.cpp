// Importing the resources of an exported panel: files written back into the panel's folder, the
// licence that must be agreed to, name clashes, bad data, and file names that try to leave the folder.
#include "application/VorelManagerFixture.h"
#include "panel/VorelPanelResourceManager.h"
#include "support/AnsweringDialogs.h"
#include "core/VorelIds.h"

namespace
{
    // Builds an entry the way an exported panel stores it. toBase64Encoding writes JUCE's own
    // format, the byte count, a dot and then the characters, which is not interchangeable with
    // standard base64.
    juce::ValueTree resourceNode (const juce::String& name, const juce::String& file, const juce::MemoryBlock& data)
    {
        juce::ValueTree node (Ids::resource);
        node.setProperty (Ids::resourceName, name, nullptr);
        node.setProperty (Ids::resourceFile, file, nullptr);
        node.setProperty (Ids::resourceData, data.toBase64Encoding(), nullptr);
        return node;
    }

    // The licence text is stored as plain text, not encoded like the data of a resource.
    juce::ValueTree licenceNode (const juce::String& text)
    {
        juce::ValueTree node (Ids::resourceLicense);
        node.setProperty (Ids::resourceData, text, nullptr);
        return node;
    }

    // Leaves out the terminating zero, so that the file written later compares equal to the text.
    juce::MemoryBlock bytesOf (const char* text)
    {
        return { text, strlen (text) };
    }

    struct PanelResourceImport : public ::testing::Test
    {
        VorelTest::LogCapture capture;
        VorelTest::ManagerFixture fixture;
        VorelPanel& panel = *fixture.manager->addPanel ({});
        VorelPanelResourceManager& resources = panel.getResourceManager();
        // Records every question in asked and replies from answers, so replies have to be queued
        // before the call that opens the dialog.
        AnsweringDialogs& dialogs = VorelTest::installAnsweringDialogs();

        juce::File folder() const                       { return resources.getResourcesDirectory(); }
        juce::String fileText (const char* name) const  { return folder().getChildFile (name).loadFileAsString(); }
    };
}

TEST_F (PanelResourceImport, AListWithoutLicenceImportsEverythingWithoutAQuestion)
{
    juce::ValueTree list (Ids::resourceExportList);
    list.appendChild (resourceNode ("one", "one.txt", bytesOf ("first")), nullptr);
    auto blob = resourceNode ("two", "two.bin", bytesOf ("second"));
    list.appendChild (blob.createCopy(), nullptr);
    juce::ValueTree image (Ids::resourceImage);
    // An image node carries the same properties under another type and is imported just like a
    // plain resource.
    image.copyPropertiesFrom (resourceNode ("three", "three.dat", bytesOf ("third")), nullptr);
    list.appendChild (image, nullptr);
    // The snapshot is the fourth child but no resource, so the import passes over it and the count
    // below stays at 3.
    list.appendChild (juce::ValueTree (Ids::resourcePanelSnapshot), nullptr);

    ASSERT_TRUE (resources.importResourceList (list).wasOk());

    EXPECT_TRUE (dialogs.asked.empty());
    EXPECT_EQ (3, resources.getNumResources());
    EXPECT_EQ (juce::String ("first"), fileText ("one.txt"));
    EXPECT_EQ (juce::String ("second"), fileText ("two.bin"));
    EXPECT_EQ (juce::String ("third"), fileText ("three.dat"));
    EXPECT_EQ (VorelPanelResourceType::Text, resources.getResource ("one")->getType());
}

// The resources stand on either side of the licence because the list is worked through in order:
// what comes before the question is already on disk when the user refuses.
TEST_F (PanelResourceImport, TheLicenceMustBeAgreedTo)
{
    juce::ValueTree list (Ids::resourceExportList);
    list.appendChild (resourceNode ("before", "before.txt", bytesOf ("b")), nullptr);
    list.appendChild (licenceNode ("Use it kindly."), nullptr);
    list.appendChild (resourceNode ("after", "after.txt", bytesOf ("a")), nullptr);

    struct Case { int answer; bool agreed; };
    // The refusal has to run first. An accepted run writes after.txt, and the check that the file
    // is absent could no longer succeed.
    const Case cases[] = { { 0, false }, { 1, true } };

    for (const auto& c : cases)
    {
        // The second pass meets before.txt again. With this setting on, the clash raises no dialog
        // of its own, so the licence remains the only question asked.
        fixture.manager->setProperty (Ids::vorelOverwriteResources, true);
        dialogs.asked.clear();
        dialogs.answers.push_back (c.answer);

        const auto result = resources.importResourceList (list);

        ASSERT_EQ (1u, dialogs.asked.size());
        EXPECT_EQ (juce::String ("License agreement"), dialogs.asked[0].title);
        EXPECT_TRUE (dialogs.asked[0].text.startsWith ("You must agree to the below license"));
        EXPECT_TRUE (dialogs.asked[0].text.contains ("Use it kindly."));
        EXPECT_EQ (c.agreed, result.wasOk());
        EXPECT_TRUE (folder().getChildFile ("before.txt").existsAsFile()) << "imported before the question";
        EXPECT_EQ (c.agreed, folder().getChildFile ("after.txt").existsAsFile());

        if (! c.agreed)
            EXPECT_EQ (juce::String ("User did not agree to embedded license"), result.getErrorMessage());
    }
}

TEST_F (PanelResourceImport, NameClashesFollowTheOverwriteSetting)
{
    juce::ValueTree list (Ids::resourceExportList);
    list.appendChild (resourceNode ("clash", "clash.txt", bytesOf ("new")), nullptr);
    ASSERT_TRUE (resources.importResourceList (list).wasOk());
    // Changes the file behind the manager's back, so that a second import writing "new" over it
    // would be noticed.
    folder().getChildFile ("clash.txt").replaceWithText ("kept");

    struct Case { bool overwrite; bool showDialogs; };
    // The settings decide how a clash is reported: not at all with overwriting on, otherwise in a
    // dialog, or in the log when dialogs are off. In all three rows the file keeps its text and
    // the resource is not added twice.
    const Case cases[] = { { true, true }, { false, true }, { false, false } };
    const juce::String clash ("ImportResource resource: clash failed, a resource with this name already exists");

    for (const auto& c : cases)
    {
        fixture.manager->setProperty (Ids::vorelOverwriteResources, c.overwrite);
        panel.setProperty (Ids::panelShowDialogs, c.showDialogs, false);
        dialogs.asked.clear();
        // Cleared per row, since the same message would otherwise still be there from an earlier
        // one.
        capture.lines.clear();

        EXPECT_TRUE (resources.importResourceList (list).wasOk()) << "a clash never stops the list";
        EXPECT_EQ (juce::String ("kept"), fileText ("clash.txt"));
        EXPECT_EQ (1, resources.getNumResources());

        // The two ways of reporting exclude each other, and both are false in the overwrite row.
        const bool shown = ! c.overwrite && c.showDialogs;
        const bool logged = ! c.overwrite && ! c.showDialogs;
        EXPECT_EQ (shown, ! dialogs.asked.empty());

        if (shown)
        {
            EXPECT_EQ (juce::String ("WARNING"), dialogs.asked[0].title);
            EXPECT_EQ (clash, dialogs.asked[0].text);
        }

        EXPECT_EQ (logged, capture.deliveredLines().contains (clash));
    }
}

TEST_F (PanelResourceImport, BadDataAndHostileFileNamesNeverLeaveTheFolder)
{
    // With dialogs off a failed import asks nothing, and the test reads the error from the
    // returned result.
    panel.setProperty (Ids::panelShowDialogs, false, false);
    // Remembered so that the end of the test can look for evil.png there and one level up, places
    // a name that climbs out of the folder might reach.
    const auto settings = fixture.manager->getSettingsDirectory();

    struct Case
    {
        const char* name;
        juce::String file;
        juce::String data;
        const char* writtenAs;      // null: nothing written
        const char* error;          // null: no error
    };

    // Only the last part of a path survives, with slash and backslash both separating:
    // a/b/../c.png becomes c.png. Names with a special meaning are altered, ".." to "__" and "~"
    // to "_~". The data rows fail on the size before the dot: it is absent (rfc), far too large
    // (bomb), negative, or larger than the characters supply, as with 4000 bytes announced and two
    // characters given.
    const Case cases[] = {
        { "folders",   "a/b/../c.png",                    bytesOf ("c").toBase64Encoding(), "c.png", nullptr },
        { "climbs",    "..\\..\\evil.png",                bytesOf ("e").toBase64Encoding(), "evil.png", nullptr },
        { "absolute",  "/etc/evil.conf",                  bytesOf ("a").toBase64Encoding(), "evil.conf", nullptr },
        { "dots",      "..",                              bytesOf ("d").toBase64Encoding(), "__", nullptr },
        { "home",      "~",                               bytesOf ("h").toBase64Encoding(), "_~", nullptr },
        { "rfc",       "rfc.txt",                         "cmZjIGJhc2U2NA==",               nullptr,
          "ImportResource resource: rfc failed to decode base64 encoded data" },
        { "bomb",      "bomb.bin",                        "99999999999.AAAA",               nullptr,
          "ImportResource resource: bomb failed to decode base64 encoded data" },
        { "negative",  "neg.bin",                         "-5.AAAA",                        nullptr,
          "ImportResource resource: negative failed to decode base64 encoded data" },
        { "short",     "short.bin",                       "4000.AA",                        nullptr,
          "ImportResource resource: short failed to decode base64 encoded data" },
    };

    for (const auto& c : cases)
    {
        juce::ValueTree node (Ids::resource);
        node.setProperty (Ids::resourceName, c.name, nullptr);
        node.setProperty (Ids::resourceFile, c.file, nullptr);
        node.setProperty (Ids::resourceData, c.data, nullptr);

        const auto result = resources.importResource (node);

        if (c.error != nullptr)
        {
            EXPECT_EQ (juce::String (c.error), result.getErrorMessage()) << c.name;
            // A failed decode must not leave a resource entry behind that has no data.
            EXPECT_EQ (nullptr, resources.getResource (c.name)) << c.name;
        }
        else
        {
            EXPECT_TRUE (result.wasOk()) << c.name;
            EXPECT_TRUE (folder().getChildFile (c.writtenAs).existsAsFile()) << c.name;
            ASSERT_NE (nullptr, resources.getResource (c.name)) << c.name;
            // Compares the parent directory as well, so a resource cannot be registered with a
            // path outside the folder even if a file of that name exists inside it.
            EXPECT_EQ (folder(), resources.getResource (c.name)->getFile().getParentDirectory()) << c.name;
        }
    }

    EXPECT_FALSE (juce::File ("/etc/evil.conf").exists());
    EXPECT_FALSE (settings.getChildFile ("evil.png").exists());
    EXPECT_FALSE (settings.getParentDirectory().getChildFile ("evil.png").exists());
    // Five rows expect a file and four expect an error, so exactly five files show that the failed
    // rows left nothing behind.
    EXPECT_EQ (5, folder().getNumberOfChildFiles (juce::File::findFiles));
}

// No data is not an error: the import succeeds and the entry is registered with size 0, so code
// that uses a resource's file cannot assume that it exists.
TEST_F (PanelResourceImport, AnEmptyBlockLeavesNoFileButTheResource)
{
    ASSERT_TRUE (resources.importResource (resourceNode ("empty", "empty.bin", {})).wasOk());
    EXPECT_FALSE (folder().getChildFile ("empty.bin").exists());
    ASSERT_NE (nullptr, resources.getResource ("empty"));
    EXPECT_EQ (0.0, resources.getResource ("empty")->getSize());
}

TEST_F (PanelResourceImport, ARefusedLicenceStopsThePanelsRestore)
{
    juce::ValueTree saved (Ids::panel);
    saved.setProperty (Ids::name, "licensed", nullptr);
    // The list comes before the modulator in the saved tree, and the refusal stops the restore
    // before any modulator is made.
    juce::ValueTree list (Ids::resourceExportList);
    list.appendChild (resourceNode ("art", "art.txt", bytesOf ("art")), nullptr);
    list.appendChild (licenceNode ("No."), nullptr);
    saved.appendChild (list, nullptr);
    juce::ValueTree modulator (Ids::modulator);
    modulator.setProperty (Ids::name, "knob", nullptr);
    saved.appendChild (modulator, nullptr);

    // Answers the licence question with a refusal. The failure then raises a second dialog, which
    // is why the checks below look at the last one asked.
    dialogs.answers.push_back (0);
    const auto error = panel.restoreState (saved);

    EXPECT_EQ (juce::String ("User did not agree to embedded license"), error);
    ASSERT_FALSE (dialogs.asked.empty());
    EXPECT_EQ (juce::String ("WARNING"), dialogs.asked.back().title);
    EXPECT_EQ (juce::String ("Failed to load panel: User did not agree to embedded license"), dialogs.asked.back().text);
    // The restoring state has to end on failure too; otherwise the panel would go on treating
    // later changes as part of a load.
    EXPECT_FALSE (panel.getRestoreState());
    EXPECT_EQ (0, panel.getNumModulators());
}
