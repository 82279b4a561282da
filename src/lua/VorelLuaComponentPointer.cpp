/*
 * Tells script objects of deleted components from live ones and turns their use into an error
 * naming the component. The match converters call refuseDeleted after a failed match; it asks
 * deletedAt for the holder, whose stored name supplies the text.
 */
#include "lua/VorelLuaBinding.h"

// The name is copied now because the component can no longer be asked for it once deleted; a later
// renaming does not show in the error.
VorelLuaComponentPointer::Holder::Holder (juce::Component& c, void* p, class_id staticClassId,
                                          std::pair<class_id, void*> dynamicClassOfObject, bool pointeeConst)
    : luabind::detail::instance_holder (pointeeConst),
      component (&c),
      pointer (p),
      staticClass (staticClassId),
      dynamicClass (dynamicClassOfObject.first),
      dynamicPointer (dynamicClassOfObject.second),
      name (c.getName())
{
}

void VorelLuaComponentPointer::Holder::release()
{
    throw std::runtime_error ("a component the script did not make cannot be handed over");
}

std::string VorelLuaComponentPointer::Holder::deletedError (const char* className) const
{
    // Class "Slider" and name "gain" give: the component Slider "gain" has been deleted. A null or
    // empty class name becomes "Component".
    const juce::String kind (className != nullptr && *className != 0 ? className : "Component");
    const auto named = name.isEmpty() ? juce::String ("a " + kind + " without a name")
                                      : juce::String (kind + " \"" + name + "\"");
    return ("the component " + named + " has been deleted: a script may no longer use it").toStdString();
}

const VorelLuaComponentPointer::Holder* VorelLuaComponentPointer::deletedAt (lua_State* L, int index)
{
    auto* rep = luabind::detail::get_instance (L, index);

    if (rep == nullptr)
        return nullptr;

    // A deleted component's holder answers the probe with its own address as a Holder, so the cast
    // back is exact; for other instances the probe matches no class and gives null.
    return static_cast<const Holder*> (rep->get_instance (deletedProbe).first);
}

void VorelLuaComponentPointer::refuseDeleted (lua_State* L, int index)
{
    if (const auto* holder = deletedAt (L, index))
    {
        const auto* rep = luabind::detail::get_instance (L, index);
        throw std::runtime_error (holder->deletedError (rep->crep() != nullptr ? rep->crep()->name() : nullptr));
    }
}
