/*
 * Holds the route options as bits of one atomic integer and the channels as an array of atomics,
 * with two tables that translate between them and the panel's properties. The setters store the
 * new value first and then tell the panel processor, the input thread and the controller thread,
 * so that these read the new state when they react. The edit mode is handled in a similar chain:
 * comparators, flag, then components.
 */
#include "panel/VorelPanel.h"
#include "core/VorelLog.h"
#include "components/VorelComponent.h"
#include "lua/VorelLuaManager.h"
#include "midi/VorelModulator.h"
#include "core/VorelIds.h"

// The panel's MIDI route options and channel numbers, mirrored from its properties into atomics that
// the MIDI threads read without locks, and the MIDI side of the edit mode.

namespace
{
    // Holds a pointer to the identifier, not a copy, so the table doesn't depend on the
    // identifiers having been constructed before it at program start.
    struct OptionProperty
    {
        VorelPanelMidiOption option;
        const juce::Identifier* property;
    };

    const OptionProperty optionProperties[] =
    {
        { panelMidiInputFromHost,        &Ids::panelMidiInputFromHost },
        { panelMidiInputFromHostCompare, &Ids::panelMidiInputFromHostCompare },
        { panelMidiOutputToHost,         &Ids::panelMidiOutputToHost },
        { panelMidiThruH2H,              &Ids::panelMidiThruH2H },
        { panelMidiThruH2HChannelize,    &Ids::panelMidiThruH2HChannelize },
        { panelMidiThruH2D,              &Ids::panelMidiThruH2D },
        { panelMidiThruH2DChannelize,    &Ids::panelMidiThruH2DChannelize },
        { panelMidiThruD2D,              &Ids::panelMidiThruD2D },
        { panelMidiThruD2DChannelize,    &Ids::panelMidiThruD2DChannelize },
        { panelMidiThruD2H,              &Ids::panelMidiThruD2H },
        { panelMidiThruD2HChannelize,    &Ids::panelMidiThruD2HChannelize },
        { panelMidiRealtimeIgnore,       &Ids::panelMidiRealtimeIgnore }
    };

    // The position in this array is the VorelPanelMidiChannel value, cast both ways below, so the
    // order must match that enum. The bound 5 in setMidiChannel and getMidiChannel must match the
    // number of entries.
    const juce::Identifier* const channelProperties[] =
    {
        &Ids::panelMidiInputChannelDevice, &Ids::panelMidiOutputChannelDevice, &Ids::panelMidiInputChannelHost,
        &Ids::panelMidiOutputChannelHost, &Ids::panelMidiControllerChannelDevice
    };
}

// An unknown property gives the same answer as panelMidiInputFromHost, so callers must pass a
// property from the table.
VorelPanelMidiOption VorelPanel::midiOptionFromProperty (const juce::Identifier& property)
{
    for (const auto& entry : optionProperties)
        if (*entry.property == property)
            return entry.option;

    return panelMidiInputFromHost;
}

juce::Identifier VorelPanel::midiOptionToProperty (VorelPanelMidiOption option)
{
    // This option has no entry in the table and is answered before the search.
    if (option == panelMidiControllerToLua)
        return Ids::panelMidiControllerToLua;

    for (const auto& entry : optionProperties)
        if (entry.option == option)
            return *entry.property;

    return Ids::null;
}

// As with the options, an unknown property can't be told from a match: it gives the first channel.
VorelPanelMidiChannel VorelPanel::midiChannelFromProperty (const juce::Identifier& property)
{
    for (int i = 0; i < (int) juce::numElementsInArray (channelProperties); ++i)
        if (*channelProperties[i] == property)
            return (VorelPanelMidiChannel) i;

    return panelMidiInputChannelDevice;
}

void VorelPanel::tellMidiProcessorsOfOption (VorelPanelMidiOption option)
{
    panelProcessor->midiOptionChanged (option);
    inputDeviceThread->midiOptionChanged (option);
    controllerThread->midiOptionChanged (option);
}

void VorelPanel::setMidiOption (VorelPanelMidiOption option, bool on)
{
    // The atomic operations change only this option's bit, so a change to another option on
    // another thread isn't lost. With 0101 stored, switching off 0100 leaves 0001.
    if (on)
        midiOptions.fetch_or ((int) option);
    else
        midiOptions.fetch_and (~(int) option);

    tellMidiProcessorsOfOption (option);
}

bool VorelPanel::getMidiOption (VorelPanelMidiOption option) const
{
    return (midiOptions.load() & (int) option) != 0;
}

void VorelPanel::setMidiChannel (VorelPanelMidiChannel index, int channel)
{
    // An index outside 0 to 4 is not stored, and getMidiChannel answers 0 for it. The mask keeps
    // the low eight bits.
    if ((int) index >= 0 && (int) index < 5)
        midiChannels[(int) index] = channel & 0xff;

    // Set before the modulators are updated, so that code reached from there which asks for the
    // owner's channel gets the new one. The mirror takes the number as given, while modulators get
    // it limited to 1 to 16: a channel of 0 is mirrored as 0 and reaches them as 1.
    if (index == panelMidiOutputChannelDevice)
        ownerMidiChannel = channel;

    if (index == panelMidiOutputChannelDevice)
        setModulatorsMidiChannel (juce::jlimit (1, 16, channel));

    panelProcessor->handlePanelMidiEvent ((int) index);
    inputDeviceThread->handlePanelMidiEvent ((int) index);
    controllerThread->handlePanelMidiEvent ((int) index);

    // The script runs last, when the new channel is already stored, and is given the stored
    // number.
    if (auto* method = getBoundMethod (Ids::luaPanelMidiChannelChanged))
        getMethodManager()->call (method, (int) index, getMidiChannel (index));
}

int VorelPanel::getMidiChannel (VorelPanelMidiChannel index) const
{
    return (int) index >= 0 && (int) index < 5 ? midiChannels[(int) index].load() : 0;
}

void VorelPanel::setModulatorsMidiChannel (int channel)
{
    // Ends at the first index without a modulator, so it relies on the indices having no gaps.
    // Static modulators keep the channel they have.
    for (int i = 0; auto* modulator = getModulatorIfPresent (i); ++i)
    {
        if (! modulator->isStatic())
            modulator->setMidiChannel (channel);
    }
}

void VorelPanel::editModeChanged (bool shouldBeInEditMode)
{
    // No incoming MIDI moves a modulator while the panel is edited.
    inputDeviceThread->resetComparator (shouldBeInEditMode);
    controllerThread->resetComparator (shouldBeInEditMode);

    // Stored before the components are told, so one that reads the mode in its callback finds the
    // new value.
    editMode = shouldBeInEditMode;

    for (int i = 0; auto* modulator = getModulatorIfPresent (i); ++i)
    {
        if (auto* component = modulator->getComponent())
            component->panelEditModeChanged (shouldBeInEditMode);
    }
}

void VorelPanel::performInternalComponentFunction (VorelComponent* component)
{
    // Only the value 1 opens the dialog; a missing property reads as 0 and does nothing.
    if (component == nullptr || (int) component->getProperty (Ids::componentInternalFunction) != 1)
        return;

    owner.showMidiSettingsDialog (*this);
}

void VorelPanel::dumpComparatorTables()
{
    // Leaves before the comparator tables are turned into text, which would be wasted work without
    // a log.
    if (VorelLog::instance.load() == nullptr)
        return;

    VorelLog::log ("\n----------------- MIDI INPUT START", VorelLogLevel::Info);
    VorelLog::log (inputDeviceThread->dumpComparatorTables(), VorelLogLevel::Info);
    VorelLog::log ("\n----------------- MIDI INPUT END", VorelLogLevel::Info);
    VorelLog::log (".", VorelLogLevel::Info);
    VorelLog::log (".", VorelLogLevel::Info);
    VorelLog::log ("\n----------------- MIDI CONTROLLER START", VorelLogLevel::Info);
    VorelLog::log (controllerThread->dumpComparatorTables(), VorelLogLevel::Info);
    VorelLog::log ("\n----------------- MIDI CONTROLLER END", VorelLogLevel::Info);
}

int VorelPanel::getOwnerMidiChannel()
{
    // Messages are filled on any thread: the mirror of panelMidiOutputChannelDevice, not the tree.
    return ownerMidiChannel.load();
}
