#pragma once

#include "core/VorelFramework.h"

class VorelManager;

// The content of the global settings window: one row per setting of the manager's tree, editing
// the live tree (the manager applies a change at once; there is no OK step). Each row is made by the
// property definitions: the setting's description as its label and the editor its type selects.
// Message thread.
class VorelSettings : public juce::Component
{
public:
    explicit VorelSettings (VorelManager& manager);
    ~VorelSettings() override;

    void paint (juce::Graphics&) override {}
    void resized() override;

    juce::PropertyPanel& getPropertyPanel()         { return *propertyPanel; }

private:
    VorelManager& owner;
    std::unique_ptr<juce::PropertyPanel> propertyPanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelSettings)
};
