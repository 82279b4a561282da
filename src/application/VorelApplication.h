#pragma once

#include "core/VorelFramework.h"
#include "native/VorelX11EventQueueWatch.h"

class VorelLoopbackMidiBackend;
class VorelQuitSignals;
class VorelX11WindowManagerAtoms;

class VorelStandaloneWindow;

// The stand-alone program: the framework creates one, calls initialise with the command line, runs
// the message loop and calls shutdown. It recognises the crash-report mode (a restart by its own
// crash handler), installs the crash handler and owns the main window.
class VorelApplication : public juce::JUCEApplication
{
public:
    VorelApplication();
    ~VorelApplication() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;

    // Message thread, once, after the application object exists.
    void initialise (const juce::String& commandLine) override;

    // Message thread, once, after the message loop has ended.
    void shutdown() override;

    // The "--key=value" parts of each blank-separated token of a command line (quoted runs do not
    // split); entry i of both lists belongs to token i.
    static juce::StringArray getCommandLineKeys (const juce::String& commandLine);
    static juce::StringArray getCommandLineValues (const juce::String& commandLine);

    // The file a crash report of the given file is written to: its full name with ".crash" appended.
    // An empty name gives no file; a relative one is taken from the working directory.
    static juce::File getCrashFile (const juce::String& reportedFile);

    // Replaces the crash file with the time of the report and the stack trace, CR LF line ends.
    static bool writeCrashFile (const juce::File& crashFile, const juce::String& stackTrace, juce::Time when);

    // When the command line holds "--crashReport", tells the user, writes the crash file and returns
    // true (the caller then quits); otherwise does nothing and returns false. Message thread.
    static bool runCrashReport (const juce::String& commandLine);

    // The panel file a command line names: the whole line, without one pair of surrounding quotes,
    // when that is an absolute path; otherwise no file.
    static juce::File getCommandLinePanelFile (const juce::String& commandLine);

    // The warning for a command line that names a panel file by a relative path, which is not
    // opened (the path is shown as given and as the working folder would complete it); empty for
    // any other command line.
    static juce::String getCommandLinePanelWarning (const juce::String& commandLine, const juce::File& workingFolder);

    // Installed as the process crash handler; runs inside the signal handler of the crashing thread.
    static void crashHandler (void* platformRecord);

private:
    std::unique_ptr<VorelStandaloneWindow> mainWindow;

    // Holds the loopback that the environment named ports of, from start-up until shutdown (the
    // shared loopback lives only while someone uses it).
    std::shared_ptr<VorelLoopbackMidiBackend> loopbackPorts;

    // From the first box the start may show to the end: no click or key waits unseen for the next event.
    juce::SharedResourcePointer<VorelX11EventQueueWatch> eventQueueWatch;

    // The window-manager protocol names, made before the first window on a display without a
    // window manager, from start-up until shutdown.
    std::unique_ptr<VorelX11WindowManagerAtoms> windowManagerAtoms;

    // SIGTERM and SIGINT close the main window as its close button does, from start-up until shutdown.
    std::unique_ptr<VorelQuitSignals> quitSignals;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelApplication)
};
