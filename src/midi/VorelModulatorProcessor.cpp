/*
 * Carries a modulator's value between setters, outgoing and incoming MIDI, the host and the
 * message thread. A change is stored under the write lock together with its source and is also
 * published as one packed atomic word. The value then runs through the value map, the forward
 * expression and, on the message thread, a script hook, to become the MIDI that is sent. Incoming
 * MIDI takes the reverse path and sends nothing. Once the lock is left, the host is told and an
 * update is queued, in which handleAsyncUpdate writes the value to the tree, calls the change
 * script and feeds a linked global variable.
 */
#include "midi/VorelModulatorProcessor.h"
#include "midi/VorelModulator.h"
#include "midi/VorelMidiHelpers.h"
#include "midi/VorelModulatorOwner.h"
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaMethodManager.h"
#include "core/VorelLog.h"
#include "core/VorelIds.h"
#include <cmath>

// One pointer for all processors in the process. Null means nobody listens, and notifyHost then
// skips the call.
std::atomic<VorelModulatorProcessor::HostParameterListener*> VorelModulatorProcessor::hostParameterListener { nullptr };
std::atomic<VorelModulatorProcessor::OutputMonitor*> VorelModulatorProcessor::outputMonitor { nullptr };

namespace
{
    // Expression results are doubles; anything outside the int range (or NaN) must not reach a cast.
    int truncateToInt (double x) noexcept
    {
        // NaN fails both range tests below, so it has to be caught first; it becomes 0.
        if (std::isnan (x))
            return 0;

        // Both int limits are exact as doubles, so these comparisons leave only values that the
        // cast can represent.
        if (x >= 2147483647.0)
            return std::numeric_limits<int>::max();

        if (x <= -2147483648.0)
            return std::numeric_limits<int>::min();

        // The cast drops the fraction toward zero: 63.9 gives 63 and -2.7 gives -2.
        return (int) x;
    }
}

VorelModulatorProcessor::VorelModulatorProcessor (VorelModulator& ownerToUse)
    : owner (ownerToUse),
      valueAndSource (getUpdateWord()),
      forwardExpression (0.0),
      reverseExpression (0.0),
      outputMessage (std::make_unique<VorelOwnedMidiMessage> (*this, Ids::midi)),
      controllerMessage (std::make_unique<VorelOwnedMidiMessage> (*this, Ids::controllerMIDI))
{
    // The word belongs to the updater base, so the members' starting values (-1 and initialValue)
    // have to be published in it before a lock-free reader asks for them.
    valueAndSource.store (packValue (value, changeSource), std::memory_order_release);

    // Room for a few parts, so that filling the buffer for a change does not allocate.
    outputBuffer.ensureSize (256);
}

VorelModulatorProcessor::~VorelModulatorProcessor()
{
    // Done here and not left to the base destructor: by then the members that handleAsyncUpdate
    // uses would already be gone.
    cancelPendingUpdate();
}

//==============================================================================
bool VorelModulatorProcessor::isRestoring() const
{
    return owner.getRestoreState();
}

// An unchanged value without force ends here, and its source is not recorded: a value set by the
// GUI and set again to the same number by a script still reports changedByGUI.
void VorelModulatorProcessor::setValue (int newValue, int source, bool force, bool mute)
{
    // The unchanged value is told apart without the lock; storeValue tests again under it.
    if (newValue == unpackValue (valueAndSource.load (std::memory_order_acquire)) && ! force)
        return;

    storeValue (newValue, source, force, mute);
}

void VorelModulatorProcessor::setNormalisedValue (float normalised, int source)
{
    // NaN needs its own test because it compares false with both limits. Exactly 0 and exactly 1
    // are accepted.
    if (std::isnan (normalised) || normalised > 1.0f || normalised < 0.0f)
        return;

    // Scaled onto the range under the write lock that stores it: one lock round trip per host call.
    storeValue (0, source, false, false, &normalised);
}

// Keeps the members and the packed word in step, so a changed value has to be stored through here.
// Source 4 with value 5 packs to 0x400000005. A value of -1 fills only the low half with
// 0xffffffff, because it is cast to 32 bits before it is combined with the source.
void VorelModulatorProcessor::assignValueLocked (int newValue, int source) noexcept
{
    value = newValue;
    changeSource = source;
    valueAndSource.store (packValue (newValue, source), std::memory_order_release);
}

// Stores and sends in one locked step when no script hook can run. With a hook the work is split:
// store under the lock, run the script unlocked, then lock again to fill and send the message.
void VorelModulatorProcessor::storeValue (int newValue, int source, bool force, bool mute, const float* normalised)
{
    bool changed = false;
    int reportedValue = 0, minimumNow = 0, maximumNow = 0;
    VorelLuaMethod* hook = nullptr;
    int midiValue = 0;

    {
        const VorelReadWriteLock::ScopedWriteLock sl (processorLock);

        // The range is read under the lock that also stores the result, so another thread cannot
        // change the minimum or maximum between scaling and storing.
        if (normalised != nullptr)
            newValue = denormaliseFromHost (*normalised, minimum, maximum);

        // Another thread may have stored this same value since the caller's lock-free test, and a
        // host value is compared for the first time here.
        if (newValue == value && ! force)
            return;

        changed = newValue != value;

        // A forced but unchanged value keeps its earlier source and link chain; only the sending
        // and the update are repeated.
        if (changed)
        {
            assignValueLocked (newValue, source);
            linkChain.clearQuick();
        }

        // Copied while locked, because notifyHost runs after the lock is left and must not read
        // the members.
        reportedValue = value;
        minimumNow = minimum;
        maximumNow = maximum;

        // The mute argument skips filling as well, so the output message keeps its previous value.
        // The muted flag differs: it lets the message be filled and only stops the sending.
        if (! mute)
        {
            // Has to follow the assignment above, since a forward expression reads the stored
            // value through getSymbolValue.
            midiValue = expressionValueLocked (value);
            hook = isHookCallable (valueForMidiBound) ? validMethod (valueForMidiMethod) : nullptr;

            if (hook == nullptr)
                fillAndSendLocked (midiValue, true);
        }
    }

    if (hook != nullptr)
    {
        // The script runs unlocked; its result is sent under the lock again.
        midiValue = owner.getOwnerPanel().getModulatorLuaManager()->getMethodManager().callForValueForMidi (hook, &owner, midiValue);

        const VorelReadWriteLock::ScopedWriteLock sl (processorLock);
        fillAndSendLocked (midiValue, true);
    }

    // Queued for a forced, unchanged value too, so the tree write and the change script run again.
    triggerAsyncUpdate();

    // The host hears of real changes only; a forced repeat is not reported.
    if (changed)
        notifyHost (reportedValue, minimumNow, maximumNow);
}

void VorelModulatorProcessor::setValueFromLink (int newValue, const juce::Array<const VorelModulator*>& chain)
{
    int minimumNow = 0, maximumNow = 0;

    {
        const VorelReadWriteLock::ScopedWriteLock sl (processorLock);

        // An unchanged value stops here without an update, so it is not carried any further.
        if (newValue == value)
            return;

        assignValueLocked (newValue, changedByLink);
        // Stored under the same lock as the value it came with. The other paths that change the
        // value clear the chain, so it never outlives its link change.
        linkChain = chain;
        minimumNow = minimum;
        maximumNow = maximum;
        fillAndSendLocked (expressionValueLocked (value), true);
    }

    triggerAsyncUpdate();
    notifyHost (newValue, minimumNow, maximumNow);
}

// Restoring a program sends the value's MIDI even when the value is unchanged, but the source, the
// link chain and the host are touched only by a real change.
void VorelModulatorProcessor::applyProgramValue (int newValue)
{
    bool changed = false;
    int minimumNow = 0, maximumNow = 0;

    {
        const VorelReadWriteLock::ScopedWriteLock sl (processorLock);
        changed = newValue != value;

        if (changed)
        {
            assignValueLocked (newValue, changedByProgram);
            linkChain.clearQuick();
        }

        minimumNow = minimum;
        maximumNow = maximum;
        fillAndSendLocked (expressionValueLocked (value), true);
    }

    triggerAsyncUpdate();

    if (changed)
        notifyHost (newValue, minimumNow, maximumNow);
}

void VorelModulatorProcessor::fillAndSendLocked (int midiValue, bool send)
{
    if (outputMessage->getType() == VorelMidiMessageType::None)
        return;

    // Filled before the sending is decided, so a muted or restoring modulator still holds the
    // current value in its message for getMidiMessageText and the midiValue symbol.
    outputMessage->setValue (midiValue);

    if (! send || muted || isRestoring())
        return;

    // The buffer is reused between changes; without clearing, the parts of the previous change
    // would go out again.
    outputBuffer.clear();
    addMidiMessagePartsToBuffer (outputBuffer, *outputMessage);
    owner.getOwnerPanel().sendModulatorMidi (outputBuffer, -1.0);

    // Loaded once into a local, so the pointer that is tested is also the one that is called.
    if (auto* monitor = outputMonitor.load())
        monitor->modulatorMidiSent (owner, outputBuffer);
}

void VorelModulatorProcessor::sendMidiMessage()
{
    fillAndSendLocked (expressionValueLocked (value), true);
}

// Applies the expression alone: unlike computeMidiValue it uses neither the value map nor the
// script hook. Without an expression x comes back unchanged.
int VorelModulatorProcessor::evaluateForward (int x) const
{
    const VorelReadWriteLock::ScopedReadLock sl (processorLock);
    return evaluateLocked (forwardExpression, hasForwardExpression, x, "VorelModulatorProcessor::evaluateForward ");
}

int VorelModulatorProcessor::evaluateReverse (int x) const
{
    const VorelReadWriteLock::ScopedReadLock sl (processorLock);
    return evaluateLocked (reverseExpression, hasReverseExpression, x, "VorelModulatorProcessor::evaluateReverse ");
}

void VorelModulatorProcessor::setParameterNotifyingHost()
{
    int current = 0, minimumNow = 0, maximumNow = 0;

    {
        // One lock for all three, so the value is normalised against the range that was in force
        // with it.
        const VorelReadWriteLock::ScopedReadLock sl (processorLock);
        current = value;
        minimumNow = minimum;
        maximumNow = maximum;
    }

    notifyHost (current, minimumNow, maximumNow);
}

// The lock covers only the choice of message and is released on return. A caller that reads or
// changes the message's contents has to hold getLock() itself.
VorelMidiMessage* VorelModulatorProcessor::getMidiMessageForSource (VorelMIDIDeviceType source)
{
    const VorelReadWriteLock::ScopedReadLock sl (processorLock);
    return source == controllerDevice ? controllerMessage.get() : outputMessage.get();
}

// With a map, v is an entry index: if entry 2 stands for 64, then v = 2 gives 64 when no
// expression is set. An expression reaches the mapped number through the symbol
// modulatorMappedValue.
int VorelModulatorProcessor::expressionValueLocked (int v) const
{
    if (hasValueMap)
    {
        const int mapped = valueMap.getMappedValue (v);
        return hasForwardExpression ? evaluateLocked (forwardExpression, true, mapped, "VorelModulatorProcessor::evaluateForward ")
                                    : mapped;
    }

    return evaluateLocked (forwardExpression, hasForwardExpression, v, "VorelModulatorProcessor::evaluateForward ");
}

// x is the result only when there is no expression. An expression takes its operands from
// getSymbolValue, which reads the members and the output message, so callers update those before
// they evaluate.
int VorelModulatorProcessor::evaluateLocked (const juce::Expression& expression, bool has, int x, const char* what) const
{
    if (! has)
        return x;

    juce::String error;
    const double result = expression.evaluate (*this, error);

    // An evaluation error is logged and does not stop the change; the number that evaluate
    // returned is still used.
    if (error.isNotEmpty())
        VorelLog::log (juce::String (what) + error, VorelLogLevel::Error);

    return truncateToInt (result);
}

int VorelModulatorProcessor::computeMidiValue (int v)
{
    int r = 0;

    {
        const VorelReadWriteLock::ScopedReadLock sl (processorLock);
        r = expressionValueLocked (v);
    }

    // Runs after the read lock is left, as a script may call back into this object. Off the
    // message thread the hook is skipped and the result is the expression value alone.
    if (isHookCallable (valueForMidiBound))
        if (auto* hook = validMethod (valueForMidiMethod))
            r = owner.getOwnerPanel().getModulatorLuaManager()->getMethodManager().callForValueForMidi (hook, &owner, r);

    return r;
}

float VorelModulatorProcessor::normaliseForHost (int v, int minimumValue, int maximumValue) noexcept
{
    // Widened to double first, because the difference of two ints can overflow, for example with a
    // minimum of -1 and the largest int as maximum.
    const double range = (double) maximumValue - (double) minimumValue;

    if (range == 0.0)
        return 0.0f;

    const double x = ((double) v - (double) minimumValue) / range;

    if (std::isnan (x))
        return 0.0f;

    // A stored value may lie outside the range: the starting value -1 in 0..127 gives about
    // -0.008, which is reported as 0. Within the range, 64 gives about 0.504.
    return (float) juce::jlimit (0.0, 1.0, x);
}

int VorelModulatorProcessor::denormaliseFromHost (float normalised, int minimumValue, int maximumValue) noexcept
{
    // With 0..127, 0.5 scales to 63.5 and rounds to 64; with 0..125 it scales to 62.5 and rounds
    // to 62.
    const auto scaled = (float) (((double) maximumValue - (double) minimumValue) * (double) normalised + (double) minimumValue);
    // The default rounding mode rounds halves to even.
    const auto rounded = std::nearbyint ((double) scaled);
    // Limited as a double before the cast: in single precision the largest int becomes 2147483648,
    // which no longer fits an int.
    return (int) juce::jlimit ((double) std::numeric_limits<int>::min(),
                               (double) std::numeric_limits<int>::max(), rounded);
}

// Takes the value and range as arguments and reads none of the locked members, so it can run after
// the lock is left. A modulator without a host index or not exported is passed over.
void VorelModulatorProcessor::notifyHost (int valueToReport, int minimumNow, int maximumNow)
{
    const int index = owner.getVstIndex();

    if (index < 0 || ! owner.isVstExported())
        return;

    if (auto* listener = hostParameterListener.load())
        listener->setParameterNotifyingHost (owner, index, normaliseForHost (valueToReport, minimumNow, maximumNow));
}

//==============================================================================
void VorelModulatorProcessor::mergeMidiData (const VorelMidiMessage& received, int source)
{
    // The change is recorded as changedByMidiIn whatever the caller passes.
    juce::ignoreUnused (source);

    std::unique_ptr<VorelMidiMessage> copyForScript;
    VorelLuaMethod* hook = nullptr;
    int candidate = 0;

    {
        const VorelReadWriteLock::ScopedWriteLock sl (processorLock);
        auto& m = *outputMessage;

        // Each part keeps its own length; a message of another part count is logged and left as it is.
        ::mergeMidiData (received, m);

        // Has to follow the merge, because a reverse expression reads midiValue and midiNumber
        // from the output message that was just updated.
        const int reversed = evaluateLocked (reverseExpression, hasReverseExpression, m.getValue(),
                                             "VorelModulatorProcessor::evaluateReverse ");

        if (hasValueMap)
        {
            candidate = valueMap.getIndexForValue (reversed);

            // A number with no entry in the map falls back to the current value. If the value is 3
            // and nothing maps to the number, the candidate is 3 and the unchanged-value test
            // below drops it, unless the script returns something else.
            if (candidate < 0)
                candidate = value;
        }
        else
        {
            candidate = reversed;
        }

        hook = isHookCallable (valueFromMidiBound) ? validMethod (valueFromMidiMethod) : nullptr;

        // The script runs unlocked, so it gets its own copy, which other threads cannot refill
        // while it reads.
        if (hook != nullptr)
            copyForScript = std::make_unique<VorelMidiMessage> (m);
    }

    // The script's return value replaces the candidate and passes the same tests below as an
    // unscripted one.
    if (hook != nullptr)
        candidate = owner.getOwnerPanel().getModulatorLuaManager()->getMethodManager().call (hook, &owner, *copyForScript, candidate);

    int minimumNow = 0, maximumNow = 0;

    {
        // The lock was released for the script, so the value, range and map may have changed; the
        // candidate is tested against their present state.
        const VorelReadWriteLock::ScopedWriteLock sl (processorLock);

        if (candidate == value)
            return;

        // With a map the candidate is an entry index, so it is tested against the map's indexes.
        const int low  = hasValueMap ? 0 : minimum;
        // A map of four entries accepts 0 to 3.
        const int high = hasValueMap ? valueMap.getNumValues() - 1 : maximum;

        // A candidate outside the limits is dropped, not moved to the nearest limit, and the
        // current value stays. The output message keeps what was merged.
        if (candidate < low || candidate > high)
            return;

        assignValueLocked (candidate, changedByMidiIn);
        linkChain.clearQuick();
        minimumNow = minimum;
        maximumNow = maximum;
    }

    triggerAsyncUpdate();
    notifyHost (candidate, minimumNow, maximumNow);
}

//==============================================================================
void VorelModulatorProcessor::handleAsyncUpdate()
{
    JUCE_ASSERT_MESSAGE_THREAD

    // Read without the lock: the audio thread's next change then finds its lock as it left it.
    const auto packed = valueAndSource.load (std::memory_order_acquire);
    // Value and source come from one load, so they always belong together. They are the latest
    // ones, not necessarily those that queued this update, so quick intermediate values may never
    // be seen here.
    const int current = unpackValue (packed);
    const int source = unpackSource (packed);
    const int globalIndex = globalLinkForUpdate.load (std::memory_order_acquire);
    const bool toGlobal = globalIndex >= 0;

    // Written anew every time, so the modulator's fan-out runs for an unchanged value too.
    owner.writeValueToTree (current);

    auto& panel = owner.getOwnerPanel();

    // The weak reference yields null once the method is deleted. Restoring and loading suppress
    // only the script; the tree write above and the global variable below still happen.
    if (auto* method = validMethod (valueChangeMethod))
        if (! owner.getRestoreState() && ! panel.isLoadingModulators())
            if (auto* lua = panel.getModulatorLuaManager())
                lua->getMethodManager().call (method, &owner, current, (juce::uint8) source);

    // Passes on the value read at the start, even if the change script has set another one in the
    // meantime.
    if (toGlobal)
        panel.setGlobalVariableFromModulator (globalIndex, current);
}

//==============================================================================
int VorelModulatorProcessor::getValue() const
{
    // Lock-free, so it can also be called while processorLock is held.
    return unpackValue (valueAndSource.load (std::memory_order_acquire));
}

int VorelModulatorProcessor::getChangeSource() const
{
    return unpackSource (valueAndSource.load (std::memory_order_acquire));
}

int VorelModulatorProcessor::getMaximum() const
{
    const VorelReadWriteLock::ScopedReadLock sl (processorLock);
    return maximum;
}

int VorelModulatorProcessor::getMinimum() const
{
    const VorelReadWriteLock::ScopedReadLock sl (processorLock);
    return minimum;
}

// Changes the range only: the stored value is neither limited to it nor sent again, and the host
// is not told. The new limit counts from the next use of the range.
void VorelModulatorProcessor::setMaximum (int newMaximum)
{
    const VorelReadWriteLock::ScopedWriteLock sl (processorLock);
    maximum = newMaximum;
}

void VorelModulatorProcessor::setMinimum (int newMinimum)
{
    const VorelReadWriteLock::ScopedWriteLock sl (processorLock);
    minimum = newMinimum;
}

void VorelModulatorProcessor::setMuted (bool shouldBeMuted)
{
    const VorelReadWriteLock::ScopedWriteLock sl (processorLock);
    muted = shouldBeMuted;
}

void VorelModulatorProcessor::setGlobalLink (int index)
{
    const VorelReadWriteLock::ScopedWriteLock sl (processorLock);
    // Any negative index means no link and is stored as -1.
    linkedToGlobal = index >= 0;
    globalVariableIndex = index >= 0 ? index : -1;
    // The copy that handleAsyncUpdate reads without the lock; it has to be written wherever the
    // index changes.
    globalLinkForUpdate.store (globalVariableIndex, std::memory_order_release);
}

int VorelModulatorProcessor::getGlobalVariableIndex() const
{
    const VorelReadWriteLock::ScopedReadLock sl (processorLock);
    return globalVariableIndex;
}

bool VorelModulatorProcessor::isLinkedToGlobal() const
{
    const VorelReadWriteLock::ScopedReadLock sl (processorLock);
    return linkedToGlobal;
}

juce::Array<const VorelModulator*> VorelModulatorProcessor::getLinkChain() const
{
    const VorelReadWriteLock::ScopedReadLock sl (processorLock);
    // Returns a copy, made before the lock is released, so the caller can go through it while new
    // changes arrive.
    return linkChain;
}

void VorelModulatorProcessor::setMidiChannel (int channel)
{
    const VorelReadWriteLock::ScopedWriteLock sl (processorLock);
    outputMessage->setChannel (channel);
}

juce::String VorelModulatorProcessor::getMidiMessageText() const
{
    const VorelReadWriteLock::ScopedReadLock sl (processorLock);
    return outputMessage->toString();
}

//==============================================================================
void VorelModulatorProcessor::setValueMap (const juce::String& text)
{
    int entries = 0;

    {
        const VorelReadWriteLock::ScopedWriteLock sl (processorLock);
        valueMap.parseString (text);
        hasValueMap = true;
        // Counted under the lock and used after it, since the owner's properties must not be set
        // while the lock is held.
        entries = valueMap.getNumValues();
    }

    // Entry indexes start at 0, so a map of four entries sets the range to 0..3.
    owner.setProperty (Ids::modulatorMax, entries - 1, false);
    owner.setProperty (Ids::modulatorMin, 0, false);
}

void VorelModulatorProcessor::setValueMap (const VorelValueMap& other)
{
    int entries = 0;

    {
        const VorelReadWriteLock::ScopedWriteLock sl (processorLock);
        valueMap.copyFrom (other);
        hasValueMap = true;
        entries = valueMap.getNumValues();
    }

    // The range follows the copied map just as it follows a parsed one, outside the lock.
    owner.setProperty (Ids::modulatorMax, entries - 1, false);
    owner.setProperty (Ids::modulatorMin, 0, false);
}

bool VorelModulatorProcessor::hasMap() const
{
    const VorelReadWriteLock::ScopedReadLock sl (processorLock);
    return hasValueMap;
}

int VorelModulatorProcessor::getMappedValue (int index) const
{
    const VorelReadWriteLock::ScopedReadLock sl (processorLock);
    return valueMap.getMappedValue (index);
}

int VorelModulatorProcessor::getIndexForMappedValue (int number) const
{
    const VorelReadWriteLock::ScopedReadLock sl (processorLock);
    return valueMap.getIndexForValue (number);
}

int VorelModulatorProcessor::getMappedMin() const
{
    const VorelReadWriteLock::ScopedReadLock sl (processorLock);
    // An empty map is answered with 0 here and never asked for its minimum.
    return valueMap.getNumericValues().isEmpty() ? 0 : valueMap.getMappedMin();
}

int VorelModulatorProcessor::getMappedMax() const
{
    const VorelReadWriteLock::ScopedReadLock sl (processorLock);
    return valueMap.getNumericValues().isEmpty() ? 0 : valueMap.getMappedMax();
}

VorelValueMap VorelModulatorProcessor::getValueMapCopy() const
{
    const VorelReadWriteLock::ScopedReadLock sl (processorLock);
    // The copy is made before the lock is released, so it cannot catch a map that is half
    // replaced.
    return valueMap;
}

void VorelModulatorProcessor::setForwardExpression (const juce::String& text)
{
    const VorelReadWriteLock::ScopedWriteLock sl (processorLock);

    // The bare symbol counts as no expression, which spares an evaluation for every change. With a
    // value map this means that the mapped number is sent, not the entry index.
    if (text.isEmpty() || text == "modulatorValue")
    {
        hasForwardExpression = false;
        return;
    }

    juce::String error;
    // Parsed into a local, so a faulty text never replaces the stored expression. The flag is
    // cleared all the same: after an error no expression applies, not the previous one.
    auto parsed = juce::Expression (text, error);

    if (error.isNotEmpty())
    {
        VorelLog::log ("VorelModulatorProcessor::setForwardExpression parse error: " + error, VorelLogLevel::Error);
        hasForwardExpression = false;
        return;
    }

    forwardExpression = parsed;
    hasForwardExpression = true;
}

void VorelModulatorProcessor::setReverseExpression (const juce::String& text)
{
    const VorelReadWriteLock::ScopedWriteLock sl (processorLock);

    // The bare midiValue is the identity in this direction, so the received value is used
    // directly.
    if (text.isEmpty() || text == "midiValue")
    {
        hasReverseExpression = false;
        return;
    }

    juce::String error;
    auto parsed = juce::Expression (text, error);

    if (error.isNotEmpty())
    {
        VorelLog::log ("VorelModulatorProcessor::setReverseExpression parse error: " + error, VorelLogLevel::Error);
        hasReverseExpression = false;
        return;
    }

    reverseExpression = parsed;
    hasReverseExpression = true;
}

//==============================================================================
// Symbols are read without taking the lock again: every evaluation runs with it held.
juce::String VorelModulatorProcessor::getScopeUID() const
{
    return "mProcessor";
}

juce::Expression VorelModulatorProcessor::getSymbolValue (const juce::String& symbol) const
{
    if (symbol == "modulatorValue")         return juce::Expression ((double) value);
    if (symbol == "modulatorMappedValue")   return juce::Expression ((double) valueMap.getMappedValue (value));
    if (symbol == "modulatorMax")           return juce::Expression ((double) maximum);
    if (symbol == "modulatorMin")           return juce::Expression ((double) minimum);
    // Without numeric entries both mapped limits read as 0, as in getMappedMax and getMappedMin.
    if (symbol == "modulatorMappedMax")     return juce::Expression (valueMap.getNumericValues().isEmpty() ? 0.0 : (double) valueMap.getMappedMax());
    if (symbol == "modulatorMappedMin")     return juce::Expression (valueMap.getNumericValues().isEmpty() ? 0.0 : (double) valueMap.getMappedMin());
    if (symbol == "vstIndex")               return juce::Expression ((double) owner.getVstIndex());
    if (symbol == "midiValue")              return juce::Expression ((double) outputMessage->getValue());
    if (symbol == "midiNumber")             return juce::Expression ((double) outputMessage->getNumber());

    // An unknown symbol counts as 1 and raises no error, so a misspelled name times 2 quietly
    // gives 2.
    return juce::Expression (1.0);
}

double VorelModulatorProcessor::evaluateFunction (const juce::String& functionName, const double* parameters, int numParameters) const
{
    // Reached during an evaluation, hence with processorLock held.
    return owner.getOwnerPanel().evaluateModulatorExpressionFunction (functionName, parameters, numParameters);
}

void VorelModulatorProcessor::visitRelativeScope (const juce::String& scopeName, Visitor& visitor) const
{
    auto& panel = owner.getOwnerPanel();

    // Resolves the part before the dot in names such as panel.x or global.x. For other names
    // nothing is visited.
    if (scopeName == "panel")
        visitor.visit (panel.getPanelExpressionScope());
    else if (scopeName == "global")
        visitor.visit (panel.getGlobalExpressionScope());
}

//==============================================================================
int VorelModulatorProcessor::getOwnerMidiChannel()
{
    // The atomic copy of the channel: messages are filled on any thread.
    return owner.getOwnerPanel().getModulatorOutputChannel();
}

VorelSysexProcessor* VorelModulatorProcessor::getOwnedSysexProcessor()
{
    return owner.getOwnerPanel().getModulatorSysexProcessor();
}

VorelGlobalVariables& VorelModulatorProcessor::getGlobalVariables()
{
    return owner.getOwnerPanel().getModulatorGlobalVariables();
}
