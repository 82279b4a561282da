#pragma once

// Components as scripts reach them. A component that a member gives back (a parent, a child, the
// components of a mouse event) belongs to its owner, who may delete it while a script still holds
// it; the binding layer would keep a plain pointer, and its overload matching reads the type of an
// argument through that pointer before any member can look at it. A component therefore enters a
// script through a holder that follows the component's deletion (a safe pointer): once the
// component is gone its script object matches no parameter and no member, and passing or using it
// is a script error that names it. The script object is otherwise as before: it is of the
// component's real class, compares equal to others of the same component while it lives, and is
// passed to members as the component. Included by VorelLuaBinding.h after luabind, which every
// binding unit includes: the converters below must be seen by all of them. Message thread (see
// push for scripts run on another).

#include <luabind/back_reference.hpp>
#include <luabind/detail/instance_holder.hpp>
#include <luabind/detail/make_instance.hpp>
#include <luabind/detail/object_rep.hpp>
#include <stdexcept>
#include <type_traits>

namespace VorelLuaComponentPointer
{
    using luabind::detail::class_id;

    // A target no class has, to which only a holder of a deleted component answers (with itself).
    constexpr class_id deletedProbe = luabind::detail::unknown_class - 1;

    class Holder : public luabind::detail::instance_holder
    {
    public:
        Holder (juce::Component& component, void* pointer, class_id staticClass,
                std::pair<class_id, void*> dynamicClass, bool pointeeConst);

        std::pair<void*, int> get (const luabind::detail::cast_graph& casts, class_id target) const override
        {
            if (component == nullptr)
                return { target == deletedProbe ? const_cast<Holder*> (this) : nullptr, -1 };

            return casts.cast (pointer, staticClass, target, dynamicClass, dynamicPointer);
        }

        // The script never owned the component, so it cannot hand it over.
        void release() override;

        // The error a use of the deleted component raises.
        std::string deletedError (const char* className) const;

    private:
        juce::Component::SafePointer<juce::Component> component;
        void* pointer;
        class_id staticClass, dynamicClass;
        void* dynamicPointer;
        juce::String name;
    };

    // The holder of the deleted component at the index, or null (for anything else, live
    // components among them).
    const Holder* deletedAt (lua_State* L, int index);

    // Throws the deleted component's error when the value at the index is one; for a parameter
    // that did not match. Called only while the binding layer matches a call (inside its try).
    void refuseDeleted (lua_State* L, int index);

    // Pushes a script object for the component (nil for none): the script's own object when the
    // script made it, else a new one with a holder as above.
    template <typename T>
    void push (lua_State* L, T* object)
    {
        using namespace luabind::detail;
        using Plain = typename std::remove_const<T>::type;

        if (object == nullptr)
        {
            lua_pushnil (L);
            return;
        }

        if (luabind::get_back_reference (L, object))
            return;

        // A safe pointer may only be made on the message thread (the framework's weak references
        // are not shared across threads); a script run elsewhere (the host's audio thread) gets the
        // plain pointer, as before, for the length of its call.
        if (! juce::MessageManager::existsAndIsCurrentThread())
        {
            make_instance (L, object);
            return;
        }

        auto* plain = const_cast<Plain*> (object);
        const auto dynamic = get_dynamic_class (L, plain);
        class_rep* cls = get_pointee_class (L, plain, dynamic.first);

        if (cls == nullptr)
            throw std::runtime_error ("Trying to use unregistered class");

        object_rep* instance = push_new_instance (L, cls);
        void* storage = instance->allocate (sizeof (Holder));

        try
        {
            new (storage) Holder (*plain, plain, registered_class<Plain>::id, dynamic, std::is_const<T>::value);
        }
        catch (...)
        {
            instance->deallocate (storage);
            lua_pop (L, 1);
            throw;
        }

        instance->set_instance (static_cast<Holder*> (storage));
    }

    template <typename T>
    struct IsComponent : std::is_base_of<juce::Component, typename std::remove_cv<T>::type> {};

    // luabind converters for component pointers and references (Base is luabind's own for the
    // form): matching as luabind's, a deleted component refused by name; results pushed as above.
    template <typename Base>
    struct MatchConverter : Base
    {
        template <class Tag>
        int match (lua_State* L, Tag tag, int index)
        {
            const int score = Base::match (L, tag, index);

            if (score < 0)
                refuseDeleted (L, index);

            return score;
        }
    };

    template <typename Base>
    struct PointerConverter : MatchConverter<Base>
    {
        using Base::apply;

        template <class T>
        void apply (lua_State* L, T* object)        { push (L, object); }
    };

    template <typename Base>
    struct ReferenceConverter : MatchConverter<Base>
    {
        using Base::apply;

        template <class T>
        void apply (lua_State* L, T& object)        { push (L, &object); }
    };
}

namespace luabind
{
    template <typename T>
    struct default_converter<T*, typename std::enable_if<VorelLuaComponentPointer::IsComponent<T>::value>::type>
        : VorelLuaComponentPointer::PointerConverter<typename std::conditional<std::is_const<T>::value,
                                                                               detail::const_pointer_converter,
                                                                               detail::pointer_converter>::type> {};

    template <typename T>
    struct default_converter<T&, typename std::enable_if<VorelLuaComponentPointer::IsComponent<T>::value>::type>
        : VorelLuaComponentPointer::ReferenceConverter<typename std::conditional<std::is_const<T>::value,
                                                                                 detail::const_ref_converter,
                                                                                 detail::ref_converter>::type> {};
}
