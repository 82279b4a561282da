#include "panel/VorelPanelMIDISnapshot.h"

VorelPanelMIDISnapshot::VorelPanelMIDISnapshot (VorelPanel& owner)
    : panel (owner)
{
}

VorelPanelMIDISnapshot::~VorelPanelMIDISnapshot() = default;
