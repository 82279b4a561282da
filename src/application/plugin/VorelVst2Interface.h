#pragma once

#include "core/VorelFramework.h"

// The VST 2 binary interface as the plug-in entry sees it: Debian's free interface header (the one
// the framework's wrapper is built against), and what that header leaves open, closed here from the
// interface's public facts: the real numbers of the opcodes it only names, the pin flags, and the
// host's time record, whose fields after the time signature it orders differently.
namespace Vst2
{
    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wcpp", "-Wdeprecated-declarations")
   #include "pluginterfaces/vst2.x/aeffect.h"
   #include "pluginterfaces/vst2.x/aeffectx.h"
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
}

namespace VorelVst2
{
    using Effect = Vst2::AEffect;
    using HostCallback = Vst2::audioMasterCallback;
    using PointerSizedInt = Vst2::VstIntPtr;

    // Effect opcodes (host to plug-in) and host opcodes (plug-in to host) by their real numbers.
    namespace Opcode
    {
        enum Effect
        {
            close = 1,
            getParamLabel = 6,
            getParamDisplay = 7,
            getParamName = 8,
            mainsChanged = 12,
            processEvents = 25,
            canBeAutomated = 26,
            getInputProperties = 33,
            getOutputProperties = 34
        };

        enum Host
        {
            automate = 0,
            version = 1,
            ioChanged = 13,
            getTime = 7,
            updateDisplay = 42
        };
    }

    // The header's placeholder for a real effect opcode, or the opcode itself when the header knows it.
    int toFrameworkEffectOpcode (int realOpcode) noexcept;

    // The real number of a host opcode that the framework sends with the header's placeholder.
    int toRealHostOpcode (int frameworkOpcode) noexcept;

    // Pin flags as hosts read them.
    enum PinFlags
    {
        pinIsActive = 1 << 0,
        pinIsStereo = 1 << 1,
        pinUseSpeaker = 1 << 2
    };

    // The host's time record as hosts lay it out (88 bytes): after the time signature come the SMPTE
    // offset and frame rate, then the samples to the next clock and the flags.
    struct HostTimeInfo
    {
        double samplePos, sampleRate, nanoSeconds, ppqPos, tempo, barStartPos, cycleStartPos, cycleEndPos;
        juce::int32 timeSigNumerator, timeSigDenominator, smpteOffset, smpteFrameRate, samplesToNextClock, flags;
    };

    static_assert (sizeof (HostTimeInfo) == 88, "the host's time record is 88 bytes");

    // The host's time record in the header's layout, with the frame rate in the header's numbering.
    void convertTimeInfo (const HostTimeInfo& host, Vst2::VstTimeInfo& framework) noexcept;

    // A SysEx event's byte count is a 32-bit field followed by padding that the header reads as part
    // of a pointer-sized count: the padding is cleared so that the count is the host's.
    void sanitiseIncomingEvents (Vst2::VstEvents* events) noexcept;

    // SysEx events longer than a MIDI buffer holds (the framework's wrapper would put them into one)
    // are hidden from the framework for one call: their type is set aside, and restoreHiddenSysEx
    // gives it back before the host sees its events again. Returns how many were hidden and the
    // longest one's length.
    int hideOversizedSysEx (Vst2::VstEvents* events, int& longest) noexcept;
    void restoreHiddenSysEx (Vst2::VstEvents* events) noexcept;
}
