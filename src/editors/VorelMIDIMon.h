#pragma once

#include "core/VorelFramework.h"
#include "core/VorelChildWindowContent.h"
#include "core/VorelLog.h"

// The "MIDI Monitor" tool window: the MIDI lines of the program log, sent ones above and received
// ones below, each text emptied once it outgrows its buffer size (vorelMidiMonOutputBufferSize,
// vorelMidiMonInputBufferSize); its View menu switches the log's MIDI options (vorelLogOptions).
// A heading above each pane says what it shows, and, while that direction is not monitored, how to
// turn it on. Message thread.
class VorelMIDIMon : public VorelChildWindowContent,
                     public VorelLog::Listener,
                     private juce::ValueTree::Listener
{
public:
    // closeWindow closes the monitor's window (the "Close" item of its File menu).
    VorelMIDIMon (VorelLog* log, juce::ValueTree managerTree, const juce::String& monoFontName,
                  std::function<void()> closeWindow);
    ~VorelMIDIMon() override;

    juce::String getContentName() override      { return "MIDI Monitor"; }
    int getType() override                      { return 1; }

    void messageLogged (const VorelLogMessage& message) override;
    void resized() override;

    juce::StringArray getMenuBarNames() override;
    juce::PopupMenu getMenuForIndex (int topLevelMenuIndex, const juce::String& menuName) override;
    void menuItemSelected (int menuItemID, int topLevelMenuIndex) override;

    juce::CodeDocument& getInputDocument()      { return inputDocument; }
    juce::CodeDocument& getOutputDocument()     { return outputDocument; }
    juce::String getInputHeading() const        { return inputHeading.getText(); }
    juce::String getOutputHeading() const       { return outputHeading.getText(); }

private:
    void append (juce::CodeDocument& document, juce::CodeEditorComponent& monitor, const juce::Identifier& sizeProperty,
                 const VorelLogMessage& message);
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void updateHeadings();

    VorelLog* log;
    juce::ValueTree managerTree;
    std::function<void()> closeWindow;
    juce::CodeDocument inputDocument, outputDocument;
    std::unique_ptr<juce::CodeEditorComponent> inputMonitor, outputMonitor;
    juce::Label inputHeading, outputHeading;
    juce::StretchableLayoutManager layout;
    std::unique_ptr<juce::StretchableLayoutResizerBar> bar;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelMIDIMon)
};
