#pragma once

#include "core/VorelFramework.h"
#include <atomic>
#include <vector>

// Levels of log lines; 10 stands for any unknown level name (no enumerator).
enum class VorelLogLevel : int
{
    Info = 0,
    Warn = 1,
    Error = 2,
    Debug = 3,
    Lua = 4,
    MidiIn = 5,
    MidiOut = 6,
    LuaError = 7,
    LuaRuntimeError = 8,
    Transaction = 9
};

// One line of the log, copied by value.
struct VorelLogMessage
{
    juce::String message;                       // trimmed of leading and trailing white space
    VorelLogLevel level = VorelLogLevel::Info;
    juce::int64 time = 0;                       // milliseconds since 1970-01-01 UTC
};

// The process-wide log. Any thread hands it a line; the line goes to the debugger output at once,
// to the log file while file logging is on, and is delivered to the listeners on the message
// thread, where an ERROR line also shows a warning box (through VorelDialogs). A MIDI message is
// handed over as it is and made into its line on the message thread (a SysEx message's raw bytes
// may make a line of megabytes, which the MIDI input thread must not spend its time on).
// The log is also the framework's current logger: framework log lines go only to the file while file
// logging is on, and become Info lines of the log while it is off.
class VorelLog : public juce::AsyncUpdater,
                 public juce::Logger,
                 public juce::DeletedAtShutdown
{
public:
    // Receives the lines on the message thread. Implementations unregister themselves in their destructor.
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void messageLogged (const VorelLogMessage& message) = 0;
    };

    // Option bits of vorelLogOptions.
    enum Options
    {
        showName = 0x2,
        showChannel = 0x4,
        showNumber = 0x8,
        showValue = 0x10,
        showRaw = 0x20,
        showTimestamp = 0x40,
        rawInDecimal = 0x80,
        monitorInput = 0x100,
        monitorOutput = 0x200,
        showDeviceName = 0x400,
        showRawSize = 0x1000
    };

    explicit VorelLog (bool logToFile);
    ~VorelLog() override;

    // The newest log, or null before the first is created and after it is gone. Any thread.
    static std::atomic<VorelLog*> instance;

    // Logs through the instance; does nothing while there is none. Any thread.
    static void log (const juce::String& text, VorelLogLevel level = VorelLogLevel::Info);

    // Every line goes to the debugger output, which on this platform is the process's error
    // stream. A plug-in's process is the host's, whose streams are not ours: the plug-in turns
    // this off, and then lines go there only while a debugger is attached. Before any log exists.
    static void setDebuggerOutputIsOwnTerminal (bool isOwnTerminal);

    void logMessage (const juce::String& text, VorelLogLevel level);   // any thread
    void logMessage (const juce::String& text) override;                // framework logger: Info

    void setLogToFile (bool shouldLogToFile);                           // message thread
    bool isLoggingToFile() const;

    void addListener (Listener* listener);                              // message thread
    void removeListener (Listener* listener);                           // message thread

    void setLogOptions (int options);                                   // message thread
    int getLogOptions() const;                                          // any thread

    static juce::String formatMessage (const VorelLogMessage& message, bool withLevel);
    static juce::String formatTimeStamp (juce::int64 timeMilliseconds);
    static VorelLogLevel stringToLevel (const juce::String& name);      // 10 for an unknown name
    static juce::String levelToTag (VorelLogLevel level);
    static juce::Colour levelToColour (VorelLogLevel level);

    // The MIDI monitor line of a message, with the display options taken from the log options.
    juce::String formatMidiMessage (const juce::MidiMessage& message, double time) const;

    // Logs one MIDI message when the option for its direction (MidiIn or MidiOut) is on, with the
    // display options as they are now. Any thread: it costs a copy of the message.
    void logMidiMessage (const juce::String& deviceName, const juce::MidiMessage& message, double time,
                         VorelLogLevel direction);
    void logMidiOutput (const juce::String& deviceName, const juce::MidiMessage& message);
    void logMidiOutputBuffer (const juce::String& deviceName, const juce::MidiBuffer& buffer);

private:
    void handleAsyncUpdate() override;

    void writeToFile (const juce::String& line);                       // any thread

    std::atomic<int> logOptions { 0 };
    std::atomic<bool> fileLoggingOn { false };
    juce::CriticalSection fileLoggerLock;                               // guards the pointer, not the file
    std::unique_ptr<juce::FileLogger> fileLogger;                       // guarded by fileLoggerLock
    juce::Array<Listener*> listeners;                                   // message thread only
    bool delivering = false;                                            // message thread only
    // Cleared when the log goes; a delivery that outlives it (inside a warning box) checks it.
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>> (true);
    // A line, or a MIDI message to be made into its line on the message thread.
    struct PendingLine
    {
        VorelLogMessage line;
        bool isMidi = false;
        juce::MidiMessage midi;
        juce::String deviceName;
        double midiTime = 0.0;
        int options = 0;
    };

    void addPending (PendingLine&& pending);
    // Makes a pending MIDI message's line, and sends it where logMessage sends a line at once.
    void formatPendingMidi (PendingLine& pending);
    static juce::String formatMidiMessage (const juce::MidiMessage& message, double time, int options);

    juce::CriticalSection pendingLock;
    std::vector<PendingLine> pendingLines;                              // guarded by pendingLock

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLog)
};
