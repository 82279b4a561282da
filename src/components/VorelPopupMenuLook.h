#pragma once

#include "core/VorelFramework.h"

// The look of the canvas's pop-up menus: a tick of its own and item sizes measured from a plain
// 14-point font. Message thread.
class VorelPopupMenuLook : public juce::LookAndFeel_V2
{
public:
    VorelPopupMenuLook();
    ~VorelPopupMenuLook() override;

    juce::Path getTickShape (float height) override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;

private:
    juce::Path tick;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelPopupMenuLook)
};
