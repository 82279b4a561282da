#include "application/ProcessorFixture.h"
#include "support/AnsweringDialogs.h"
#include <thread>

namespace
{
    // A chunk of exactly the given bytes in a block of its own size, so that a read past its end is
    // a read past the allocation (seen by the address sanitizer).
    struct Chunk
    {
        explicit Chunk (std::initializer_list<int> header, const juce::String& text = {}, int extra = 0)
        {
            for (int b : header)
                bytes.push_back ((juce::uint8) b);

            const char* utf8 = text.toRawUTF8();
            bytes.insert (bytes.end(), utf8, utf8 + text.getNumBytesAsUTF8());
            bytes.insert (bytes.end(), (size_t) extra, 0);
        }

        std::unique_ptr<juce::XmlElement> parse() const
        {
            std::unique_ptr<juce::uint8[]> exact (new juce::uint8[bytes.size()]);
            memcpy (exact.get(), bytes.data(), bytes.size());
            return VorelProcessor::parseStateInformation (exact.get(), (int) bytes.size());
        }

        std::vector<juce::uint8> bytes;
    };

    Chunk chunkWithLength (juce::int32 length, const juce::String& text, int extra = 0)
    {
        const auto l = (juce::uint32) length;
        return Chunk ({ 0x40, 0x10, 0, 0, (int) (l & 0xff), (int) ((l >> 8) & 0xff), (int) ((l >> 16) & 0xff), (int) (l >> 24) },
                      text, extra);
    }
}

TEST (ApplicationProcessorState, ChunkBytesAreMarkerLengthTextAndTwoZeros)
{
    juce::XmlElement state ("manager");
    state.setAttribute ("vorelMenuBarHeight", 24);
    state.createNewChildElement ("panel")->setAttribute ("name", juce::String::fromUTF8 ("S\xc3\xa4ge"));

    juce::MemoryBlock block;
    VorelProcessor::writeStateChunk (state, block);

    // The writer escapes characters beyond ASCII.
    const juce::String expectedText ("<manager vorelMenuBarHeight=\"24\"><panel name=\"S&#228;ge\"/></manager>");
    const auto length = (int) expectedText.getNumBytesAsUTF8();
    ASSERT_EQ ((size_t) length + 10, block.getSize());

    const auto* bytes = static_cast<const juce::uint8*> (block.getData());
    const juce::uint8 head[] = { 0x40, 0x10, 0x00, 0x00, (juce::uint8) length, 0, 0, 0 };
    EXPECT_EQ (0, memcmp (head, bytes, 8));
    EXPECT_EQ (expectedText, juce::String::fromUTF8 ((const char*) bytes + 8, length));
    EXPECT_EQ (0, bytes[8 + length]);
    EXPECT_EQ (0, bytes[9 + length]);

    auto back = VorelProcessor::parseStateInformation (block.getData(), (int) block.getSize());
    ASSERT_NE (nullptr, back);
    EXPECT_TRUE (back->isEquivalentTo (&state, false));
}

TEST (ApplicationProcessorState, HostileChunksGiveNothingAndNeverReadPastTheirEnd)
{
    const juce::String text ("<a x=\"1\"/>");
    const int length = (int) text.getNumBytesAsUTF8();

    struct Case
    {
        const char* what;
        Chunk chunk;
        bool parses;
    };

    const Case cases[] =
    {
        { "empty", Chunk ({}), false },
        { "header only", Chunk ({ 0x40, 0x10, 0, 0, 4, 0, 0, 0 }), false },
        { "wrong first byte", Chunk ({ 0x41, 0x10, 0, 0, length, 0, 0, 0 }, text, 2), false },
        { "wrong marker", Chunk ({ 0x40, 0x10, 0, 1, length, 0, 0, 0 }, text, 2), false },
        { "zero length", chunkWithLength (0, text, 2), false },
        { "negative length", chunkWithLength (-5, text, 2), false },
        { "most negative length", chunkWithLength (std::numeric_limits<juce::int32>::min(), text, 2), false },
        // A length past the block reads the bytes present, and only those.
        { "too large, text whole", chunkWithLength (std::numeric_limits<juce::int32>::max(), text), true },
        { "too large, text cut", chunkWithLength (1000, "<a x=\"1"), false },
        // A length shorter than the text reads only that much of it.
        { "shorter than the text", chunkWithLength (length, text + "<b/>garbage", 2), true },
        { "cut inside the element", chunkWithLength (length - 3, text, 2), false },
        { "not XML", chunkWithLength (5, "hello", 2), false },
        { "absurdly deep", chunkWithLength (3 * 5000, juce::String::repeatedString ("<a>", 5000), 2), false }
    };

    for (const auto& c : cases)
    {
        auto xml = c.chunk.parse();
        EXPECT_EQ (c.parses, xml != nullptr) << c.what;

        if (xml != nullptr)
            EXPECT_EQ (juce::String ("1"), xml->getStringAttribute ("x")) << c.what;
    }

    EXPECT_EQ (nullptr, VorelProcessor::parseStateInformation (nullptr, 100));
    EXPECT_EQ (nullptr, VorelProcessor::parseStateInformation ("x", -1));
}

// Chunks found to crash, end or freeze a host: each is refused before the framework's parser or tree
// conversion sees it, and the bytes are never read past the block.
TEST (ApplicationProcessorState, ChunksTheFrameworkMustNotSeeAreRefused)
{
    struct Case
    {
        const char* what;
        std::string text;
        bool parses;
    };

    const Case cases[] =
    {
        { "sound", "<a x=\"1\"/>", true },
        { "ends inside a UTF-8 sequence", "<a x=\"1\"/>\xe2\x82", false },
        { "a stray lead byte", "<a x=\"1\xf0\"/>", false },
        { "a lone continuation byte", "<a x=\"1\x80\"/>", false },
        { "an encoded surrogate", "<a x=\"1\xed\xa0\x80\"/>", false },
        { "a negative binary count", "<a x=\"1\" base64:b=\"-5.AAAA\"/>", false },
        { "a binary count of two billion", "<a x=\"1\" base64:b=\"2000000000.AAAA\"/>", false },
        { "a binary count right after a value", "<a x=\"1\"base64:b=\"-5.AAAA\"/>", false },
        { "a binary count the text holds", "<a x=\"1\" base64:b=\"3.AAAA\"/>", true },
        { "an instruction inside an element", "<a x=\"1\"><?pi x?>text</a>", false },
        { "an instruction in a nested element", "<a x=\"1\"><b><?x?> t</b></a>", false },
        { "a reference to no character", "<a x=\"1\">&#2\r;</a>", false },
        { "a reference to a surrogate", "<a x=\"&#xD800;\"/>", false },
        { "an attribute named twice", "<a x=\"1\" x=\"2\"/>", false },
        { "a DTD", "<!DOCTYPE a [<!ENTITY e \"e\">]><a x=\"1\"/>", false }
    };

    for (const auto& c : cases)
    {
        std::vector<juce::uint8> bytes = { 0x40, 0x10, 0, 0 };
        const auto length = (juce::uint32) c.text.size();

        for (int i = 0; i < 4; ++i)
            bytes.push_back ((juce::uint8) (length >> (8 * i)));

        bytes.insert (bytes.end(), c.text.begin(), c.text.end());

        // Exactly the chunk's size, with no zero after the text.
        std::unique_ptr<juce::uint8[]> exact (new juce::uint8[bytes.size()]);
        memcpy (exact.get(), bytes.data(), bytes.size());
        auto xml = VorelProcessor::parseStateInformation (exact.get(), (int) bytes.size());
        EXPECT_EQ (c.parses, xml != nullptr) << c.what;
    }
}

// The message thread busy (a script in a loop, a long restore): a host asking for the state gets
// the last state set or written, never an empty one, and the log says the live one was not ready.
TEST (ApplicationProcessorState, ABusyMessageThreadGivesTheLastKnownStateNotAnEmptyOne)
{
    VorelTest::ProcessorFixture source;
    source.manager().setProperty (Ids::vorelMenuBarHeight, 41);
    source.addPanel().setProperty (Ids::name, "large", false);
    juce::MemoryBlock set;
    source.processor->getStateInformation (set);

    VorelTest::ProcessorFixture target;
    auto& log = target.log;
    const auto wait = VorelProcessor::restoreHandOverWaitMs;
    VorelProcessor::restoreHandOverWaitMs = 200;

    // Nothing known yet: the host's block stays as it was.
    juce::MemoryBlock untouched ("abc", 3);
    std::thread first ([&] { target.processor->getStateInformation (untouched); });
    first.join();
    EXPECT_EQ (juce::MemoryBlock ("abc", 3), untouched);

    // Set from the host, while the message thread is held up: the state handed back is the one set.
    target.processor->setStateInformation (set.getData(), (int) set.getSize());
    target.manager().setProperty (Ids::vorelMenuBarHeight, 42);
    juce::MemoryBlock given;
    std::thread second ([&] { target.processor->getStateInformation (given); });
    second.join();
    VorelProcessor::restoreHandOverWaitMs = wait;

    EXPECT_EQ (set, given);
    EXPECT_TRUE (log.deliveredLines().joinIntoString ("\n").contains ("the live state was not ready in time"));

    // Once the message thread answers, the live state is given again and becomes the last known one.
    juce::MemoryBlock live;
    target.processor->getStateInformation (live);
    auto xml = VorelProcessor::parseStateInformation (live.getData(), (int) live.getSize());
    ASSERT_NE (nullptr, xml);
    EXPECT_EQ (42, xml->getIntAttribute ("vorelMenuBarHeight"));
}

TEST (ApplicationProcessorState, GetAndSetGoThroughTheManager)
{
    VorelTest::ProcessorFixture source;
    source.manager().setProperty (Ids::vorelMenuBarHeight, 31);
    source.addPanel().setProperty (Ids::name, "kept", false);

    juce::MemoryBlock block;
    source.processor->getStateInformation (block);
    ASSERT_GT (block.getSize(), (size_t) 10);

    VorelTest::ProcessorFixture target;
    target.processor->setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_EQ (31, (int) target.manager().getProperty (Ids::vorelMenuBarHeight));
    ASSERT_EQ (1, target.manager().getNumPanels());
    EXPECT_EQ (juce::String ("kept"), target.manager().getPanelByIndex (0)->getName());

    // A single-panel instance without an active panel has no state: the host's block stays as it was.
    VorelTest::ProcessorFixture empty;
    empty.manager().setInstanceMode (InstanceSingleRestriced);
    juce::MemoryBlock untouched ("abc", 3);
    empty.processor->getStateInformation (untouched);
    EXPECT_EQ (juce::MemoryBlock ("abc", 3), untouched);
}

TEST (ApplicationProcessorState, CtrlRResetsToDefaultsWithANotice)
{
    auto* dialogs = new AnsweringDialogs();
    VorelDialogs::set (std::unique_ptr<VorelDialogs> (dialogs));

    VorelTest::ProcessorFixture source;
    source.manager().setProperty (Ids::vorelMenuBarHeight, 31);
    juce::MemoryBlock block;
    source.processor->getStateInformation (block);

    VorelTest::ProcessorFixture target;
    const auto before = (int) target.manager().getProperty (Ids::vorelMenuBarHeight);
    const auto keys = VorelProcessor::isResetKeyComboDown;

    VorelProcessor::isResetKeyComboDown = [] { return true; };
    target.processor->setStateInformation (block.getData(), (int) block.getSize());
    VorelProcessor::isResetKeyComboDown = keys;

    EXPECT_EQ (before, (int) target.manager().getProperty (Ids::vorelMenuBarHeight));
    ASSERT_EQ ((size_t) 1, dialogs->asked.size());
    EXPECT_EQ (juce::String ("Vorel v5"), dialogs->asked[0].title);
    EXPECT_EQ (juce::String ("Ctrl+R key is pressed, resetting to defaults"), dialogs->asked[0].text);

    // Without the keys the same block restores.
    target.processor->setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_EQ (31, (int) target.manager().getProperty (Ids::vorelMenuBarHeight));
}

TEST (ApplicationProcessorState, RestoreFromAHostThreadNeverDeadlocksWithTheMessageThread)
{
    VorelTest::ProcessorFixture source;
    source.manager().setProperty (Ids::vorelMenuBarHeight, 33);
    juce::MemoryBlock block;
    source.processor->getStateInformation (block);

    VorelTest::ProcessorFixture target;
    const auto wait = VorelProcessor::restoreHandOverWaitMs;
    VorelProcessor::restoreHandOverWaitMs = 200;

    // The message thread waits for the host thread, as a host's own lock would make it do: the host
    // thread's restore must still return.
    std::thread hostThread ([&] { target.processor->setStateInformation (block.getData(), (int) block.getSize()); });
    hostThread.join();
    VorelProcessor::restoreHandOverWaitMs = wait;

    // The restore was handed over and happens once the message thread runs.
    EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] { return (int) target.manager().getProperty (Ids::vorelMenuBarHeight) == 33; }));

    // With the message thread free the host thread waits for the restore to be done.
    source.manager().setProperty (Ids::vorelMenuBarHeight, 34);
    source.processor->getStateInformation (block);
    std::atomic<bool> returned { false };
    std::thread secondThread ([&] { target.processor->setStateInformation (block.getData(), (int) block.getSize()); returned = true; });
    EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] { return returned.load(); }));
    secondThread.join();
    EXPECT_EQ (34, (int) target.manager().getProperty (Ids::vorelMenuBarHeight));
}

TEST (ApplicationProcessorState, ARestoredPanelExportsItsModulators)
{
    VorelTest::ProcessorFixture target;
    const juce::String xml ("<manager><panel name=\"Thru\" panelMidiThruH2H=\"1\"><uiPanelEditor/>"
                            "<modulator name=\"level\" vstIndex=\"199\" modulatorMax=\"127\" modulatorValue=\"0\">"
                            "<component uiType=\"uiSlider\" uiSliderMin=\"0\" uiSliderMax=\"127\"/></modulator></panel></manager>");
    juce::MemoryBlock block;
    VorelProcessor::writeStateChunk (*juce::parseXML (xml), block);
    target.processor->setStateInformation (block.getData(), (int) block.getSize());
    VorelTest::runMessageLoopUntilIdle();

    ASSERT_EQ (1, target.manager().getNumPanels());
    EXPECT_EQ (1, target.manager().getPanelByIndex (0)->getNumModulators());
    EXPECT_EQ (200, target.processor->getNumParameters());
    EXPECT_EQ (juce::String ("level"), target.processor->getParameterName (199));
}

TEST (ApplicationProcessorState, OverridesWinOverTheRestoredSettings)
{
    // A state saved by an instance without overrides holds the default 64; the overrides file of the
    // restoring instance says 128, in either form of the state.
    const struct { const char* what; bool singlePanel; const char* saved; } cases[] = {
        { "a general host's state", false,
          "<manager vorelMaxExportedVstParameters=\"64\" vorelMenuBarHeight=\"31\"/>" },
        { "a program of a single-panel instance", true,
          "<panelState panelVersionMajor=\"1\" panelVersionMinor=\"0\" vorelMaxExportedVstParameters=\"64\" vorelMenuBarHeight=\"31\"/>" },
    };

    for (const auto& c : cases)
    {
        VorelTest::ProcessorFixture fixture ("<vorelOverrides vorelMaxExportedVstParameters=\"128\" vorelUseEditorWrapper=\"0\"/>");

        if (c.singlePanel)
            fixture.manager().setInstanceMode (InstanceSingleRestriced);

        fixture.manager().restoreState (*juce::parseXML (c.saved));
        EXPECT_EQ (31, (int) fixture.manager().getProperty (Ids::vorelMenuBarHeight)) << c.what;
        EXPECT_EQ (128, (int) fixture.manager().getProperty (Ids::vorelMaxExportedVstParameters)) << c.what;
        EXPECT_EQ (128, (int) fixture.processor->getOverride (Ids::vorelMaxExportedVstParameters)) << c.what;
        EXPECT_FALSE ((bool) fixture.processor->getOverride (Ids::vorelUseEditorWrapper)) << c.what;
        EXPECT_EQ (128, fixture.processor->getNumParameters()) << c.what;
        EXPECT_FALSE (fixture.manager().isRestoring()) << c.what;
    }
}

namespace
{
    // The text of a state chunk, between its header and its two zero bytes.
    juce::String chunkText (const juce::MemoryBlock& chunk)
    {
        return chunk.getSize() > 10 ? juce::String::fromUTF8 (static_cast<const char*> (chunk.getData()) + 8, (int) chunk.getSize() - 10)
                                    : juce::String();
    }
}

// The same state gives the same bytes, from a fresh instance's first save on: saved again, set back
// into the instance twice, and restored into a new instance and saved (a host reloading a project),
// in a general host with and without a panel and in a single-panel instance.
TEST (ApplicationProcessorState, TheSameStateGivesTheSameBytes)
{
    const struct { const char* what; bool singlePanel; bool withPanel; } cases[] = {
        { "a general host without panels", false, false },
        { "a general host with a panel", false, true },
        { "a single-panel instance", true, true },
    };

    const auto save = [] (VorelTest::ProcessorFixture& f)
    {
        juce::MemoryBlock block;
        f.processor->getStateInformation (block);
        return block;
    };

    for (const auto& c : cases)
    {
        // The single-panel instance has its panel before any state comes, as the embedded one has.
        const auto setUp = [&c] (VorelTest::ProcessorFixture& f, bool addsPanel)
        {
            if (c.singlePanel)
                f.manager().setInstanceMode (InstanceSingleRestriced);

            if (addsPanel)
            {
                auto& panel = f.addPanel (juce::ValueTree::fromXml (*juce::parseXML (VorelTest::getFixture ("SmallSavedPanel.panel"))));
                panel.setProperty (Ids::panelMidiGlobalDelay, 7, false);
                panel.sendSnapshotOnLoad (false);
                VorelTest::runMessageLoopUntilIdle();
            }
        };

        VorelTest::ProcessorFixture fixture;
        setUp (fixture, c.withPanel);
        const auto first = save (fixture);
        ASSERT_GT (first.getSize(), (size_t) 10) << c.what;
        EXPECT_TRUE (chunkText (first).contains ("vorelMaxExportedVstParameters=\"64\"")) << c.what << ": " << chunkText (first);

        // A later save, with nothing changed, does not differ by the time it was taken.
        juce::Thread::sleep (5);
        EXPECT_EQ (first, save (fixture)) << c.what << ": saved again";

        for (int round = 1; round <= 2; ++round)
        {
            fixture.processor->setStateInformation (first.getData(), (int) first.getSize());
            VorelTest::runMessageLoopUntilIdle();
            const auto again = save (fixture);
            EXPECT_EQ (first, again) << c.what << ": set back, round " << round << "\n" << chunkText (first) << "\n" << chunkText (again);
        }

        VorelTest::ProcessorFixture reloaded;
        setUp (reloaded, c.singlePanel);
        reloaded.processor->setStateInformation (first.getData(), (int) first.getSize());
        VorelTest::runMessageLoopUntilIdle();
        const auto again = save (reloaded);
        EXPECT_EQ (first, again) << c.what << ": reloaded\n" << chunkText (first) << "\n" << chunkText (again);
    }
}

// A host that sets a parameter and asks for the state at once finds the new value in it, although
// the value reaches the modulator's tree only on the message thread.
TEST (ApplicationProcessorState, AStateAskedForRightAfterAParameterChangeHoldsIt)
{
    VorelTest::ProcessorFixture fixture;
    VorelTest::ProcessorFixture::addExported (fixture.addPanel(), 3);
    VorelTest::runMessageLoopUntilIdle();

    fixture.processor->setParameter (3, 0.5f);
    juce::MemoryBlock block;
    fixture.processor->getStateInformation (block);
    EXPECT_TRUE (chunkText (block).contains ("modulatorValue=\"64\"")) << chunkText (block);
}
