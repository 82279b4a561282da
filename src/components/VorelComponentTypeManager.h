#pragma once

#include "core/VorelFramework.h"

class VorelComponent;
class VorelModulator;

// Knows the component types by their uiType identifier and builds the widget for a component tree.
// Message thread.
class VorelComponentTypeManager
{
public:
    // A new widget for the tree's uiType, restored from the tree and owned by the caller; null for a
    // tree that is invalid, empty or has no uiType.
    static std::unique_ptr<VorelComponent> createComponent (const juce::ValueTree& componentTree, VorelModulator& owner);

    // A new widget of that type, constructed with its owner.
    static std::unique_ptr<VorelComponent> createComponentOfType (const juce::Identifier& type, VorelModulator& owner);

    // The types that carry no value (their modulators are static).
    static bool isStatic (const juce::Identifier& type);

private:
    VorelComponentTypeManager() = delete;
};
