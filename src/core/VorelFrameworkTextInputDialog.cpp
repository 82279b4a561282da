// The framework's window for a text-input question with options (a script's text dialog): an alert
// window with one field and two buttons. Runs on the message thread, modally.
#include "core/VorelFrameworkDialogs.h"

bool VorelFrameworkDialogs::askTextInput (const juce::String& title, const juce::String& text, juce::String& answer,
                                          const TextInputOptions& options)
{
    if (! canShowWindows())
        return false;

    const ScopedWaitingForUser waiting;
    juce::AlertWindow w (title, text, toIcon (options.icon));
    w.addTextEditor ("userInput", answer, options.fieldLabel, options.password);
    w.addButton (options.firstButtonText, 1);
    w.addButton (options.secondButtonText, 0);

    const int result = w.runModalLoop();

    if (auto* field = w.getTextEditor ("userInput"))
        answer = field->getText();
    else
        answer = {};

    return result == 1;
}
