#pragma once

#include "core/VorelFramework.h"
#include <stdexcept>

// The mouse event scripts receive ("MouseEvent"): a copy of the framework's event that the script
// owns, whose two components read as nil once they are gone, so that an event kept past its call
// never points at a destroyed component. Message thread.
class LMouseEvent
{
public:
    explicit LMouseEvent (const juce::MouseEvent& e)
        : event (e), eventComponentRef (e.eventComponent), originalComponentRef (e.originalComponent) {}

    // The framework's event; its component pointers are valid only while getEventComponent is not null.
    const juce::MouseEvent& getEvent() const            { return event; }

    // The framework's event for an operation that reads its components; a script error (thrown
    // into the binding layer) once they are gone.
    const juce::MouseEvent& getLiveEvent() const
    {
        if (eventComponentRef == nullptr || originalComponentRef == nullptr)
            throw std::runtime_error ("MouseEvent: the component of this event no longer exists");

        return event;
    }

    juce::Component* getEventComponent() const          { return eventComponentRef.getComponent(); }
    juce::Component* getOriginalComponent() const       { return originalComponentRef.getComponent(); }

private:
    juce::MouseEvent event;
    juce::Component::SafePointer<juce::Component> eventComponentRef, originalComponentRef;
};
