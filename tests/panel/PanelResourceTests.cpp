// A panel's resources: the folder named after panelUID beside the settings file and what happens to
// the old one, adding, finding, typing, removing and restoring resources, and identifiers and stored
// paths from hostile files that must not reach outside the folders.
#include "application/VorelManagerFixture.h"
#include "panel/VorelPanelResourceManager.h"
#include "support/AnsweringDialogs.h"
#include "core/VorelIds.h"

namespace
{
    // Encodes a cleared ARGB image with one red corner pixel as PNG, without touching the disk.
    // Equal sizes must give equal bytes, because the export test calls this again and compares the
    // result with what the resource read from its file.
    juce::MemoryBlock pngBytes (int width, int height)
    {
        juce::Image image (juce::Image::ARGB, width, height, true);
        image.setPixelAt (0, 0, juce::Colours::red);
        juce::MemoryOutputStream out;
        juce::PNGImageFormat().writeImageToStream (image, out);
        return out.getMemoryBlock();
    }

    // Makes the parent folders first, so a test can name a file in a folder that does not exist
    // yet. The check is an EXPECT because an ASSERT cannot be used in a function that returns a
    // value. The file is returned so that the call can stand inside addResource.
    juce::File writeFile (const juce::File& file, const juce::MemoryBlock& data)
    {
        file.getParentDirectory().createDirectory();
        EXPECT_TRUE (file.replaceWithData (data.getData(), data.getSize()));
        return file;
    }

    juce::File writeFile (const juce::File& file, const juce::String& text)
    {
        file.getParentDirectory().createDirectory();
        EXPECT_TRUE (file.replaceWithText (text));
        return file;
    }

    // Members are built in the order they are declared: the panel comes out of the manager in
    // fixture, and resources out of the panel, so these three must keep their order. Both
    // references point at objects the test does not own, and they are good only while the panel
    // stays in the manager.
    struct PanelResources : public ::testing::Test
    {
        VorelTest::LogCapture capture;
        VorelTest::ManagerFixture fixture;
        VorelTest::TemporaryFolder art;
        VorelPanel& panel = *fixture.manager->addPanel ({});
        VorelPanelResourceManager& resources = panel.getResourceManager();
        AnsweringDialogs& dialogs = VorelTest::installAnsweringDialogs();

        juce::File settings() const     { return fixture.manager->getSettingsDirectory(); }

        // Decides what addResource does with a file that is already in the resources folder: with
        // false it is refused, with true a further resource is added.
        void setOverwrite (bool overwrite)
        {
            fixture.manager->setProperty (Ids::vorelOverwriteResources, overwrite);
        }
    };
}

TEST_F (PanelResources, EachIdentifierHasItsFolderAndAnEmptyOldOneGoesWithoutAQuestion)
{
    // Asking for the directory only works out a path. The folder is therefore made by hand below,
    // so that there is an empty one to leave behind when the identifier changes.
    const auto first = resources.getResourcesDirectory();
    EXPECT_FALSE (first.exists()) << "no folder until there is something to put in it";
    EXPECT_EQ (settings(), first.getParentDirectory());
    first.createDirectory();
    EXPECT_EQ (panel.getProperty (Ids::panelUID).toString(), first.getFileName());

    // A saved panel's folder with files: switching to it loads every file.
    const auto saved = settings().getChildFile ("savedUID");
    writeFile (saved.getChildFile ("knob.png"), pngBytes (4, 4));
    writeFile (saved.getChildFile (".DS_Store"), juce::String ("x"));

    // The switch happens inside this call: the old folder is dealt with and the new one loaded
    // before it returns, so the checks below need no message loop.
    panel.setProperty (Ids::panelUID, "savedUID", false);

    EXPECT_FALSE (first.exists()) << "the empty folder is deleted";
    EXPECT_TRUE (dialogs.asked.empty());
    EXPECT_EQ (saved, resources.getResourcesDirectory());
    // Both files count, the hidden one too. A resource is named after its file without the
    // extension, so knob.png becomes knob, while .DS_Store, whose only dot is the leading one,
    // keeps its whole name.
    ASSERT_EQ (2, resources.getNumResources());
    ASSERT_NE (nullptr, resources.getResource ("knob"));
    EXPECT_EQ (VorelPanelResourceType::Image, resources.getResource ("knob")->getType());
    ASSERT_NE (nullptr, resources.getResource (".DS_Store"));
    EXPECT_EQ (VorelPanelResourceType::Data, resources.getResource (".DS_Store")->getType());
}

// Opening panels without an identifier of their own, again and again, leaves no folders behind; a
// folder is made for the first resource and goes with the last.
TEST_F (PanelResources, AFolderExistsOnlyWhileItHoldsResources)
{
    // Counts folders directly inside the settings folder, without going deeper. The first count is
    // taken when the fixture's own panel already exists, so a difference can come only from the
    // panels added afterwards.
    const auto foldersInSettings = [this]
    {
        return settings().findChildFiles (juce::File::findDirectories, false, "*").size();
    };
    const int before = foldersInSettings();

    for (int i = 0; i < 3; ++i)
        fixture.manager->addPanel ({});

    EXPECT_EQ (before, foldersInSettings()) << "panels without resources make no folders";

    // The path is taken while the folder does not exist, and it is the same path that appears with
    // the first resource and vanishes with the last.
    const auto folder = resources.getResourcesDirectory();
    ASSERT_TRUE (resources.addResource (writeFile (art.folder.getChildFile ("knob.png"), pngBytes (4, 4)), {}).wasOk());
    EXPECT_TRUE (folder.getChildFile ("knob.png").existsAsFile()) << "made for the first resource";

    ASSERT_TRUE (resources.removeResource (0).wasOk());
    EXPECT_FALSE (folder.exists()) << "gone with the last one";

    // A folder emptied behind the panel's back goes when the panel goes.
    auto* transient = fixture.manager->addPanel ({});
    // The path is copied out before the panel is removed, since the resource manager it comes from
    // cannot be asked afterwards.
    const auto transientFolder = transient->getResourceManager().getResourcesDirectory();
    // Stops the test before it creates a folder if the path is empty or lies outside the settings
    // folder.
    ASSERT_TRUE (transientFolder.isAChildOf (settings()));
    ASSERT_TRUE (transientFolder.createDirectory().wasOk());
    fixture.manager->removePanel (transient->getEditor (true));
    EXPECT_FALSE (transientFolder.exists());
}

TEST_F (PanelResources, AFolderWithFilesIsDeletedOnlyOnTheUsersWord)
{
    // An answer of 1 is yes and 0 is no. The first round answers no while switching to "first", so
    // the old folder keeps its file. The second round starts from the folder "first", switches to
    // "second" with yes, and the folder "first" goes.
    struct Case { bool yes; bool oldFolderStays; };
    const Case cases[] = { { false, true }, { true, false } };

    for (const auto& c : cases)
    {
        const auto old = resources.getResourcesDirectory();
        writeFile (old.getChildFile ("keep.txt"), juce::String ("text"));
        dialogs.asked.clear();
        // The answer has to be queued before the identifier changes, because the question is asked
        // and answered inside setProperty.
        dialogs.answers.push_back (c.yes ? 1 : 0);

        panel.setProperty (Ids::panelUID, c.yes ? "second" : "first", false);

        ASSERT_EQ (1u, dialogs.asked.size());
        EXPECT_EQ (juce::String ("Are you sure?"), dialogs.asked[0].title);
        EXPECT_EQ ("The resource directory has changed, do you want to delete the old one?\n" + old.getFullPathName(),
                   dialogs.asked[0].text) << "the question names the folder";
        EXPECT_EQ (c.oldFolderStays, old.getChildFile ("keep.txt").existsAsFile());
    }
}

TEST_F (PanelResources, HostileIdentifiersStayInsideTheSettingsFolder)
{
    // Folders beside the settings folder that a climbing identifier would name.
    const auto outside = settings().getParentDirectory();
    // This is where "../x" leads when it is simply appended to the settings folder. Every deletion
    // question below is answered with yes, so an identifier that really climbed there would cost
    // this file.
    writeFile (outside.getChildFile ("x").getChildFile ("victim.txt"), juce::String ("precious"));
    writeFile (settings().getChildFile ("sibling.txt"), juce::String ("settings content"));

    // JUCE takes a path starting with a slash or a tilde as absolute on POSIX systems, so joining
    // it to the settings folder would drop that folder altogether. "../x" is repeated after the
    // empty identifier to show that the manager gets from having no folder back to a usable one.
    const char* identifiers[] = { "../x", "/tmp/x", "~", "..", "", "../x" };

    for (const auto* uid : identifiers)
    {
        dialogs.answers.push_back (1);   // yes to every deletion question
        panel.setProperty (Ids::panelUID, uid, false);
        const auto folder = resources.getResourcesDirectory();

        // An empty identifier would name the settings folder itself, and clearing the old folder
        // would then take the settings with it. The manager answers with an empty File instead,
        // and adding a resource fails with a message.
        if (juce::String (uid).isEmpty())
        {
            EXPECT_EQ (juce::File(), folder) << "the settings folder itself holds no resources";
            EXPECT_EQ (juce::String ("Can't copy resource to resources directory:"),
                       resources.addResource (writeFile (art.folder.getChildFile ("a.txt"), juce::String ("a")), {})
                           .getErrorMessage());
        }
        else
        {
            EXPECT_TRUE (folder.isAChildOf (settings())) << uid;
            // Stricter than the check above: the folder must lie directly in the settings folder,
            // so an identifier such as "/tmp/x" may not turn into nested folders either.
            EXPECT_EQ (settings(), folder.getParentDirectory()) << uid;
        }

        // The result is ignored on purpose, since the add is refused for the empty identifier.
        // What matters is where b.txt may have landed, which is checked after the loop for the
        // places the identifiers point to.
        writeFile (art.folder.getChildFile ("b.txt"), juce::String ("b"));
        resources.addResource (art.folder.getChildFile ("b.txt"), {});
    }

    EXPECT_EQ (juce::String ("precious"), outside.getChildFile ("x").getChildFile ("victim.txt").loadFileAsString());
    EXPECT_FALSE (outside.getChildFile ("x").getChildFile ("b.txt").exists());
    EXPECT_FALSE (juce::File ("/tmp/x").getChildFile ("b.txt").exists());
    EXPECT_TRUE (settings().getChildFile ("sibling.txt").existsAsFile()) << "the settings folder is never deleted";
    // A b.txt here would mean that the empty identifier had been taken for the settings folder.
    EXPECT_FALSE (settings().getChildFile ("b.txt").exists());
}

TEST_F (PanelResources, AddingFindingAndRemoving)
{
    const auto knob = writeFile (art.folder.getChildFile ("knob.png"), pngBytes (8, 8));

    // With overwriting off, the second add below fails although it passes the new name "other":
    // the file knob.png already in the folder decides, not the resource's name.
    setOverwrite (false);
    ASSERT_TRUE (resources.addResource (knob, {}).wasOk());
    auto* first = resources.getResource ("knob");
    ASSERT_NE (nullptr, first);
    EXPECT_EQ (VorelPanelResourceType::Image, first->getType());
    EXPECT_EQ (juce::String ("Image"), first->getTypeDescription());
    // The node keeps two different things: the bare name of the copy inside the resources folder,
    // and the full path of the file it was copied from.
    EXPECT_EQ (juce::String ("knob.png"), first->getResourceTree().getProperty (Ids::resourceFile).toString());
    EXPECT_EQ (knob.getFullPathName(), first->getResourceTree().getProperty (Ids::resourceSourceFile).toString());
    EXPECT_TRUE (first->getFile().isAChildOf (resources.getResourcesDirectory()));
    EXPECT_TRUE (first->asImage().isValid());
    EXPECT_EQ (juce::String ("This resource already exists"), resources.addResource (knob, "other").getErrorMessage());

    // With overwriting on, the same file becomes a second resource of the same name instead of
    // replacing the first, so the count goes from 1 to 2 and the earlier pointer stays good.
    setOverwrite (true);
    ASSERT_TRUE (resources.addResource (knob, {}).wasOk());
    EXPECT_EQ (2, resources.getNumResources());
    EXPECT_EQ (first, resources.getResource ("knob")) << "lookups find the first";
    EXPECT_EQ (2, resources.getManagerTree().getNumChildren());

    // Removing the one found last: the cache does not hand it out again.
    const auto file = first->getFile();
    ASSERT_TRUE (resources.removeResource (first).wasOk());
    EXPECT_NE (nullptr, resources.getResource ("knob")) << "the second of that name remains";
    ASSERT_TRUE (resources.removeResource (0).wasOk());
    EXPECT_EQ (nullptr, resources.getResource ("knob"));
    EXPECT_FALSE (file.exists());
    EXPECT_EQ (0, resources.getManagerTree().getNumChildren());

    EXPECT_EQ (juce::String ("Unable to remove result with index:7"), resources.removeResource (7).getErrorMessage());
    EXPECT_EQ (-1, resources.getResourceIndex ("none"));
    // Both ends of the index range: one below the first and one past the last give null.
    EXPECT_EQ (nullptr, resources.getResource (-1));
    EXPECT_EQ (nullptr, resources.getResource (resources.getNumResources()));
    EXPECT_FALSE (resources.getResourceAsImage ("none").isValid());
}

TEST_F (PanelResources, TypesComeFromContentsFirstThenNames)
{
    struct Case { const char* name; juce::MemoryBlock contents; VorelPanelResourceType type; };
    const juce::String xml ("<root><a/></root>");
    const juce::String text ("plain words");
    // Contents win where they can be recognised: XML and PNG data are found behind a .txt name.
    // The words in face.TTF say nothing about a type, so the extension decides, in upper case too.
    // Bytes that fit neither way end up as Data.
    const Case cases[] = {
        { "layout.txt",   { xml.toRawUTF8(), xml.getNumBytesAsUTF8() },   VorelPanelResourceType::Xml },
        { "notes.txt",    { text.toRawUTF8(), text.getNumBytesAsUTF8() }, VorelPanelResourceType::Text },
        { "face.TTF",     { text.toRawUTF8(), text.getNumBytesAsUTF8() }, VorelPanelResourceType::Font },
        { "picture.txt",  pngBytes (2, 2),                                VorelPanelResourceType::Image },
        { "blob.bin",     { "\x01\x02\x03", 3 },                          VorelPanelResourceType::Data },
        { ".DS_Store",    { "\x01", 1 },                                  VorelPanelResourceType::Data },
    };

    for (const auto& c : cases)
    {
        const auto file = writeFile (art.folder.getChildFile (c.name), c.contents);
        EXPECT_EQ (c.type, VorelPanelResourceManager::getResourceTypeForFile (file)) << c.name;
    }

    EXPECT_EQ (juce::String ("Data"), VorelPanelResourceManager::getResourceTypeDescription (17));
}

TEST_F (PanelResources, DataIsReadWhenNeededAndExportedWithTheFile)
{
    const auto knob = writeFile (art.folder.getChildFile ("knob.png"), pngBytes (3, 3));
    const auto blob = writeFile (art.folder.getChildFile ("blob.bin"), juce::MemoryBlock ("\x05\x06", 2));
    resources.addResource (knob, {});
    resources.addResource (blob, {});

    auto* image = resources.getResource ("knob");
    auto* data = resources.getResource ("blob");
    ASSERT_NE (nullptr, image);
    ASSERT_NE (nullptr, data);
    // The two types load differently: the blob's 2 bytes are there as soon as it is added, while
    // an image's bytes stay empty until createExportTree reads the file.
    EXPECT_TRUE (image->asData().isEmpty()) << "images are not read until exported";
    EXPECT_EQ (2u, data->asData().getSize());

    const auto exported = image->createExportTree();
    ASSERT_TRUE (exported.isValid());
    EXPECT_TRUE (image->asData() == pngBytes (3, 3));
    juce::MemoryBlock decoded;
    // MemoryBlock has a Base64 form of its own, with the length in front of the data, so the
    // exported text must be decoded with its matching method and not with a standard decoder.
    ASSERT_TRUE (decoded.fromBase64Encoding (exported.getProperty (Ids::resourceData).toString()));
    EXPECT_TRUE (decoded == pngBytes (3, 3));

    // The image's bytes were read by the export above, yet with the file gone the next export is
    // invalid and the size is 0: the file on disk decides, not the data in memory.
    image->getFile().deleteFile();
    EXPECT_FALSE (image->createExportTree().isValid()) << "a missing file is left out of an export";
    EXPECT_EQ (0.0, image->getSize());
}

TEST_F (PanelResources, RestoringReAddsOnlySourcesInsideTheResourcesFolder)
{
    const auto panelFile = art.folder.getChildFile ("synth.panel");
    // The stored sources are resolved against a folder derived from this path: synth.panel leads
    // to synth/resources beside it. The panel file itself need not exist.
    panel.setProperty (Ids::panelFilePath, panelFile.getFullPathName(), false);
    const auto resourcesFolder = art.folder.getChildFile ("synth").getChildFile ("resources");
    writeFile (resourcesFolder.getChildFile ("knob.png"), pngBytes (2, 2));
    writeFile (resourcesFolder.getChildFile ("sub").getChildFile ("font.ttf"), juce::String ("f"));
    // This file exists, so the climbing and absolute cases below cannot be turned down merely
    // because nothing is there. From synth/resources, two steps up reach the folder it is in.
    const auto secret = writeFile (art.folder.getChildFile ("secret.txt"), juce::String ("secret"));

    struct Case { const char* name; juce::String source; bool added; };
    // In "hidden" the path first enters sub, then goes up three times: to resources, to synth, to
    // the folder with secret.txt. In "drive" the last part is knob.png, which does exist in the
    // resources folder, so keeping just the file name of a foreign path would wrongly add it.
    const Case cases[] = {
        { "knob",     "knob.png",                   true },
        { "font",     "sub\\font.ttf",              true },    // stored with the other separator
        { "climbs",   "../../secret.txt",           false },
        { "hidden",   "sub/../../../secret.txt",    false },
        { "absolute", secret.getFullPathName(),     false },
        { "drive",    "C:\\art\\knob.png",          false },
        { "missing",  "nothere.png",                false },
    };

    juce::ValueTree saved (Ids::panelResources);

    for (const auto& c : cases)
    {
        juce::ValueTree node (Ids::resource);
        node.setProperty (Ids::resourceName, c.name, nullptr);
        node.setProperty (Ids::resourceSourceFile, c.source, nullptr);
        saved.appendChild (node, nullptr);
    }

    resources.restoreState (saved);

    for (const auto& c : cases)
        EXPECT_EQ (c.added, resources.getResource (c.name) != nullptr) << c.name;

    // Restored files are copied into the panel's own folder under the settings, not used where
    // they were found beside the panel file.
    for (auto* resource : resources.getResourcesCopy())
        EXPECT_TRUE (resource->getFile().isAChildOf (resources.getResourcesDirectory()));

    // The saved source paths go back onto the loaded resources as they were stored.
    saved.getChild (0).setProperty (Ids::resourceSourceFile, "elsewhere/knob.png", nullptr);
    // Nothing exists at the new path, and it is still taken over word for word. getSourceFile then
    // resolves it against the resources folder beside the panel file.
    resources.restoreSourceFiles (saved);
    EXPECT_EQ (juce::String ("elsewhere/knob.png"),
               resources.getResource ("knob")->getResourceTree().getProperty (Ids::resourceSourceFile).toString());
    EXPECT_EQ (resourcesFolder.getChildFile ("elsewhere/knob.png"), resources.getResource ("knob")->getSourceFile());
}

TEST_F (PanelResources, ANewIdentifierTakesTheOldResourceNodesAlong)
{
    resources.addResource (writeFile (art.folder.getChildFile ("a.txt"), juce::String ("a")), {});
    ASSERT_EQ (1, resources.getManagerTree().getNumChildren());

    // The answer is no, so a.txt stays on disk in the old folder. The resource and its node must
    // go all the same, because they belong to the old identifier.
    dialogs.answers.push_back (0);
    panel.setProperty (Ids::panelUID, "fresh", false);

    EXPECT_EQ (0, resources.getNumResources());
    EXPECT_EQ (0, resources.getManagerTree().getNumChildren()) << "no ghost resource in the next save";
    // The same question asked of the tree that is saved. A missing child counts as well, since an
    // invalid ValueTree has no children.
    EXPECT_EQ (0, panel.getPanelTree().getChildWithName (Ids::panelResources).getNumChildren());
}

TEST_F (PanelResources, AnImageClaimingHugeSizeIsNotDecoded)
{
    auto png = pngBytes (2, 2);
    auto* bytes = static_cast<juce::uint8*> (png.getData());
    // Width and height in the header: 100000 x 100000 pixels.
    const juce::uint8 huge[] = { 0x00, 0x01, 0x86, 0xa0 };
    // A PNG starts with an 8-byte signature, then the length and type of the header chunk, 4 bytes
    // each, so the width lies at offset 16 and the height at 20. Both are big-endian: 1 x 65536 +
    // 134 x 256 + 160 = 100000. At four bytes a pixel the decoded image would take 40 GB.
    memcpy (bytes + 16, huge, 4);
    memcpy (bytes + 20, huge, 4);

    resources.addResource (writeFile (art.folder.getChildFile ("bomb.png"), png), {});
    auto* resource = resources.getResource ("bomb");
    // The file is still accepted as a resource. Only asking for its picture gives an invalid
    // image.
    ASSERT_NE (nullptr, resource);
    EXPECT_FALSE (resource->asImage().isValid());
}
