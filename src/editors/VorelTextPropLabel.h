#pragma once

#include "core/VorelFramework.h"

class VorelTextPropertyComponent;

// The label of a text property editor: its text editor takes at most the row's number of
// characters and, for a multi-line row, wraps and takes Return as a new line. Message thread.
class VorelTextPropLabel : public juce::Label
{
public:
    VorelTextPropLabel (VorelTextPropertyComponent& owner, int maximumCharacters, bool isMultiLine);

    int getMaximumCharacters() const    { return maximumCharacters; }
    bool isMultiLine() const            { return multiLine; }
    VorelTextPropertyComponent& getOwner() const   { return owner; }

protected:
    juce::TextEditor* createEditorComponent() override;

private:
    VorelTextPropertyComponent& owner;
    const int maximumCharacters;
    const bool multiLine;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelTextPropLabel)
};
