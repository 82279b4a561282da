#pragma once

// How an operation of the script look-and-feel calls its stored function: the arguments are pushed
// as the script classes of their objects (or copies of value classes), the function is called through
// the binding layer's protected call, and its first result is converted strictly. Used only by the
// look-and-feel's own files.
#include "lua/lookandfeel/LookAndFeelBase.h"
#include "lua/VorelLuaGraphicsArgument.h"
#include "lua/VorelLuaClassCheck.h"
#include "lua/VorelLuaStateLock.h"
#include "lua/framework/LStateAccess.h"
#include <cmath>
#include <limits>
#include <optional>

namespace LookAndFeelArguments
{
    // Value classes reach the script as copies; every other class as the object itself.
    template <typename T> struct IsCopied : std::false_type {};
    template <> struct IsCopied<juce::Colour> : std::true_type {};
    template <> struct IsCopied<juce::Rectangle<int>> : std::true_type {};
    template <> struct IsCopied<juce::Rectangle<float>> : std::true_type {};
    template <> struct IsCopied<juce::Point<float>> : std::true_type {};
    template <> struct IsCopied<juce::Point<int>> : std::true_type {};
    template <> struct IsCopied<juce::BorderSize<int>> : std::true_type {};
    template <> struct IsCopied<juce::Justification> : std::true_type {};
    template <> struct IsCopied<juce::Font> : std::true_type {};
    template <> struct IsCopied<juce::Path> : std::true_type {};

    // The arguments of one call; owns the script object of the graphics context, which it holds at
    // the anchor (a slot of the stack below the call's, kept until release) when there is one. That
    // object is the reusable one given, unless another call is using it.
    struct Pusher
    {
        Pusher (lua_State* state, int anchorIndex, VorelLuaReusableGraphics* reusableGraphics)
            : L (state), anchor (anchorIndex), reusable (reusableGraphics)
        {
        }

        ~Pusher()
        {
            release();
        }

        // Empties the graphics context's object; before the stack is cut below the anchor.
        void release()
        {
            if (graphics.has_value())
                graphics->release();
        }

        bool push (int value)                       { lua_pushnumber (L, value); return true; }
        bool push (float value)                     { lua_pushnumber (L, value); return true; }
        bool push (double value)                    { lua_pushnumber (L, value); return true; }
        bool push (bool value)                      { lua_pushboolean (L, value ? 1 : 0); return true; }
        bool push (const juce::String& value)       { LuaStringConverter::toLua (L, value); return true; }
        bool push (juce::MessageBoxIconType value)  { lua_pushnumber (L, (int) value); return true; }
        bool push (juce::Slider::SliderStyle value) { lua_pushnumber (L, (int) value); return true; }

        // An argument without a script class (the plain ints handed by reference).
        struct NoClass {};
        bool push (NoClass)                         { return false; }

        bool push (juce::Graphics& g)
        {
            if (graphics.has_value())
                return false;

            graphics.emplace (g);
            graphics->push (L, anchor, reusable);
            return ! lua_isnil (L, -1);
        }

        template <typename T>
        bool push (T* object)
        {
            if (object == nullptr)
            {
                lua_pushnil (L);
                return true;
            }

            return push (*object);
        }

        template <typename T, typename = std::enable_if_t<std::is_class_v<T>>>
        bool push (T& object)
        {
            using Plain = std::remove_const_t<T>;

            // The binding layer refuses a class that has no script class (neither its own nor the
            // declared one) with an error of its own; nothing is left on the stack then.
            try
            {
                if constexpr (IsCopied<Plain>::value && ! std::is_same_v<T, juce::Path>)
                {
                    luabind::detail::convert_to_lua (L, Plain (object));
                }
                else if constexpr (! std::is_const_v<T> && std::is_polymorphic_v<T>)
                {
                    // The same control is drawn again and again: its script reference is kept (and
                    // was made only when its class is registered, which then needs no asking).
                    if (VorelLuaBinding::Detail::pushCachedReference (L, &object, VorelLuaBinding::Detail::dynamicTypeOf (&object)))
                        return true;

                    if (VorelLuaClassCheck::isRegistered<T> (L))
                        VorelLuaBinding::pushHostPointer (L, &object);
                    else
                        luabind::detail::convert_to_lua (L, &object);
                }
                else
                {
                    luabind::detail::convert_to_lua (L, &object);
                }

                return true;
            }
            catch (const std::exception&)
            {
                return false;
            }
        }

        lua_State* L;
        const int anchor;
        VorelLuaReusableGraphics* const reusable;
        std::optional<VorelLuaGraphicsArgument> graphics;
    };

    //==============================================================================
    // Results: false when the value cannot be used as the operation's result.
    inline bool read (lua_State* L, int index, int& result)
    {
        if (lua_type (L, index) != LUA_TNUMBER)
            return false;

        const double value = lua_tonumber (L, index);

        if (! std::isfinite (value))
            return false;

        // Truncated toward zero; beyond the range of int the nearest end.
        const double limited = juce::jlimit ((double) std::numeric_limits<int>::min(),
                                             (double) std::numeric_limits<int>::max(), std::trunc (value));
        result = (int) limited;
        return true;
    }

    inline bool read (lua_State* L, int index, bool& result)
    {
        if (lua_type (L, index) != LUA_TBOOLEAN)
            return false;

        result = lua_toboolean (L, index) != 0;
        return true;
    }

    template <typename T>
    bool read (lua_State* L, int index, T& result)
    {
        if (lua_isnil (L, index))
            return false;

        const luabind::object value (luabind::from_stack (L, index));

        if (auto converted = luabind::object_cast_nothrow<T> (value))
        {
            result = *converted;
            return true;
        }

        return false;
    }

    // A creation result that the framework takes over and deletes: nil, or an object the script
    // owns (made by the class functions of "LookAndFeel", or by a constructor of exactly that class).
    // Anything else fails, so the framework never deletes an object that someone else owns.
    // The holder of a script object when it is one of that kind; nullptr otherwise.
    template <typename Holder>
    Holder* holderOf (luabind::detail::object_rep& rep)
    {
        return static_cast<Holder*> (rep.get_instance (luabind::detail::registered_class<Holder>::id).first);
    }

    template <typename Holder, typename T>
    bool takeFromHolder (luabind::detail::object_rep& rep, T*& result, bool& found)
    {
        auto* held = holderOf<Holder> (rep);

        if (held == nullptr)
            return false;

        found = true;
        auto& holder = *held;

        if (! holder.isOwned())
            return false;

        auto* object = dynamic_cast<T*> (holder.get());

        if (object == nullptr)
            return false;

        holder.release();
        result = object;
        return true;
    }

    template <typename T>
    bool takeOver (lua_State* L, int index, T*& result)
    {
        result = nullptr;

        if (lua_isnil (L, index))
            return true;

        auto* rep = luabind::detail::get_instance (L, index);

        if (rep == nullptr)
            return false;

        bool found = false;

        if (takeFromHolder<LookAndFeelScriptOwned<juce::Label>> (*rep, result, found)
            || takeFromHolder<LookAndFeelScriptOwned<juce::Button>> (*rep, result, found))
            return true;

        if (found)
            return false;

        const auto owned = rep->get_instance (luabind::detail::registered_class<std::unique_ptr<T>>::id);

        if (owned.first == nullptr)
            return false;

        auto& pointer = *static_cast<std::unique_ptr<T>*> (owned.first);

        if (pointer == nullptr)
            return false;

        result = pointer.release();
        return true;
    }

    // An image effect for the framework, which holds it in components without knowing its owner: one
    // made by the class functions passes from the script to a store that keeps it to the end of the
    // program, so that no component is ever left with an effect that is gone.
    bool keepEffect (lua_State* L, int index, juce::ImageEffectFilter*& result);

    // A result the framework uses without taking it over: nil, or an object of the class.
    template <typename T>
    bool readPointer (lua_State* L, int index, T*& result)
    {
        result = nullptr;

        if (lua_isnil (L, index))
            return true;

        const luabind::object value (luabind::from_stack (L, index));

        if (auto converted = luabind::object_cast_nothrow<T*> (value))
        {
            result = *converted;
            return result != nullptr;
        }

        return false;
    }
}

//==============================================================================
struct LookAndFeelBase::Call
{
    // Whether the calling thread is the message thread, without the lock that the framework's own
    // test takes, twice a call otherwise: the message thread's id
    // is set when the message manager is made, before any drawing.
    static bool onMessageThread() noexcept
    {
        auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
        return messageManager != nullptr
               && messageManager->getCurrentMessageThread() == VorelLuaStateLock::currentThread();
    }

    struct StateEntry
    {
        StateEntry (const VorelLuaStateLock* lockToUse, bool onMessageThread)
            : lock (lockToUse),
              entered (lock == nullptr || (onMessageThread ? (lock->enter(), true) : lock->tryEnter()))
        {
            // A script paused by the debugger holds the state: drawing meanwhile is the framework's own.
            if (lock != nullptr && entered && lock->isScriptPaused())
            {
                lock->exit();
                entered = false;
            }
        }

        ~StateEntry()
        {
            if (lock != nullptr && entered)
                lock->exit();
        }

        const VorelLuaStateLock* lock;
        bool entered;

        JUCE_DECLARE_NON_COPYABLE (StateEntry)
    };

    // Calls the function stored under the name with the arguments; read (lua_State*, index) takes the
    // first result and tells whether it could be used, or is nullptr for operations without a result.
    template <typename Reader, typename... Args>
    static Outcome run (LookAndFeelBase& lookAndFeel, const Operation& operation, Reader&& read, Args&&... args)
    {
        const auto& name = operation.name;

        if (lookAndFeel.methods.size() == 0)
            return Outcome::notStored;

        const bool messageThread = onMessageThread();
        auto* entry = lookAndFeel.findEntry (operation, messageThread);

        if (entry == nullptr)
            return Outcome::notStored;

        lua_State* L = entry->function.interpreter();

        if (L == nullptr)
            return Outcome::notStored;

        // The message thread waits for the state; any other thread only tries it and, when another
        // thread is in, gets the framework's own operation.
        const StateEntry entered (LStateAccess::find (L), messageThread);

        if (! entered.entered)
            return Outcome::notStored;

        constexpr bool wantsResult = ! std::is_same_v<std::decay_t<Reader>, std::nullptr_t>;
        const auto generation = entry->generation;
        const juce::WeakReference<juce::LookAndFeel> self (&lookAndFeel);
        const int top = lua_gettop (L);
        juce::String failure;

        // A graphics context's object is held in a slot of its own below the call.
        constexpr bool passesGraphics = (std::is_same_v<std::decay_t<Args>, juce::Graphics> || ...);

        if constexpr (passesGraphics)
            lua_pushnil (L);

        const int base = lua_gettop (L);

        {
            LookAndFeelArguments::Pusher pusher (L, passesGraphics ? top + 1 : 0, &lookAndFeel.graphicsObject);
            const int handler = VorelLuaBinding::pushErrorHandler (L) ? base + 1 : 0;
            entry->function.push (L);

            if (! (pusher.push (args) && ...))
            {
                pusher.release();
                lua_settop (L, top);
                lookAndFeel.reportFailure (name, generation, "LookAndFeel: \"" + name + "\" is not called: "
                                                             "an argument has no script class");
                return Outcome::failed;
            }

            const int status = lua_pcall (L, (int) sizeof... (args), wantsResult ? 1 : 0, handler);

            if (self == nullptr)
            {
                pusher.release();
                lua_settop (L, top);
                return Outcome::gone;
            }

            if (status != 0)
            {
                failure = VorelLuaBinding::valueToErrorText (L, -1);

                if (failure.isEmpty())
                    failure = "LookAndFeel: the value stored under \"" + name + "\" cannot be called";
            }
            else if constexpr (wantsResult)
            {
                if (! read (L, lua_gettop (L)))
                    failure = "LookAndFeel: the result of \"" + name + "\" cannot be used ("
                              + juce::String (lua_typename (L, lua_type (L, -1))) + ")";
            }

            pusher.release();
            lua_settop (L, top);
        }

        if (failure.isNotEmpty())
        {
            lookAndFeel.reportFailure (name, generation, failure);
            return Outcome::failed;
        }

        return Outcome::done;
    }

    // A drawing or layout operation: true when a function is stored (it drew, or failed and nothing is
    // drawn), false when the framework's drawing is to run.
    template <typename... Args>
    static bool draw (LookAndFeelBase& lookAndFeel, const Operation& operation, Args&&... args)
    {
        return run (lookAndFeel, operation, nullptr, std::forward<Args> (args)...) != Outcome::notStored;
    }

    // An operation with a value result: the framework's without a function, the fixed error result
    // after a failure.
    template <typename Result, typename Fallback, typename... Args>
    static Result value (LookAndFeelBase& lookAndFeel, const Operation& operation, Fallback&& fallback,
                         const Result& errorResult, Args&&... args)
    {
        Result result {};
        const auto outcome = run (lookAndFeel, operation,
                                  [&result] (lua_State* L, int index) { return LookAndFeelArguments::read (L, index, result); },
                                  std::forward<Args> (args)...);

        switch (outcome)
        {
            case Outcome::notStored:    return fallback();
            case Outcome::done:         return result;
            case Outcome::failed:
            case Outcome::gone:         break;
        }

        return errorResult;
    }

    // A creation operation whose object the framework takes over: nil and failures give the
    // framework's own object.
    template <typename Object, typename Fallback, typename... Args>
    static Object* create (LookAndFeelBase& lookAndFeel, const Operation& operation, Fallback&& fallback, Args&&... args)
    {
        Object* result = nullptr;
        const auto outcome = run (lookAndFeel, operation,
                                  [&result] (lua_State* L, int index) { return LookAndFeelArguments::takeOver (L, index, result); },
                                  std::forward<Args> (args)...);

        if (outcome == Outcome::gone)
            return nullptr;

        if (outcome == Outcome::done && result != nullptr)
            return result;

        return fallback();
    }

    // A default image: used by the framework without being taken over, so the look-and-feel keeps the
    // script value alive while it is the function's latest result.
    template <typename Fallback>
    static const juce::Drawable* image (LookAndFeelBase& lookAndFeel, const Operation& operation, Fallback&& fallback)
    {
        const juce::Drawable* result = nullptr;
        luabind::object kept;
        const auto outcome = run (lookAndFeel, operation, [&result, &kept] (lua_State* L, int index)
        {
            juce::Drawable* drawable = nullptr;

            if (! LookAndFeelArguments::readPointer (L, index, drawable))
                return false;

            result = drawable;
            kept = luabind::object (luabind::from_stack (L, index));
            return true;
        });

        if (outcome == Outcome::gone)
            return nullptr;

        if (outcome == Outcome::done && result != nullptr)
        {
            lookAndFeel.keepResult (operation.name, kept);
            return result;
        }

        return fallback();
    }

    // An image effect: nil gives none; otherwise an effect made by the class functions, which the
    // framework uses without taking it over.
    template <typename Fallback, typename... Args>
    static juce::ImageEffectFilter* effect (LookAndFeelBase& lookAndFeel, const Operation& operation, Fallback&& fallback,
                                            Args&&... args)
    {
        juce::ImageEffectFilter* result = nullptr;
        const auto outcome = run (lookAndFeel, operation,
                                  [&result] (lua_State* L, int index) { return LookAndFeelArguments::keepEffect (L, index, result); },
                                  std::forward<Args> (args)...);

        if (outcome == Outcome::notStored)
            return fallback();

        return outcome == Outcome::done ? result : nullptr;
    }
};
