#pragma once

#include "core/VorelFramework.h"

class VorelTabsComponent;

// The tab buttons' look of a tabs component: the tab shape in the tab's colour, outlined as thick
// as uiTabsFrontTabOutline or uiTabsTabOutline, and the tab text in uiTabsFrontTabFont or
// uiTabsTabFont; the rest is the framework's V2 look. Message thread.
class VorelTabsLF : public juce::LookAndFeel_V2
{
public:
    explicit VorelTabsLF (VorelTabsComponent& owner);

    void fillTabButtonShape (juce::TabBarButton& button, juce::Graphics& g, const juce::Path& path,
                             bool isMouseOver, bool isMouseDown) override;
    void drawTabButtonText (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown) override;

private:
    VorelTabsComponent& owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelTabsLF)
};
