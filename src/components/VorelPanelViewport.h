#pragma once

#include "core/VorelFramework.h"

class VorelPanelEditor;
class VorelPanelCanvas;
class VorelViewportImpl;
class VorelMagnifierComponent;
class VorelDraggerOverlayComp;

// The view of a panel editor through which its canvas is reached: a scrolling viewport around a
// magnifier that wraps the canvas and takes its scaled size. It holds the zoom factor, zooms about an
// anchor point that stays put where the scroll range allows, and shows a hand that pans the view
// while the space bar is held. The magnifier deletes the canvas. Message thread.
class VorelPanelViewport : public juce::Component
{
public:
    VorelPanelViewport (VorelPanelEditor& owner, std::unique_ptr<VorelPanelCanvas> canvasToShow);
    ~VorelPanelViewport() override;

    VorelPanelCanvas* getCanvas() const                 { return canvasHolder.getFirst(); }
    VorelViewportImpl& getViewport() const              { return *viewport; }
    VorelMagnifierComponent* getMagnifier() const       { return magnifier; }
    VorelPanelEditor& getOwner() const                  { return owner; }

    // Scales the canvas by the factor about the anchor, a point in the viewport's coordinates;
    // factors below 0.01 or above 10 change nothing.
    void setZoom (double zoom, juce::Point<int> anchor);
    double getZoom() const                              { return zoom; }
    bool isDraggerShown() const                         { return draggerShown; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void lookAndFeelChanged() override;
    bool keyStateChanged (bool isKeyDown) override;

private:
    VorelPanelEditor& owner;
    std::unique_ptr<VorelViewportImpl> viewport;
    juce::OwnedArray<VorelPanelCanvas> canvasHolder;
    VorelMagnifierComponent* magnifier = nullptr;
    std::unique_ptr<VorelDraggerOverlayComp> dragger;
    bool draggerShown = false;
    double zoom = 1.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelPanelViewport)
};
