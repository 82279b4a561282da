#pragma once

#include "core/VorelFramework.h"
#include "panel/VorelPanelProcessorHost.h"
#include "midi/VorelModulatorProcessor.h"
#include "midi/VorelHostMidiOutput.h"
#include "application/VorelHostMidiCollector.h"
#include <atomic>

class VorelLog;
class VorelManager;
class VorelPanelProcessor;
class VorelMidiMessage;

// The audio-processor object and the root of everything in both deliverables: it reads the overrides
// file, creates the log and the manager, starts the embedded instance, answers the host's questions
// (name, programs, parameters, channel names), makes the editor, routes host MIDI through the panels
// and keeps the host's state chunk. It produces no audio.
// Message thread unless stated otherwise; processBlock runs on the host's audio thread and the
// parameter calls on any host thread.
class VorelProcessor : public juce::AudioProcessor,
                       public juce::ChangeBroadcaster,
                       public VorelPanelProcessorHost
{
public:
    VorelProcessor();
    ~VorelProcessor() override;

    // The framework's AudioProcessor
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override                   { return 0.0; }
    // The audio passes unchanged: a stereo output, with a stereo input or none.
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    bool acceptsMidi() const override                               { return true; }
    bool producesMidi() const override                              { return true; }
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override                                 { return true; }
    int getNumPrograms() override                                   { return 1; }
    int getCurrentProgram() override                                { return 0; }
    void setCurrentProgram (int) override                           {}
    const juce::String getProgramName (int) override                { return "Default VOREL program"; }
    void changeProgramName (int, const juce::String&) override      {}
    void getStateInformation (juce::MemoryBlock& destination) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    // The host parameters are the modulators with a VST index; any host thread.
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    int getNumParameters() override;
    const juce::String getParameterName (int index) override;
    float getParameter (int index) override;
    const juce::String getParameterText (int index) override;
    void setParameter (int index, float newValue) override;
    const juce::String getInputChannelName (int index) const override;
    const juce::String getOutputChannelName (int index) const override;
    bool isInputChannelStereoPair (int) const override              { return true; }
    bool isOutputChannelStereoPair (int) const override             { return true; }
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

    // Host MIDI (VorelProcessorMidi.cpp)
    // Registration of the panels' host-MIDI processors; message thread. A second add is ignored.
    void addPanelProcessor (VorelPanelProcessor* panelProcessor) override;
    void removePanelProcessor (VorelPanelProcessor* panelProcessor) override;
    // Called by a panel processor that is going away, so that no block is inside it afterwards; its
    // entry stays and reads as gone. Message thread; waits for a block in progress.
    void panelProcessorDeleted (VorelPanelProcessor* panelProcessor) override;
    int getNumPanelProcessorEntries() const;
    bool isPanelProcessorRegistered (const VorelPanelProcessor* panelProcessor) const;
    // Audio thread: every registered panel processor takes the block's MIDI; the buffer then holds
    // what they all passed on to the host.
    void processPanels (juce::MidiBuffer& midi, const juce::AudioPlayHead::CurrentPositionInfo& position);
    // MIDI that panels send to the host, handed out in the next block; any thread.
    void addMidiToOutputQueue (const juce::MidiBuffer& buffer);
    void addMidiToOutputQueue (const juce::MidiMessage& message);
    void addMidiToOutputQueue (const VorelMidiMessage& message);

    // State chunk (VorelProcessorState.cpp)
    static void writeStateChunk (const juce::XmlElement& state, juce::MemoryBlock& destination);
    static std::unique_ptr<juce::XmlElement> parseStateInformation (const void* data, int sizeInBytes);
    // Hands the state to the manager (on the message thread; from another thread it is passed over
    // and waited for a bounded time, so a host that holds the message thread never deadlocks here).
    void restoreState (const juce::XmlElement* state);

    // Whether the host gets the thin strip with the real editor in a window of its own.
    bool useWrapper();
    // The code of the host program from its executable's path.
    static int detectHostType (const juce::File& hostExecutable);
    int detectHostType() const;
    int getHostType() const                                         { return hostType; }
    // An override setting: the manager's tree first, then the overrides tree; void when neither has it.
    juce::var getOverride (const juce::Identifier& name) const;
    juce::ValueTree getOverridesTree() const                        { return overridesTree; }
    void openFile (const juce::File& file);

    VorelManager* getManager() const                                { return manager.get(); }

    // Managers of processors deleted while a panel's script ran, waiting for it to end (tests).
    static int getNumManagersReleasedLater();
    juce::File getApplicationFile() const                           { return applicationFile; }
    juce::File getOverridesFile() const                             { return overridesFile; }

    // How long a host thread waits for the message thread to take a restore over; after that the
    // restore still happens, only the host thread no longer waits for it. Tests shorten it.
    static inline int restoreHandOverWaitMs = 5000;

    // Replaced by tests: whether Ctrl and R are held down now.
    static std::function<bool()> isResetKeyComboDown;

    // Where the overrides file and the module file are looked for; tests point it elsewhere.
    static void setApplicationFileOverride (const juce::File& file);

private:
    class HostNotifier;

    // The panels' way to this processor's output queue, given to the manager.
    struct HostOutput : public VorelHostMidiOutput
    {
        explicit HostOutput (VorelProcessor& p) : processor (p) {}
        void addMidiToOutputQueue (const juce::MidiBuffer& events) override      { processor.addMidiToOutputQueue (events); }
        void addMessageToOutputQueue (const juce::MidiMessage& message) override { processor.addMidiToOutputQueue (message); }
        VorelProcessor& processor;
    };

    void readOverrides();
    void listenToModulators (bool shouldListen);
    void restoreStateOnMessageThread (const juce::XmlElement* state);
    void notifyHostOfParameter (int index, float normalisedValue);

    int hostType = 0;
    juce::MidiBuffer leftoverBuffer;           // audio thread
    class LaterRelease;
    VorelLog* log = nullptr;                   // not owned: the log is released at exit
    std::unique_ptr<VorelManager> manager;
    juce::File applicationFile;
    juce::File overridesFile;
    juce::MidiMessage scratchMessage;          // audio thread
    int scratchSamplePosition = 0;             // audio thread
    juce::ValueTree overridesTree;
    int maxExportedParameters = 64;            // the overrides tree's value, read on host threads
    VorelHostMidiCollector midiCollector;      // locks itself; the audio thread never waits for it
    HostOutput hostOutput { *this };
    // Registered panel processors. The lock is held across each panel's block, and a panel processor
    // that goes away clears its weak reference under it, so no block is ever inside a deleted one.
    juce::Array<juce::WeakReference<VorelPanelProcessor>> panelProcessors;
    juce::CriticalSection panelProcessorLock;
    // The chunk last set by the host or last written, handed back when the live state cannot be had
    // in time (the message thread busy): a host must never save an empty or partial state. Host
    // threads and the message thread; guarded by lastChunkLock.
    juce::MemoryBlock lastChunk;
    juce::CriticalSection lastChunkLock;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VorelProcessor)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelProcessor)
};
