#pragma once

#include "core/VorelFramework.h"

class VorelPanelEditor;

// The "Utility" tab of the property pane: a read-only XML preview of the panel tree, or of the
// selected modulator's tree. It is rebuilt when the tab shows and, while it shows, when the selection
// changes to something selected. Message thread.
class VorelPanelUtilities : public juce::Component,
                            public juce::ChangeListener
{
public:
    explicit VorelPanelUtilities (VorelPanelEditor& owner);
    ~VorelPanelUtilities() override;

    void refreshPreview();
    juce::String getPreviewText() const                 { return document.getAllContent(); }

    // A modulator's XML longer than this is shown cut to this length, with a note saying so.
    static constexpr int maximumNodeLength = 8192;

    void visibilityChanged() override;
    void paint (juce::Graphics&) override               {}
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

private:
    static juce::String toXmlText (const juce::ValueTree& tree);

    VorelPanelEditor& owner;
    juce::CodeDocument document;
    juce::XmlTokeniser tokeniser;
    std::unique_ptr<juce::CodeEditorComponent> xmlPreview;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelPanelUtilities)
};
