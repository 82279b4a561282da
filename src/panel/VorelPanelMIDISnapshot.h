#pragma once

#include "core/VorelFramework.h"
#include "lua/VorelLuaMethod.h"
#include <atomic>
#include <functional>

class VorelPanel;

// Sends the current MIDI of every modulator that takes part, so that the connected device takes
// over the panel's whole state: collected on the message thread, sent on the thread "MIDI Snapshot"
// with a pause after each message, optionally behind a progress window whose Stop button stops the
// sending. The scripts see the collected MIDI before it goes (luaPanelMidiSnapshotPre) and are told
// when it has gone (luaPanelMidiSnapshotPost). A request while a snapshot is sending is refused.
// Message thread, except run() (the snapshot thread), which only reads the buffer and the delay.
class VorelPanelMIDISnapshot : public juce::AsyncUpdater,
                               public juce::Thread,
                               public juce::Timer
{
public:
    // The window that shows a snapshot's progress; message thread.
    class ProgressWindow
    {
    public:
        virtual ~ProgressWindow() = default;
        // Shows the window (modeless for the caller); onStop runs when the user presses "Stop".
        virtual void show (const juce::String& text, std::function<void()> onStop) = 0;
        virtual void setText (const juce::String& text) = 0;
        virtual void hide() = 0;
    };

    // Makes the window; progress is the value (0 to 1) its bar shows, owned by the snapshot.
    using WindowFactory = std::function<std::unique_ptr<ProgressWindow> (double& progress)>;

    // Replaces how windows are made (null: the framework's alert window). Tests answer with their own.
    static void setWindowFactory (WindowFactory factory);

    explicit VorelPanelMIDISnapshot (VorelPanel& owner);
    ~VorelPanelMIDISnapshot() override;

    // Requests a snapshot; requests while one is pending are absorbed.
    void sendSnapshot()                                     { triggerAsyncUpdate(); }

    // Milliseconds between two messages (panelMidiSnapshotDelay).
    void setDelay (int milliseconds)                        { delay = milliseconds; }
    int getDelay() const                                    { return delay.load(); }

    // The methods run before (luaPanelMidiSnapshotPre) and after (luaPanelMidiSnapshotPost).
    void setPreMethod (VorelLuaMethod* method)              { preMethod = method; }
    void setPostMethod (VorelLuaMethod* method)             { postMethod = method; }
    VorelLuaMethod* getPreMethod() const                    { return preMethod.get(); }
    VorelLuaMethod* getPostMethod() const                   { return postMethod.get(); }

    // The text the window shows.
    void setWindowText (const juce::String& text);

    // True from the start of a snapshot until its post step has run.
    bool isSending() const                                  { return sending; }

    // Asks a running snapshot to stop after the message it is sending, and waits for the thread.
    void stopSending();

    // The share of the collected messages sent so far, 0 to 1.
    double getProgress() const                              { return progress.load(); }

private:
    void handleAsyncUpdate() override;
    void run() override;
    void timerCallback() override;
    void collect();

    VorelPanel& panel;
    juce::MidiBuffer buffer;                    // written on the message thread only while no thread runs
    std::atomic<int> delay { 50 };
    std::atomic<double> progress { 0.0 };
    double shownProgress = 0.0;                 // message thread: what the window's bar reads
    std::unique_ptr<ProgressWindow> window;
    bool showingWindow = false;
    bool sending = false;
    juce::String windowText;
    juce::CriticalSection windowTextLock;
    juce::WeakReference<VorelLuaMethod> preMethod, postMethod;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VorelPanelMIDISnapshot)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelPanelMIDISnapshot)
};
