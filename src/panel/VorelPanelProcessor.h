#pragma once

#include "core/VorelFramework.h"
#include "midi/VorelPanelMidiProcessor.h"
#include "lua/VorelLuaMethod.h"
#include <atomic>

class VorelPanel;
class VorelPanelProcessorHost;

// The panel's share of the host's MIDI: registered with the audio processor while the panel's
// options ask for anything to do with the host, it takes each block's incoming host MIDI on the
// audio thread, hands it to the modulator matching, runs the panel's block method, logs it and
// passes it on to the panel's output device and back to the host as the thru options say.
// Options and channels are read from the panel's atomics; everything else runs on the message thread.
class VorelPanelProcessor : public juce::AsyncUpdater,
                            public VorelPanelMidiProcessor
{
public:
    explicit VorelPanelProcessor (VorelPanel& owner);
    ~VorelPanelProcessor() override;

    void handleAsyncUpdate() override {}

    // Registers with the audio processor while any of the host options is set. Message thread.
    void midiOptionChanged (VorelPanelMidiOption option) override;
    void handlePanelMidiEvent (int channelIndex) override;

    // The script method run for every host block with MIDI (luaAudioProcessBlock), or null. Message thread.
    void setAudioBlockMethod (VorelLuaMethod* method);
    VorelLuaMethod* getAudioBlockMethod() const;

    // One host block: incoming is the host's MIDI (left unchanged), leftover collects what goes back
    // to the host. Audio thread, called by the audio processor under its list lock.
    void processBlock (const juce::MidiBuffer& incoming, juce::MidiBuffer& leftover,
                       const juce::AudioPlayHead::CurrentPositionInfo& position);

    // Called first when the panel goes: no block runs in this object afterwards. Message thread.
    void detachFromHost();

    // The audio processor's weak references to this object are cleared under its list lock.
    void clearWeakReferences()                                  { masterReference.clear(); }

private:
    VorelPanelProcessorHost* getHostProcessor() const;

    VorelPanel& panel;
    juce::WeakReference<VorelLuaMethod> audioBlockMethod;      // message thread
    // The same method for the audio thread, which hands it to the method manager; that checks under
    // its own lock that the method still exists before touching it.
    std::atomic<VorelLuaMethod*> audioBlockMethodForCalls { nullptr };
    bool detached = false;                                     // message thread

    JUCE_DECLARE_WEAK_REFERENCEABLE (VorelPanelProcessor)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelPanelProcessor)
};
