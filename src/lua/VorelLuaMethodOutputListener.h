#pragma once

#include "core/VorelFramework.h"

// Told of the errors of failed method calls, so that they can be shown where the user edits the
// methods (the method editor's output). Registered with the method manager, which holds it by weak
// reference; errors from other threads arrive later on the message thread. Message thread.
class VorelLuaMethodOutputListener
{
public:
    virtual ~VorelLuaMethodOutputListener() = default;

    // A method call failed with this error text. Message thread.
    virtual void methodCallFailed (const juce::String& errorText) = 0;

private:
    JUCE_DECLARE_WEAK_REFERENCEABLE (VorelLuaMethodOutputListener)
};
