#pragma once

#include "core/VorelFramework.h"
#include <memory>
#include <type_traits>

// How a script holds an object made by the class functions of "LookAndFeel": the binding layer keeps
// this holder in the script value and deletes it with that value. The object goes with it unless it
// was handed over (to the framework, by a creation operation of the look-and-feel) or is a component
// that has found a parent or a place on the desktop: a composite deletes its drawables itself, and a
// component in a parent is the parent's business. A component deleted elsewhere is seen as gone, so
// the holder never deletes it twice. The script reaches the object as it reaches every object it does
// not own: a value it keeps after the owner deleted the object must not be used.
// Message thread.
template <typename T>
class LookAndFeelScriptOwned
{
public:
    explicit LookAndFeelScriptOwned (std::unique_ptr<T> newObject)
        : object (newObject.release())
    {
        if constexpr (std::is_base_of_v<juce::Component, T>)
            watch = object;
    }

    LookAndFeelScriptOwned (LookAndFeelScriptOwned&& other) noexcept
        : object (std::exchange (other.object, nullptr)),
          watch (other.watch),
          owned (std::exchange (other.owned, false))
    {
    }

    LookAndFeelScriptOwned& operator= (LookAndFeelScriptOwned&&) = delete;

    ~LookAndFeelScriptOwned()
    {
        if (owned && isAlive() && isFree())
            delete object;
    }

    // Never null for an object that was made: the binding layer would take a null pointer for an
    // object and call members on it.
    T* get() const noexcept                 { return object; }

    bool isOwned() const noexcept           { return owned && isAlive(); }

    // The framework takes the object over (or the binding layer asks for it).
    void release() noexcept                 { owned = false; }

private:
    bool isAlive() const noexcept
    {
        if constexpr (std::is_base_of_v<juce::Component, T>)
            return watch != nullptr;
        else
            return object != nullptr;
    }

    bool isFree() const noexcept
    {
        if constexpr (std::is_base_of_v<juce::Component, T>)
            return object->getParentComponent() == nullptr && ! object->isOnDesktop();
        else
            return true;
    }

    T* object = nullptr;
    juce::Component::SafePointer<juce::Component> watch;
    bool owned = true;

    JUCE_DECLARE_NON_COPYABLE (LookAndFeelScriptOwned)
};

// The binding layer finds the object and gives up ownership through these.
template <typename T>
T* get_pointer (const LookAndFeelScriptOwned<T>& holder)        { return holder.get(); }

template <typename T>
void release_ownership (LookAndFeelScriptOwned<T>& holder)      { holder.release(); }
