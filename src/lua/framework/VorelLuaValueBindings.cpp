// Script class of the framework's observable value ("Value"). Listeners have no script class:
// scripts pass nil for them. Runs on the thread that runs the script.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/framework/VorelLuaFactoryConstructor.h"

namespace
{
    using juce::Value;

    juce::var getValue (const Value& v)                         { return v.getValue(); }
    juce::String toString (const Value& v)                      { return v.toString(); }
    void setValue (Value& v, const juce::var& newValue)         { v.setValue (newValue); }
    void referTo (Value& v, Value& other)                       { v.referTo (other); }
    bool refersToSameSourceAs (const Value& v, const Value& o)  { return v.refersToSameSourceAs (o); }

    void listenerCall (Value&, const luabind::object& listener)
    {
        if (luabind::type (listener) != LUA_TNIL)
            throw std::runtime_error ("Value: no script object can stand for a value listener (pass nil)");
    }

    juce::Value::ValueSource& valueSource (Value& v)            { return v.getValueSource(); }

    // A value refers to the source of another value; anything else is its initial content. One
    // constructor for both: every script value also converts to a variant, so two would be ambiguous.
    Value makeValue (const luabind::object& initial)
    {
        if (auto other = luabind::object_cast_nothrow<Value*> (initial))
            if (*other != nullptr)
                return Value (**other);

        lua_State* L = initial.interpreter();
        initial.push (L);
        const auto content = LuaVarConverter::fromLua (L, -1);
        lua_pop (L, 1);
        return Value (content);
    }
}

void VorelLuaManager::wrapValue (lua_State* L)
{
    using namespace luabind;

    class_<Value> value ("Value");
    value.def (constructor<>())
            .def ("getValue", &getValue)
            .def ("toString", &toString)
            .def ("setValue", &setValue)
            .def ("referTo", &referTo)
            .def ("refersToSameSourceAs", &refersToSameSourceAs)
            .def ("addListener", &listenerCall)
            .def ("removeListener", &listenerCall)
            .def ("getValueSource", &valueSource);
    VorelLuaFactoryConstructor::add (value, &makeValue);

    module (L)
    [
        value
    ];
}
