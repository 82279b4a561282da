#pragma once

#include "core/VorelFramework.h"

// The component scripts construct ("Component"): the framework component with its two constructors
// and a desktop operation that takes only the style flags. Its object belongs to the script value
// that holds it, so the framework's own deleting operations are never applied to it (see the
// component bindings). Message thread.
class LComponent : public juce::Component
{
public:
    LComponent() = default;
    explicit LComponent (const juce::String& name) : juce::Component (name) {}

    // Puts the component on the desktop as its own window, with no native parent window.
    void addToDesktop (int styleFlags)      { juce::Component::addToDesktop (styleFlags, nullptr); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LComponent)
};
