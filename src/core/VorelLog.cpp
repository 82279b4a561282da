#include "core/VorelLog.h"
#include "core/VorelDialogs.h"
#include "core/VorelMidiMonitorLine.h"

std::atomic<VorelLog*> VorelLog::instance { nullptr };

namespace
{
    std::atomic<bool> writesDebuggerOutput { true };
}

void VorelLog::setDebuggerOutputIsOwnTerminal (bool isOwnTerminal)
{
    // Asked once: the framework reads the process status file for it.
    writesDebuggerOutput = isOwnTerminal || juce::juce_isRunningUnderDebugger();
}

namespace
{
    struct LevelInfo
    {
        const char* name;
        const char* tag;
        juce::uint32 colour;
    };

    const LevelInfo levelInfos[] =
    {
        { "INFO",     "[INFO    ]", 0xff000000 },
        { "WARN",     "[WARN    ]", 0xffb6b600 },
        { "ERROR",    "[ERROR   ]", 0xffb60000 },
        { "DEBUG",    "[DEBUG   ]", 0xff555555 },
        { "LUA",      "[LUA     ]", 0xff0000b6 },
        { "MIDI IN",  "[MIDI IN ]", 0xff4682b4 },
        { "MIDI OUT", "[MIDI OUT]", 0xff8fbc8f },
        { "LUA ERR",  "[LUA ERR ]", 0xffb60000 },
        { "LUA RERR", "[LUA RERR]", 0xffb60000 },
        { "TRANS",    "[TRANS   ]", 0xff8b008b }
    };

    constexpr int numLevels = (int) (sizeof (levelInfos) / sizeof (levelInfos[0]));

    // Unknown levels read as INFO.
    const LevelInfo& infoOf (VorelLogLevel level)
    {
        const int index = (int) level;
        return levelInfos[index >= 0 && index < numLevels ? index : 0];
    }
}

VorelLog::VorelLog (bool logToFile)
{
    instance = this;
    setLogToFile (logToFile);
}

VorelLog::~VorelLog()
{
    // Another, newer log may have taken over meanwhile: leave it in place.
    VorelLog* self = this;
    instance.compare_exchange_strong (self, nullptr);

    if (juce::Logger::getCurrentLogger() == this)
        juce::Logger::setCurrentLogger (nullptr);

    alive->store (false);
    cancelPendingUpdate();

    std::unique_ptr<juce::FileLogger> oldLogger;
    {
        const juce::ScopedLock sl (fileLoggerLock);
        fileLoggingOn = false;
        oldLogger = std::move (fileLogger);
    }
    oldLogger.reset();

    const juce::ScopedLock sl (pendingLock);
    pendingLines.clear();
}

void VorelLog::log (const juce::String& text, VorelLogLevel level)
{
    if (auto* log = instance.load())
        log->logMessage (text, level);
}

//==============================================================================
// Any thread: the caller pays a string build, the file write (when on) and a lock for the append.
void VorelLog::logMessage (const juce::String& text, VorelLogLevel level)
{
    if (writesDebuggerOutput.load (std::memory_order_relaxed))
        juce::Logger::outputDebugString (text);

    VorelLogMessage message;
    message.message = text.trim();
    message.level = level;
    message.time = juce::Time::currentTimeMillis();

    if (fileLoggingOn)
        writeToFile (formatMessage (message, true).trim());

    PendingLine pending;
    pending.line = std::move (message);
    addPending (std::move (pending));
}

void VorelLog::addPending (PendingLine&& pending)
{
    {
        const juce::ScopedLock sl (pendingLock);
        pendingLines.push_back (std::move (pending));
    }

    triggerAsyncUpdate();
}

void VorelLog::formatPendingMidi (PendingLine& pending)
{
    const juce::String devicePart ((pending.options & showDeviceName) != 0 ? " Dev:[" + pending.deviceName + "]" : juce::String());
    const auto text = devicePart + formatMidiMessage (pending.midi, pending.midiTime, pending.options);

    juce::Logger::outputDebugString (text);
    pending.line.message = text.trim();
    pending.isMidi = false;
    pending.midi = {};

    if (fileLoggingOn)
        writeToFile (formatMessage (pending.line, true).trim());
}

// The framework's log calls: only to the file while file logging is on, else an Info line.
void VorelLog::logMessage (const juce::String& text)
{
    {
        const juce::ScopedLock sl (fileLoggerLock);

        if (fileLogger != nullptr)
        {
            fileLogger->logMessage (text);
            return;
        }
    }

    logMessage (text, VorelLogLevel::Info);
}

void VorelLog::writeToFile (const juce::String& line)
{
    // The lock keeps the logger alive while it writes: setLogToFile swaps it on the message thread.
    const juce::ScopedLock sl (fileLoggerLock);

    if (fileLogger != nullptr)
        fileLogger->logMessage (line);
}

//==============================================================================
// Message thread. A warning box runs a modal loop, inside which this can be called again; the
// outer run keeps delivering until the queue is empty, so the inner one leaves it alone. Lines are
// taken out of the queue before they are delivered: none is delivered twice and none is dropped.
void VorelLog::handleAsyncUpdate()
{
    if (delivering)
        return;

    // The warning box's modal loop dispatches other messages, and one of them may delete this log
    // (a host closing the last plug-in instance): after the box, nothing of it is touched again then.
    const auto stillAlive = alive;
    delivering = true;

    for (;;)
    {
        std::vector<PendingLine> batch;
        {
            const juce::ScopedLock sl (pendingLock);
            batch.swap (pendingLines);
        }

        if (batch.empty())
            break;

        for (auto& pending : batch)
        {
            if (pending.isMidi)
                formatPendingMidi (pending);

            const auto& line = pending.line;

            if (line.level == VorelLogLevel::Error && VorelDialogs::get().canShowWindows())
            {
                VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, "WARNING",
                                                 formatMessage (line, true), "OK");

                if (! stillAlive->load())
                    return;
            }

            // Last registered first. A listener may remove itself or others while it is told (or be
            // deleted): each registered one hears the line once, a removed one no more.
            const auto listenersNow = listeners;

            for (int i = listenersNow.size(); --i >= 0;)
                if (auto* listener = listenersNow.getUnchecked (i); listeners.contains (listener))
                    listener->messageLogged (line);

            if (! stillAlive->load())
                return;
        }
    }

    delivering = false;
}

//==============================================================================
void VorelLog::setLogToFile (bool shouldLogToFile)
{
    JUCE_ASSERT_MESSAGE_THREAD

    std::unique_ptr<juce::FileLogger> newLogger;

    if (shouldLogToFile)
    {
        const auto file = juce::File::getSpecialLocation (juce::File::currentApplicationFile)
                              .withFileExtension (".log");

        juce::Logger::writeToLog ("VorelLog::setLogToFile: " + file.getFullPathName());
        newLogger = std::make_unique<juce::FileLogger> (file, "Vorel debug log");
    }

    // The log stays the framework's logger and hands framework lines to the file itself, so that no
    // thread can reach a file logger through the framework's unguarded pointer after it is deleted.
    if (juce::Logger::getCurrentLogger() != this)
        juce::Logger::setCurrentLogger (this);

    std::unique_ptr<juce::FileLogger> oldLogger;
    {
        const juce::ScopedLock sl (fileLoggerLock);
        oldLogger = std::move (fileLogger);
        fileLogger = std::move (newLogger);
        fileLoggingOn = shouldLogToFile;
    }

    oldLogger.reset();
}

bool VorelLog::isLoggingToFile() const
{
    return fileLoggingOn;
}

void VorelLog::addListener (Listener* listener)
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void VorelLog::removeListener (Listener* listener)
{
    JUCE_ASSERT_MESSAGE_THREAD
    listeners.removeFirstMatchingValue (listener);
}

void VorelLog::setLogOptions (int options)
{
    logOptions.exchange (options);
}

int VorelLog::getLogOptions() const
{
    return logOptions.load();
}

//==============================================================================
juce::String VorelLog::formatTimeStamp (juce::int64 timeMilliseconds)
{
    const auto millis = (int) (((timeMilliseconds % 1000) + 1000) % 1000);
    return juce::Time (timeMilliseconds).formatted ("[%H:%M:%S:") + juce::String::formatted ("%06d]", millis);
}

juce::String VorelLog::formatMessage (const VorelLogMessage& message, bool withLevel)
{
    juce::String line;

    if (withLevel)
        line << levelToTag (message.level);

    line << formatTimeStamp (message.time) << ": ";

    if (message.message.startsWithChar ('\n'))
        line << message.message.substring (1);
    else
        line << message.message;

    return line;
}

VorelLogLevel VorelLog::stringToLevel (const juce::String& name)
{
    const auto trimmed = name.trim();

    for (int i = 0; i < numLevels; ++i)
        if (trimmed == levelInfos[i].name)
            return (VorelLogLevel) i;

    return (VorelLogLevel) 10;
}

juce::String VorelLog::levelToTag (VorelLogLevel level)
{
    return infoOf (level).tag;
}

juce::Colour VorelLog::levelToColour (VorelLogLevel level)
{
    return juce::Colour (infoOf (level).colour);
}

//==============================================================================
juce::String VorelLog::formatMidiMessage (const juce::MidiMessage& message, double time) const
{
    return formatMidiMessage (message, time, getLogOptions());
}

juce::String VorelLog::formatMidiMessage (const juce::MidiMessage& message, double time, int options)
{
    return formatMidiMessageLine (message, time,
                                  (options & showName) != 0,
                                  (options & showChannel) != 0,
                                  (options & showNumber) != 0,
                                  (options & showValue) != 0,
                                  (options & showTimestamp) != 0,
                                  (options & showRaw) != 0,
                                  (options & rawInDecimal) != 0,
                                  (options & showRawSize) != 0);
}

void VorelLog::logMidiMessage (const juce::String& deviceName, const juce::MidiMessage& message, double time,
                               VorelLogLevel direction)
{
    const int options = getLogOptions();

    const bool wanted = (direction == VorelLogLevel::MidiIn && (options & monitorInput) != 0)
                     || (direction == VorelLogLevel::MidiOut && (options & monitorOutput) != 0);

    if (! wanted)
        return;

    PendingLine pending;
    pending.line.level = direction;
    pending.line.time = juce::Time::currentTimeMillis();
    pending.isMidi = true;
    pending.midi = message;
    pending.deviceName = deviceName;
    pending.midiTime = time;
    pending.options = options;
    addPending (std::move (pending));
}

void VorelLog::logMidiOutput (const juce::String& deviceName, const juce::MidiMessage& message)
{
    logMidiMessage (deviceName, message, -1.0, VorelLogLevel::MidiOut);
}

void VorelLog::logMidiOutputBuffer (const juce::String& deviceName, const juce::MidiBuffer& buffer)
{
    if ((getLogOptions() & monitorOutput) == 0)
        return;

    for (const auto metadata : buffer)
    {
        auto message = metadata.getMessage();
        message.setTimeStamp ((double) metadata.samplePosition);
        logMidiOutput (deviceName, message);
    }
}
