#pragma once

#include "core/VorelFramework.h"

// The component a panel viewport scrolls: it holds the canvas, whose transform is the zoom, and
// takes the canvas's scaled size so that the scroll range follows the zoom. It owns and deletes the
// canvas. Message thread.
class VorelMagnifierComponent : public juce::Component
{
public:
    explicit VorelMagnifierComponent (juce::Component* componentToMagnify);
    ~VorelMagnifierComponent() override;

    void setScaleFactor (double factor)                 { scaleFactor = factor; }
    double getScaleFactor() const                       { return scaleFactor; }

    // Takes the size of the magnified component's bounds as they show here, zoom included.
    void takeScaledSize();
    void childBoundsChanged (juce::Component* child) override;

private:
    double scaleFactor = 1.0;
    std::unique_ptr<juce::Component> magnified;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelMagnifierComponent)
};
