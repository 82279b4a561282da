#pragma once

#include "application/plugin/VorelVst2Interface.h"

class VorelProcessor;

// Our side of one plug-in instance in front of the framework's VST 2 wrapper. The host holds this
// hook's effect record; every call from the host passes here first and every call from the wrapper
// to the host passes here on its way out. Opcodes that the interface header only names are given
// their real numbers both ways, the host's time record and SysEx events are read in the hosts'
// layout, pin flags get their real values, the metadata pin queries 1025 to 1029 and all parameter
// calls are answered from the processor (so the parameter count can grow after creation), and
// everything else goes on to the wrapper unchanged.
class VorelVst2Hook : private juce::Timer
{
public:
    // The plug-in's entry point behind VSTPluginMain: null when the host has no version or when the
    // framework gives up.
    static VorelVst2::Effect* createInstance (VorelVst2::HostCallback host);

    // The processor a plug-in instance is made with; set by the processor factory for the entry.
    static void setCreatedProcessor (VorelProcessor* processor);

    VorelVst2::Effect* getEffect() noexcept                 { return &effect; }

private:
    VorelVst2Hook (VorelVst2::HostCallback host, VorelVst2::Effect* frameworkEffect, VorelProcessor& processor);
    ~VorelVst2Hook() override;

    static VorelVst2::PointerSizedInt dispatcherCallback (VorelVst2::Effect*, int opcode, int index,
                                                          VorelVst2::PointerSizedInt value, void* ptr, float opt);
    static VorelVst2::PointerSizedInt hostCallbackFromFramework (VorelVst2::Effect*, int opcode, int index,
                                                                 VorelVst2::PointerSizedInt value, void* ptr, float opt);
    static void processCallback (VorelVst2::Effect*, float** inputs, float** outputs, int numSamples);
    static void processDoubleCallback (VorelVst2::Effect*, double** inputs, double** outputs, int numSamples);
    static void setParameterCallback (VorelVst2::Effect*, int index, float value);
    static float getParameterCallback (VorelVst2::Effect*, int index);

    static VorelVst2Hook* fromEffect (VorelVst2::Effect* effect) noexcept;

    VorelVst2::PointerSizedInt dispatch (int opcode, int index, VorelVst2::PointerSizedInt value, void* ptr, float opt);
    VorelVst2::PointerSizedInt toHost (int opcode, int index, VorelVst2::PointerSizedInt value, void* ptr, float opt);
    bool answerPinQuery (bool isInput, int index, void* ptr, VorelVst2::PointerSizedInt& result);
    void copyFrameworkFields();
    void growParameterCount();
    void timerCallback() override;

    VorelVst2::HostCallback host;
    VorelVst2::Effect* frameworkEffect;
    VorelProcessor& processor;
    VorelVst2::Effect effect;
    Vst2::VstTimeInfo timeInfo {};          // the host's time record in the header's layout; audio thread
    juce::CriticalSection closeLock;        // the growth check never runs while the instance closes
    bool closing = false;                   // guarded by closeLock
    std::atomic<int> droppedSysExCount { 0 };   // SysEx from the host too long to pass; audio thread, logged by the timer
    std::atomic<int> droppedSysExLongest { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelVst2Hook)
};
