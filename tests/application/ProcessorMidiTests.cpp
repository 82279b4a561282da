/*
 * Sends MIDI through the processor one block at a time and compares what the host gets back as hex
 * text. Panels are added to a headless processor, and their options decide whether their panel
 * processor is registered and what it passes on. Thru events come out of the same block that
 * brought them in, queued output comes out of the next block, and modulator changes arrive later
 * through the message loop. The helpers build the input buffers and render the result, so that an
 * expected string shows position, channel and data together.
 */
#include "application/ProcessorFixture.h"
#include "panel/VorelPanelProcessor.h"
#include "midi/VorelMidiMessage.h"
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"

namespace
{
    // Events as "position:bytes", or only the bytes, joined by blanks.
    juce::String hex (const juce::MidiBuffer& buffer, bool withPositions = true)
    {
        // A note on for channel 3, key 60, velocity 100 at sample 5 reads "5:923c64": the low
        // digit of the first byte is the channel less one.
        juce::StringArray parts;

        for (const auto metadata : buffer)
            parts.add ((withPositions ? juce::String (metadata.samplePosition) + ":" : juce::String())
                       + juce::String::toHexString (metadata.data, metadata.numBytes, 0));

        return parts.joinIntoString (" ");
    }

    // Takes pairs of sample position and message. Events at the same position keep the order of
    // the list, because MidiBuffer puts a new event behind those already there.
    juce::MidiBuffer events (std::initializer_list<std::pair<int, juce::MidiMessage>> list)
    {
        juce::MidiBuffer buffer;

        for (const auto& e : list)
            buffer.addEvent (e.second, e.first);

        return buffer;
    }

    // A complete message from f0 to f7. It has no channel, so a channel rewrite must leave all
    // nine bytes as they are.
    const juce::uint8 sysex[] = { 0xf0, 0x43, 0x10, 0x4c, 0x00, 0x00, 0x7e, 0x00, 0xf7 };

    // The note is on channel 3, which no thru case uses as its target, so a rewritten note can't
    // be mistaken for an untouched one.
    juce::MidiBuffer noteAndSysex()
    {
        juce::MidiBuffer in;
        in.addEvent (juce::MidiMessage::noteOn (3, 60, (juce::uint8) 100), 5);
        in.addEvent (sysex, (int) sizeof (sysex), 9);
        return in;
    }

    // Adds block and panel helpers to the fixture. Each Host has its own processor, so panels,
    // registrations and queued output don't carry over from one test to the next.
    struct Host : public VorelTest::ProcessorFixture
    {
        // One block of 128 samples with the given MIDI; what the host gets back.
        juce::MidiBuffer block (juce::MidiBuffer midi)
        {
            // The 128 samples match the block size the fixture gave to prepareToPlay, and the
            // event positions used in these tests lie within them.
            juce::AudioBuffer<float> audio (2, 128);
            audio.clear();
            processor->processBlock (audio, midi);
            // processBlock changes the buffer in place. The parameter is the helper's own copy, so
            // the caller's events stay as they were.
            return midi;
        }

        // Switches the options on after the panel was made from the saved tree, so they hold
        // whatever that tree says.
        VorelPanel& panelWith (std::initializer_list<const juce::Identifier*> options, const juce::ValueTree& saved = {})
        {
            auto& panel = addPanel (saved);

            for (auto* option : options)
                panel.setProperty (*option, true, false);

            return panel;
        }
    };

    // One row of the thru table. Channels count from 1, and an empty expected text means that the
    // host gets nothing back.
    struct ThruCase
    {
        const char* what;
        std::vector<const juce::Identifier*> options;
        int deviceChannel, hostChannel;
        const char* expected;
    };

    // The input note is 92 3c 64. Host channel 5 turns 92 into 94, and device channel 10 turns it
    // into 99. With both rewrites on, the result is 94, as the host channel is applied last.
    const ThruCase thruCases[] =
    {
        { "only output to host: registered, nothing passes", { &Ids::panelMidiOutputToHost }, 1, 1, "" },
        { "input from host only", { &Ids::panelMidiInputFromHost }, 1, 1, "" },
        { "host to device only", { &Ids::panelMidiThruH2D }, 1, 1, "" },
        { "host to host", { &Ids::panelMidiThruH2H }, 1, 1, "5:923c64 9:f043104c00007e00f7" },
        { "host to host on the host channel", { &Ids::panelMidiThruH2H, &Ids::panelMidiThruH2HChannelize }, 1, 5,
          "5:943c64 9:f043104c00007e00f7" },
        // The device rewrite changes the message itself, so the host copy carries the device channel.
        { "device channel also reaches the host", { &Ids::panelMidiThruH2D, &Ids::panelMidiThruH2DChannelize, &Ids::panelMidiThruH2H },
          10, 5, "5:993c64 9:f043104c00007e00f7" },
        { "both rewrites, the host channel last",
          { &Ids::panelMidiThruH2D, &Ids::panelMidiThruH2DChannelize, &Ids::panelMidiThruH2H, &Ids::panelMidiThruH2HChannelize },
          10, 5, "5:943c64 9:f043104c00007e00f7" }
    };
}

TEST (ApplicationProcessorMidi, ThruRoutesAndRewritesChannelsButNeverSysEx)
{
    for (const auto& c : thruCases)
    {
        // A new host for each row, so that options and registrations of earlier rows can't add
        // events.
        Host host;
        auto& panel = host.addPanel();

        for (auto* option : c.options)
            panel.setProperty (*option, true, false);

        // Both channels are set in every row, even where no rewrite is on, which shows that a
        // channel alone changes nothing.
        panel.setProperty (Ids::panelMidiOutputChannelDevice, c.deviceChannel, false);
        panel.setProperty (Ids::panelMidiOutputChannelHost, c.hostChannel, false);
        EXPECT_TRUE (host.processor->isPanelProcessorRegistered (&panel.getPanelProcessor())) << c.what;
        EXPECT_EQ (juce::String (c.expected), hex (host.block (noteAndSysex()))) << c.what;
    }
}

// Both panels must work from the incoming events and not from each other's output. The input is on
// channel 16 (bf), so b1 and b2 can only come from the two rewrites, and two events in give four
// out.
TEST (ApplicationProcessorMidi, EveryPanelsThruReachesTheHost)
{
    Host host;
    auto& first = host.panelWith ({ &Ids::panelMidiThruH2H, &Ids::panelMidiThruH2HChannelize });
    auto& second = host.panelWith ({ &Ids::panelMidiThruH2H, &Ids::panelMidiThruH2HChannelize });
    first.setProperty (Ids::panelMidiOutputChannelHost, 2, false);
    second.setProperty (Ids::panelMidiOutputChannelHost, 3, false);

    // The second panel's events fall in among the first one's, in time order.
    EXPECT_EQ (juce::String ("4:b1077f 4:b2077f 8:b10801 8:b20801"),
               hex (host.block (events ({ { 4, juce::MidiMessage::controllerEvent (16, 7, 127) },
                                          { 8, juce::MidiMessage::controllerEvent (16, 8, 1) } }))));
}

TEST (ApplicationProcessorMidi, QueuedOutputReplacesIncomingMidiWithoutPanelsAndKeepsItsOrder)
{
    Host host;

    // Nothing queued and no panel: the incoming events disappear.
    EXPECT_EQ (juce::String(), hex (host.block (noteAndSysex())));

    // One queued message may hold several MIDI messages. Controller 99 (63 in hex) must come out
    // before controller 98 (62), so the order inside the message counts too.
    VorelMidiMessage pair (juce::MidiMessage::controllerEvent (1, 99, 1));
    pair.addMidiMessage (juce::MidiMessage::controllerEvent (1, 98, 2));
    host.processor->addMidiToOutputQueue (pair);
    host.processor->addMidiToOutputQueue (juce::MidiMessage::programChange (1, 5));
    // Same position, channel and controller, so just the values 1 and 2 show whether a queued
    // buffer keeps its order.
    host.processor->addMidiToOutputQueue (events ({ { 0, juce::MidiMessage::controllerEvent (2, 1, 1) },
                                                    { 0, juce::MidiMessage::controllerEvent (2, 1, 2) } }));

    // With or without incoming MIDI the block holds exactly what was queued, in its order.
    EXPECT_EQ (juce::String ("b06301 b06202 c005 b10101 b10102"), hex (host.block (noteAndSysex()), false));
    // The block before has emptied the queue, so nothing is sent twice.
    EXPECT_EQ (juce::String(), hex (host.block ({})));

    host.processor->addMidiToOutputQueue (juce::MidiMessage::controllerEvent (1, 7, 3));
    EXPECT_EQ (juce::String ("b00703"), hex (host.block ({}), false));
}

TEST (ApplicationProcessorMidi, RegistrationFollowsTheHostOptionsOnly)
{
    Host host;
    auto& panel = host.addPanel();
    auto* pp = &panel.getPanelProcessor();

    struct Step
    {
        const juce::Identifier* option;
        bool on;
        bool registered;
    };

    // The steps build on each other. A panel is registered while at least one of input from host,
    // output to host, thru to device or thru to host is on; compare and the two channelize options
    // don't count. Switching input off in the sixth step therefore changes nothing, as output is
    // still on.
    const Step steps[] =
    {
        { &Ids::panelMidiInputFromHostCompare, true, false },
        { &Ids::panelMidiThruH2HChannelize, true, false },
        { &Ids::panelMidiThruH2DChannelize, true, false },
        { &Ids::panelMidiInputFromHost, true, true },
        { &Ids::panelMidiOutputToHost, true, true },
        { &Ids::panelMidiInputFromHost, false, true },
        { &Ids::panelMidiThruH2D, true, true },
        { &Ids::panelMidiOutputToHost, false, true },
        { &Ids::panelMidiThruH2D, false, false },
        { &Ids::panelMidiThruH2H, true, true },
        { &Ids::panelMidiThruH2H, true, true },
        { &Ids::panelMidiThruH2H, false, false }
    };

    for (const auto& step : steps)
    {
        panel.setProperty (*step.option, step.on, false);
        EXPECT_EQ (step.registered, host.processor->isPanelProcessorRegistered (pp)) << step.option->toString() << " " << step.on;
        // Switching an option on twice, or off and on again, must not add a second entry for the
        // same panel.
        EXPECT_LE (host.processor->getNumPanelProcessorEntries(), 1);
    }
}

TEST (ApplicationProcessorMidi, AClosedPanelIsSkippedAndItsEntryStays)
{
    Host host;
    auto& gone = host.panelWith ({ &Ids::panelMidiThruH2H });
    auto& kept = host.panelWith ({ &Ids::panelMidiThruH2H, &Ids::panelMidiThruH2HChannelize });
    kept.setProperty (Ids::panelMidiOutputChannelHost, 4, false);

    host.manager().removePanel (gone.getEditor (true));
    ASSERT_EQ (1, host.manager().getNumPanels());
    // Two entries for one remaining panel: closing leaves the entry in place, so the processor has
    // to pass over it in each block.
    EXPECT_EQ (2, host.processor->getNumPanelProcessorEntries());

    // The closed panel had no channel rewrite and would have added b0077f. The one event on
    // channel 4 comes from the panel that is left.
    EXPECT_EQ (juce::String ("0:b3077f"), hex (host.block (events ({ { 0, juce::MidiMessage::controllerEvent (1, 7, 127) } }))));
}

TEST (ApplicationProcessorMidi, BlockMethodRunsOnceForEachBlockWithMidi)
{
    // The method counts its calls in a Lua global. That global doesn't exist before the first
    // call, hence the "or 0".
    auto saved = juce::ValueTree::fromXml (R"(<panel luaAudioProcessBlock="onBlock">
        <luaManager><luaManagerMethods>
          <luaMethod luaMethodName="onBlock" luaMethodSource="0"
                     luaMethodCode="function onBlock(midi, info) blocks = (blocks or 0) + 1 end"/>
        </luaManagerMethods></luaManager></panel>)");
    Host host;
    auto& panel = host.panelWith ({ &Ids::panelMidiOutputToHost }, saved);
    panel.setProperty (Ids::luaAudioProcessBlock, "onBlock", false);
    ASSERT_NE (nullptr, panel.getPanelProcessor().getAudioBlockMethod());

    // Reads the counter from the panel's Lua state, taking a missing global as 0. The pop matches
    // the value pushed by lua_getfield, so the Lua stack is left as it was.
    auto blocks = [&]
    {
        auto* L = panel.getLuaManager()->getLuaState();
        lua_getfield (L, LUA_GLOBALSINDEX, "blocks");
        const int n = lua_isnumber (L, -1) ? (int) lua_tointeger (L, -1) : 0;
        lua_pop (L, 1);
        return n;
    };

    host.block (noteAndSysex());
    // The empty block in the middle must not call the method: three blocks, two calls.
    host.block ({});
    host.block (noteAndSysex());
    EXPECT_EQ (2, blocks());

    // Choosing "-- None" ends the calls, so the next block with MIDI leaves the count at 2.
    panel.setProperty (Ids::luaAudioProcessBlock, "-- None", false);
    host.block (noteAndSysex());
    EXPECT_EQ (2, blocks());
}

// A panel that compares host MIDI moves the modulator the block's control change belongs to.
TEST (ApplicationProcessorMidi, HostMidiComparedAgainstModulatorsMovesTheMatchingOne)
{
    Host host;
    // Two modulators on the same channel that differ in their controller number, 74 and 71, with
    // different start values, so a match on the channel alone would show.
    const auto saved = juce::ValueTree::fromXml (R"(
        <panel name="Compare">
          <uiPanelEditor uiPanelEditMode="0"/>
          <modulator name="cutoff" modulatorValue="0" modulatorMax="127">
            <component uiType="uiSlider"/>
            <midi midiMessageType="0" midiMessageChannel="1" midiMessageVorelNumber="74"/>
          </modulator>
          <modulator name="resonance" modulatorValue="5" modulatorMax="127">
            <component uiType="uiSlider"/>
            <midi midiMessageType="0" midiMessageChannel="1" midiMessageVorelNumber="71"/>
          </modulator>
        </panel>)");
    // A mistake in the XML gives an invalid tree; stopping here keeps that apart from a failed
    // comparison.
    ASSERT_TRUE (saved.isValid());

    auto& panel = host.panelWith ({ &Ids::panelMidiInputFromHost, &Ids::panelMidiInputFromHostCompare }, saved);
    auto* cutoff = panel.getModulatorByName ("cutoff");
    auto* resonance = panel.getModulatorByName ("resonance");
    ASSERT_NE (cutoff, nullptr);
    ASSERT_NE (resonance, nullptr);

    host.block (events ({ { 3, juce::MidiMessage::controllerEvent (1, 74, 33) } }));

    // The new value isn't expected right after the block, so the test runs the message loop until
    // it is there. Controller 74 with value 33 sets cutoff to 33.
    EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] { return cutoff->getProcessor().getValue() == 33; }));
    // Checked after cutoff has moved, when the control change has visibly been handled; resonance
    // must still have its saved 5.
    EXPECT_EQ (resonance->getProcessor().getValue(), 5);
}
