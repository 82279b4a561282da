#include "panel/VorelPanelProcessor.h"

VorelPanelProcessor::VorelPanelProcessor (VorelPanel& owner)
    : panel (owner)
{
}

VorelPanelProcessor::~VorelPanelProcessor() = default;

void VorelPanelProcessor::midiOptionChanged (VorelPanelMidiOption)
{
}

void VorelPanelProcessor::handlePanelMidiEvent (int)
{
}

void VorelPanelProcessor::setAudioBlockMethod (VorelLuaMethod* method)
{
    const juce::ScopedLock sl (methodLock);
    audioBlockMethod = method;
}

VorelLuaMethod* VorelPanelProcessor::getAudioBlockMethod() const
{
    const juce::ScopedLock sl (methodLock);
    return audioBlockMethod.get();
}
