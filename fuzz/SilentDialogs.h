#pragma once

#include "core/VorelDialogs.h"

// The dialogs of the fuzzers that run the whole system: nobody answers, so that an error line of a
// restore never waits for a click.
struct SilentDialogs : public VorelDialogs
{
    bool canShowWindows() override                                      { return false; }
    void showMessage (Icon, const juce::String&, const juce::String&, const juce::String&) override {}
    bool askOkCancel (Icon, const juce::String&, const juce::String&, const juce::String&, const juce::String&) override { return false; }
    Answer askYesNoCancel (Icon, const juce::String&, const juce::String&, const juce::String&,
                           const juce::String&, const juce::String&) override { return cancel; }
    bool askText (const juce::String&, const juce::String&, juce::String&) override      { return false; }
    juce::File chooseFileToOpen (const juce::String&, const juce::File&, const juce::String&) override { return {}; }
    juce::File chooseFileToSave (const juce::String&, const juce::File&, const juce::String&) override { return {}; }
    juce::File chooseFolder (const juce::String&, const juce::File&) override          { return {}; }
    int showMenu (const juce::PopupMenu&) override                                      { return 0; }
};
