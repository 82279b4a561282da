// Members of the script class "VorelPanel": modulator and component lookups, MIDI output, the state
// flags and the global variables.
#include "panel/VorelPanelScriptMembers.h"
#include "panel/VorelPanel.h"
#include "midi/VorelModulator.h"
#include "midi/VorelMidiMessage.h"
#include "components/VorelComponent.h"
#include "components/VorelPanelCanvas.h"

namespace
{
    void sendDescription (VorelPanel& panel, VorelMidiMessage& message, double time)   { panel.sendMidi (message, time); }
    void sendMessage (VorelPanel& panel, const juce::MidiMessage& message, double time) { panel.sendMidi (message, time); }
    void sendBuffer (VorelPanel& panel, const juce::MidiBuffer& buffer, double time)    { panel.sendMidi (buffer, time); }
}

void VorelPanel::pushModulatorComponent (lua_State* L, VorelModulator& modulator)
{
    luabind::object (L, modulator.getComponent()).push (L);
}

void addPanelLookupMembers (VorelPanelScriptClass& panelClass)
{
    panelClass
        .def ("getModulatorByName", &VorelPanel::getModulatorByName)
        .def ("getModulator", &VorelPanel::getModulatorByName)
        .def ("getModulatorByIndex", &VorelPanel::getModulatorByIndex)
        .def ("getNumModulators", &VorelPanel::getNumModulators)
        .def ("sendMidiMessageNow", &VorelPanel::sendMidiMessageNow)
        .def ("sendMidi", &sendDescription)
        .def ("sendMidi", &sendMessage)
        .def ("sendMidi", &sendBuffer)
        .def ("getPanelEditor", &VorelPanel::getPanelEditor)
        .def ("getRestoreState", &VorelPanel::getRestoreState)
        .def ("getBootstrapState", &VorelPanel::getBootstrapState)
        .def ("isRestoring", &VorelPanel::getRestoreState)
        .def ("setRestoreState", &VorelPanel::setRestoreState)
        .def ("setProgramState", &VorelPanel::setProgramState)
        .def ("getProgramState", &VorelPanel::getProgramState)
        .def ("getComponent", &VorelPanel::getComponent)
        .def ("getGlobalVariable", &VorelPanel::getGlobalVariable)
        .def ("setGlobalVariable", &VorelPanel::setGlobalVariable)
        .def ("getCanvas", &VorelPanel::getCanvas);
}
