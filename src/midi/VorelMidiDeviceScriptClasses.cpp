// The script classes of the MIDI devices: "VorelMIDIDevice" and the application's device manager
// "VorelMIDIDeviceManager" (the global devices) with the device type and state constants. The
// manager keeps its device objects across a refresh, so a device a script holds stays usable.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "midi/VorelMIDIDevice.h"
#include "midi/VorelMIDIDeviceManager.h"

// Scripts pass device kinds as numbers (the same declaration as the modulator's classes').
VOREL_LUA_ENUM_VALUES (VorelMIDIDeviceType, outputDevice, serialDevice)

void VorelLuaManager::wrapMidiDevice (lua_State* L)
{
    using namespace luabind;
    using D = VorelMIDIDevice;

    module (L)
    [
        class_<D> ("VorelMIDIDevice")
            .def ("openDevice", &D::openDevice)
            .def ("closeDevice", &D::closeDevice)
            .def ("sendMidiMessage", &D::sendMidiMessage)
            .def ("sendMidiBuffer", &D::sendMidiBuffer)
            .def ("getName", &D::getName)
            .def ("getState", &D::getState)
            .def ("getType", &D::getType)
    ];
}

void VorelLuaManager::wrapMidiDeviceManager (lua_State* L)
{
    using namespace luabind;
    using D = VorelMIDIDeviceManager;

    module (L)
    [
        class_<D> ("VorelMIDIDeviceManager")
            .def ("getNumDevices", &D::getNumDevices)
            .def ("getDeviceName", &D::getDeviceName)
            .def ("isDeviceOpened", &D::isDeviceOpened)
            .def ("getDeviceByIndex", &D::getDeviceByIndex)
            .def ("getDeviceByName", &D::getDeviceByName)
            .def ("getManagedDevices", &D::getManagedDevices)
            .def ("refreshDevices", &D::refreshDevices)
            .enum_ ("VorelMIDIDeviceType")
            [
                value ("outputDevice", outputDevice),
                value ("inputDevice", inputDevice),
                value ("controllerDevice", controllerDevice),
                value ("hostInputDevice", hostInputDevice),
                value ("hostOutputDevice", hostOutputDevice),
                value ("oscInputDevice", oscInputDevice),
                value ("oscOutputDevice", oscOutputDevice),
                value ("serialDevice", serialDevice)
            ]
            .enum_ ("VorelMIDIDeviceState")
            [
                value ("closed", 0),
                value ("opened", 1),
                value ("error", 2)
            ]
    ];
}
