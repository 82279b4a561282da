#pragma once

#include "core/VorelFramework.h"

class VorelPanelEditor;
class VorelPanelCanvas;

// The scrolling view of a panel editor through which its canvas is reached; it owns the canvas it
// is given. Zooming scales the canvas about an anchor. Message thread.
class VorelPanelViewport : public juce::Viewport
{
public:
    VorelPanelViewport (VorelPanelEditor& owner, std::unique_ptr<VorelPanelCanvas> canvasToShow);
    ~VorelPanelViewport() override;

    VorelPanelCanvas* getCanvas() const                 { return canvas.get(); }

    // Scales the canvas by the factor (1 is none); factors that are not positive numbers are ignored.
    void setZoom (double zoom, juce::Point<int> anchor);
    double getZoom() const                              { return zoomFactor; }

private:
    VorelPanelEditor& owner;
    std::unique_ptr<VorelPanelCanvas> canvas;
    double zoomFactor = 1.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelPanelViewport)
};
