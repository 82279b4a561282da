#pragma once

#include "core/VorelFramework.h"

class VorelComponent;

// The framework label inside the label widget: its editor takes at most uiLabelInputMaxLength
// characters, and only those of uiLabelInputAllowedChars when that is not empty. Message thread.
class VorelLabelInternal : public juce::Label
{
public:
    explicit VorelLabelInternal (VorelComponent& owner);
    ~VorelLabelInternal() override;

    juce::TextEditor* createEditorComponent() override;

private:
    VorelComponent& owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLabelInternal)
};
