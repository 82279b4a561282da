#pragma once

#include "core/VorelFramework.h"

// The lower area of the method editor; its "Output" text shows compile results and the errors of
// failed method calls. Message thread.
class VorelLuaMethodEditArea : public juce::Component
{
public:
    VorelLuaMethodEditArea();

    // Appends the text at the end of the output in that colour, in the monospaced font at height 16.
    void insertOutput (const juce::String& text, juce::Colour colour);

    juce::TextEditor& getOutput()               { return output; }

    void resized() override;

private:
    juce::TextEditor output;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLuaMethodEditArea)
};
