#pragma once

#include "lua/VorelLuaBinding.h"
#include <luabind/detail/constructor.hpp>
#include <boost/mpl/vector.hpp>

// A script constructor of a bound class T that is not one of T's own constructors: the object is
// made by a function of the arguments (which checks them) and copied into the script's object, the
// way the binding layer builds objects from constructors (in the class's members and its class
// table, as "__init"). For constructors whose framework form would take a raw pointer from a script.
namespace VorelLuaFactoryConstructor
{
    template <typename T, typename... Args>
    struct Construct
    {
        T (*factory) (Args...);

        void operator() (luabind::argument const& self_, Args... args) const
        {
            using namespace luabind::detail;
            using Pointer = std::unique_ptr<T>;
            using Holder = pointer_holder<Pointer, T>;

            auto* self = luabind::touserdata<object_rep> (self_);
            Pointer instance (new T (factory (args...)));
            void* naked = instance.get();
            void* storage = self->allocate (sizeof (Holder));
            self->set_instance (new (storage) Holder (std::move (instance), registered_class<T>::id, naked));
        }
    };

    template <typename T, typename... Args>
    struct Registration : luabind::detail::registration
    {
        explicit Registration (T (*f) (Args...)) : factory (f) {}

        void register_ (lua_State* L) const override
        {
            using Signature = boost::mpl::vector<void, luabind::argument const&, Args...>;
            luabind::object fn = luabind::make_function (L, Construct<T, Args...> { factory }, Signature(),
                                                         luabind::detail::null_type());
            luabind::detail::add_overload (luabind::object (luabind::from_stack (L, -1)), "__init", fn);
        }

        T (*factory) (Args...);
    };

    // Adds the constructor to the class being registered.
    template <typename Class, typename T, typename... Args>
    void add (Class& cls, T (*factory) (Args...))
    {
        cls.add_member (new Registration<T, Args...> (factory));
        cls.add_default_member (new Registration<T, Args...> (factory));
    }
}
