/*
 * Checks the processor through the calls a plugin host makes: parameter count, names, values and
 * texts, programs, channel names and the editor. A ProcessorFixture supplies a processor and its
 * manager; modulators exported under a VST index are then added to a panel and the answers are
 * read back from the processor. Tests with many inputs walk a table of cases and name the failing
 * row in the message. Fixtures are local to a test or to one row, so overrides and panels do not
 * carry over between them.
 */
#include "application/ProcessorFixture.h"
#include "application/VorelEditor.h"
#include "application/VorelOverridesFile.h"
#include "core/VorelTextHelpers.h"
#include <cmath>

// The index-based parameter calls used below, such as getParameter and setParameter, are marked
// deprecated in JUCE; the matching end macro at the bottom turns the warning back on.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    struct CountCase
    {
        const char* overrides;       // null: no overrides file
        std::vector<int> exported;   // VST indexes of exported modulators
        int expected;
    };

    // The count is the larger of the configured maximum and the highest exported index plus one:
    // with a maximum of 8, index 3 leaves 8 and index 20 gives 21. Without a maximum and without
    // exported modulators it is still 1. Text that does not parse gives 64, the same as no file.
    const CountCase countCases[] =
    {
        { nullptr, {}, 64 },
        { nullptr, { 99 }, 100 },
        { "<vorelOverrides vorelMaxExportedVstParameters=\"8\"/>", { 3 }, 8 },
        { "<vorelOverrides vorelMaxExportedVstParameters=\"8\"/>", { 20 }, 21 },
        // A file that leaves the setting out replaces the whole tree: only the exported ones count.
        { "<vorelOverrides/>", { 3 }, 4 },
        { "<vorelOverrides/>", {}, 1 },
        { "this is not XML", {}, 64 }
    };
}

TEST (ApplicationProcessor, ParameterCountFollowsOverridesAndExportedIndexes)
{
    for (const auto& c : countCases)
    {
        // The second argument says whether there is an overrides file, since the empty text passed
        // for a null row could not tell a missing file from an empty one.
        VorelTest::ProcessorFixture fixture (c.overrides != nullptr ? c.overrides : "", c.overrides != nullptr);
        auto& panel = fixture.addPanel();

        for (int index : c.exported)
            VorelTest::ProcessorFixture::addExported (panel, index);

        EXPECT_EQ (c.expected, fixture.processor->getNumParameters()) << (c.overrides != nullptr ? c.overrides : "none");
    }
}

// The overrides file is outside input: a hostile one must neither hang, end nor crash the instance,
// and counts as no file.
TEST (ApplicationProcessor, HostileOverridesFilesCountAsNone)
{
    // Comes to 16 + 140000 * 3 + 140000 * 4 + 17 = 980033 bytes of well-formed XML, so only its
    // depth is unusual.
    const auto deep = juce::String::repeatedString ("<vorelOverrides>", 1) + juce::String::repeatedString ("<a>", 140000)
                        + juce::String::repeatedString ("</a>", 140000) + "</vorelOverrides>";
    // Below one mebibyte, the case stands for nesting depth and not for sheer size.
    ASSERT_LT (deep.getNumBytesAsUTF8(), (size_t) 1024 * 1024);

    // The first four rows carry a maximum of 8, which would show up as the count if the file were
    // taken. The deep one carries none; if it were accepted, the count would drop to 1, as for the
    // bare element in countCases.
    const juce::String cases[] =
    {
        "<vorelOverrides vorelMaxExportedVstParameters=\"8\"><?pi x?>text</vorelOverrides>",
        "<vorelOverrides vorelMaxExportedVstParameters=\"8\" base64:x=\"-5.AAAA\"/>",
        "<vorelOverrides vorelMaxExportedVstParameters=\"8\" base64:x=\"2000000000.AAAA\"/>",
        "<!DOCTYPE x [<!ENTITY a \"aaaa\">]><vorelOverrides vorelMaxExportedVstParameters=\"8\"/>",
        deep
    };

    for (const auto& text : cases)
    {
        VorelTest::ProcessorFixture fixture (text, true);
        // 64 is the count without a file. Only the first 80 characters go into the message, as the
        // deep case is almost a million long.
        EXPECT_EQ (64, fixture.processor->getNumParameters()) << text.substring (0, 80);
        // The property may well be present, because the defaults hold it with 64; only the value 8
        // would prove that the refused file got through.
        EXPECT_FALSE (fixture.processor->getOverridesTree().hasProperty (Ids::vorelMaxExportedVstParameters)
                      && (int) fixture.processor->getOverridesTree().getProperty (Ids::vorelMaxExportedVstParameters) == 8);
    }

    // Bytes that are not UTF-8, one cut inside a sequence and one stray lead byte.
    for (const char* bytes : { "<vorelOverrides vorelMaxExportedVstParameters=\"8\" a=\"\xe2\x82\"/>",
                               "<vorelOverrides vorelMaxExportedVstParameters=\"8\" a=\"\xff\"/>" })
    {
        // The raw bytes go straight to the parser with their length, so that no string conversion
        // can alter the malformed sequences first.
        const auto tree = VorelOverridesFile::parse (bytes, strlen (bytes));
        EXPECT_FALSE (tree.isValid()) << bytes;
    }

    // A sound one is read.
    const char* sound = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<vorelOverrides vorelMaxExportedVstParameters=\"8\"/>";
    // An XML declaration followed by a CRLF line break must not count against a file.
    EXPECT_EQ (8, (int) VorelOverridesFile::parse (sound, strlen (sound)).getProperty (Ids::vorelMaxExportedVstParameters));
}

TEST (ApplicationProcessor, ParameterNamesValuesAndTexts)
{
    VorelTest::ProcessorFixture fixture;
    auto& panel = fixture.addPanel();
    auto& cutoff = VorelTest::ProcessorFixture::addExported (panel, 5, 0, 127);
    cutoff.setProperty (Ids::name, "cutoff", false);
    // Position and text differ: the host reads 64 / 127, about 0.504, as the parameter's value,
    // but sees the modulator's own 64 as its text.
    cutoff.getProcessor().setValue (64, changedByGUI);
    // Minimum and maximum are both 10, so scaling the value into 0..1 would compute 0 / 0.
    auto& flat = VorelTest::ProcessorFixture::addExported (panel, 6, 10, 10);
    flat.getProcessor().setValue (10, changedByGUI);
    auto& p = *fixture.processor;

    EXPECT_EQ (juce::String ("cutoff"), p.getParameterName (5));
    EXPECT_FLOAT_EQ (64.0f / 127.0f, p.getParameter (5));
    EXPECT_EQ (juce::String ("64"), p.getParameterText (5));

    // An empty range has no position in it: the start, never a division by zero.
    EXPECT_EQ (0.0f, p.getParameter (6));
    EXPECT_FALSE (std::isnan (p.getParameter (6)));

    // Hosts may ask about slots that no modulator fills, so these get placeholders built from the
    // index and the value 0. Even a negative index must give a name.
    EXPECT_EQ (juce::String ("undefined_7"), p.getParameterName (7));
    EXPECT_EQ (0.0f, p.getParameter (7));
    EXPECT_EQ (juce::String ("value_7"), p.getParameterText (7));
    EXPECT_EQ (juce::String ("undefined_-1"), p.getParameterName (-1));
}

namespace
{
    struct SetCase
    {
        int minimum, maximum;
        float x;
        int expected;   // -1: unchanged
    };

    // The value is minimum + x * (maximum - minimum), rounded with ties to even: -64 + 0.5 * 127 =
    // -0.5 gives 0. The rows for 63.5 and 0.5 together rule out plain rounding down and plain
    // rounding up. An x outside 0..1, NaN or infinity must leave the value alone.
    const SetCase setCases[] =
    {
        { 0, 127, 0.5f, 64 },        // 63.5 rounds to even
        { 0, 1, 0.5f, 0 },           // 0.5 rounds to even
        { 0, 127, 1.0f, 127 },
        { 0, 127, 0.0f, 0 },
        { -64, 63, 0.5f, 0 },        // -0.5 rounds to even
        { 0, 127, 1.5f, -1 },
        { 0, 127, -0.1f, -1 },
        { 0, 127, std::numeric_limits<float>::quiet_NaN(), -1 },
        { 0, 127, std::numeric_limits<float>::infinity(), -1 }
    };
}

TEST (ApplicationProcessor, SetParameterScalesRoundsToEvenAndIgnoresOutOfRange)
{
    VorelTest::ProcessorFixture fixture;
    auto& panel = fixture.addPanel();

    for (const auto& c : setCases)
    {
        auto& m = VorelTest::ProcessorFixture::addExported (panel, 2, c.minimum, c.maximum);
        // No row expects 33, so a value that was set can be told from one left unchanged.
        m.getProcessor().setValue (33, changedByGUI);
        fixture.processor->setParameter (2, c.x);

        EXPECT_EQ (c.expected < 0 ? 33 : c.expected, m.getProcessor().getValue()) << c.minimum << ".." << c.maximum << " x=" << c.x;

        // The source is checked only where the host's call really changed the value; a refused x
        // leaves the one from the setup above.
        if (c.expected >= 0 && c.expected != 33)
            EXPECT_EQ ((int) changedByHost, m.getProcessor().getChangeSource());

        // Frees index 2 for the next row, which exports a new modulator with another range under
        // the same index.
        panel.removeModulator (&m);
    }

    // An index without a modulator is ignored.
    fixture.processor->setParameter (40, 0.5f);
}

namespace
{
    // Sees what the processor tells its host about parameters.
    struct HostListener : public juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
        {
            changes.add ({ index, value });
        }

        // Pure virtual in the JUCE listener, so it has to be defined; changes other than parameter
        // values are not recorded.
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        juce::Array<std::pair<int, float>> changes;
    };
}

TEST (ApplicationProcessor, ValueChangesReachOnlyTheirOwnHostAndNotTheHostThatMadeThem)
{
    VorelTest::ProcessorFixture first, second;
    HostListener firstHost, secondHost;
    first.processor->addListener (&firstHost);
    second.processor->addListener (&secondHost);
    // With a range of 0..100 the value 25 must reach the host as 0.25.
    auto& m = VorelTest::ProcessorFixture::addExported (first.addPanel(), 3, 0, 100);

    m.getProcessor().setValue (25, changedByGUI);
    // Stops the test here if nothing arrived, since the next lines read element 0.
    ASSERT_EQ (1, firstHost.changes.size());
    EXPECT_EQ (3, firstHost.changes[0].first);
    EXPECT_FLOAT_EQ (0.25f, firstHost.changes[0].second);
    EXPECT_TRUE (secondHost.changes.isEmpty());

    // The host's own change is not reported back to it as an automation.
    first.processor->setParameter (3, 0.5f);
    EXPECT_EQ (50, m.getProcessor().getValue());
    // Still the one entry from the GUI change: the value moved to 50 without a second
    // notification.
    EXPECT_EQ (1, firstHost.changes.size());

    // The listeners are declared after the fixtures and so are destroyed first; removing them
    // keeps the processors from holding pointers to dead objects.
    first.processor->removeListener (&firstHost);
    second.processor->removeListener (&secondHost);
}

TEST (ApplicationProcessor, ProgramAndChannelQueries)
{
    VorelTest::ProcessorFixture fixture;
    auto& p = *fixture.processor;

    EXPECT_EQ (1, p.getNumPrograms());
    EXPECT_EQ (0, p.getCurrentProgram());
    // Neither call may have an effect: there is one program, its number stays 0 and its name is
    // the same for whatever index is asked.
    p.setCurrentProgram (3);
    p.changeProgramName (0, "x");
    EXPECT_EQ (0, p.getCurrentProgram());
    EXPECT_EQ (juce::String ("Default VOREL program"), p.getProgramName (0));
    EXPECT_EQ (juce::String ("Default VOREL program"), p.getProgramName (17));
    EXPECT_EQ (juce::String ("Audio Output: 3"), p.getOutputChannelName (3));
    EXPECT_EQ (juce::String ("Audio Input: 1"), p.getInputChannelName (1));
    // Input channels 1025 to 1029 answer with metadata instead of a channel name, as checked
    // below; 1030 is the first index after them and is an ordinary channel again.
    EXPECT_EQ (juce::String ("Audio Input: 1030"), p.getInputChannelName (1030));
    EXPECT_TRUE (p.acceptsMidi());
    EXPECT_TRUE (p.producesMidi());
    EXPECT_TRUE (p.hasEditor());
    EXPECT_EQ (juce::String ("Vorel|Orlent"), p.getName());

    // Without an active panel the metadata queries fall back.
    const char* const fallbacks[] = { "Orlent", "227584", "1.633", nullptr, "Vorel" };

    for (int i = 0; i < 5; ++i)
        if (fallbacks[i] != nullptr)
            EXPECT_EQ (juce::String (fallbacks[i]), p.getInputChannelName (1025 + i)) << 1025 + i;

    // The null slot in the table: without a panel this identifier has no fixed text to compare
    // with, only a length of four.
    EXPECT_EQ (4, p.getInputChannelName (1028).length());

    auto panelTree = juce::ValueTree (Ids::panel);
    panelTree.setProperty (Ids::name, "Synth", nullptr);
    panelTree.setProperty (Ids::panelAuthorName, "Ann", nullptr);
    panelTree.setProperty (Ids::panelVersionMajor, 2, nullptr);
    panelTree.setProperty (Ids::panelVersionMinor, 7, nullptr);
    panelTree.setProperty (Ids::panelInstanceUID, "abcd", nullptr);
    auto& panel = fixture.addPanel (panelTree);
    // The metadata comes from the active panel, so the queries below mean something only if the
    // added panel has become that one.
    ASSERT_EQ (&panel, fixture.manager().getActivePanel());

    EXPECT_EQ (juce::String ("Ann"), p.getInputChannelName (1025));
    EXPECT_EQ (juce::String (versionStringToInt ("2.7")), p.getInputChannelName (1026));
    EXPECT_EQ (juce::String ("2.7"), p.getInputChannelName (1027));
    EXPECT_EQ (juce::String ("abcd"), p.getInputChannelName (1028));
    EXPECT_EQ (panel.getName(), p.getInputChannelName (1029));
}

namespace
{
    struct HostCase
    {
        const char* path;
        int code;
    };

    // Codes depend on more than the program's name. Case can matter: FLStudio.exe gives 24 but
    // flstudio.exe gives 0, the code for an unrecognised host. Folders can matter too:
    // Tracktion.exe gives 12 under "Tracktion 3" and 13 elsewhere.
    const HostCase hostCases[] =
    {
        { "C:\\Program Files\\Ableton\\Ableton Live 8.exe", 3 },
        { "/opt/live/Live 6.1.exe", 1 },
        { "/opt/live/Live 7.0.exe", 2 },
        { "/opt/live/Ableton Live 9 Suite.exe", 4 },
        { "C:\\Apps\\FLStudio.exe", 24 },
        { "C:\\Apps\\flstudio.exe", 0 },
        { "C:\\Apps\\samplitude.exe", 23 },
        { "C:\\Cakewalk\\SONAR 8\\sonarpdr.exe", 7 },
        { "C:\\Cakewalk\\Sonar.exe", 8 },
        { "/usr/bin/REAPER", 11 },
        { "C:\\Tracktion 3\\Tracktion.exe", 12 },
        { "C:\\T\\Tracktion.exe", 13 },
        { "C:\\Steinberg\\Cubase5.exe", 15 },
        { "C:\\Steinberg\\Cubase 7.exe", 17 },
        { "C:\\Steinberg\\Wavelab 6\\Wavelab.exe", 19 },
        { "C:\\Steinberg\\WaveLab.exe", 21 },
        { "/usr/bin/ardour7", 0 },
        { "", 0 }
    };
}

TEST (ApplicationProcessor, HostTypeComesFromTheHostFileName)
{
    // Creating the file without checks keeps the path text as written, so Windows paths and the
    // empty one can be used on every platform.
    for (const auto& c : hostCases)
        EXPECT_EQ (c.code, VorelProcessor::detectHostType (juce::File::createFileWithoutCheckingPath (c.path))) << c.path;
}

TEST (ApplicationProcessor, EditorIsTheFullEditorOutsideLiveOnWindows)
{
    VorelTest::ProcessorFixture fixture;
    EXPECT_FALSE (fixture.processor->useWrapper());

    // createEditor passes ownership to the caller, so the test holds the editor and decides when
    // it dies.
    std::unique_ptr<juce::AudioProcessorEditor> editor (fixture.processor->createEditor());
    EXPECT_NE (nullptr, dynamic_cast<VorelEditor*> (editor.get()));
    EXPECT_EQ (editor.get(), fixture.manager().getEditor());
    // Once the editor is destroyed the manager must report none, or it would hand out a dangling
    // pointer.
    editor.reset();
    EXPECT_EQ (nullptr, fixture.manager().getEditor());
}

TEST (ApplicationProcessor, WithoutAnEmbeddedInstanceStartsAsTheGeneralHost)
{
    VorelTest::ProcessorFixture fixture;
    EXPECT_EQ (InstanceMulti, fixture.manager().getInstanceMode());
    EXPECT_EQ (0, fixture.manager().getNumPanels());
    EXPECT_TRUE (fixture.manager().getManagerTree().hasProperty (Ids::vorelMenuBarHeight));
    // With no overrides file the tree is not empty but holds the default maximum.
    EXPECT_EQ (juce::var (64), fixture.processor->getOverridesTree().getProperty (Ids::vorelMaxExportedVstParameters));
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
