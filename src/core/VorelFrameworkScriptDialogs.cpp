// The framework's windows for what scripts show: their own menus with display options, the alert
// windows they build, and messages that do not wait. Message thread.
#include "core/VorelFrameworkDialogs.h"

int VorelFrameworkDialogs::showMenuWithOptions (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options)
{
    if (! canShowWindows())
        return 0;

    const ScopedWaitingForUser waiting;
    return juce::PopupMenu (menu).showMenu (options);
}

int VorelFrameworkDialogs::runModalWindow (juce::Component& window)
{
    if (! canShowWindows())
        return 0;

    const ScopedWaitingForUser waiting;
    return window.runModalLoop();
}

void VorelFrameworkDialogs::showMessageWithoutWaiting (Icon icon, const juce::String& title, const juce::String& text,
                                                       const juce::String& buttonText)
{
    if (! canShowWindows())
        return;

    auto window = std::make_unique<juce::AlertWindow> (title, text, toIcon (icon));
    window->addButton (buttonText, 1, juce::KeyPress (juce::KeyPress::returnKey));
    showWithoutWaiting (std::move (window));
}
