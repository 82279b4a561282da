#pragma once

#include "core/VorelFramework.h"

class VorelTabsComponent;

// The framework tabbed component inside a tabs component (tabs at the top when made); it writes the
// shown tab into the tabs component's tree. Message thread.
class VorelTabsInternal : public juce::TabbedComponent
{
public:
    explicit VorelTabsInternal (VorelTabsComponent& owner);

    void currentTabChanged (int newCurrentTabIndex, const juce::String& newCurrentTabName) override;

private:
    VorelTabsComponent& owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelTabsInternal)
};
