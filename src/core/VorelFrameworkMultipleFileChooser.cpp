// The framework's file chooser for several existing files (a script's openMultipleFilesWindow).
// Runs on the message thread, modally.
#include "core/VorelFrameworkDialogs.h"

juce::Array<juce::File> VorelFrameworkDialogs::chooseFilesToOpen (const juce::String& title, const juce::File& initial,
                                                                  const juce::String& patterns)
{
    if (! canShowWindows())
        return {};

    const ScopedWaitingForUser waiting;
    juce::FileChooser chooser (title, initial, patterns, isSystemFileChooserWanted());
    return chooser.browseForMultipleFilesToOpen() ? chooser.getResults() : juce::Array<juce::File>();
}
