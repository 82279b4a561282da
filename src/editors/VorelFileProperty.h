#pragma once

#include "editors/VorelPropertyChild.h"

// The editor of file-path properties: the path as a label, and "Browse", which chooses an existing
// file and stores its full path, in the chooser the application settings ask for. Message thread.
class VorelFileProperty : public juce::Component,
                          public VorelPropertyChild,
                          private juce::Label::Listener,
                          private juce::Button::Listener
{
public:
    // settings: the application settings tree, whose vorelNativeFileDialogs picks the chooser.
    explicit VorelFileProperty (const juce::Value& value, const juce::ValueTree& settings = {});
    ~VorelFileProperty() override;

    void refresh() override;
    void resized() override;

    juce::Label& getPathLabel()                         { return path; }
    juce::Button& getBrowseButton()                     { return browse; }

private:
    void labelTextChanged (juce::Label*) override;
    void buttonClicked (juce::Button*) override;

    juce::Value value;
    juce::ValueTree settings;
    juce::Label path;
    juce::TextButton browse { "Browse", {} };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelFileProperty)
};
