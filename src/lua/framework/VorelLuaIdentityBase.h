#pragma once

#include "lua/VorelLuaBinding.h"

namespace VorelLuaIdentityBase
{
    // Lists Wrapper as the script base of Class where Class cannot derive from it (the framework's
    // class is final). The wrapper holds no data and no member of its own, so a Class object is used
    // as one as it stands: the cast between the two is the identity.
    template <class Wrapper, class Class>
    void add (luabind::detail::class_base& registration)
    {
        static_assert (std::is_empty_v<Wrapper>, "the wrapper must hold no data");

        registration.add_base (typeid (Wrapper));
        registration.add_cast (luabind::detail::registered_class<Class>::id,
                               luabind::detail::registered_class<Wrapper>::id,
                               [] (void* object) { return object; });
    }
}
