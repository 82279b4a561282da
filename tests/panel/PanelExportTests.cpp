// Exporting a panel: the instance tree, the export file with its resource list, licence and snapshot,
// the data of a new instance, the failures, and importing an export into a fresh settings folder.
#include "application/VorelManagerFixture.h"
#include "core/VorelPanelFileFormat.h"
#include "editors/VorelPanelEditor.h"
#include "components/VorelPanelCanvas.h"
#include "native/VorelNative.h"
#include "support/AnsweringDialogs.h"
#include "core/VorelIds.h"

namespace
{
    // Paints its whole area in one opaque colour.
    struct Filler : public juce::Component
    {
        // Opaque, so that an alpha of 255 in the snapshot marks exactly where the canvas was
        // drawn.
        void paint (juce::Graphics& g) override     { g.fillAll (juce::Colours::red); }
    };

    struct PanelExport : public ::testing::Test
    {
        VorelTest::ManagerFixture fixture;
        VorelTest::TemporaryFolder temp;
        VorelPanel& panel = *fixture.manager->addPanel ({});
        // Stands in for real dialogs: tests queue replies in answers and texts, and read back from
        // asked what was put to the user.
        AnsweringDialogs& dialogs = VorelTest::installAnsweringDialogs();

        juce::File destination (const char* name = "out.bpanelz") const    { return temp.folder.getChildFile (name); }

        // Takes the path that writes a file: no memory blocks and not restricted. The result is an
        // error text, so an empty string means success.
        juce::String exportTo (const juce::File& file)
        {
            return VorelPanel::exportPanel (&panel, {}, file.getFullPathName(), nullptr, nullptr, false);
        }

        // Writes a real file and registers it with the panel; the resource is later found under
        // the file name without its extension. A failed assertion here leaves only this helper,
        // and the calling test goes on.
        void addResource (const char* name, const juce::String& contents)
        {
            const auto file = temp.folder.getChildFile ("art").getChildFile (name);
            file.getParentDirectory().createDirectory();
            file.replaceWithText (contents);
            ASSERT_TRUE (panel.getResourceManager().addResource (file, {}).wasOk());
        }

        // Reads the written file back instead of looking at anything in memory. If the export
        // holds no list the result is an invalid tree with no children.
        juce::ValueTree exportList (const juce::File& file)
        {
            return VorelPanel::openBinPanel (file).getChildWithName (Ids::resourceExportList);
        }
    };
}

TEST_F (PanelExport, TheInstanceTreeIsACleanedCopy)
{
    // Set so that there is something to strip, and a value that the panel must still have
    // afterwards.
    panel.setProperty (Ids::panelMidiOutputDevice, "Synth Out", false);
    panel.getPanelTree().appendChild (juce::ValueTree (Ids::panelCustomData), nullptr);
    auto* editor = panel.getEditor (true);
    ASSERT_NE (nullptr, editor);
    editor->setProperty (Ids::uiPanelMenuBarHideOnExport, true, false);
    editor->setProperty (Ids::uiPanelEditMode, true, false);

    const auto copy = panel.getInstanceTree();

    // The device names must be gone altogether, not just set to empty text.
    for (const auto& device : { Ids::panelMidiOutputDevice, Ids::panelMidiInputDevice, Ids::panelMidiControllerDevice })
        EXPECT_FALSE (copy.hasProperty (device)) << device.toString();

    EXPECT_FALSE (copy.getChildWithName (Ids::panelCustomData).isValid());
    // The hide on export setting, turned on above, shows up in the copy as an invisible menu bar.
    EXPECT_EQ (juce::var (false), copy.getChildWithName (Ids::uiPanelEditor).getProperty (Ids::uiPanelMenuBarVisible));
    EXPECT_EQ (juce::String ("Synth Out"), panel.getProperty (Ids::panelMidiOutputDevice).toString()) << "the panel keeps its own";
    EXPECT_TRUE (panel.getPanelTree().getChildWithName (Ids::panelCustomData).isValid());
    // Not everything about the local machine is stripped: the file path is carried over as it is.
    EXPECT_EQ (panel.getProperty (Ids::panelFilePath), copy.getProperty (Ids::panelFilePath));
}

TEST_F (PanelExport, AnExportWithoutResourcesAsksNothingAndCarriesTheSnapshot)
{
    ASSERT_EQ (juce::String(), exportTo (destination()));
    // The licence question belongs to resources, so a panel without any is exported silently.
    EXPECT_TRUE (dialogs.asked.empty());

    const auto tree = VorelPanel::openBinPanel (destination());
    ASSERT_TRUE (tree.isValid());
    // The resource list is added after the panel's own children, as the last one.
    EXPECT_TRUE (tree.getChild (tree.getNumChildren() - 1).hasType (Ids::resourceExportList));
    EXPECT_FALSE (tree.hasProperty (Ids::panelMidiInputDevice));

    const auto list = exportList (destination());
    // Even without resources the list isn't empty: it holds the snapshot.
    ASSERT_EQ (1, list.getNumChildren());
    const auto snapshot = list.getChild (0);
    EXPECT_TRUE (snapshot.hasType (Ids::resourcePanelSnapshot));
    // The order of the properties is part of what is checked: first the size, then the data.
    EXPECT_EQ (Ids::resourceSize, snapshot.getPropertyName (0));
    EXPECT_EQ (Ids::resourceData, snapshot.getPropertyName (1));

    juce::MemoryBlock png;
    ASSERT_TRUE (VorelPanelFileFormat::fromMemoryBlockText (snapshot.getProperty (Ids::resourceData).toString(), png));
    // The size counts the decoded bytes, not the characters of the text that carries them.
    EXPECT_EQ ((int) png.getSize(), (int) snapshot.getProperty (Ids::resourceSize));
    const auto picture = juce::ImageFileFormat::loadFrom (png.getData(), png.getSize());
    EXPECT_EQ (400, picture.getWidth());
    EXPECT_EQ (400, picture.getHeight());
}

TEST_F (PanelExport, TheSnapshotIsCentredAndOnlyEverReduced)
{
    auto* canvas = panel.getEditor (true)->getCanvas();
    ASSERT_NE (nullptr, canvas);
    Filler filler;
    canvas->addAndMakeVisible (filler);

    struct Case { int width, height; juce::Rectangle<int> painted; };
    // The picture is 400 by 400. A canvas of 1200 by 600 shrinks to a third, 400 by 200, with (400
    // - 200) / 2 = 100 rows free above it. One of 200 by 100 isn't enlarged and sits at x = 100, y
    // = 150.
    const Case cases[] = { { 1200, 600, { 0, 100, 400, 200 } }, { 200, 100, { 100, 150, 200, 100 } } };

    for (const auto& c : cases)
    {
        canvas->setSize (c.width, c.height);
        // The filler has to follow the new canvas size, or the painted area would be that of the
        // case before.
        filler.setBounds (canvas->getLocalBounds());
        ASSERT_EQ (juce::String(), exportTo (destination()));

        juce::MemoryBlock png;
        ASSERT_TRUE (VorelPanelFileFormat::fromMemoryBlockText (
            exportList (destination()).getChildWithName (Ids::resourcePanelSnapshot).getProperty (Ids::resourceData).toString(), png));
        const auto picture = juce::ImageFileFormat::loadFrom (png.getData(), png.getSize());
        ASSERT_TRUE (picture.isValid());

        // The fixed points fall differently in the two cases: (5, 200) is painted for the wide
        // canvas, but lies left of x = 100 for the small one. The corner points stay one pixel
        // inside the area, away from edges that scaling may blend.
        for (const auto& probe : { juce::Point<int> (200, 10), juce::Point<int> (200, 200), juce::Point<int> (5, 200),
                                   juce::Point<int> (200, 390), c.painted.getCentre(), c.painted.getTopLeft() + juce::Point<int> (1, 1),
                                   c.painted.getBottomRight() - juce::Point<int> (2, 2) })
        {
            const bool inside = c.painted.contains (probe);
            // Checks both ways: points inside must be opaque, and points outside must not be.
            EXPECT_EQ (inside, picture.getPixelAt (probe.x, probe.y).getAlpha() == 255)
                << c.width << "x" << c.height << " at " << probe.toString();
        }
    }

    canvas->removeChildComponent (&filler);
}

TEST_F (PanelExport, ResourcesTravelWithTheirBytesAndAnOptionalLicence)
{
    addResource ("knob.txt", "knob bytes");
    addResource ("face.txt", "face bytes");

    struct Case { int attach; juce::String licence; bool carriesLicence; };
    // The last case agrees to a licence but types nothing: the answer decides whether a licence is
    // carried, not its text.
    const Case cases[] = { { 0, {}, false }, { 1, "Be nice.", true }, { 1, {}, true } };

    for (const auto& c : cases)
    {
        dialogs.asked.clear();
        // The answer has to be waiting before the export starts, because the question is asked
        // during it.
        dialogs.answers.push_back (c.attach);
        dialogs.texts.clear();

        // Text is queued only where it will be asked for.
        if (c.attach == 1)
            dialogs.texts.push_back (c.licence);

        ASSERT_EQ (juce::String(), exportTo (destination()));
        ASSERT_FALSE (dialogs.asked.empty());
        EXPECT_EQ (juce::String ("License question"), dialogs.asked[0].title);
        EXPECT_EQ (juce::String ("Would you like to attach a license to this panel?"), dialogs.asked[0].text);

        const auto list = exportList (destination());
        // Two resources and the snapshot make 3 entries, and a licence makes 4.
        ASSERT_EQ (c.carriesLicence ? 4 : 3, list.getNumChildren());
        EXPECT_EQ (juce::String ("knob"), list.getChild (0).getProperty (Ids::resourceName).toString());
        juce::MemoryBlock bytes;
        ASSERT_TRUE (VorelPanelFileFormat::fromMemoryBlockText (list.getChild (0).getProperty (Ids::resourceData).toString(), bytes));
        EXPECT_EQ (juce::String ("knob bytes"), bytes.toString());
        EXPECT_TRUE (list.getChild (list.getNumChildren() - 1).hasType (Ids::resourcePanelSnapshot));

        if (c.carriesLicence)
        {
            // The licence comes after the two resources at 0 and 1, and before the snapshot, which
            // stays last.
            const auto licence = list.getChild (2);
            EXPECT_TRUE (licence.hasType (Ids::resourceLicense));
            EXPECT_EQ (1, licence.getNumProperties());
            EXPECT_EQ (c.licence, licence.getProperty (Ids::resourceData).toString());
        }
    }
}

TEST_F (PanelExport, ImportingAnExportIntoAFreshSettingsFolder)
{
    addResource ("knob.txt", "knob bytes");
    dialogs.answers.push_back (1);
    // An empty licence on purpose, so that the import below shows whether it is still put to the
    // user.
    dialogs.texts.push_back ("");
    ASSERT_EQ (juce::String(), exportTo (destination()));

    // Another machine: a settings folder of its own.
    VorelTest::ManagerFixture other;
    auto& otherDialogs = VorelTest::installAnsweringDialogs();

    struct Case { int answer; bool loads; };
    const Case cases[] = { { 0, false }, { 1, true } };

    for (const auto& c : cases)
    {
        otherDialogs.asked.clear();
        otherDialogs.answers.push_back (c.answer);
        const auto tree = VorelPanel::openPanel (destination());
        ASSERT_TRUE (tree.isValid());

        auto* imported = other.manager->addPanel ({});
        // As with exporting, the result is an error text: refusing the licence gives one,
        // accepting it gives none.
        const auto error = imported->restoreState (tree);

        EXPECT_EQ (c.loads, error.isEmpty()) << error;
        ASSERT_FALSE (otherDialogs.asked.empty());
        EXPECT_EQ (juce::String ("License agreement"), otherDialogs.asked[0].title) << "an empty licence is asked too";

        auto* knob = imported->getResourceManager().getResource ("knob");
        // This and the checks below run for both answers: the resource is there even when the
        // licence was refused and the restore reported an error.
        ASSERT_NE (nullptr, knob);
        // The file must lie in the second manager's settings folder, so the import doesn't lean on
        // the folder it was exported from.
        EXPECT_TRUE (knob->getFile().isAChildOf (other.manager->getSettingsDirectory()));
        EXPECT_EQ (juce::String ("knob bytes"), knob->getFile().loadFileAsString());
    }
}

TEST_F (PanelExport, RestrictedInstanceDataAndFailures)
{
    auto* editor = panel.getEditor (true);
    editor->setProperty (Ids::uiPanelEditMode, true, false);
    // Removed from the panel first, so that finding it in the instance below shows that the export
    // added it to its copy.
    panel.getPanelTree().removeProperty (Ids::restricted, nullptr);

    juce::MemoryBlock panelData, resourceData;
    // With both blocks given, the panel and its resource list come back in memory, each encoded on
    // its own.
    ASSERT_EQ (juce::String(), VorelPanel::exportPanel (&panel, {}, destination ("app").getFullPathName(),
                                                        &panelData, &resourceData, true));
    EXPECT_FALSE (destination ("app").exists()) << "instance data is not written to the destination";

    const auto instance = VorelPanelFileFormat::decodeBinary (panelData.getData(), panelData.getSize(), true);
    ASSERT_TRUE (instance.isValid());
    // The mark is added after everything else, so it is the last property, and it is stored as an
    // integer rather than as text.
    EXPECT_EQ (Ids::restricted, instance.getPropertyName (instance.getNumProperties() - 1));
    EXPECT_TRUE (instance.getProperty (Ids::restricted).isInt());
    EXPECT_EQ (juce::var (2), instance.getProperty (Ids::restricted));
    EXPECT_EQ (juce::var (false), instance.getChildWithName (Ids::uiPanelEditor).getProperty (Ids::uiPanelEditMode));
    EXPECT_EQ (juce::var (true), editor->getProperty (Ids::uiPanelEditMode)) << "the panel keeps its own";
    EXPECT_FALSE (panel.getPanelTree().hasProperty (Ids::restricted));

    const auto list = VorelPanelFileFormat::decodeBinary (resourceData.getData(), resourceData.getSize(), true);
    EXPECT_TRUE (list.hasType (Ids::resourceExportList));

    // The panel side of an instance export is installed for the native layer.
    ASSERT_TRUE ((bool) VorelNative::getPanelExporter().exportPanel);
    EXPECT_EQ (panel.getName(), VorelNative::getPanelExporter().getName (panel));

    const auto readOnly = destination ("locked.bpanelz");
    // The contents go in before the file is locked, since writing them afterwards would fail.
    readOnly.replaceWithText ("old");
    readOnly.setReadOnly (true);

    const juce::String cantWrite ("Can't export panel, I can't write to the specified file");
    EXPECT_EQ (cantWrite, exportTo (readOnly));
    // A refused export must leave the existing file untouched and not empty it first.
    EXPECT_EQ (juce::String ("old"), readOnly.loadFileAsString());
    // A block for the panel without one for the resources is refused too, with the same message,
    // although this destination could be written.
    EXPECT_EQ (cantWrite, VorelPanel::exportPanel (&panel, {}, destination().getFullPathName(), &panelData, nullptr, false));
    // The folder "missing" doesn't exist, and the export fails rather than making it.
    EXPECT_EQ (cantWrite, exportTo (temp.folder.getChildFile ("missing/out.bpanelz")));
    EXPECT_EQ (juce::String ("Undefined panel passeed to exporter"),
               VorelPanel::exportPanel (nullptr, {}, destination().getFullPathName(), nullptr, nullptr, false));

    // Cleared so that the count below covers only the question asked by the next call.
    dialogs.asked.clear();
    // Without a destination the export asks for a file. No file is chosen here, so it ends with an
    // error after that single question.
    EXPECT_EQ (juce::String ("Destination file does not exist or is invalid"),
               VorelPanel::exportPanel (&panel, temp.folder, {}, nullptr, nullptr, false));
    ASSERT_EQ (1u, dialogs.asked.size());
    EXPECT_EQ (juce::String ("Panel file binary compressed"), dialogs.asked[0].title);
}
