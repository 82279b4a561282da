#pragma once

#include "core/VorelFramework.h"

// The label of a colour field: its text editor takes hexadecimal digits only, at most eight, and
// is drawn in the label's own colours. Message thread.
class VorelColourLabel : public juce::Label
{
public:
    VorelColourLabel();
    ~VorelColourLabel() override;

protected:
    juce::TextEditor* createEditorComponent() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelColourLabel)
};
