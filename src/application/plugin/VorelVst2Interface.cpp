/*
 * Translates between the numbers and layouts that VST 2 hosts use and those of the interface
 * header the framework is built with. Opcodes and frame rates are looked up in fixed tables of
 * pairs; an opcode without a pair passes unchanged, a frame rate without one becomes -1. The event
 * functions edit the host's own records in place and keep no state between calls. Their order
 * around one framework call is sanitise, hide, call, restore: hiding judges the byte counts that
 * sanitising has corrected, and restoring must come before the host reads its events again.
 */
#include "application/plugin/VorelVst2Interface.h"
#include "midi/VorelMidiBytes.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    // One meaning with two numbers: the host's and the header's. The frame rates use the same pair
    // type.
    struct OpcodePair
    {
        int real;
        int framework;
    };

    // Effect opcodes the header only names.
    const OpcodePair effectOpcodes[] =
    {
        { 16, Vst2::effEditDraw },
        { 17, Vst2::effEditMouse },
        { 20, Vst2::effEditTop },
        { 21, Vst2::effEditSleep },
        { 31, Vst2::effConnectInput },
        { 32, Vst2::effConnectOutput },
        { 44, Vst2::effSetBypass },
        { 52, Vst2::effGetTailSize },
        { 53, Vst2::effIdle },
        { 57, Vst2::effKeysRequired },
        { 67, Vst2::effBeginSetProgram },
        { 68, Vst2::effEndSetProgram },
        { 78, Vst2::effGetNumMidiInputChannels },
        { 79, Vst2::effGetNumMidiOutputChannels }
    };

    // Host opcodes the header only names.
    const OpcodePair hostOpcodes[] =
    {
        { 3, Vst2::audioMasterIdle },
        { 4, Vst2::audioMasterPinConnected },
        { 9, Vst2::audioMasterSetTime },
        { 11, Vst2::audioMasterGetNumAutomatableParameters },
        { 12, Vst2::audioMasterGetParameterQuantization },
        { 13, Vst2::audioMasterIOChanged },
        { 14, Vst2::audioMasterNeedIdle },
        { 18, Vst2::audioMasterGetInputLatency },
        { 19, Vst2::audioMasterGetOutputLatency },
        { 20, Vst2::audioMasterGetPreviousPlug },
        { 21, Vst2::audioMasterGetNextPlug },
        { 22, Vst2::audioMasterWillReplaceOrAccumulate },
        { 24, Vst2::audioMasterGetAutomationState },
        { 25, Vst2::audioMasterOfflineStart },
        { 26, Vst2::audioMasterOfflineRead },
        { 27, Vst2::audioMasterOfflineWrite },
        { 28, Vst2::audioMasterOfflineGetCurrentPass },
        { 29, Vst2::audioMasterOfflineGetCurrentMetaPass },
        { 30, Vst2::audioMasterSetOutputSampleRate },
        { 31, Vst2::audioMasterGetOutputSpeakerArrangement },
        { 35, Vst2::audioMasterVendorSpecific },
        { 36, Vst2::audioMasterSetIcon },
        { 38, Vst2::audioMasterGetLanguage },
        { 39, Vst2::audioMasterOpenWindow },
        { 40, Vst2::audioMasterCloseWindow },
        { 41, Vst2::audioMasterGetDirectory },
        { 42, Vst2::audioMasterUpdateDisplay },
        { 45, Vst2::audioMasterOpenFileSelector },
        { 46, Vst2::audioMasterCloseFileSelector },
        { 47, Vst2::audioMasterEditFile },
        { 48, Vst2::audioMasterGetChunkFile },
        { 49, Vst2::audioMasterGetInputSpeakerArrangement }
    };

    // SMPTE frame rates by their real numbers, as the header's placeholders.
    const OpcodePair frameRates[] =
    {
        { 0, Vst2::kVstSmpte24fps },
        { 1, Vst2::kVstSmpte25fps },
        { 2, Vst2::kVstSmpte2997fps },
        { 3, Vst2::kVstSmpte30fps },
        { 4, Vst2::kVstSmpte2997dfps },
        { 5, Vst2::kVstSmpte30dfps },
        { 6, Vst2::kVstSmpteFilm16mm },
        { 7, Vst2::kVstSmpteFilm35mm },
        { 10, Vst2::kVstSmpte239fps },
        { 11, Vst2::kVstSmpte249fps },
        { 12, Vst2::kVstSmpte599fps },
        { 13, Vst2::kVstSmpte60fps }
    };

    constexpr int sysExEventType = 6;

    // A type the framework's wrapper passes over: a SysEx event it must not see, for one call. It
    // stays within the range of the header's event type (MIDI 1 and SysEx 6 need three bits), which
    // the wrapper reads as that type, and no host sends it.
    constexpr int hiddenSysExEventType = 7;

    // A SysEx event as hosts lay it out: a 32-bit byte count and its padding where the header has a
    // pointer-sized count.
    struct HostSysExEvent
    {
        // These four fields open every kind of event, so the type can be read through this struct
        // even when the event is a MIDI one.
        juce::int32 type, byteSize, deltaFrames, flags;
        // On a little-endian 64-bit machine the header reads both halves as one count: 20 bytes
        // with a stray 1 in the padding would come out as 4294967316.
        juce::int32 dumpBytes, padding;
        Vst2::VstIntPtr reserved1;
        char* sysexDump;
        Vst2::VstIntPtr reserved2;
    };

    // Events are reinterpreted where they lie, without a copy, so the build stops if the two
    // structs differ in size.
    static_assert (sizeof (HostSysExEvent) == sizeof (Vst2::VstMidiSysexEvent), "SysEx events have one size");
}

namespace VorelVst2
{
    int toFrameworkEffectOpcode (int realOpcode) noexcept
    {
        // Host opcode 44 finds its row and returns the effSetBypass placeholder; 25
        // (processEvents) has no row and falls through to the end.
        for (const auto& pair : effectOpcodes)
            if (pair.real == realOpcode)
                return pair.framework;

        return realOpcode;
    }

    // The search runs the other way here, matching the placeholder and returning the host's
    // number, so audioMasterIOChanged comes out as 13. A new row needs a placeholder that no other
    // row of the table uses, since the first match wins.
    int toRealHostOpcode (int frameworkOpcode) noexcept
    {
        for (const auto& pair : hostOpcodes)
            if (pair.framework == frameworkOpcode)
                return pair.real;

        return frameworkOpcode;
    }

    // Copies field by field, by name: the two records order the fields after the time signature
    // differently, so a block copy would mix them up.
    void convertTimeInfo (const HostTimeInfo& host, Vst2::VstTimeInfo& framework) noexcept
    {
        framework = {};
        framework.samplePos = host.samplePos;
        framework.sampleRate = host.sampleRate;
        framework.nanoSeconds = host.nanoSeconds;
        framework.ppqPos = host.ppqPos;
        framework.tempo = host.tempo;
        framework.barStartPos = host.barStartPos;
        framework.cycleStartPos = host.cycleStartPos;
        framework.cycleEndPos = host.cycleEndPos;
        framework.timeSigNumerator = host.timeSigNumerator;
        framework.timeSigDenominator = host.timeSigDenominator;
        framework.samplesToNextClock = host.samplesToNextClock;
        framework.flags = host.flags;
        framework.smpteOffset = host.smpteOffset;
        // Stays -1 when the host's rate is not in the table: 10 becomes kVstSmpte239fps, while 8
        // matches no row and leaves -1.
        framework.smpteFrameRate = -1;

        for (const auto& pair : frameRates)
            if (pair.real == host.smpteFrameRate)
                framework.smpteFrameRate = pair.framework;
    }

    void sanitiseIncomingEvents (Vst2::VstEvents* events) noexcept
    {
        if (events == nullptr)
            return;

        for (int i = 0; i < events->numEvents; ++i)
        {
            auto* event = events->events[i];

            // Empty slots in the list are passed over, and events of other types are left as the
            // host wrote them.
            if (event == nullptr || event->type != sysExEventType)
                continue;

            auto* sysex = reinterpret_cast<HostSysExEvent*> (event);
            sysex->padding = 0;

            // A negative count, or a count without data behind it, becomes an empty dump. The
            // event keeps its place in the list, so numEvents still holds.
            if (sysex->dumpBytes < 0 || sysex->sysexDump == nullptr)
                sysex->dumpBytes = 0;
        }
    }

    int hideOversizedSysEx (Vst2::VstEvents* events, int& longest) noexcept
    {
        int hidden = 0;
        // Reset before the null check, so the caller reads 0 rather than an old length when there
        // are no events.
        longest = 0;

        if (events == nullptr)
            return 0;

        for (int i = 0; i < events->numEvents; ++i)
        {
            auto* event = events->events[i];

            if (event == nullptr || event->type != sysExEventType)
                continue;

            auto* sysex = reinterpret_cast<HostSysExEvent*> (event);

            // Judges the 32-bit count alone, which is why negative counts have to be gone by now.
            if (VorelMidiBytes::fitsMidiBuffer (sysex->dumpBytes))
                continue;

            // Only the type changes; length, data pointer and timing stay, so giving back the type
            // restores the whole event. If dumps of 70000 and 90000 bytes both fail to fit, the
            // result is 2 with a longest of 90000.
            sysex->type = hiddenSysExEventType;
            longest = juce::jmax (longest, (int) sysex->dumpBytes);
            ++hidden;
        }

        return hidden;
    }

    // Keeps no list of what was hidden: whatever carries the set-aside type becomes SysEx again.
    // Calling it when nothing was hidden changes nothing.
    void restoreHiddenSysEx (Vst2::VstEvents* events) noexcept
    {
        if (events == nullptr)
            return;

        for (int i = 0; i < events->numEvents; ++i)
            if (auto* event = events->events[i]; event != nullptr)
                if (auto* sysex = reinterpret_cast<HostSysExEvent*> (event); sysex->type == hiddenSysExEventType)
                    sysex->type = sysExEventType;
    }
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
