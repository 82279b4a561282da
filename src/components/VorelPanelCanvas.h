#pragma once

#include "core/VorelFramework.h"

class VorelPanelEditor;

// The surface that holds a panel's components. Message thread.
class VorelPanelCanvas : public juce::Component
{
public:
    explicit VorelPanelCanvas (VorelPanelEditor& owner);
    ~VorelPanelCanvas() override;

    VorelPanelEditor& getOwner() const              { return owner; }

private:
    VorelPanelEditor& owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelPanelCanvas)
};
