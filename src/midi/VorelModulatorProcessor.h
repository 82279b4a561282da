#pragma once

#include "core/VorelFramework.h"
#include "core/VorelThreadSeparation.h"
#include "core/VorelReadWriteLock.h"
#include "midi/VorelMidiMessageOwner.h"
#include "midi/VorelOwnedMidiMessage.h"
#include "midi/VorelValueMap.h"
#include "midi/VorelMIDIDeviceManager.h"
#include "lua/VorelLuaMethod.h"
#include "midi/VorelQueuedUpdater.h"
#include <atomic>

class VorelModulator;

// Where a change of value meets the processor: the same numbers the scripts see.
enum VorelModulatorValueChangeSource
{
    initialValue            = 0,
    changedByHost           = 1,
    changedByMidiIn         = 2,
    changedByMidiController = 3,
    changedByGUI            = 4,
    changedByLua            = 5,
    changedByProgram        = 6,
    changedByLink           = 7,
    changeByUnknown         = 8
};

// The value engine of one modulator: the value with the source of its last change, the range, the
// value map, the forward and reverse expressions and the output and controller messages. It turns a
// value into MIDI for the panel, tells the host, and brings the value back to the modulator tree on
// the message thread. It is the scope of the modulator's expressions and the owner of its messages.
//
// Locking: processorLock guards the value, its source, the range, the flags, the expressions, the value
// map and both messages. No component, script hook, listener or host call ever runs while it is held:
// values and sources are copied under the lock and everything that fans out happens after it is left.
// Any thread may set values; handleAsyncUpdate runs on the message thread. The update of a change
// travels through the modulators' update queue, so the host's audio thread and the MIDI input
// threads never post a message, lock or allocate for it.
class VorelModulatorProcessor : public VorelQueuedUpdater,
                                public juce::Expression::Scope,
                                public VorelMidiMessageOwner
{
public:
    // Told of every normalised value handed to the host (index, value 0..1). Set by the audio
    // processor while it exists; any thread calls it, never under a processor lock.
    class HostParameterListener
    {
    public:
        virtual ~HostParameterListener() = default;
        virtual void setParameterNotifyingHost (int index, float normalisedValue) = 0;

        // The same with the modulator whose value it is, so that one listener serving several
        // plug-in instances in a process reaches the right host; by default the form above.
        virtual void setParameterNotifyingHost (const VorelModulator& modulator, int index, float normalisedValue)
        {
            juce::ignoreUnused (modulator);
            setParameterNotifyingHost (index, normalisedValue);
        }
    };

    static std::atomic<HostParameterListener*> hostParameterListener;

    // Sees every buffer a modulator hands to its panel for sending (a MIDI monitor); any thread,
    // called under the processor lock, so it must only copy.
    class OutputMonitor
    {
    public:
        virtual ~OutputMonitor() = default;
        virtual void modulatorMidiSent (const VorelModulator& modulator, const juce::MidiBuffer& buffer) = 0;
    };

    static std::atomic<OutputMonitor*> outputMonitor;

    explicit VorelModulatorProcessor (VorelModulator& owner);
    ~VorelModulatorProcessor() override;

    // The one entry for new values. force sends an unchanged value again, mute keeps this change's
    // MIDI in. Any thread.
    void setValue (int newValue, int source, bool force = false, bool mute = false);

    // The host's automation: a normalised value scaled onto the range, which is read under the same
    // read lock as the comparison with the current value, then stored as setValue stores it. Values
    // outside 0..1 and NaN are ignored. Any thread.
    void setNormalisedValue (float normalised, int source);

    // Takes a value from a received message that matched the modulator; sends nothing.
    // Matching thread (or any thread).
    void mergeMidiData (const VorelMidiMessage& received, int source);

    // A value that a link to this modulator carries; chain lists the modulators that the link round
    // passed already, so that a cycle stops after one round. Message thread.
    void setValueFromLink (int newValue, const juce::Array<const VorelModulator*>& chain);

    // Values given by a restored program. Message thread.
    void applyProgramValue (int newValue);

    int getValue() const;
    int getChangeSource() const;
    int getMaximum() const;
    int getMinimum() const;
    void setMaximum (int newMaximum);
    void setMinimum (int newMinimum);
    void setMuted (bool shouldBeMuted);
    void setGlobalLink (int index);
    int getGlobalVariableIndex() const;
    bool isLinkedToGlobal() const;

    // The value map: the widget's value is an entry index, MIDI carries the entry's number.
    void setValueMap (const juce::String& text);
    void setValueMap (const VorelValueMap& other);
    bool hasMap() const;
    int getMappedValue (int index) const;
    int getIndexForMappedValue (int number) const;
    int getMappedMin() const;
    int getMappedMax() const;
    VorelValueMap getValueMapCopy() const;

    void setForwardExpression (const juce::String& text);
    void setReverseExpression (const juce::String& text);

    // The MIDI value for a modulator value: value map, forward expression, then the script hook.
    // Takes the lock itself; never call it while holding the lock.
    int computeMidiValue (int value);

    // Builds the MIDI of the current value into the output message and sends it, unless the
    // modulator restores or is muted. The caller holds the lock for writing; no script hook runs here.
    void sendMidiMessage();

    // The expressions alone, evaluated in this scope under the lock for reading.
    int evaluateForward (int value) const;
    int evaluateReverse (int midiValue) const;

    // Tells the host the current value, normalised to the range (nothing without a host index).
    // Never call it while holding the lock.
    void setParameterNotifyingHost();

    // The controller message for controllerDevice, else the output message.
    VorelMidiMessage* getMidiMessageForSource (VorelMIDIDeviceType source);

    // The normalised value the host sees; 0 for an empty range, always within 0..1.
    static float normaliseForHost (int value, int minimum, int maximum) noexcept;

    // The other way: (maximum - minimum) * x + minimum in double precision, narrowed to single
    // precision, rounded to the nearest integer (halves to even) and kept within the range of int.
    static int denormaliseFromHost (float normalised, int minimum, int maximum) noexcept;

    VorelOwnedMidiMessage& getOutputMessage() noexcept          { return *outputMessage; }
    VorelOwnedMidiMessage& getControllerMessage() noexcept      { return *controllerMessage; }
    VorelReadWriteLock& getLock() const noexcept                { return processorLock; }

    // The output message's channel under the lock (the panel's channel changes from any thread).
    void setMidiChannel (int channel);

    // The bytes of the output message, copied under the lock.
    juce::String getMidiMessageText() const;

    // The link chain that came with the latest value (empty unless a link set it).
    juce::Array<const VorelModulator*> getLinkChain() const;

    void setValueChangeMethod (VorelLuaMethod* method)          { valueChangeMethod = method; }
    void setValueForMidiMethod (VorelLuaMethod* method)         { valueForMidiMethod = method; valueForMidiBound = method != nullptr; }
    void setValueFromMidiMethod (VorelLuaMethod* method)        { valueFromMidiMethod = method; valueFromMidiBound = method != nullptr; }

    VorelModulator& getModulator() const noexcept               { return owner; }

    // Expression scope
    juce::String getScopeUID() const override;
    juce::Expression getSymbolValue (const juce::String& symbol) const override;
    double evaluateFunction (const juce::String& functionName, const double* parameters, int numParameters) const override;
    void visitRelativeScope (const juce::String& scopeName, Visitor& visitor) const override;

    // VorelMidiMessageOwner: forwarded to the panel.
    int getOwnerMidiChannel() override;
    VorelSysexProcessor* getOwnedSysexProcessor() override;
    VorelGlobalVariables& getGlobalVariables() override;

    void handleAsyncUpdate() override;

private:
    // setValue once the value may differ (or force is set): takes the write lock itself. With
    // normalised, the new value is that host value scaled onto the range under the same lock.
    void storeValue (int newValue, int source, bool force, bool mute, const float* normalised = nullptr);

    // Callers hold processorLock for writing: the value with its source, and their copy for
    // lock-free readers.
    void assignValueLocked (int newValue, int source) noexcept;
    static juce::uint64 packValue (int v, int source) noexcept   { return ((juce::uint64) (juce::uint32) source << 32) | (juce::uint32) v; }
    static int unpackValue (juce::uint64 packed) noexcept        { return (int) (juce::uint32) (packed & 0xffffffffu); }
    static int unpackSource (juce::uint64 packed) noexcept       { return (int) (juce::uint32) (packed >> 32); }

    // Callers hold processorLock for writing.
    void fillAndSendLocked (int midiValue, bool send);
    int evaluateLocked (const juce::Expression& expression, bool has, int x, const char* what) const;
    int expressionValueLocked (int value) const;
    // Inline: every update asks for its hook.
    static VorelLuaMethod* validMethod (const juce::WeakReference<VorelLuaMethod>& method) noexcept
    {
        auto* m = method.get();
        return m != nullptr && m->isValid() ? m : nullptr;
    }
    // Whether a hook of that kind may run here: it is bound and this is the message thread.
    static bool isHookCallable (const std::atomic<bool>& bound) noexcept
    {
        return bound.load (std::memory_order_relaxed) && juce::MessageManager::existsAndIsCurrentThread();
    }
    void notifyHost (int valueToReport, int minimumNow, int maximumNow);
    bool isRestoring() const;

    bool hasForwardExpression = false;
    bool hasReverseExpression = false;
    bool hasValueMap = false;
    bool linkedToGlobal = false;
    bool muted = false;
    // Whether the MIDI hooks are bound, set with them on the message thread: a change on another
    // thread, for which no hook runs, then never asks the message manager which thread it is on,
    // which takes a lock inside the message manager that the message thread takes too.
    std::atomic<bool> valueForMidiBound { false }, valueFromMidiBound { false };

    // Read by the message thread on every update and seldom written: on cache lines that the
    // threads changing the value do not write, so that neither side takes the other's lines.
    // The global variable the value goes to (-1: none), written with the link under processorLock.
    alignas (vorelThreadSeparation) std::atomic<int> globalLinkForUpdate { -1 };
    VorelModulator& owner;
    // The value and its source as one word, written with them under processorLock and read without
    // it (the update on the message thread, the unchanged-value test of any setter), so that
    // reading the value never writes to the lock that the audio thread takes next. It is the
    // updater's word, which lies beside other modulators' words.
    std::atomic<juce::uint64>& valueAndSource;
    juce::WeakReference<VorelLuaMethod> valueChangeMethod;     // message thread
    juce::WeakReference<VorelLuaMethod> valueForMidiMethod;    // message thread
    juce::WeakReference<VorelLuaMethod> valueFromMidiMethod;   // message thread

    // What a value change writes, from here on.
    alignas (vorelThreadSeparation) mutable VorelReadWriteLock processorLock;
    juce::Expression forwardExpression;
    juce::Expression reverseExpression;
    std::unique_ptr<VorelOwnedMidiMessage> outputMessage;
    std::unique_ptr<VorelOwnedMidiMessage> controllerMessage;
    int value = -1;
    int changeSource = initialValue;
    int maximum = 127;
    int minimum = 0;
    int globalVariableIndex = -1;
    VorelValueMap valueMap;
    juce::Array<const VorelModulator*> linkChain;              // compared only, never followed
    juce::MidiBuffer outputBuffer;                             // reused, so a change does not allocate

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelModulatorProcessor)
};
