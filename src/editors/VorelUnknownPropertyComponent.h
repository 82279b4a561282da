#pragma once

#include "editors/VorelPropertyChild.h"

// The row content for a property that the metadata does not know (or calls UnknownProperty): its
// raw value, light red on white, which cannot be edited. Message thread.
class VorelUnknownPropertyComponent : public juce::Component,
                                      public VorelPropertyChild
{
public:
    VorelUnknownPropertyComponent (const juce::Identifier& propertyName, const juce::ValueTree& propertyElement);
    ~VorelUnknownPropertyComponent() override;

    void refresh() override;
    void resized() override;

    juce::Label& getLabel()     { return label; }

private:
    juce::Label label;
    juce::Identifier propertyName;
    juce::ValueTree propertyElement;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelUnknownPropertyComponent)
};
