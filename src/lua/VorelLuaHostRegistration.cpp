// Registration of the system's own script classes, in their fixed order. The classes of the panel,
// modulators and MIDI messages are registered here with their names and bases only, so that host
// objects can be handed to scripts; their members come with the script API of each class.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/VorelLuaObject.h"
#include "lua/VorelLuaObjectWrapper.h"
#include "lua/VorelLuaMultiTimer.h"
#include "panel/VorelPanel.h"
#include "midi/VorelModulator.h"
#include "midi/VorelMidiMessage.h"

void VorelLuaManager::wrapLuaObject (lua_State* L)
{
    using namespace luabind;

    module (L)
    [
        class_<VorelLuaObject> ("VorelLuaObject")
            .def ("getPropertyInt", &VorelLuaObject::getPropertyInt)
            .def ("getPropertyDouble", &VorelLuaObject::getPropertyDouble)
            .def ("getPropertyString", &VorelLuaObject::getPropertyString)
            .def ("setPropertyInt", &VorelLuaObject::setPropertyInt)
            .def ("setPropertyColour", &VorelLuaObject::setPropertyColour)
            .def ("setPropertyDouble", &VorelLuaObject::setPropertyDouble)
            .def ("setPropertyString", &VorelLuaObject::setPropertyString)
            .def ("removeProperty", &VorelLuaObject::removeProperty)
            .def ("setProperty", &VorelLuaObject::setProperty)
            .def ("getProperty", &VorelLuaObject::getProperty)
            .def ("getObjectTree", &VorelLuaObject::getObjectTree)
    ];
}

void VorelLuaManager::wrapLuaObjectWrapper (lua_State* L)
{
    using namespace luabind;

    wrapLuaObject (L);

    module (L)
    [
        class_<VorelLuaObjectWrapper> ("VorelLuaObjectWrapper")
            .def (constructor<const luabind::object&>())
            .def (constructor<>())
            .def ("getObject", &VorelLuaObjectWrapper::getObject)
    ];
}

void VorelLuaManager::wrapHostClasses (lua_State* L)
{
    wrapValueMap (L);
    wrapModulator (L);
    wrapPanel (L);
    wrapMidiMessage (L);
    wrapLuaUtils (L);
    wrapPanelEditor (L);
    wrapPanelCanvas (L);
    wrapLuaMultiTimer (L);
    wrapPanelResources (L);
    wrapPanelCanvasLayer (L);
    wrapLuaAudioConverter (L);
    wrapLuaBigInteger (L);
    wrapLuaMemoryBlock (L);
    wrapLuaRectangle (L);
    wrapLuaComponentAnimator (L);
    wrapComponent (L);
    wrapMidiDevice (L);
    wrapMidiDeviceManager (L);
    wrapCustomComponent (L);
    wrapToggleButton (L);
    wrapButton (L);
    wrapImageButton (L);
    wrapLabel (L);
    wrapLCDLabel (L);
    wrapWaveform (L);
    wrapCombo (L);
    wrapListBox (L);
    wrapFileListBox (L);
    wrapFixedImageSlider (L);
    wrapImageSlider (L);
    wrapFixedSlider (L);
    wrapSlider (L);
    wrapGroupComponent (L);
}

void VorelLuaManager::wrapModulator (lua_State* L)
{
    using namespace luabind;

    module (L)
    [
        class_<VorelModulator, VorelLuaObject> ("VorelModulator")
    ];
}

void VorelLuaManager::wrapPanel (lua_State* L)
{
    using namespace luabind;

    module (L)
    [
        class_<VorelPanel, VorelLuaObject> ("VorelPanel")
    ];
}

void VorelLuaManager::wrapMidiMessage (lua_State* L)
{
    using namespace luabind;

    module (L)
    [
        class_<VorelMidiMessage> ("VorelMidiMessage")
    ];
}

void VorelLuaManager::wrapLuaMultiTimer (lua_State* L)
{
    using namespace luabind;
    using Timer = VorelLuaMultiTimer;

    module (L)
    [
        class_<Timer> ("VorelLuaMultiTimer")
            .def ("setCallback", &Timer::setCallback)
            .def ("startTimer", static_cast<void (juce::MultiTimer::*) (int, int)> (&juce::MultiTimer::startTimer))
            .def ("isRegistered", &Timer::isRegistered)
            .def ("stopTimer", static_cast<void (juce::MultiTimer::*) (int)> (&juce::MultiTimer::stopTimer))
            .def ("isTimerRunning", static_cast<bool (juce::MultiTimer::*) (int) const> (&juce::MultiTimer::isTimerRunning))
            .def ("getTimerInterval", static_cast<int (juce::MultiTimer::*) (int) const> (&juce::MultiTimer::getTimerInterval))
    ];
}

// The registrations below come with the script API of their classes; they register nothing yet.
// (The canvas and component classes are registered in components/VorelComponentScriptClasses.cpp.)
void VorelLuaManager::wrapValueMap (lua_State*) {}
void VorelLuaManager::wrapLuaUtils (lua_State*) {}
void VorelLuaManager::wrapPanelEditor (lua_State*) {}
void VorelLuaManager::wrapPanelResources (lua_State*) {}
void VorelLuaManager::wrapLuaAudioConverter (lua_State*) {}
void VorelLuaManager::wrapLuaBigInteger (lua_State*) {}
void VorelLuaManager::wrapLuaMemoryBlock (lua_State*) {}
void VorelLuaManager::wrapLuaRectangle (lua_State*) {}
void VorelLuaManager::wrapLuaComponentAnimator (lua_State*) {}
void VorelLuaManager::wrapMidiDevice (lua_State*) {}
void VorelLuaManager::wrapMidiDeviceManager (lua_State*) {}
void VorelLuaManager::wrapToggleButton (lua_State*) {}
void VorelLuaManager::wrapButton (lua_State*) {}
void VorelLuaManager::wrapImageButton (lua_State*) {}
void VorelLuaManager::wrapLabel (lua_State*) {}
void VorelLuaManager::wrapLCDLabel (lua_State*) {}
void VorelLuaManager::wrapWaveform (lua_State*) {}
void VorelLuaManager::wrapCombo (lua_State*) {}
void VorelLuaManager::wrapListBox (lua_State*) {}
void VorelLuaManager::wrapFileListBox (lua_State*) {}
void VorelLuaManager::wrapFixedImageSlider (lua_State*) {}
void VorelLuaManager::wrapImageSlider (lua_State*) {}
void VorelLuaManager::wrapFixedSlider (lua_State*) {}
void VorelLuaManager::wrapGroupComponent (lua_State*) {}
