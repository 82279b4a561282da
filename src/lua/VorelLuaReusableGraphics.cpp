#include "lua/VorelLuaReusableGraphics.h"
#include "lua/VorelLuaClassCheck.h"

// The binding layer's holder of a plain pointer, except that the pointer can be changed and be
// null: a null pointer matches no member (score -1), as an object without an instance does.
class VorelLuaReusableGraphics::Holder : public luabind::detail::instance_holder
{
public:
    Holder (VorelLuaReusableGraphics& ownerToTell, luabind::detail::class_rep& classOfObject)
        : instance_holder (false), owner (&ownerToTell), classRep (classOfObject)
    {
    }

    ~Holder() override
    {
        // The object is collected (when its state closes, before its owner): the owner forgets it.
        if (owner != nullptr)
            owner->holder = nullptr;
    }

    std::pair<void*, int> get (const luabind::detail::cast_graph& casts, luabind::detail::class_id target) const override
    {
        using luabind::detail::registered_class;

        if (context == nullptr)
            return { nullptr, -1 };

        if (target == registered_class<juce::Graphics*>::id)
            return { &context, 0 };

        return casts.cast (context, registered_class<juce::Graphics>::id, target,
                           registered_class<juce::Graphics>::id, context);
    }

    // The object never owns its context: it cannot be adopted (the binding layer's rule for a
    // holder of a plain pointer).
    void release() override
    {
        throw std::runtime_error ("luabind: smart pointer does not allow ownership transfer");
    }

    mutable juce::Graphics* context = nullptr;
    VorelLuaReusableGraphics* owner;
    luabind::detail::class_rep& classRep;
    bool inUse = false;
};

static_assert (! std::is_polymorphic_v<juce::Graphics>, "a context's script class is its own: no dynamic class");

VorelLuaReusableGraphics::~VorelLuaReusableGraphics()
{
    // A call still using the object (its owner went during the call) ends it as usual; the object
    // itself lives on until it is collected.
    if (holder != nullptr)
        holder->owner = nullptr;
}

VorelLuaReusableGraphics::Holder* VorelLuaReusableGraphics::push (lua_State* L, juce::Graphics& context)
{
    if (holder == nullptr)
    {
        if (object.is_valid() || ! VorelLuaClassCheck::isRegistered<juce::Graphics> (L))
            return nullptr;

        // Made as the binding layer makes the object of a plain pointer (its class, metatable and
        // environment), then given the holder that can point elsewhere.
        luabind::detail::convert_to_lua (L, &context);
        auto* rep = luabind::detail::get_instance (L, -1);

        if (rep == nullptr)
        {
            lua_pop (L, 1);
            return nullptr;
        }

        auto* classRep = rep->crep();
        rep->~object_rep();
        new (rep) luabind::detail::object_rep (nullptr, classRep);
        void* storage = rep->allocate (sizeof (Holder));
        holder = new (storage) Holder (*this, *classRep);
        rep->set_instance (holder);
        object = luabind::object (luabind::from_stack (L, -1));
        lua_pop (L, 1);
    }

    if (holder->inUse || object.interpreter() != L)
        return nullptr;

    holder->context = &context;
    holder->inUse = true;
    object.push (L);
    return holder;
}

void VorelLuaReusableGraphics::release (Holder& holder, lua_State* L, int index)
{
    holder.context = nullptr;
    holder.inUse = false;

    if (index < 0)
        index = lua_gettop (L) + index + 1;

    // Back to the class's member table as environment: what the script stored in the object goes.
    holder.classRep.get_table (L);
    lua_setfenv (L, index);
}
