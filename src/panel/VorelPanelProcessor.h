#pragma once

#include "core/VorelFramework.h"
#include "panel/VorelPanelMidiProcessor.h"
#include "lua/VorelLuaMethod.h"

class VorelPanel;

// The panel's share of the host's audio callback: it takes the host MIDI for the panel and runs the
// panel's block method. Told of option and channel changes like the panel's input threads.
class VorelPanelProcessor : public VorelPanelMidiProcessor
{
public:
    explicit VorelPanelProcessor (VorelPanel& owner);
    ~VorelPanelProcessor() override;

    void midiOptionChanged (VorelPanelMidiOption option) override;
    void handlePanelMidiEvent (int channelIndex) override;

    // The script method run for every host block (luaAudioProcessBlock), or null. Message thread.
    void setAudioBlockMethod (VorelLuaMethod* method);
    VorelLuaMethod* getAudioBlockMethod() const;

private:
    VorelPanel& panel;
    juce::CriticalSection methodLock;
    juce::WeakReference<VorelLuaMethod> audioBlockMethod;   // guarded by methodLock

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelPanelProcessor)
};
