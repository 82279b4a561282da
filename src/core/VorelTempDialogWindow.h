#pragma once

#include "core/VorelFramework.h"

// The runner of short modal dialogs: shows a component (not owned) in a dialog window with only a
// close button, centred around another component, runs the modal loop and returns its result; the
// close button and Escape end it with 0. Lives beside the window manager base, which runs it.
// Message thread.
class VorelTempDialogWindow : public juce::DialogWindow
{
public:
    VorelTempDialogWindow (const juce::String& title, juce::Component* content, bool resizable,
                           juce::Component* centreAround);
    ~VorelTempDialogWindow() override;

    void closeButtonPressed() override;

    // The caller sizes the content first and keeps it.
    static int showModalDialog (const juce::String& title, juce::Component* content, bool resizable,
                                juce::Component* centreAround);

private:
    juce::TooltipWindow tooltipWindow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelTempDialogWindow)
};
