#pragma once

#include "editors/VorelPropertyChild.h"
#include "editors/VorelTextPropLabel.h"

// The editor of Text, MultiLine, MultiLineSmall and ReadOnly properties: a label bound to the
// property; a finished edit (Return, or focus lost) writes its text. A read-only one is greyed and
// cannot be opened for editing. Message thread.
class VorelTextPropertyComponent : public juce::Component,
                                   public VorelPropertyChild
{
public:
    VorelTextPropertyComponent (const juce::Value& value, int maximumCharacters, bool isMultiLine, bool isReadOnly);
    ~VorelTextPropertyComponent() override;

    void refresh() override;
    void resized() override;

    VorelTextPropLabel& getLabel()      { return *label; }

private:
    juce::Value value;
    std::unique_ptr<VorelTextPropLabel> label;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelTextPropertyComponent)
};
