/*
 * Puts an effect record of its own between the host and the framework's VST 2 wrapper. The host's
 * calls land in static callbacks, which find the instance through the record's object field;
 * parameter questions are answered from the processor, while audio and other opcodes go on to the
 * wrapper. The wrapper's calls to the host come back through its own record's user field and leave
 * under the record the host knows. createInstance() makes the instance and the close opcode
 * deletes it. A timer reports dropped SysEx and announces a grown parameter count.
 */
#include "application/plugin/VorelVst2Hook.h"
#include "application/VorelProcessor.h"
#include "midi/VorelMidiBytes.h"
#include "core/VorelLog.h"

// The framework's own entry, renamed where its wrapper is compiled so that the host meets ours first.
extern "C" Vst2::AEffect* vorelFrameworkVSTPluginMain (Vst2::audioMasterCallback host);

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    // The host of the instance being created, for the wrapper's calls before it has an effect record
    // of ours (its version question), and the processor the factory made for it.
    thread_local VorelVst2::HostCallback creatingHost = nullptr;
    // Both are per thread, so instances created on two threads at once do not take each other's
    // host or processor.
    thread_local VorelProcessor* createdProcessor = nullptr;

    // Text limits the framework's wrapper uses for the same answers, which hosts accept.
    constexpr size_t maxParameterNameBytes = 32 + 1;
    // copyToUTF8() counts the terminating zero in its limit, so 25 leaves 24 bytes of text.
    constexpr size_t maxParameterTextBytes = 24 + 1;
    constexpr size_t maxPinLabelBytes = 64;
    constexpr size_t maxPinShortLabelBytes = 8;

    constexpr int firstMetadataPin = 1025;
    constexpr int lastMetadataPin = 1029;

    // How often the instance looks for a parameter count that outgrew what the host was told.
    constexpr int growthCheckIntervalMs = 500;
}

void VorelVst2Hook::setCreatedProcessor (VorelProcessor* processor)
{
    createdProcessor = processor;
}

VorelVst2::Effect* VorelVst2Hook::createInstance (VorelVst2::HostCallback host)
{
    if (host == nullptr)
        return nullptr;

    creatingHost = host;
    // Cleared so that only a processor made during the call below is taken; the factory hands it
    // over through setCreatedProcessor() on this same thread.
    createdProcessor = nullptr;
    auto* frameworkEffect = vorelFrameworkVSTPluginMain (hostCallbackFromFramework);
    auto* processor = createdProcessor;
    creatingHost = nullptr;
    createdProcessor = nullptr;

    if (frameworkEffect == nullptr)
        return nullptr;

    if (processor == nullptr)
    {
        frameworkEffect->dispatcher (frameworkEffect, Vst2::effClose, 0, 0, nullptr, 0.0f);
        return nullptr;
    }

    // Not held by anything here: it lives until the host sends close, where dispatcherCallback()
    // deletes it.
    auto* hook = new VorelVst2Hook (host, frameworkEffect, *processor);
    return hook->getEffect();
}

VorelVst2Hook::VorelVst2Hook (VorelVst2::HostCallback hostToUse, VorelVst2::Effect* frameworkEffectToUse, VorelProcessor& processorToUse)
    : host (hostToUse), frameworkEffect (frameworkEffectToUse), processor (processorToUse)
{
    // The whole record is copied first, so fields not replaced below, such as the counts and
    // flags, start as the wrapper set them.
    effect = *frameworkEffect;
    effect.dispatcher = dispatcherCallback;
    effect.process = nullptr;
    effect.processReplacing = processCallback;
    effect.processDoubleReplacing = processDoubleCallback;
    effect.setParameter = setParameterCallback;
    effect.getParameter = getParameterCallback;
    effect.object = this;
    effect.user = nullptr;

    // The wrapper's record is never seen by the host: its user field leads its calls back here.
    frameworkEffect->user = this;

    startTimer (growthCheckIntervalMs);
}

VorelVst2Hook::~VorelVst2Hook()
{
    stopTimer();
}

VorelVst2Hook* VorelVst2Hook::fromEffect (VorelVst2::Effect* e) noexcept
{
    return e != nullptr ? static_cast<VorelVst2Hook*> (e->object) : nullptr;
}

VorelVst2::PointerSizedInt VorelVst2Hook::dispatcherCallback (VorelVst2::Effect* e, int opcode, int index,
                                                              VorelVst2::PointerSizedInt value, void* ptr, float opt)
{
    auto* hook = fromEffect (e);

    if (hook == nullptr)
        return 0;

    // Close is handled outside dispatch() because the instance is gone afterwards, while
    // dispatch() still touches its fields after forwarding a call.
    if (opcode == VorelVst2::Opcode::close)
    {
        {
            // Waits for a timer callback that is just telling the host of new parameters; one that
            // gets the lock later sees closing and leaves the host alone.
            const juce::ScopedLock sl (hook->closeLock);
            hook->closing = true;
        }

        hook->stopTimer();

        // The wrapper deletes itself and the processor here.
        const auto result = hook->frameworkEffect->dispatcher (hook->frameworkEffect, Vst2::effClose, index, value, ptr, opt);
        // Deleted after the wrapper, whose record still points here and may lead calls to the host
        // while it closes.
        delete hook;
        return result;
    }

    return hook->dispatch (opcode, index, value, ptr, opt);
}

VorelVst2::PointerSizedInt VorelVst2Hook::dispatch (int opcode, int index, VorelVst2::PointerSizedInt value, void* ptr, float opt)
{
    switch (opcode)
    {
        case VorelVst2::Opcode::getParamName:
            if (ptr != nullptr)
                processor.getParameterName (index).copyToUTF8 (static_cast<char*> (ptr), maxParameterNameBytes);
            return 0;

        case VorelVst2::Opcode::getParamDisplay:
            if (ptr != nullptr)
                processor.getParameterText (index).copyToUTF8 (static_cast<char*> (ptr), maxParameterTextBytes);
            return 0;

        case VorelVst2::Opcode::getParamLabel:
            if (ptr != nullptr)
                static_cast<char*> (ptr)[0] = 0;
            return 0;

        case VorelVst2::Opcode::canBeAutomated:
            // Measured against the count the host was told, which can be lower than the
            // processor's until growParameterCount() runs.
            return juce::isPositiveAndBelow (index, effect.numParams) ? 1 : 0;

        case VorelVst2::Opcode::getInputProperties:
        case VorelVst2::Opcode::getOutputProperties:
        {
            VorelVst2::PointerSizedInt result = 0;
            answerPinQuery (opcode == VorelVst2::Opcode::getInputProperties, index, ptr, result);
            return result;
        }

        case VorelVst2::Opcode::processEvents:
        {
            auto* events = static_cast<Vst2::VstEvents*> (ptr);
            VorelVst2::sanitiseIncomingEvents (events);
            int longest = 0;

            if (const int hidden = VorelVst2::hideOversizedSysEx (events, longest); hidden > 0)
            {
                // Logged by the timer: this is the host's audio thread.
                droppedSysExCount.fetch_add (hidden);
                droppedSysExLongest.store (juce::jmax (droppedSysExLongest.load(), longest));

                // Forwarded here rather than below, as the host's own list was changed and must be
                // put back once the wrapper has read it.
                const auto result = frameworkEffect->dispatcher (frameworkEffect, VorelVst2::toFrameworkEffectOpcode (opcode),
                                                                 index, value, ptr, opt);
                VorelVst2::restoreHiddenSysEx (events);
                return result;
            }

            break;
        }

        default:
            break;
    }

    const auto result = frameworkEffect->dispatcher (frameworkEffect, VorelVst2::toFrameworkEffectOpcode (opcode),
                                                     index, value, ptr, opt);
    // The wrapper may change its own record during the call; the host does not see that one, so
    // the fields are carried over.
    copyFrameworkFields();

    // Checked at once here instead of waiting up to 500 ms for the timer.
    if (opcode == VorelVst2::Opcode::mainsChanged)
        growParameterCount();

    return result;
}

bool VorelVst2Hook::answerPinQuery (bool isInput, int index, void* ptr, VorelVst2::PointerSizedInt& result)
{
    if (ptr == nullptr)
        return false;

    auto& properties = *static_cast<Vst2::VstPinProperties*> (ptr);

    // The instance's metadata: author, numeric version, version text, instance identifier, name.
    if (isInput && index >= firstMetadataPin && index <= lastMetadataPin)
    {
        const auto text = processor.getInputChannelName (index);
        properties.flags = 0;
        properties.arrangementType = 0;
        text.copyToUTF8 (properties.label, maxPinLabelBytes);
        text.copyToUTF8 (properties.shortLabel, maxPinShortLabelBytes);
        result = 1;
        return true;
    }

    result = frameworkEffect->dispatcher (frameworkEffect, isInput ? Vst2::effGetInputProperties : Vst2::effGetOutputProperties,
                                          index, 0, ptr, 0.0f);

    if (result != 0)
    {
        // The header leaves the pin flags at 0: the first of each stereo pair is marked as such.
        const bool pairs = isInput ? processor.isInputChannelStereoPair (index) : processor.isOutputChannelStereoPair (index);
        // Of a stereo pair at channels 4 and 5 only 4 gets the stereo flag; 5 is marked active and
        // using its speaker arrangement.
        properties.flags = VorelVst2::pinIsActive | VorelVst2::pinUseSpeaker
                         | (pairs && (index % 2) == 0 ? VorelVst2::pinIsStereo : 0);
    }

    return true;
}

// numParams is not copied: growParameterCount() needs the count the host was last told in order to
// notice growth.
void VorelVst2Hook::copyFrameworkFields()
{
    effect.flags = frameworkEffect->flags;
    effect.numPrograms = frameworkEffect->numPrograms;
    effect.numInputs = frameworkEffect->numInputs;
    effect.numOutputs = frameworkEffect->numOutputs;
    effect.initialDelay = frameworkEffect->initialDelay;
    effect.uniqueID = frameworkEffect->uniqueID;
    effect.version = frameworkEffect->version;
}

// The count only goes up: after 100 was told, 120 is announced, while 80 leaves the 100 standing.
void VorelVst2Hook::growParameterCount()
{
    const int count = processor.getNumParameters();

    if (count <= effect.numParams)
        return;

    // Set before the call, since the host may read the record or call back in while it handles the
    // change.
    effect.numParams = count;
    host (&effect, VorelVst2::Opcode::ioChanged, 0, 0, nullptr, 0.0f);
}

void VorelVst2Hook::timerCallback()
{
    // exchange() reads and clears in one step, so a message dropped meanwhile is counted in the
    // next report.
    if (const int dropped = droppedSysExCount.exchange (0); dropped > 0)
        VorelLog::log ("VST INPUT: " + juce::String (dropped) + " SysEx message(s) from the host dropped, the longest of "
                       + juce::String (droppedSysExLongest.exchange (0)) + " bytes (a MIDI buffer holds at most "
                       + juce::String (VorelMidiBytes::maxBufferedMessageBytes) + " bytes per message)", VorelLogLevel::Warn);

    // Held through the host call, so that a close on another thread cannot delete the instance in
    // the middle of it.
    const juce::ScopedLock sl (closeLock);

    if (! closing)
        growParameterCount();
}

VorelVst2::PointerSizedInt VorelVst2Hook::hostCallbackFromFramework (VorelVst2::Effect* e, int opcode, int index,
                                                                     VorelVst2::PointerSizedInt value, void* ptr, float opt)
{
    auto* hook = e != nullptr ? static_cast<VorelVst2Hook*> (e->user) : nullptr;

    if (hook != nullptr)
        return hook->toHost (opcode, index, value, ptr, opt);

    // Before the instance exists (the version question) the host has no record of it yet.
    if (auto* hostToAsk = creatingHost)
        return hostToAsk (nullptr, VorelVst2::toRealHostOpcode (opcode), index, value, ptr, opt);

    return 0;
}

// The host knows only this instance's record, so &effect is passed in place of the wrapper's.
VorelVst2::PointerSizedInt VorelVst2Hook::toHost (int opcode, int index, VorelVst2::PointerSizedInt value, void* ptr, float opt)
{
    const int realOpcode = VorelVst2::toRealHostOpcode (opcode);

    if (realOpcode == VorelVst2::Opcode::getTime)
    {
        const auto answer = host (&effect, realOpcode, index, value, ptr, opt);

        if (answer == 0)
            return 0;

        // The answer is the address of the host's own time record. The converted copy lives in the
        // instance, so the address handed to the wrapper outlasts this call; the next time
        // question overwrites it.
        VorelVst2::convertTimeInfo (*reinterpret_cast<const VorelVst2::HostTimeInfo*> (answer), timeInfo);
        return (VorelVst2::PointerSizedInt) &timeInfo;
    }

    return host (&effect, realOpcode, index, value, ptr, opt);
}

void VorelVst2Hook::processCallback (VorelVst2::Effect* e, float** inputs, float** outputs, int numSamples)
{
    if (auto* hook = fromEffect (e))
        hook->frameworkEffect->processReplacing (hook->frameworkEffect, inputs, outputs, numSamples);
}

void VorelVst2Hook::processDoubleCallback (VorelVst2::Effect* e, double** inputs, double** outputs, int numSamples)
{
    // The record offers double processing whatever the wrapper has, so the wrapper's pointer is
    // tested at each call.
    if (auto* hook = fromEffect (e))
        if (hook->frameworkEffect->processDoubleReplacing != nullptr)
            hook->frameworkEffect->processDoubleReplacing (hook->frameworkEffect, inputs, outputs, numSamples);
}

// Goes straight to the processor, past the wrapper, as do the parameter names and texts in
// dispatch().
void VorelVst2Hook::setParameterCallback (VorelVst2::Effect* e, int index, float value)
{
    if (auto* hook = fromEffect (e))
        hook->processor.setParameter (index, value);
}

float VorelVst2Hook::getParameterCallback (VorelVst2::Effect* e, int index)
{
    if (auto* hook = fromEffect (e))
        return hook->processor.getParameter (index);

    return 0.0f;
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
