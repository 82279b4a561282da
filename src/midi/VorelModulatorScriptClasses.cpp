// The script classes of the MIDI folder's documents: "VorelModulator", with the change-source
// constants, and "VorelMidiMessage", with its constructors and the message-type constants. Members
// are listed in the order scripts see them; a second name of a member follows the first.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/VorelLuaObject.h"
#include "lua/VorelLuaObjectWrapper.h"
#include "lua/framework/LMemoryBlock.h"
#include "midi/VorelModulator.h"
#include "midi/VorelMidiMessage.h"
#include "lua/VorelLuaFastMember.h"

// Scripts pass device kinds as numbers (the same declaration as the device classes').
VOREL_LUA_ENUM_VALUES (VorelMIDIDeviceType, outputDevice, serialDevice)

namespace
{
    void setValue (VorelModulator& m, int value, bool force)                      { m.setValue (value, force, false); }
    void setValueMuted (VorelModulator& m, int value, bool force, bool mute)      { m.setValue (value, force, mute); }
    void setValueMapped (VorelModulator& m, int value, bool force)                { m.setValueMapped (value, force, false); }
    void setValueMappedMuted (VorelModulator& m, int value, bool force, bool mute) { m.setValueMapped (value, force, mute); }

    // The component reaches the script as its own widget class, which the owner knows.
    luabind::object componentOf (lua_State* L, VorelModulator& m)
    {
        m.getOwnerPanel().pushModulatorComponent (L, m);
        luabind::object component (luabind::from_stack (L, -1));
        lua_pop (L, 1);
        return component;
    }

    // nil for a static modulator, which sends nothing.
    VorelMidiMessage* outputMessageOf (VorelModulator& m)                         { return m.getMidiMessage(); }
    VorelMidiMessage* messageFor (VorelModulator& m, VorelMIDIDeviceType type)    { return m.getMidiMessage (type); }

    // A copy the script owns; the message's own bytes stay untouched.
    LMemoryBlock dataOf (const VorelMidiMessage& m)                               { return LMemoryBlock (m.getData()); }
    int typeOf (const VorelMidiMessage& m)                                        { return (int) m.getType(); }
    int sizeOf (const VorelMidiMessage& m)                                        { return m.getSize(); }

    // Virtual dispatch, so that a modulator's own message answers with its owner's channel.
    void setChannelOf (VorelMidiMessage& m, int channel)                          { m.setChannel (channel); }
    int channelOf (const VorelMidiMessage& m)                                     { return m.getChannel(); }
    void setNumberOf (VorelMidiMessage& m, int number)                            { m.setNumber (number); }

    // m:setValue(value, force) and m:setValue(value, force, mute) with a number and booleans, the
    // way a script's loop calls them: straight to the modulator. The number is read as the bound
    // member reads it. Any other call takes the registered member (its overloads and its errors).
    int setValueFast (lua_State* L)
    {
        const int n = lua_gettop (L);

        if ((n != 3 && n != 4) || lua_type (L, 2) != LUA_TNUMBER || lua_type (L, 3) != LUA_TBOOLEAN
             || (n == 4 && lua_type (L, 4) != LUA_TBOOLEAN))
            return VorelLuaFastMember::callRegistered (L);

        auto* modulator = VorelLuaFastMember::selfAt<VorelModulator> (L);

        if (modulator == nullptr)
            return VorelLuaFastMember::callRegistered (L);

        // Straight to the value engine, as VorelModulator::setValue goes: one call fewer per set.
        modulator->getProcessor().setValue ((int) lua_tointeger (L, 2), changedByLua, lua_toboolean (L, 3) != 0,
                                            n == 4 && lua_toboolean (L, 4) != 0);
        return 0;
    }
}

void VorelLuaManager::wrapModulator (lua_State* L)
{
    using namespace luabind;
    using M = VorelModulator;

    module (L)
    [
        class_<M, VorelLuaObject> ("VorelModulator")
            .def ("getValue", &M::getValue)
            .def ("setValue", &setValue)
            .def ("setValue", &setValueMuted)
            .def ("setValueMapped", &setValueMappedMuted)
            .def ("setValueMapped", &setValueMapped)
            .def ("setValueNonMapped", &M::setValueNonMapped)
            .def ("getVstIndex", &M::getVstIndex)
            .def ("getMaxModulatorValue", &M::getMaxModulatorValue)
            .def ("getMaxMapped", &M::getMaxMapped)
            .def ("getMaxNonMapped", &M::getMaxNonMapped)
            .def ("getMinMapped", &M::getMinMapped)
            .def ("getMinNonMapped", &M::getMinNonMapped)
            .def ("getMinModulatorValue", &M::getMinModulatorValue)
            .def ("getComponent", &componentOf)
            .def ("getRestoreState", &M::getRestoreState)
            .def ("isRestoring", &M::getRestoreState)
            .def ("setRestoreState", &M::setRestoreState)
            .def ("getMidiMessage", &outputMessageOf)
            .def ("getMidiMessage", &messageFor)
            .def ("getName", &M::getName)
            .def ("getValueMapped", &M::getValueMapped)
            .def ("getValueNonMapped", &M::getValueNonMapped)
            .def ("getModulatorValue", &M::getValue)
            .def ("setModulatorValue", &M::setModulatorValue)
            .def ("getLuaName", &M::getName)
            .def ("getModulatorName", &M::getName)
            .enum_ ("VorelModulatorValueChangeSource")
            [
                value ("initialValue", initialValue),
                value ("changedByHost", changedByHost),
                value ("changedByMidiIn", changedByMidiIn),
                value ("changedByMidiController", changedByMidiController),
                value ("changedByGUI", changedByGUI),
                value ("changedByLua", changedByLua),
                value ("changedByProgram", changedByProgram),
                value ("changedByLink", changedByLink),
                value ("changeByUnknown", changeByUnknown)
            ]
    ];

    VorelLuaFastMember::installDirectLookup (L, typeid (M));
    VorelLuaFastMember::install (L, typeid (M), "setValue", &setValueFast);
}

void VorelLuaManager::wrapMidiMessage (lua_State* L)
{
    using namespace luabind;
    using T = VorelMidiMessageType;

    module (L)
    [
        class_<VorelMidiMessage> ("VorelMidiMessage")
            .def (constructor<const juce::String&>())
            .def (constructor<const VorelLuaObjectWrapper&>())
            .def (constructor<const juce::MidiMessage&>())
            .def (constructor<const juce::MemoryBlock&>())
            .def ("setChannel", &setChannelOf)
            .def ("getChannel", &channelOf)
            .def ("setNumber", &setNumberOf)
            .def ("getNumber", &VorelMidiMessage::getNumber)
            .def ("setValue", &VorelMidiMessage::setValue)
            .def ("getValue", &VorelMidiMessage::getValue)
            .def ("getSize", &sizeOf)
            .def ("getData", &dataOf)
            .def ("getLuaData", &dataOf)
            .def ("getType", &typeOf)
            .def ("getMidiMessageType", &typeOf)
            .def ("toString", &VorelMidiMessage::toString)
            .def ("getInitializationResult", &VorelMidiMessage::getInitializationResult)
            .enum_ ("VorelMidiMessageType")
            [
                value ("CC", (int) T::CC),
                value ("Aftertouch", (int) T::Aftertouch),
                value ("ChannelPressure", (int) T::ChannelPressure),
                value ("NoteOn", (int) T::NoteOn),
                value ("NoteOff", (int) T::NoteOff),
                value ("SysEx", (int) T::SysEx),
                value ("Multi", (int) T::Multi),
                value ("ProgramChange", (int) T::ProgramChange),
                value ("PitchWheel", (int) T::PitchWheel),
                value ("None", (int) T::None),
                value ("MidiClock", (int) T::MidiClock),
                value ("MidiClockContinue", (int) T::MidiClockContinue),
                value ("MidiClockStop", (int) T::MidiClockStop),
                value ("MidiClockStart", (int) T::MidiClockStart)
            ]
    ];
}

void VorelModulatorOwner::pushModulatorComponent (lua_State* L, VorelModulator&)
{
    lua_pushnil (L);
}
