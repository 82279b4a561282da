#pragma once

#include "core/VorelFramework.h"
#include "core/VorelChildWindowContent.h"
#include "core/VorelLog.h"

// The "MIDI Monitor" tool window: the MIDI lines of the program log, sent ones above and received
// ones below, each text emptied once it outgrows its buffer size (vorelMidiMonOutputBufferSize,
// vorelMidiMonInputBufferSize); its View menu switches the log's MIDI options (vorelLogOptions).
// Message thread.
class VorelMIDIMon : public VorelChildWindowContent,
                     public VorelLog::Listener
{
public:
    VorelMIDIMon (VorelLog* log, juce::ValueTree managerTree, const juce::String& monoFontName);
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

private:
    void append (juce::CodeDocument& document, juce::CodeEditorComponent& monitor, const juce::Identifier& sizeProperty,
                 const VorelLogMessage& message);

    VorelLog* log;
    juce::ValueTree managerTree;
    juce::CodeDocument inputDocument, outputDocument;
    std::unique_ptr<juce::CodeEditorComponent> inputMonitor, outputMonitor;
    juce::StretchableLayoutManager layout;
    std::unique_ptr<juce::StretchableLayoutResizerBar> bar;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelMIDIMon)
};
