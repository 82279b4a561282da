// Registration of the script engine's own classes: the script object interface and its wrapper and
// the multi-timer. The utilities, memory block, big integer, rectangle and audio converter have units
// of their own; the host's other classes are registered in the folders of the classes (the owner
// runs wrapHostClasses).
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/VorelLuaObject.h"
#include "lua/VorelLuaObjectWrapper.h"
#include "lua/VorelLuaMultiTimer.h"

namespace
{
    // A name that is no identifier would give the tree an attribute that no longer writes as XML:
    // it is ignored, as the typed setters ignore it.
    void setPropertyByName (VorelLuaObject& object, const juce::Identifier& name, const juce::var& value, bool isUndoable)
    {
        if (VorelLuaObject::isValidPropertyName (name.toString()))
            object.setProperty (name, value, isUndoable);
    }
}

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
            .def ("setProperty", &setPropertyByName)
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
