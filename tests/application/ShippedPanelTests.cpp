#include "application/VorelManagerFixture.h"
#include "components/VorelComponent.h"
#include "midi/VorelModulator.h"
#include "midi/VorelModulatorUpdateQueue.h"
#include "support/ShippedPanel.h"

// The shipped K2000 front panel, headless, against the K2000 stand-in on loopback ports: what its
// scripts send, byte for byte, and what they make of the replies, good and bad.
namespace
{
    using VorelTest::ShippedPanelWithSynth;

    juce::StringArray hexOf (const juce::Array<juce::MidiMessage>& messages)
    {
        juce::StringArray lines;
        for (auto& m : messages)
            lines.add (K2000StandIn::hex (m));
        return lines;
    }

    struct ApplicationShippedPanel : public ::testing::Test
    {
        ApplicationShippedPanel() : shipped (*fixture.manager) {}

        void SetUp() override
        {
            ASSERT_NE (nullptr, shipped.panel);
            // The first screen, asked for when the panel loaded, has come and is drawn.
            ASSERT_TRUE (waitForScreen (synth().getScreenText())) << shipped.describe();
            synth().clearReceived();
        }

        K2000StandIn& synth()       { return shipped.synth; }

        bool waitForScreen (const juce::String& text)
        {
            return VorelTest::runMessageLoopUntil ([&] { return shipped.displayedText() == text; }, 3000);
        }

        // The panel's questions go nowhere from now on, and every reply to those it asked before
        // has been handled: the display changes only by what the test delivers. A message of the
        // test's own, sent after the last question, shows when all of them reached the synthesizer
        // (which answers each at once).
        ::testing::AssertionResult silenceTheSynthesizer()
        {
            const auto error = shipped.run ("K2000.idle = function() end K2000.send = function() end\n"
                                            "panel:sendMidiMessageNow(VorelMidiMessage('f0 7d 02 f7'))");
            if (error.isNotEmpty())
                return ::testing::AssertionFailure() << error;

            if (! VorelTest::runMessageLoopUntil ([&] { return hexOf (synth().getReceived()).contains ("f07d02f7"); }))
                return ::testing::AssertionFailure() << "the last message never reached the synthesizer";

            if (! VorelTest::runMessageLoopUntil ([&] {
                    return shipped.evaluate ("K2000.goodReplies + K2000.ignoredReplies").getIntValue() == synth().getNumReplies(); }))
                return ::testing::AssertionFailure() << "replies not handled: " << shipped.describe();

            return ::testing::AssertionSuccess();
        }

        // A user's press: the key's modulator changes as a click changes it.
        void press (const juce::String& key)
        {
            auto* m = shipped.panel->getModulatorByName (key);
            ASSERT_NE (nullptr, m) << key;
            m->getProcessor().setValue (1 - m->getProcessor().getValue(), changedByGUI);
        }

        // A press of a mode key, until the synthesizer is in that mode and the display shows it.
        bool pressMode (const juce::String& key, K2000StandIn::Mode mode)
        {
            press (key);
            return VorelTest::runMessageLoopUntil ([&] { return synth().getMode() == mode; }, 3000)
                && waitForScreen (synth().getScreenText());
        }

        // The messages received from the first that starts with first on, once at least atLeast of
        // them have come and the loop has run a little longer. On a loaded machine an idle round's
        // question can go out just ahead of what the test sent: it is not counted. The loop runs
        // meanwhile: a click's script runs from it.
        juce::StringArray receivedFrom (const juce::String& first, int atLeast)
        {
            const auto from = [&]
            {
                auto all = hexOf (synth().getReceived());
                int start = 0;

                while (start < all.size() && ! all[start].startsWith (first))
                    ++start;

                all.removeRange (0, start);
                return all;
            };
            VorelTest::runMessageLoopUntil ([&] { return from().size() >= atLeast; }, 3000);
            VorelTest::runMessageLoopUntilIdle (100);
            return from();
        }

        VorelTest::ManagerFixture fixture;
        ShippedPanelWithSynth shipped;
    };
}

// A key's events go out at once, then the question for the text; the graphics are asked for once
// the text has come and the keys have rested.
TEST_F (ApplicationShippedPanel, AKeySendsItsDownAndUpEventsThenAsksForTheScreen)
{
    struct Case { const char* key; const char* number; };
    const Case cases[] = {
        { "Program", "40" }, { "Effects", "47" }, { "SoftA", "22" }, { "SoftF", "27" }, { "Edit", "20" },
        { "Exit", "21" }, { "Plus", "16" }, { "Minus", "17" }, { "ChanBankInc", "14" }, { "ChanBankDec", "15" },
        { "CursorUp", "10" }, { "CursorDown", "11" }, { "CursorLeft", "12" }, { "CursorRight", "13" },
        { "Pad0", "00" }, { "Pad9", "09" }, { "PadPlusMinus", "0a" }, { "Cancel", "0b" }, { "Clear", "0c" },
        { "Enter", "0d" }
    };

    for (const auto& c : cases)
    {
        synth().clearReceived();
        press (c.key);

        // On a loaded machine an idle round's question can go out just ahead of the press: what
        // the key sends starts with its down event.
        const auto down = juce::String ("f0077f781409") + c.number + "00f7";
        const auto sinceDown = [&]
        {
            auto all = hexOf (synth().getReceived());
            all.removeRange (0, juce::jmax (0, all.indexOf (down)));
            return all;
        };
        VorelTest::runMessageLoopUntil ([&] { return sinceDown().size() >= 4; }, 3000);
        VorelTest::runMessageLoopUntilIdle (100);
        const auto received = sinceDown();
        ASSERT_GE (received.size(), 4) << c.key;
        EXPECT_EQ (juce::String ("f0077f781409") + c.number + "00f7", received[0]) << c.key;
        EXPECT_EQ (juce::String ("f0077f781408") + c.number + "00f7", received[1]) << c.key;
        EXPECT_EQ (juce::String ("f0077f7815f7"), received[2]) << c.key;
        EXPECT_EQ (juce::String ("f0077f7818f7"), received[3]) << c.key;
        EXPECT_EQ (4, received.size()) << c.key << ": one question of each kind";
    }
}

TEST_F (ApplicationShippedPanel, TheRepliesAreDrawnAsTheSynthesizerShowsThem)
{
    ASSERT_TRUE (pressMode ("Setup", K2000StandIn::setup)) << shipped.describe();
    EXPECT_TRUE (shipped.displayedText().startsWith ("SetupMode"));

    ASSERT_TRUE (pressMode ("Program", K2000StandIn::program)) << shipped.describe();
    EXPECT_TRUE (shipped.displayedText().startsWith ("ProgramMode"));

    // The graphics: the bar over the current program, byte for byte (6 pixels a byte).
    const auto expected = synth().getGraphicsBytes();
    auto* bytes = static_cast<const juce::uint8*> (expected.getData());
    for (int i : { 0, 400, 24 * 40 + 2, 31 * 40 + 24, 31 * 40 + 25, 2559 })
        EXPECT_EQ (juce::String ((int) bytes[i]), shipped.evaluate ("K2000.graphicsByte(" + juce::String (i + 1) + ")")) << i;
}

TEST_F (ApplicationShippedPanel, PlusMinusAndSixWheelClicksChangeTheProgramShown)
{
    press ("Plus");
    ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return synth().getProgramNumber() == 2; }));
    ASSERT_TRUE (waitForScreen (synth().getScreenText()));

    // Six steps of the wheel, one after the other, each reaching the wheel's script before the
    // next (the update queue drained, as its timer does) and all within the moment the script
    // gathers them: no timer runs in between, however busy the machine is.
    synth().clearReceived();
    auto* wheel = shipped.panel->getModulatorByName ("wheel");
    ASSERT_NE (nullptr, wheel);
    const int start = wheel->getProcessor().getValue();
    auto& updates = VorelModulatorUpdateQueue::getInstance();
    for (int step = 1; step <= 6; ++step)
    {
        wheel->getProcessor().setValue (start + step, changedByGUI);
        for (int i = 0; i < 16 && ! updates.isEmpty(); ++i)
            updates.drain();
    }
    ASSERT_EQ (juce::String ("6"), shipped.evaluate ("K2000.wheelClicks")) << "every step reached the script";

    ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return synth().getProgramNumber() == 8; }));
    ASSERT_TRUE (waitForScreen (synth().getScreenText()));
    EXPECT_TRUE (shipped.displayedText().contains ("  8 Jazz Organ"));

    const auto received = receivedFrom ("f0077f78140d", 2);
    ASSERT_GE (received.size(), 2);
    EXPECT_EQ (juce::String ("f0077f78140d0046f7"), received[0]);
    EXPECT_GE (received.indexOf ("f0077f7815f7"), 1) << "the text is asked for after the turn";
    EXPECT_FALSE (received.contains ("f0077f78140d0041f7"));

    press ("Minus");
    ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return synth().getProgramNumber() == 7; }));
}

// A reply that cannot be drawn leaves the last good screen on the display, and the screen is asked
// for again: at once for a screen the synthesizer sent spoilt, at the next round for a message that
// was no reply at all.
TEST_F (ApplicationShippedPanel, ABadReplyIsIgnoredAskedAgainAndTheLastGoodScreenStays)
{
    struct Case { K2000StandIn::Fault fault; const char* what; };
    const Case cases[] = {
        { K2000StandIn::Fault::cut, "cut" },
        { K2000StandIn::Fault::short_, "caught mid-redraw" },
        { K2000StandIn::Fault::byteAhead, "a byte ahead and no terminator" },
        { K2000StandIn::Fault::foreignMaker, "another maker" },
        { K2000StandIn::Fault::foreignProduct, "another product" },
    };

    VorelTest::LogCapture log;

    for (const auto& c : cases)
    {
        const auto before = shipped.displayedText();
        ASSERT_TRUE (before.startsWith ("ProgramMode")) << c.what;
        synth().clearReceived();

        // The synthesizer goes to its Master page, but every reply is spoiled: the display keeps
        // the last good screen, and the panel asks again.
        synth().spoilNextReplies (c.fault, 1000);
        press ("Master");
        ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return synth().getMode() == K2000StandIn::master
                                                                  && hexOf (synth().getReceived()).indexOf ("f0077f7815f7", false, 3) >= 3; }))
            << c.what << ": " << shipped.describe();
        VorelTest::runMessageLoopUntilIdle (50);
        EXPECT_EQ (before, shipped.displayedText()) << c.what;

        // The next good replies are drawn.
        synth().spoilNextReplies (K2000StandIn::Fault::none, 0);
        ASSERT_EQ (juce::String (""), shipped.run ("K2000.askScreen()"));
        ASSERT_TRUE (waitForScreen (synth().getScreenText())) << c.what;
        EXPECT_TRUE (shipped.displayedText().startsWith ("MasterMode")) << c.what;

        ASSERT_TRUE (pressMode ("Program", K2000StandIn::program)) << c.what;
    }

    for (auto& line : log.deliveredLines())
        EXPECT_FALSE (line.contains ("Callback error") || line.contains ("attempt to") || line.contains ("K2000 front panel:")) << line;
}

TEST_F (ApplicationShippedPanel, TheDeviceIdAndPortsAreChosenInThePanel)
{
    // The lists show the ports the panel uses (the fixture chose them after the panel loaded).
    const auto shownIn = [&] (const char* list) { return shipped.panel->getModulatorByName (list)->getComponent()->getComponentText(); };
    ASSERT_EQ (juce::String (""), shipped.run ("K2000.takeSettings()"));
    EXPECT_EQ (juce::String (ShippedPanelWithSynth::toSynth), shownIn ("midiOutput"));
    EXPECT_EQ (juce::String (ShippedPanelWithSynth::fromSynth), shownIn ("midiInput"));
    EXPECT_EQ (juce::String ("Any"), shownIn ("deviceId"));

    // Device ID 5: the messages carry it; the stand-in (device 0) no longer answers them.
    auto* id = shipped.panel->getModulatorByName ("deviceId");
    ASSERT_NE (nullptr, id);
    id->getProcessor().setValue (6, changedByGUI);
    ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return hexOf (synth().getReceived()).contains ("f007057815f7"); }));
    VorelTest::runMessageLoopUntilIdle (50);
    synth().clearReceived();
    press ("Disk");
    const auto received = receivedFrom ("f00705781409", 1);
    ASSERT_GE (received.size(), 1);
    EXPECT_EQ (juce::String ("f00705781409" "4500f7"), received[0]);
    EXPECT_EQ (K2000StandIn::program, synth().getMode());

    // The port choices list the loopback's ports; choosing "-- None" closes the output.
    const auto outputs = shipped.evaluate ("table.concat(K2000.portLists.midiOutput.names, '|')");
    EXPECT_TRUE (outputs.startsWith ("-- None|")) << outputs;
    EXPECT_TRUE (outputs.contains (ShippedPanelWithSynth::toSynth)) << outputs;
    auto* output = shipped.panel->getModulatorByName ("midiOutput");
    ASSERT_NE (nullptr, output);
    const int toSynth = juce::StringArray::fromTokens (outputs, "|", {}).indexOf (ShippedPanelWithSynth::toSynth);
    output->getProcessor().setValue (toSynth, changedByGUI);
    VorelTest::runMessageLoopUntilIdle (50);
    EXPECT_EQ (juce::String (ShippedPanelWithSynth::toSynth), shipped.panel->getProperty (Ids::panelMidiOutputDevice).toString());
    output->getProcessor().setValue (0, changedByGUI);
    EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] {
        return shipped.panel->getProperty (Ids::panelMidiOutputDevice).toString() == "-- None"; }));
    EXPECT_EQ (juce::String ("-- None"), shownIn ("midiOutput"));

    // A port the panel names that is not there now stays its choice.
    shipped.panel->setProperty (Ids::panelMidiOutputDevice, "Unplugged Synth", false);
    ASSERT_EQ (juce::String (""), shipped.run ("K2000.takeSettings()"));
    EXPECT_EQ (juce::String ("Unplugged Synth"), shownIn ("midiOutput"));
    EXPECT_EQ (juce::String ("Unplugged Synth"), shipped.panel->getProperty (Ids::panelMidiOutputDevice).toString());
}

// What the display holds after one reply: a whole screen reply of the panel's device is drawn, its 8
// rows or its pixels exactly; anything else leaves the last good screen. A screen reply is F0 07
// <device id> 78 19, the screen's bytes, 00, F7: 327 bytes with the 320 characters of the text,
// 2,567 with the 2,560 bytes of the graphics.
TEST_F (ApplicationShippedPanel, AReplyIsDrawnOnlyWhenItIsAWholeScreenOfThePanelsDevice)
{
    enum Spoil { whole, cut, byteAhead, foreignMaker };
    struct Case { const char* what; bool graphics; int screenBytes; int replyDevice; int panelDevice; Spoil spoil; bool drawn; };
    constexpr int any = 127;
    const Case cases[] = {
        { "text, 327 bytes, device 0",                     false, 320,  0,   any, whole,        true },
        { "text, device 5",                                false, 320,  5,   any, whole,        true },
        { "text, device 127",                              false, 320,  127, any, whole,        true },
        { "text of device 5 to a panel of device 5",       false, 320,  5,   5,   whole,        true },
        { "text of device 0 to a panel of device 5",       false, 320,  0,   5,   whole,        false },
        { "text, 326 bytes: caught mid-redraw",            false, 319,  0,   any, whole,        false },
        { "text, 328 bytes",                               false, 321,  0,   any, whole,        false },
        { "text, a byte ahead and no terminator",          false, 320,  0,   any, byteAhead,    false },
        { "text, cut",                                     false, 320,  0,   any, cut,          false },
        { "text, another maker",                           false, 320,  0,   any, foreignMaker, false },
        { "graphics, 2,567 bytes, device 0",               true,  2560, 0,   any, whole,        true },
        { "graphics, device 127",                          true,  2560, 127, any, whole,        true },
        { "graphics of device 5 to a panel of device 5",   true,  2560, 5,   5,   whole,        true },
        { "graphics, 2,566 bytes",                         true,  2559, 0,   any, whole,        false },
        { "graphics, 2,568 bytes",                         true,  2561, 0,   any, whole,        false },
        { "graphics, a byte ahead and no terminator",      true,  2560, 0,   any, byteAhead,    false },
        { "graphics, cut",                                 true,  2560, 0,   any, cut,          false },
        { "graphics, another maker",                       true,  2560, 0,   any, foreignMaker, false },
    };

    // Nothing but the test's replies (a question re-asked on a busy machine would bring the
    // synthesizer's own screen in between).
    ASSERT_TRUE (silenceTheSynthesizer());
    auto* deviceId = shipped.panel->getModulatorByName ("deviceId");
    ASSERT_NE (nullptr, deviceId);

    const auto deliver = [&] (const juce::MidiMessage& m) { shipped.loopback->deliverNow (ShippedPanelWithSynth::fromSynth, m); };
    const auto shownPixels = [&] { return shipped.evaluate ("(K2000.graphicsBytes:gsub('.', function(c) return string.format('%02x', c:byte()) end))"); };

    for (const auto& c : cases)
    {
        // The panel's device ID.
        const int panelValue = c.panelDevice == any ? 0 : c.panelDevice + 1;
        if (deviceId->getProcessor().getValue() != panelValue)
            deviceId->getProcessor().setValue (panelValue, changedByGUI);
        // The choice reaches the script through the value updates; until then the script still
        // takes replies of the device before.
        ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return shipped.evaluate ("K2000.deviceId") == juce::String (c.panelDevice); }))
            << c.what;

        // A good screen first, from any device: the synthesizer's own.
        const int good = shipped.evaluate ("K2000.goodReplies").getIntValue();
        deliver (K2000StandIn::screenReply (127, synth().getScreenTextBytes()));
        deliver (K2000StandIn::screenReply (127, synth().getGraphicsBytes()));
        ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return shipped.evaluate ("K2000.goodReplies").getIntValue() >= good + 2; })) << c.what;
        const auto lastText = shipped.displayedText();
        const auto lastPixels = shownPixels();
        ASSERT_EQ (synth().getScreenText(), lastText) << c.what;

        // The case's screen, unlike the synthesizer's: a text of its own in every row, or pixel
        // bytes counting up (with bits above the 6 pixels: they are no pixels).
        juce::MemoryBlock screen;
        juce::StringArray rows;
        juce::String pixels;
        for (int i = 0; i < c.screenBytes; ++i)
        {
            const auto b = (juce::uint8) (c.graphics ? (i * 7) % 128 : ' ' + (i % 40 == 0 ? i / 40 + 'A' - ' ' : 0));
            screen.append (&b, 1);
            if (c.graphics && i < 2560)
                pixels << juce::String::toHexString ((int) (b & 0x3f)).paddedLeft ('0', 2);
        }
        for (int r = 0; r < 8; ++r)
            rows.add (juce::String::charToString ((juce::juce_wchar) ('A' + r)).paddedRight (' ', 40));

        auto reply = K2000StandIn::screenReply (c.replyDevice, screen);
        juce::MemoryBlock bytes (reply.getRawData(), (size_t) reply.getRawDataSize());
        auto* b = static_cast<juce::uint8*> (bytes.getData());
        switch (c.spoil)
        {
            case whole:        break;
            case cut:          bytes.setSize (bytes.getSize() - 1); break;
            case foreignMaker: b[1] = 0x41; break;
            case byteAhead:
            {
                bytes.removeSection (bytes.getSize() - 2, 1);
                const juce::uint8 ahead = 0;
                bytes.insert (&ahead, 1, 5);
                break;
            }
        }

        const int ignored = shipped.evaluate ("K2000.ignoredReplies").getIntValue();
        const int drawn = shipped.evaluate ("K2000.goodReplies").getIntValue();
        deliver (juce::MidiMessage (bytes.getData(), (int) bytes.getSize()));

        if (c.drawn)
        {
            ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return shipped.evaluate ("K2000.goodReplies").getIntValue() > drawn; }))
                << c.what << ": " << shipped.describe();
            if (c.graphics)
                EXPECT_EQ (pixels, shownPixels()) << c.what;
            else
                EXPECT_EQ (rows.joinIntoString ("\n"), shipped.displayedText()) << c.what;
        }
        else
        {
            ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return shipped.evaluate ("K2000.ignoredReplies").getIntValue() > ignored; }))
                << c.what << ": " << shipped.describe();
            VorelTest::runMessageLoopUntilIdle (20);
            EXPECT_EQ (lastText, shipped.displayedText()) << c.what;
            EXPECT_EQ (lastPixels, shownPixels()) << c.what;
        }
    }
}

// The display drawn into an image (480 by 128, two screen pixels a side): single pixels in ink,
// the line under the title row, the bar over the current program in ink with its text in the
// paper colour, and the title's text in ink.
TEST_F (ApplicationShippedPanel, TheDisplayDrawsItsPixelsAndInvertsTheCellsUnderTheBar)
{
    // Pixel row 40 starts with 21h: pixels 0 and 5 set, 1 to 4 clear. The bar's last byte of its
    // last row is 3Eh: that cell is not full, and its row of cells no longer the same in all 8 rows.
    // No reply of the synthesizer's can come after the test's and take its place.
    ASSERT_TRUE (silenceTheSynthesizer());

    auto screen = synth().getGraphicsBytes();
    static_cast<juce::uint8*> (screen.getData())[40 * 40] = 0x21;
    static_cast<juce::uint8*> (screen.getData())[31 * 40 + 24] = 0x3e;
    shipped.loopback->deliverNow (ShippedPanelWithSynth::fromSynth, K2000StandIn::screenReply (0, screen));
    ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return shipped.evaluate ("K2000.graphicsByte(1601)") == "33"; }));

    auto* display = shipped.panel->getModulatorByName ("display")->getComponent();
    ASSERT_EQ (juce::Rectangle<int> (0, 0, 480, 128), display->getLocalBounds());
    juce::Image image (juce::Image::ARGB, 480, 128, true);
    {
        juce::Graphics g (image);
        display->paintEntireComponent (g, false);
    }
    const auto isInk = [&] (int x, int y) { return image.getPixelAt (x, y).getGreen() < 0x80; };

    struct Probe { int x, y; bool ink; const char* what; };
    const Probe probes[] = {
        { 0, 80, true, "pixel 0 of row 40" },     { 11, 81, true, "pixel 5 of row 40" },
        { 4, 80, false, "pixel 2 of row 40" },    { 9, 81, false, "pixel 4 of row 40" },
        { 0, 20, true, "line under the title" }, { 479, 21, true, "its end" },
        { 120, 30, false, "a blank row" },        { 26, 49, true, "the bar's blank first cell" },
        { 301, 49, false, "right of the bar" },   { 23, 60, false, "left of the bar" },
        { 296, 62, true, "pixel 4 of the 3Eh" },  { 298, 63, false, "pixel 5 of the 3Eh" },
    };
    for (const auto& p : probes)
        EXPECT_EQ (p.ink, isInk (p.x, p.y)) << p.what << " at " << p.x << "," << p.y;

    const auto countIn = [&] (juce::Rectangle<int> area, bool ink)
    {
        int n = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                n += isInk (x, y) == ink ? 1 : 0;
        return n;
    };
    EXPECT_GT (countIn ({ 24, 48, 276, 16 }, false), 40) << "the current program's name, light on the bar";
    EXPECT_GT (countIn ({ 0, 0, 480, 16 }, true), 40) << "the title's text";
}

// The embedded panel's resources are written into its own folder only: a panel of another identifier
// opened while the program holds them keeps its folder free of them.
TEST (ApplicationShippedPanelResources, TheEmbeddedResourcesGoOnlyToTheEmbeddedPanel)
{
    VorelTest::ManagerFixture fixture;
    auto& manager = *fixture.manager;
    manager.setInstanceTree (VorelTest::shippedPanelTree());
    manager.setInstanceResourceTree (VorelTest::shippedResourceTree());
    const auto folderOf = [&] (const char* uid) { return VorelPanel::getPanelDataDirectory (manager.getSettingsDirectory(), uid); };

    juce::ValueTree other (Ids::panel);
    other.setProperty (Ids::name, "Other", nullptr);
    other.setProperty (Ids::panelUID, "other-panel", nullptr);
    ASSERT_NE (nullptr, manager.addPanel (other));
    EXPECT_FALSE (folderOf ("other-panel").getChildFile ("body.png").exists());

    ASSERT_NE (nullptr, manager.addPanel (VorelTest::shippedPanelTree()));
    EXPECT_TRUE (folderOf ("k2000-front-panel").getChildFile ("body.png").existsAsFile());
}
