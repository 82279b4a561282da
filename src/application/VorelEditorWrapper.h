#pragma once

#include "core/VorelFramework.h"

class VorelEditor;
class VorelProcessorEditorForLive;

// The always-on-top window that holds the real editor for the host's thin strip; it follows the
// strip around the screen. Message thread.
class VorelEditorWrapper : public juce::DocumentWindow
{
public:
    explicit VorelEditorWrapper (VorelProcessorEditorForLive& strip);
    ~VorelEditorWrapper() override;

    void resized() override;

    // Takes the real editor as its owned content, resizing to fit it.
    void setEditor (VorelEditor* editor);
    VorelEditor* getEditor() const                          { return editor; }

private:
    VorelProcessorEditorForLive& strip;
    VorelEditor* editor = nullptr;   // owned as the window's content

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelEditorWrapper)
};
