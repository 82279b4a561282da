/*
 * Exercises the log from the text of a line to its delivery. Lines may be logged on different
 * threads, but listeners hear of them while the message loop runs, so the tests log, run the loop
 * until idle and then read what a recording listener collected. Error lines also raise a warning
 * box, which the dialogs here replace with one that records the question and can run the message
 * loop itself. A log has to outlive its listeners, because they unregister from it when they are
 * destroyed.
 */
#include "core/VorelLog.h"
#include "support/AnsweringDialogs.h"
#include "support/VorelTestHelpers.h"
#include <gtest/gtest.h>
#include <functional>
#include <thread>

namespace
{
    // Records every line it is told, and can run something of the test's inside the delivery.
    struct RecordingListener : public VorelLog::Listener
    {
        // Registers itself at once, so the order in which a test declares its listeners is their
        // order of registration. Listeners given the same sharedOrder write their names into one
        // list, which shows the order between them.
        explicit RecordingListener (VorelLog& l, std::vector<juce::String>* sharedOrder = nullptr, juce::String n = {})
            : log (l), order (sharedOrder), name (std::move (n))
        {
            log.addListener (this);
        }

        ~RecordingListener() override { log.removeListener (this); }

        void messageLogged (const VorelLogMessage& message) override
        {
            // Recorded before onLine runs, so a callback that logs or unregisters this listener
            // finds the line already counted.
            lines.push_back (message);
            if (order != nullptr)
                order->push_back (name);
            if (onLine)
                onLine (message);
        }

        juce::StringArray texts() const
        {
            juce::StringArray t;
            for (auto& l : lines)
                t.add (l.message);
            return t;
        }

        VorelLog& log;
        std::vector<juce::String>* order;
        juce::String name;
        std::vector<VorelLogMessage> lines;
        std::function<void (const VorelLogMessage&)> onLine;
    };

    // Answering dialogs that, like the real modal box, run the message loop while they are shown,
    // and let the test log from inside the box.
    struct ModalLoopDialogs : public AnsweringDialogs
    {
        // The base records the question first, so it is counted even if insideBox then deletes the
        // log. The 20 ms of message loop afterwards let messages already posted run while the
        // delivery that opened the box is still on the stack.
        void showMessage (Icon icon, const juce::String& title, const juce::String& text,
                          const juce::String& button) override
        {
            AnsweringDialogs::showMessage (icon, title, text, button);

            if (insideBox)
                insideBox (text);

            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        }

        std::function<void (const juce::String&)> insideBox;
    };

    ModalLoopDialogs& installModalLoopDialogs()
    {
        auto d = std::make_unique<ModalLoopDialogs>();
        // Taken before the move, which leaves d empty. The reference is good as long as these
        // dialogs stay installed.
        auto& ref = *d;
        VorelDialogs::set (std::move (d));
        return ref;
    }

    juce::int64 localTime (int hours, int minutes, int seconds, int millis)
    {
        // juce::Time counts months from 0, so 4 is May. The last argument asks for local time,
        // which lets the expected texts hold in whatever time zone the test runs.
        return juce::Time (2021, 4, 17, hours, minutes, seconds, millis, true).toMilliseconds();
    }

    juce::MidiMessage bytes (std::vector<juce::uint8> data, double timeStamp = 0.0)
    {
        // MidiMessage copies the bytes, so the vector may go away on return.
        return juce::MidiMessage (data.data(), (int) data.size(), timeStamp);
    }
}

TEST (CoreLogFormat, TagLocalTimeAndText)
{
    // Milliseconds are padded to six digits, so 45 becomes 000045. One leading line break is
    // removed and no more: "\n\nnext" keeps its second one. Level 10, which has no name of its
    // own, is shown as INFO.
    struct Case { VorelLogLevel level; juce::int64 time; const char* text; bool withLevel; const char* line; };
    const Case cases[] = {
        { VorelLogLevel::Error, localTime (14, 3, 7, 45), "text", true, "[ERROR   ][14:03:07:000045]: text" },
        { VorelLogLevel::Info, localTime (9, 5, 3, 7), "hello", true, "[INFO    ][09:05:03:000007]: hello" },
        { VorelLogLevel::MidiOut, localTime (23, 59, 59, 999), "x", false, "[23:59:59:000999]: x" },
        { VorelLogLevel::Lua, localTime (0, 0, 0, 0), "\nnext", true, "[LUA     ][00:00:00:000000]: next" },
        { VorelLogLevel::Lua, localTime (0, 0, 0, 0), "\n\nnext", false, "[00:00:00:000000]: \nnext" },
        { (VorelLogLevel) 10, localTime (12, 0, 0, 1), "", true, "[INFO    ][12:00:00:000001]: " },
    };

    for (const auto& c : cases)
    {
        VorelLogMessage message;
        message.level = c.level;
        message.time = c.time;
        message.message = c.text;
        EXPECT_EQ (VorelLog::formatMessage (message, c.withLevel), c.line);
    }

    EXPECT_EQ (VorelLog::formatTimeStamp (localTime (14, 3, 7, 45)), "[14:03:07:000045]");
}

TEST (CoreLogFormat, LevelNamesTagsAndColours)
{
    // A tag is the name padded to 8 characters between brackets, 10 in all, so that the texts
    // after it line up. The level numbers are the enum's values and must stay in step with it.
    struct Case { int level; const char* name; const char* tag; juce::uint32 colour; };
    const Case cases[] = {
        { 0, "INFO", "[INFO    ]", 0xff000000 },
        { 1, "WARN", "[WARN    ]", 0xffb6b600 },
        { 2, "ERROR", "[ERROR   ]", 0xffb60000 },
        { 3, "DEBUG", "[DEBUG   ]", 0xff555555 },
        { 4, "LUA", "[LUA     ]", 0xff0000b6 },
        { 5, "MIDI IN", "[MIDI IN ]", 0xff4682b4 },
        { 6, "MIDI OUT", "[MIDI OUT]", 0xff8fbc8f },
        { 7, "LUA ERR", "[LUA ERR ]", 0xffb60000 },
        { 8, "LUA RERR", "[LUA RERR]", 0xffb60000 },
        { 9, "TRANS", "[TRANS   ]", 0xff8b008b },
    };

    for (const auto& c : cases)
    {
        const auto level = (VorelLogLevel) c.level;
        EXPECT_EQ ((int) VorelLog::stringToLevel (c.name), c.level);
        EXPECT_EQ (VorelLog::levelToTag (level), c.tag);
        EXPECT_EQ (VorelLog::levelToTag (level).length(), 10);
        EXPECT_EQ (VorelLog::levelToColour (level).getARGB(), c.colour) << c.name;
    }

    // The darkened framework colours the table stands for.
    EXPECT_EQ (VorelLog::levelToColour (VorelLogLevel::Warn), juce::Colours::yellow.darker());
    // darker() divides each channel by 1.4 by default: 255 / 1.4 = 182.1, cut to 182, which is the
    // b6 in the table.
    EXPECT_EQ (VorelLog::levelToColour (VorelLogLevel::LuaError), juce::Colours::red.darker());
    EXPECT_EQ (VorelLog::levelToColour (VorelLogLevel::Lua), juce::Colours::blue.darker());

    // Space around the name is ignored but case is not. A text that is no level name gives 10, and
    // the loop below shows that 10 is treated as INFO in black.
    EXPECT_EQ ((int) VorelLog::stringToLevel ("  WARN \n"), 1);
    EXPECT_EQ ((int) VorelLog::stringToLevel ("warn"), 10);
    EXPECT_EQ ((int) VorelLog::stringToLevel (""), 10);

    // Includes a negative value and one far above the range, since a level is cast from a plain
    // int and could otherwise index outside a table.
    for (int unknown : { 10, -1, 11, 1000 })
    {
        EXPECT_EQ (VorelLog::levelToTag ((VorelLogLevel) unknown), "[INFO    ]");
        EXPECT_EQ (VorelLog::levelToColour ((VorelLogLevel) unknown).getARGB(), 0xff000000u);
    }
}

TEST (CoreLog, InstanceIsTheNewestLogAndLoggingWithoutOneDoesNothing)
{
    // The instance is shared by the whole process, so a log left over from another test would make
    // the checks below meaningless.
    ASSERT_EQ (VorelLog::instance.load(), nullptr);
    VorelLog::log ("nobody hears this", VorelLogLevel::Error);

    {
        auto older = std::make_unique<VorelLog> (false);
        EXPECT_EQ (VorelLog::instance.load(), older.get());

        {
            VorelLog newer (false);
            EXPECT_EQ (VorelLog::instance.load(), &newer);
            RecordingListener listener (newer);

            // Deleting an older log leaves the newest in place.
            older.reset();
            EXPECT_EQ (VorelLog::instance.load(), &newer);

            VorelLog::log ("  spaced\r\n", VorelLogLevel::Warn);
            VorelTest::runMessageLoopUntilIdle();

            // An assert rather than an expect, because reading lines[0] of an empty vector is
            // undefined.
            ASSERT_EQ (listener.lines.size(), 1u);
            EXPECT_EQ (listener.lines[0].message, "spaced");
            EXPECT_EQ (listener.lines[0].level, VorelLogLevel::Warn);
            // The time is taken from the clock, so it can only be compared loosely: within a
            // minute.
            EXPECT_LE (std::abs (listener.lines[0].time - juce::Time::currentTimeMillis()), 60000);
        }

        EXPECT_EQ (VorelLog::instance.load(), nullptr);
        // The framework keeps a bare pointer to its current logger, so a log that goes away must
        // not stay registered there.
        EXPECT_EQ (juce::Logger::getCurrentLogger(), nullptr);
    }
}

TEST (CoreLog, ListenersAreToldLastRegisteredFirst)
{
    VorelLog log (false);
    std::vector<juce::String> order;
    RecordingListener a (log, &order, "a");
    RecordingListener b (log, &order, "b");
    RecordingListener c (log, &order, "c");

    // Null and repeated registrations are ignored.
    log.addListener (nullptr);
    // Were b entered twice or moved to the end by this call, the order checked below would show
    // it.
    log.addListener (&b);

    // b removes itself while it is told; c (already told) and a are still served.
    b.onLine = [&] (const VorelLogMessage&) { log.removeListener (&b); };

    log.logMessage ("one", VorelLogLevel::Info);
    log.logMessage ("two", VorelLogLevel::Info);
    VorelTest::runMessageLoopUntilIdle();

    // "one" reaches c, b and a. b has then unregistered, so "two" reaches c and a.
    EXPECT_EQ (order, (std::vector<juce::String> { "c", "b", "a", "c", "a" }));
    EXPECT_EQ (a.texts(), juce::StringArray ({ "one", "two" }));
}

TEST (CoreLog, ListenerRemovingOthersDoesNotSkipOrRepeat)
{
    VorelLog log (false);
    std::vector<juce::String> order;
    RecordingListener a (log, &order, "a");
    RecordingListener b (log, &order, "b");
    RecordingListener c (log, &order, "c");
    RecordingListener d (log, &order, "d");

    // d, told first, removes c and b: only a is left below it.
    d.onLine = [&] (const VorelLogMessage&) { log.removeListener (&c); log.removeListener (&b); };

    log.logMessage ("x", VorelLogLevel::Info);
    VorelTest::runMessageLoopUntilIdle();

    // c and b were registered when the delivery began but are gone by their turn. Walking a copy
    // of the list would still call them, which is dangerous if they have been deleted.
    EXPECT_EQ (order, (std::vector<juce::String> { "d", "a" }));
}

TEST (CoreLog, ErrorLinesShowTheWarningBoxBeforeTheListenersHearOfThem)
{
    VorelLog log (false);
    RecordingListener listener (log);
    // Holds how many lines the listener had heard when each box opened, which shows the order of
    // boxes and deliveries.
    std::vector<size_t> linesSeenAtEachBox;

    auto& modal = installModalLoopDialogs();
    modal.insideBox = [&] (const juce::String&) { linesSeenAtEachBox.push_back (listener.lines.size()); };

    log.logMessage ("first", VorelLogLevel::Error);
    log.logMessage ("between", VorelLogLevel::Info);
    log.logMessage ("second", VorelLogLevel::Error);
    VorelTest::runMessageLoopUntilIdle();

    ASSERT_EQ (modal.asked.size(), 2u);
    EXPECT_EQ (modal.asked[0].kind, "message");
    EXPECT_EQ (modal.asked[0].title, "WARNING");
    // The time in the middle changes from run to run, so the start and the end of the line are
    // checked separately.
    EXPECT_TRUE (modal.asked[0].text.startsWith ("[ERROR   ]["));
    EXPECT_TRUE (modal.asked[0].text.endsWith ("]: first"));
    EXPECT_TRUE (modal.asked[1].text.endsWith ("]: second"));
    // The first box opens before "first" is heard, the second after "first" and "between". If the
    // loop inside the first box went on with the waiting lines, the second number would be
    // smaller, as "first" would still be undelivered.
    EXPECT_EQ (linesSeenAtEachBox, (std::vector<size_t> { 0, 2 }));
    EXPECT_EQ (listener.texts(), juce::StringArray ({ "first", "between", "second" }));
}

// The box's modal loop may run the message that deletes the log (a host closing its last instance):
// the delivery stops there, touching nothing of the deleted log, and nothing more is shown.
TEST (CoreLog, ALogDeletedWhileItsWarningBoxIsOpenIsNotTouchedAgain)
{
    auto log = std::make_unique<VorelLog> (false);
    // Kept outside the listener, so that it can be read after the listener is deleted.
    int heard = 0;
    {
        auto listener = std::make_unique<RecordingListener> (*log);
        listener->onLine = [&] (const VorelLogMessage&) { ++heard; };

        auto& modal = installModalLoopDialogs();
        modal.insideBox = [&] (const juce::String&)
        {
            // The listener has to go first, because its destructor calls removeListener on the
            // log.
            listener.reset();
            log.reset();
        };

        log->logMessage ("first", VorelLogLevel::Error);
        // Still waiting when the log is deleted, so a delivery that carried on would show a second
        // box.
        log->logMessage ("second", VorelLogLevel::Error);
        VorelTest::runMessageLoopUntilIdle();

        EXPECT_EQ (nullptr, log);
        EXPECT_EQ (1u, modal.asked.size());
        EXPECT_EQ (0, heard);
    }
}

// Without a display (a host run headless) an error line stays in the log: no box is laid out, and
// the listeners still hear of it.
TEST (CoreLog, WithoutADisplayErrorsOnlyGoToTheLog)
{
    struct NoDisplayDialogs : public AnsweringDialogs
    {
        bool canShowWindows() override    { return false; }
    };

    auto dialogs = std::make_unique<NoDisplayDialogs>();
    // Taken before the dialogs are handed over. The list lives inside the object, which the move
    // of the pointer leaves where it is.
    auto& asked = dialogs->asked;
    VorelDialogs::set (std::move (dialogs));

    VorelLog log (false);
    RecordingListener listener (log);
    log.logMessage ("broken", VorelLogLevel::Error);
    VorelTest::runMessageLoopUntilIdle();

    EXPECT_TRUE (asked.empty());
    EXPECT_EQ (listener.texts(), juce::StringArray ({ "broken" }));
}

// The box runs the message loop; lines logged meanwhile (from the box, from a listener, from
// another thread) are each delivered once, in the order they were logged by each source.
TEST (CoreLog, LinesLoggedDuringTheWarningBoxAreDeliveredOnce)
{
    VorelLog log (false);
    RecordingListener listener (log);
    auto& modal = installModalLoopDialogs();

    int boxes = 0;
    modal.insideBox = [&] (const juce::String&)
    {
        // Only the first box logs. "error from box" opens a box of its own, and logging from that
        // one too would go on without end.
        if (++boxes == 1)
        {
            log.logMessage ("from box", VorelLogLevel::Info);
            log.logMessage ("error from box", VorelLogLevel::Error);
        }
    };

    listener.onLine = [&] (const VorelLogMessage& m)
    {
        // Answers one particular line; a listener that logged on each line it heard would feed
        // itself forever.
        if (m.message == "from box")
            log.logMessage ("from listener", VorelLogLevel::Info);
    };

    log.logMessage ("start", VorelLogLevel::Error);
    log.logMessage ("after", VorelLogLevel::Info);
    VorelTest::runMessageLoopUntilIdle();

    // "start" and "after" were waiting before the first box opened. The box then added its two
    // lines, and "from listener" was logged while "from box" was being delivered, so it comes
    // behind "error from box".
    EXPECT_EQ (listener.texts(),
               juce::StringArray ({ "start", "after", "from box", "error from box", "from listener" }));
    EXPECT_EQ (boxes, 2);
}

TEST (CoreLog, AnotherThreadLoggingWhileErrorsAreDelivered)
{
    VorelLog log (false);
    RecordingListener listener (log);
    auto& modal = installModalLoopDialogs();

    constexpr int threadLines = 400;
    // Holds the writer back until the first box is open, so that its lines arrive while errors are
    // being delivered.
    std::atomic<bool> go { false };

    std::thread writer ([&]
    {
        while (! go.load())
            std::this_thread::yield();

        for (int i = 0; i < threadLines; ++i)
        {
            log.logMessage ("t" + juce::String (i), VorelLogLevel::Debug);
            // Pauses at 0, 50 and so on up to 350, eight times in all, to spread the writing over
            // more of the delivery.
            if (i % 50 == 0)
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    });

    modal.insideBox = [&] (const juce::String&) { go = true; };

    for (int i = 0; i < 5; ++i)
        log.logMessage ("e" + juce::String (i), VorelLogLevel::Error);

    // Expects 400 + 5 = 405 lines and gives up after 20 seconds, so that a lost line fails the
    // test instead of hanging it here.
    const bool all = VorelTest::runMessageLoopUntil ([&] { return listener.lines.size() >= threadLines + 5; }, 20000);
    // Joined before the asserts: a failed one returns from the test, and destroying a thread that
    // is still joinable ends the process.
    writer.join();
    // One more run of the loop gives a line delivered twice the chance to show up in the count.
    VorelTest::runMessageLoopUntilIdle();

    EXPECT_TRUE (all);
    ASSERT_EQ (listener.lines.size(), (size_t) threadLines + 5);

    // How the two sources mix is left open. Each has its own counter, so a line lost, repeated or
    // out of order within its source shifts the numbers and fails.
    int nextThreadLine = 0, nextError = 0;

    for (auto& line : listener.lines)
    {
        if (line.message.startsWithChar ('t'))
            EXPECT_EQ (line.message, "t" + juce::String (nextThreadLine++));
        else
            EXPECT_EQ (line.message, "e" + juce::String (nextError++));
    }

    EXPECT_EQ (nextThreadLine, threadLines);
    EXPECT_EQ (nextError, 5);
    EXPECT_EQ (modal.count ("message"), 5);
}

TEST (CoreLog, FrameworkLogCallsBecomeInfoLines)
{
    VorelLog log (false);
    RecordingListener listener (log);

    // Creating a log makes it the framework's current logger, which is how writeToLog reaches the
    // listeners below.
    EXPECT_EQ (juce::Logger::getCurrentLogger(), &log);
    juce::Logger::writeToLog (" from the framework ");
    VorelTest::runMessageLoopUntilIdle();

    ASSERT_EQ (listener.lines.size(), 1u);
    EXPECT_EQ (listener.lines[0].message, "from the framework");
    EXPECT_EQ (listener.lines[0].level, VorelLogLevel::Info);
}

TEST (CoreLogMidi, DisplayOptionsPickThePieces)
{
    VorelLog log (false);
    const auto cc = bytes ({ 0xb0, 0x07, 0x64 }, 2.5);

    // A time of 0 or more is printed as a whole number padded to six digits, so 3 gives 000003.
    // With -1 the message's own 2.5 is used, with six decimals. The pieces have a fixed order of
    // their own, as the last case shows: time, size, name. The monitor and device name bits add no
    // text here.
    struct Case { int options; double time; const char* text; };
    const Case cases[] = {
        { VorelLog::showName, -1, " [Controller]" },
        { VorelLog::showChannel, -1, " Ch:[ 1]" },
        { VorelLog::showNumber, -1, " No:[   7]" },
        { VorelLog::showValue, -1, " Val:[ 100]" },
        { VorelLog::showRaw, -1, " RAW:[b0 07 64]" },
        { VorelLog::showRaw | VorelLog::rawInDecimal, -1, " RAW:[176 007 100]" },
        { VorelLog::showTimestamp, 3, " Time(000003)" },
        { VorelLog::showTimestamp, -1, " Time(2.500000)" },
        { VorelLog::showRawSize, -1, " Size:[     3]" },
        { VorelLog::monitorInput | VorelLog::monitorOutput | VorelLog::showDeviceName, -1, "" },
        { VorelLog::showName | VorelLog::showTimestamp | VorelLog::showRawSize, 0, " Time(000000) Size:[     3] [Controller]" },
    };

    for (const auto& c : cases)
    {
        log.setLogOptions (c.options);
        EXPECT_EQ (log.getLogOptions(), c.options);
        EXPECT_EQ (log.formatMidiMessage (cc, c.time), c.text) << c.options;
    }
}

TEST (CoreLogMidi, MonitorBitsGateEachDirection)
{
    VorelLog log (false);
    RecordingListener listener (log);
    const auto cc = bytes ({ 0xb0, 0x07, 0x64 });

    // Bit 0x100 lets input through, 0x200 output, and 0x400 puts the device name in front. A null
    // logged means that no line is expected, while "" means a line without text: 0x300 opens both
    // directions but picks nothing to show. A level that is neither direction is dropped even with
    // both bits set.
    struct Case { int options; VorelLogLevel direction; bool output; const char* logged; };
    const Case cases[] = {
        { 0x100 | 0x2, VorelLogLevel::MidiIn, false, "[Controller]" },
        { 0x100 | 0x400 | 0x2, VorelLogLevel::MidiIn, false, "Dev:[Synth] [Controller]" },
        { 0x100 | 0x2, VorelLogLevel::MidiOut, false, nullptr },
        { 0x100 | 0x2, VorelLogLevel::MidiOut, true, nullptr },
        { 0x200 | 0x2, VorelLogLevel::MidiIn, false, nullptr },
        { 0x200 | 0x400 | 0x2, VorelLogLevel::MidiOut, false, "Dev:[Synth] [Controller]" },
        { 0x200 | 0x2, VorelLogLevel::MidiOut, true, "[Controller]" },
        { 0x300 | 0x2, VorelLogLevel::Info, false, nullptr },
        { 0x300, VorelLogLevel::MidiIn, false, "" },
    };

    for (const auto& c : cases)
    {
        // One listener serves all the cases, so the lines of the case before must go.
        listener.lines.clear();
        log.setLogOptions (c.options);

        if (c.output)
            log.logMidiOutput ("Synth", cc);
        else
            log.logMidiMessage ("Synth", cc, -1, c.direction);

        VorelTest::runMessageLoopUntilIdle();

        if (c.logged == nullptr)
        {
            EXPECT_TRUE (listener.lines.empty()) << c.options;
        }
        else
        {
            ASSERT_EQ (listener.lines.size(), 1u) << c.options;
            EXPECT_EQ (listener.lines[0].message, c.logged);
            // logMidiOutput takes no level, so its lines have to come out as MidiOut by
            // themselves.
            EXPECT_EQ (listener.lines[0].level, c.output ? VorelLogLevel::MidiOut : c.direction);
        }
    }
}

// The MIDI input thread hands the message over as it is; its line is made on the message thread, with
// the display options it was logged under, in the order of the other lines.
TEST (CoreLogMidi, LinesAreMadeLaterWithTheOptionsOfTheirTime)
{
    VorelLog log (false);
    RecordingListener listener (log);
    const auto sysEx = bytes ({ 0xf0, 0x7e, 0x01, 0xf7 });

    log.setLogOptions (VorelLog::monitorInput | VorelLog::showName | VorelLog::showRaw);
    std::thread midiInput ([&] {
        log.logMessage ("before", VorelLogLevel::Info);
        log.logMidiMessage ("Synth", sysEx, -1, VorelLogLevel::MidiIn);
        log.logMessage ("after", VorelLogLevel::Info);
    });
    // Joined before the options change, so the message was certainly logged under the first set.
    midiInput.join();

    // Changed before the loop has run. A line made with the options of the moment it is delivered
    // would show the channel instead of name and raw bytes.
    log.setLogOptions (VorelLog::monitorInput | VorelLog::showChannel);
    VorelTest::runMessageLoopUntilIdle();

    EXPECT_EQ (listener.texts(), juce::StringArray ({ "before", "[System exclusive] RAW:[f0 7e 01 f7]", "after" }));
    ASSERT_EQ (listener.lines.size(), 3u);
    EXPECT_EQ (listener.lines[1].level, VorelLogLevel::MidiIn);
}

TEST (CoreLogMidi, OutputBufferLogsEachEventAtItsSamplePosition)
{
    VorelLog log (false);
    RecordingListener listener (log);

    juce::MidiBuffer buffer;
    buffer.addEvent (bytes ({ 0x90, 0x3c, 0x40 }), 5);
    buffer.addEvent (bytes ({ 0x80, 0x3c, 0x00 }), 12);

    // Without monitorOutput the whole buffer is passed over, although a piece to show is chosen.
    log.setLogOptions (VorelLog::showName);
    log.logMidiOutputBuffer ("VST OUTPUT", buffer);
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_TRUE (listener.lines.empty());

    log.setLogOptions (VorelLog::monitorOutput | VorelLog::showDeviceName | VorelLog::showTimestamp | VorelLog::showName);
    log.logMidiOutputBuffer ("VST OUTPUT", buffer);
    VorelTest::runMessageLoopUntilIdle();

    // The sample position takes the place of the time: 5 becomes 5.000000, in the decimal form
    // used for a message's own time.
    EXPECT_EQ (listener.texts(), juce::StringArray ({ "Dev:[VST OUTPUT] Time(5.000000) [Note on]",
                                                      "Dev:[VST OUTPUT] Time(12.000000) [Note off]" }));
}

// One test for everything that touches the log file: tests may run in parallel processes and the
// file is named after the test runner.
TEST (CoreLogFile, BannerLinesSwitchingAndWritersOnOtherThreads)
{
    const auto file = juce::File::getSpecialLocation (juce::File::currentApplicationFile).withFileExtension (".log");
    // Text left by an earlier run could satisfy the searches below.
    file.deleteFile();

    // Removes the file even when a failed assert leaves the test early. It is declared outside the
    // block that holds the log, so the log is gone before the file is deleted.
    struct Cleanup { juce::File f; ~Cleanup() { f.deleteFile(); } } cleanup { file };

    {
        VorelLog log (false);
        RecordingListener listener (log);

        log.setLogToFile (true);
        EXPECT_TRUE (log.isLoggingToFile());
        ASSERT_TRUE (file.existsAsFile());
        EXPECT_TRUE (file.loadFileAsString().contains ("Vorel debug log"));

        log.logMessage ("  into the file  ", VorelLogLevel::Warn);
        juce::Logger::writeToLog ("framework line");
        VorelTest::runMessageLoopUntilIdle();

        // The file gets the tagged line; framework lines go only to the file while it is on.
        const auto lines = juce::StringArray::fromLines (file.loadFileAsString());
        EXPECT_GE (lines.indexOf ("framework line"), 0);

        int found = -1;
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].startsWith ("[WARN    ][") && lines[i].endsWith ("]: into the file"))
                found = i;

        ASSERT_GE (found, 0);
        // The digits of the time vary but their width does not, so comparing lengths shows that
        // nothing else stands between the tag and the text.
        EXPECT_EQ (lines[found].length(), juce::String ("[WARN    ][00:00:00:000000]: into the file").length());

        // "framework line" is absent: with the file on, it went there and not to the listeners.
        EXPECT_EQ (listener.texts(), juce::StringArray ("VorelLog::setLogToFile: " + file.getFullPathName(),
                                                         "into the file"));

        // Switching on again replaces the logger: a second banner, the path line goes to the old file.
        log.setLogToFile (true);
        const auto text = file.loadFileAsString();
        // The first and the last banner are at different positions, so the file holds at least
        // two.
        EXPECT_NE (text.indexOf ("Vorel debug log"), text.lastIndexOf ("Vorel debug log"));
        EXPECT_TRUE (text.contains ("VorelLog::setLogToFile: " + file.getFullPathName()));

        // Writers on other threads while the file logger is swapped and dropped again and again.
        std::atomic<bool> stop { false };
        std::vector<std::thread> writers;

        // t is captured by value because the loop changes it while the threads run; log and stop
        // are shared by reference and must outlive the join. Each writer uses both ways in, the
        // log itself and the framework's logger, since switching the file affects both.
        for (int t = 0; t < 3; ++t)
            writers.emplace_back ([&log, &stop, t]
            {
                for (int i = 0; ! stop.load(); ++i)
                {
                    log.logMessage ("w" + juce::String (t) + " " + juce::String (i), VorelLogLevel::Debug);
                    juce::Logger::writeToLog ("fw" + juce::String (t));
                    std::this_thread::sleep_for (std::chrono::microseconds (100));
                }
            });

        for (int i = 0; i < 40; ++i)
        {
            // Even rounds switch the file on and odd ones off, so the last round, 39, leaves it
            // off.
            log.setLogToFile (i % 2 == 0);
            VorelTest::runMessageLoopUntilIdle (20);
        }

        stop = true;
        for (auto& w : writers)
            w.join();

        // Off: framework lines reach the listeners again.
        log.setLogToFile (false);
        EXPECT_FALSE (log.isLoggingToFile());
        // Delivers what the writers left waiting, so that after the clear none of their lines can
        // mix with the next check.
        VorelTest::runMessageLoopUntilIdle();
        listener.lines.clear();

        juce::Logger::writeToLog ("back to the listeners");
        VorelTest::runMessageLoopUntilIdle();
        EXPECT_EQ (listener.texts(), juce::StringArray ({ "back to the listeners" }));
        EXPECT_FALSE (file.loadFileAsString().contains ("back to the listeners"));
    }
}
