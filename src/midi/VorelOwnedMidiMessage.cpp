/*
 * Looks up the channel, SysEx processor and global variables at the time of the call and caches
 * none, so a change in the owner shows at the next call.
 */
#include "midi/VorelOwnedMidiMessage.h"
#include "core/VorelIds.h"

VorelOwnedMidiMessage::VorelOwnedMidiMessage (VorelMidiMessageOwner& owner_)
    : VorelMidiMessage(), owner (owner_)
{
}

VorelOwnedMidiMessage::VorelOwnedMidiMessage (VorelMidiMessageOwner& owner_, const juce::Identifier& treeType)
    : VorelMidiMessage (treeType), owner (owner_)
{
}

void VorelOwnedMidiMessage::setChannel (int)
{
    // Qualified, as a plain call would recurse here; with no override and an owner channel of 20,
    // the base gets 16.
    VorelMidiMessage::setChannel (getChannel());
}

int VorelOwnedMidiMessage::getChannel() const
{
    // A channel from a file or from the owner may be anything; the status nibble only takes 1..16.
    if ((bool) getMessageTree().getProperty (Ids::midiMessageChannelOverride))
        return juce::jlimit (1, 16, (int) getMessageTree().getProperty (Ids::midiMessageChannel));

    return juce::jlimit (1, 16, owner.getOwnerMidiChannel());
}

VorelGlobalVariables& VorelOwnedMidiMessage::getGlobalVariables()
{
    return owner.getGlobalVariables();
}

VorelSysexProcessor* VorelOwnedMidiMessage::getSysexProcessor() const
{
    // A null from the owner reaches the caller as it is.
    return owner.getOwnedSysexProcessor();
}
