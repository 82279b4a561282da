// Saving onto a real full or read-only file system: a small tmpfs mounted by the test. Every form
// must keep the old file, say which file failed and leave no temporary file behind.
#include "application/VorelManagerFixture.h"
#include "support/AnsweringDialogs.h"
#include "support/VorelTestHelpers.h"
#include "core/VorelIds.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace
{
    // A tmpfs of a few pages, unmounted (with whatever is on it) when the test ends.
    struct SmallDisk
    {
        explicit SmallDisk (const juce::File& where)
            : folder (where)
        {
            folder.createDirectory();
            mounted = ::mount ("vorel-test", folder.getFullPathName().toRawUTF8(), "tmpfs", 0, "size=256k,mode=0777") == 0;
            // errno is copied at once, because later library calls may overwrite it before SetUp()
            // prints the reason.
            error = mounted ? 0 : errno;
        }

        ~SmallDisk()
        {
            // MNT_DETACH takes the mount out of the folder tree even while a file on it is still
            // open. If mount() failed there is nothing to undo.
            if (mounted)
                ::umount2 (folder.getFullPathName().toRawUTF8(), MNT_DETACH);
        }

        // Fills the disk, then frees one page of it again.
        void fillLeavingOnePage()
        {
            const auto filler = folder.getChildFile ("filler").getFullPathName();
            const int fd = ::open (filler.toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ASSERT_GE (fd, 0);
            char block[4096];
            std::memset (block, 0x5a, sizeof (block));
            off_t size = 0;

            // Writes whole blocks until the disk refuses. A short count is still added to size,
            // and the next write() then fails and ends the loop.
            for (;;)
            {
                const auto written = ::write (fd, block, sizeof (block));

                if (written <= 0)
                    break;

                size += written;
            }

            // Without one whole block on the disk the length given to ftruncate() below would be
            // negative.
            ASSERT_GE (size, (off_t) sizeof (block));
            // Cuts the last 4096 bytes off again: a filler of 245760 bytes shrinks to 241664,
            // which gives one 4 KiB page back.
            ASSERT_EQ (0, ::ftruncate (fd, size - (off_t) sizeof (block)));
            ::close (fd);
        }

        // Remounts the same tmpfs, so the files already on it can still be read while creating,
        // writing and renaming fail. On false, errno tells why.
        bool makeReadOnly()
        {
            return ::mount ("vorel-test", folder.getFullPathName().toRawUTF8(), "tmpfs",
                            MS_REMOUNT | MS_RDONLY, "size=256k") == 0;
        }

        juce::File folder;
        bool mounted = false;
        int error = 0;
    };

    struct Form
    {
        const char* extension;
        const char* saver;
    };

    // The extension picks the file form, but two forms share each saver: a failure on synth.panelz
    // is still reported under savePanelXml.
    const Form forms[] = {
        { "panel",   "savePanelXml" },
        { "panelz",  "savePanelXml" },
        { "bpanel",  "savePanelBin" },
        { "bpanelz", "savePanelBin" },
    };

    struct PanelFullDisk : public ::testing::TestWithParam<Form>
    {
        void SetUp() override
        {
            // A fatal failure in SetUp() keeps the test body from running, so no test can go on in
            // the ordinary folder that would be there without the mount.
            if (! disk.mounted)
            {
                FAIL() << "can't mount a tmpfs: " << std::strerror (disk.error);
            }

            // Text that does not compress: every form is a few pages long (more than one free page).
            juce::Random random (18);
            // The fixed seed gives the same text on each run. Codes run from '!' (33) to 'z'
            // (122); 12000 picks out of 90 symbols carry about 6.5 bits each, some 9700 bytes, so
            // compression can't bring them down to 4096.
            juce::String noise;

            for (int i = 0; i < 12000; ++i)
                noise << (juce::juce_wchar) ('!' + random.nextInt (90));

            panel.setProperty (Ids::panelAuthorName, noise, false);
            VorelTest::runMessageLoopUntilIdle();
        }

        // Puts a known text at the target path and points the panel there. Call it before the disk
        // is filled or made read-only, since it has to write the file itself.
        juce::File oldFile (const Form& form)
        {
            const auto file = disk.folder.getChildFile (juce::String ("synth.") + form.extension);
            EXPECT_TRUE (file.replaceWithText ("the old panel"));
            panel.setProperty (Ids::panelFilePath, file.getFullPathName(), false);
            return file;
        }

        // Sorted because a directory has no fixed order and the lists from before and after a save
        // are compared element by element.
        juce::StringArray namesOnDisk() const
        {
            juce::StringArray names;

            for (const auto& entry : juce::RangedDirectoryIterator (disk.folder, false, "*", juce::File::findFilesAndDirectories))
                names.add (entry.getFile().getFileName());

            names.sort (false);
            return names;
        }

        // namesBefore must be taken after the disk has been filled, or "filler" would count as a
        // file left behind.
        void expectFailedAndKept (const juce::Result& result, const Form& form, const juce::File& file,
                                  const juce::StringArray& namesBefore)
        {
            EXPECT_TRUE (result.failed());
            EXPECT_EQ (juce::String (form.saver) + " replaceWithData() failed on destination file " + file.getFullPathName(),
                       result.getErrorMessage());
            EXPECT_EQ (juce::String ("the old panel"), file.loadFileAsString());
            EXPECT_EQ (namesBefore, namesOnDisk()) << "no temporary file is left";
            VorelTest::runMessageLoopUntilIdle();
            EXPECT_TRUE (capture.deliveredLines().contains ("Panel save: [" + result.getErrorMessage() + "]"));
        }

        VorelTest::LogCapture capture;
        VorelTest::ManagerFixture fixture;
        VorelTest::TemporaryFolder temp;
        // Declared after temp, so its folder can be made inside temp and it is unmounted before
        // temp is destroyed.
        SmallDisk disk { temp.folder.getChildFile ("disk") };
        VorelPanel& panel = *fixture.manager->addPanel ({});
        AnsweringDialogs& dialogs = VorelTest::installAnsweringDialogs();
    };
}

TEST_P (PanelFullDisk, SavingWithRoomWritesTheWholePanel)
{
    const auto form = GetParam();
    const auto file = oldFile (form);

    // The control case: it shows that saving to this tmpfs works while there is room, so the
    // failures in the other tests come from the disk's state.
    ASSERT_TRUE (panel.savePanel().wasOk());

    const auto tree = VorelPanel::openPanel (file);
    ASSERT_TRUE (tree.isValid());
    EXPECT_EQ (panel.getProperty (Ids::panelAuthorName).toString(), tree.getProperty (Ids::panelAuthorName).toString());
}

TEST_P (PanelFullDisk, SavingOntoAFullDiskKeepsTheOldFile)
{
    const auto form = GetParam();
    const auto file = oldFile (form);
    // The old file is written first, while there is room. With one page free a small file can
    // still be started, but the panel's text can't be finished.
    disk.fillLeavingOnePage();
    const auto namesBefore = namesOnDisk();

    const auto result = panel.savePanel();

    expectFailedAndKept (result, form, file, namesBefore);
    // A failed save must not mark the panel as saved, or the user's changes would look stored.
    EXPECT_TRUE (panel.hasChangedSinceSave());
}

TEST_P (PanelFullDisk, SavingOntoAReadOnlyDiskKeepsTheOldFile)
{
    const auto form = GetParam();
    const auto file = oldFile (form);
    ASSERT_TRUE (disk.makeReadOnly()) << std::strerror (errno);
    const auto namesBefore = namesOnDisk();

    const auto result = panel.savePanel();

    expectFailedAndKept (result, form, file, namesBefore);
}

// Runs each test once per form. The extension becomes the end of the test name, which gtest allows
// because it holds only letters and is unique.
INSTANTIATE_TEST_SUITE_P (PanelForms, PanelFullDisk, ::testing::ValuesIn (forms),
                          [] (const ::testing::TestParamInfo<Form>& info) { return std::string (info.param.extension); });
