/*
 * Sorts a panel's modulators into two matchers and runs received events past both. A modulator
 * whose message for this source is of type Multi goes to the multi half, and one with another
 * matchable type to the single half. Each match call takes a batch, offers its events one by one
 * to both halves, and hands the whole batch to the panel once the loop is done.
 */
#include "midi/VorelMidiInputComparator.h"
#include "midi/VorelMidiHelpers.h"
#include "midi/VorelModulator.h"
#include "midi/VorelMidiBytes.h"
#include "midi/VorelMidiInputOwner.h"

VorelMidiInputComparator::VorelMidiInputComparator (VorelMidiInputOwner& panelToUse, VorelMIDIDeviceType sourceToUse)
    : panel (panelToUse), single (panelToUse), multi (panelToUse), source (sourceToUse)
{
}

void VorelMidiInputComparator::rebuild()
{
    // The first null ends the walk, so the panel's list has to be free of gaps.
    for (int i = 0; auto* modulator = panel.getInputModulator (i); ++i)
        addModulator (modulator);
}

void VorelMidiInputComparator::addModulator (VorelModulator* modulator)
{
    if (modulator == nullptr || modulator->isStatic())
        return;

    VorelMidiMessageType type = VorelMidiMessageType::None;

    {
        // The lock covers only the reading of the type. It is released before registering, since
        // the multi half takes the same lock itself.
        const VorelReadWriteLock::ScopedReadLock sl (modulator->getProcessor().getLock());

        if (auto* message = modulator->getMidiMessageBySource (source))
            type = message->getType();
    }

    switch (type)
    {
        case VorelMidiMessageType::Multi:
            multi.addModulator (modulator);
            break;

        case VorelMidiMessageType::CC:
        case VorelMidiMessageType::Aftertouch:
        case VorelMidiMessageType::ChannelPressure:
        case VorelMidiMessageType::NoteOn:
        case VorelMidiMessageType::NoteOff:
        case VorelMidiMessageType::SysEx:
        case VorelMidiMessageType::ProgramChange:
        case VorelMidiMessageType::PitchWheel:
            single.addModulator (modulator);
            break;

        // These types enter neither table. The default also takes type numbers without a case
        // here, such as active sense.
        case VorelMidiMessageType::None:
        case VorelMidiMessageType::MidiClock:
        case VorelMidiMessageType::MidiClockContinue:
        case VorelMidiMessageType::MidiClockStop:
        case VorelMidiMessageType::MidiClockStart:
        default:
            break;
    }
}

void VorelMidiInputComparator::removeModulator (VorelModulator* modulator)
{
    // Both halves are asked, so the modulator's present type need not be the one it was registered
    // under.
    single.removeModulator (modulator);
    multi.removeModulator (modulator);
}

void VorelMidiInputComparator::match (const juce::MidiBuffer& events)
{
    if (events.isEmpty())
        return;

    for (const auto metadata : events)
    {
        const auto message = metadata.getMessage();
        single.match (message);
        multi.match (message);
    }

    panel.handOverReceivedMidi (events);
}

void VorelMidiInputComparator::match (const VorelMidiEventQueue& events)
{
    // An empty queue returns before the hand-over, so the panel is not called for nothing.
    if (events.isEmpty())
        return;

    int position = 0;

    events.forEach ([&] (const juce::uint8* data, int size)
    {
        // The queue stores no times, so the running number serves as time stamp: 1 for the first
        // event, 2 for the second.
        const auto message = VorelMidiBytes::fromBytes (data, size, (double) ++position);
        single.match (message);
        multi.match (message);
    });

    panel.handOverReceivedMidi (events);
}

void VorelMidiInputComparator::clear()
{
    single.clear();
    multi.clear();
}

juce::String VorelMidiInputComparator::dumpTables() const
{
    return single.dumpTables() + multi.dumpTables();
}
