#pragma once

#include "midi/VorelMidiMessage.h"
#include "core/VorelThreadSeparation.h"

// The message that a modulator or a panel owns: its channel, SysEx processor and global variables
// come from the owner. The owner outlives the message and is not deleted by it.
// Apart from other objects: every value change, on any thread, reads and writes the output
// message, and the heap would otherwise put other objects on its first and last lines or beside
// them.
class alignas (vorelThreadSeparation) VorelOwnedMidiMessage : public VorelMidiMessage
{
public:
    explicit VorelOwnedMidiMessage (VorelMidiMessageOwner& owner);
    VorelOwnedMidiMessage (VorelMidiMessageOwner& owner, const juce::Identifier& treeType);

    // Ignores its argument: applies the owned channel (getChannel) to the bytes.
    void setChannel (int channel) override;

    // midiMessageChannel when midiMessageChannelOverride is set, else the owner's channel;
    // always within 1..16.
    int getChannel() const override;

    VorelGlobalVariables& getGlobalVariables() override;
    VorelSysexProcessor* getSysexProcessor() const override;

    VorelMidiMessageOwner& getOwner() const noexcept    { return owner; }

private:
    VorelMidiMessageOwner& owner;

    JUCE_LEAK_DETECTOR (VorelOwnedMidiMessage)
};
