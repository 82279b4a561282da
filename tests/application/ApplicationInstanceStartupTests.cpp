/*
 * Starts a separate probe program with panel and resource data embedded in its module slots, and
 * checks the state it prints after start-up. Each probe object owns a temporary folder with the
 * program copy and its settings root. embed must come before run, as it creates the program.
 * Running again, or embedding again and then running, keeps the settings, which is how the tests
 * observe what a second start finds. Slot 1040 carries the panel and slot 1041 its resources.
 */
#include "native/VorelModuleSlots.h"
#include "core/VorelIds.h"
#include "core/VorelPanelFileFormat.h"
#include "support/VorelTestHelpers.h"
#include <gtest/gtest.h>
#include <map>

namespace
{
    // A copy of the probe program carrying the given slots, started with a settings root of its own.
    struct InstanceProbe
    {
        // Declared first because the two paths below are built from it.
        VorelTest::TemporaryFolder temp;
        juce::File program = temp.folder.getChildFile ("probe");
        juce::File settingsRoot = temp.folder.getChildFile ("settings");

        juce::Result embed (const std::map<int, juce::MemoryBlock>& slots)
        {
            // Starts from the untouched probe each time, so a second embed replaces the earlier
            // slots rather than adding to them. The settings root is not touched.
            return VorelModuleSlots::writeSlots (juce::File (VOREL_INSTANCE_PROBE_PATH), program, slots);
        }

        // The probe's key=value lines (a key printed more than once keeps every value, one per line).
        juce::StringPairArray run()
        {
            juce::ChildProcess child;
            juce::StringPairArray values;

            // If the program does not start, the result is empty and each lookup gives "", which
            // fails the comparisons in the tests.
            if (! child.start (juce::StringArray { program.getFullPathName(), settingsRoot.getFullPathName() },
                               juce::ChildProcess::wantStdOut))
                return values;

            // The output is read to its end before waiting. In the other order a probe that filled
            // the pipe would block on writing while this process waited for it to exit.
            const auto output = child.readAllProcessOutput();
            child.waitForProcessToFinish (60000);

            for (const auto& line : juce::StringArray::fromLines (output))
                if (line.containsChar ('='))
                {
                    const auto key = line.upToFirstOccurrenceOf ("=", false, false);
                    const auto value = line.fromFirstOccurrenceOf ("=", false, false);
                    // A repeated key is joined with line feeds, so two lines "k=a" and "k=b" give
                    // "a\nb" instead of losing the first.
                    values.set (key, values.containsKey (key) ? values[key] + "\n" + value : value);
                }

            return values;
        }
    };

    // The slot payload: a zlib stream of the tree's binary form.
    juce::MemoryBlock compress (const juce::ValueTree& tree)
    {
        juce::MemoryOutputStream out;
        {
            // The inner scope ends the compressor before the bytes are taken. Its destructor
            // writes the last compressed data into the stream, and without it the block would be
            // cut short.
            juce::GZIPCompressorOutputStream zipped (out, 9);
            tree.writeToStream (zipped);
        }
        return out.getMemoryBlock();
    }

    // Builds the smallest panel the tests need: a name that also names the settings file, an
    // identifier that names the resource folder, an empty editor and one modulator. A void
    // argument leaves the restricted property out altogether, which is different from setting it
    // to a value.
    juce::ValueTree makeInstancePanel (const juce::var& restricted)
    {
        juce::ValueTree panel (Ids::panel);
        panel.setProperty (Ids::name, "Tiny Synth", nullptr);
        panel.setProperty (Ids::panelAuthorName, "Ana", nullptr);
        panel.setProperty (Ids::vorelUseEditorWrapper, false, nullptr);
        panel.setProperty (Ids::panelUID, "tinysynth", nullptr);

        if (! restricted.isVoid())
            panel.setProperty (Ids::restricted, restricted, nullptr);

        juce::ValueTree modulator (Ids::modulator);
        modulator.setProperty (Ids::name, "cutoff", nullptr);
        juce::ValueTree component (Ids::component);
        component.setProperty (Ids::uiType, "uiSlider", nullptr);
        modulator.appendChild (component, nullptr);
        panel.appendChild (juce::ValueTree (Ids::uiPanelEditor), nullptr);
        panel.appendChild (modulator, nullptr);
        return panel;
    }

    // Holds one resource with four bytes of content in the panel format's text form, and an empty
    // snapshot node beside it.
    juce::ValueTree makeResources()
    {
        juce::ValueTree resources (Ids::resourceExportList);
        juce::ValueTree knob (Ids::resource);
        knob.setProperty (Ids::resourceName, "knob", nullptr);
        knob.setProperty (Ids::resourceFile, "knob.bin", nullptr);
        knob.setProperty (Ids::resourceData, VorelPanelFileFormat::toMemoryBlockText (juce::MemoryBlock ("KNOB", 4)),
                          nullptr);
        resources.appendChild (knob, nullptr);
        juce::ValueTree snapshot (Ids::resourcePanelSnapshot);
        resources.appendChild (snapshot, nullptr);
        return resources;
    }
}

TEST (ApplicationInstanceStartup, WithoutAnEmbeddedPanelTheManagerHasItsFullDefaults)
{
    InstanceProbe probe;
    // An empty map gives a program with no panel in it.
    ASSERT_TRUE (probe.embed ({}).wasOk());
    const auto values = probe.run();

    // The failed step is reported, but the manager is still usable, so the values below describe a
    // normal start without panels.
    EXPECT_EQ (values["result"], "InitEmbeddedInstance failed to initialize the OS Native object");
    EXPECT_EQ (values["mode"], "1");
    EXPECT_EQ (juce::File (values["settingsFile"]).getFileName(), "Vorel.settings");
    EXPECT_EQ (values["panels"], "0");
    EXPECT_EQ (values["useEditorWrapper"], "1");
    EXPECT_EQ (values["nativeAlerts"], "0") << "set only by the full defaults";
    EXPECT_EQ (values["marker"], "0");
}

TEST (ApplicationInstanceStartup, EmbeddedPanelStartsRestrictedAndImportsItsResourcesOnce)
{
    InstanceProbe probe;
    ASSERT_TRUE (probe.embed ({ { 1040, compress (makeInstancePanel (2)) }, { 1041, compress (makeResources()) } })
                     .wasOk());

    // The first start finds an empty settings root and has to create everything in it.
    const auto first = probe.run();
    EXPECT_EQ (first["result"], "ok");
    EXPECT_EQ (first["mode"], "2");
    const juce::File settingsFile (first["settingsFile"]);
    EXPECT_EQ (settingsFile.getFileName(), "Tiny Synth.settings");
    EXPECT_TRUE (settingsFile.isAChildOf (probe.settingsRoot));
    EXPECT_EQ (first["marker"], "1");
    // The probe prints 1 when this start read the embedded resources and 0 when it did not.
    // Comparing the two runs therefore shows whether the import was repeated.
    EXPECT_EQ (first["resourceTree"], "1");
    EXPECT_EQ (first["panels"], "1");
    EXPECT_EQ (first["panelName"], "Tiny Synth");
    EXPECT_EQ (first["panelEditMode"], "0");
    EXPECT_EQ (first["panelModulators"], "1");
    EXPECT_EQ (first["hostName"], "Tiny Synth|Ana");
    EXPECT_EQ (first["useEditorWrapper"], "0");
    EXPECT_EQ (first["autoSaveInterval"], "300");

    // The embedded resource is written into the panel's own folder inside the instance's settings folder.
    const juce::File knob (first["resourceFile"]);
    EXPECT_EQ (knob.getFileName(), "knob.bin");
    EXPECT_TRUE (knob.isAChildOf (settingsFile.getParentDirectory()));
    EXPECT_EQ (knob.loadFileAsString(), "KNOB");

    // The marker stays: the second start reads the resources no more.
    const auto second = probe.run();
    EXPECT_EQ (second["result"], "ok");
    EXPECT_EQ (second["marker"], "1");
    EXPECT_EQ (second["resourceTree"], "0");
    EXPECT_EQ (second["panels"], "1");
    EXPECT_EQ (second["resourceFile"], first["resourceFile"]) << "the file on disk is used again";
}

// A new build of the program whose panel has another identifier finds the marker of the old one but
// no folder of its own: it imports its resources there instead of showing the panel without them.
TEST (ApplicationInstanceStartup, APanelWithAnotherIdentifierImportsItsResourcesDespiteTheMarker)
{
    InstanceProbe probe;
    ASSERT_TRUE (probe.embed ({ { 1040, compress (makeInstancePanel (2)) }, { 1041, compress (makeResources()) } })
                     .wasOk());
    const auto first = probe.run();
    ASSERT_EQ (first["marker"], "1");

    // Only the identifier changes. The panel's name, and with it the settings file that holds the
    // marker, stays the same, so the new build does meet the old marker.
    auto rebuilt = makeInstancePanel (2);
    rebuilt.setProperty (Ids::panelUID, "tinysynth-2", nullptr);
    ASSERT_TRUE (probe.embed ({ { 1040, compress (rebuilt) }, { 1041, compress (makeResources()) } }).wasOk());

    const auto second = probe.run();
    EXPECT_EQ (second["result"], "ok");
    EXPECT_EQ (second["resourceTree"], "1") << "imported again";
    const juce::File knob (second["resourceFile"]);
    // The folder is named after the panel's identifier, so panels with different identifiers do
    // not share resource files.
    EXPECT_EQ (knob.getParentDirectory().getFileName(), "tinysynth-2");
    EXPECT_EQ (knob.loadFileAsString(), "KNOB");

    // With its folder in place the marker holds again.
    EXPECT_EQ (probe.run()["resourceTree"], "0");
}

// The start-up steps run in order, and an error ends them without undoing the earlier ones. A
// corrupt panel stops before the mode changes, so mode 1 and the general settings file remain.
// With a readable panel, the mode, the settings file and the marker are already in place when the
// import fails.
TEST (ApplicationInstanceStartup, FailuresGiveTheirTextAndKeepWhatTheStepsBeforeMade)
{
    struct Case
    {
        const char* name;
        std::map<int, juce::MemoryBlock> slots;
        const char* result;
        const char* mode;
        // The marker is set before the resources are read, so it is 1 even where their import
        // fails.
        const char* marker;
        const char* settingsName;
    };

    const juce::MemoryBlock notATree ("not zlib at all", 15);
    const Case cases[] = {
        { "corrupt panel", { { 1040, notATree } }, "InitEmbeddedInstance instance data is invalid", "1", "0",
          "Vorel.settings" },
        { "no resources", { { 1040, compress (makeInstancePanel (2)) } },
          "ImportInstanceResources getDefaultResources() failed", "2", "1", "Tiny Synth.settings" },
        { "corrupt resources", { { 1040, compress (makeInstancePanel (2)) }, { 1041, notATree } },
          "ImportInstanceResources got some data but couldn't understand it", "2", "1", "Tiny Synth.settings" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new probe per case brings an empty settings root, so no marker or file from the
        // previous case affects the result.
        InstanceProbe probe;
        ASSERT_TRUE (probe.embed (c.slots).wasOk());
        const auto values = probe.run();

        EXPECT_EQ (values["result"], c.result);
        EXPECT_EQ (values["mode"], c.mode);
        EXPECT_EQ (values["marker"], c.marker);
        // No panel is open in any of these cases, even where the panel itself was readable and
        // only its resources failed.
        EXPECT_EQ (values["panels"], "0");
        EXPECT_EQ (juce::File (values["settingsFile"]).getFileName(), c.settingsName);
    }
}

TEST (ApplicationInstanceStartup, PanelWithoutRestrictedRunsAsSingleInstance)
{
    InstanceProbe probe;
    // The empty braces make a void value, so the panel carries no restricted property and the mode
    // becomes 0 instead of 2.
    ASSERT_TRUE (probe.embed ({ { 1040, compress (makeInstancePanel ({})) }, { 1041, compress (makeResources()) } })
                     .wasOk());
    const auto values = probe.run();

    EXPECT_EQ (values["result"], "ok");
    EXPECT_EQ (values["mode"], "0");
    EXPECT_EQ (values["panels"], "1");
}
