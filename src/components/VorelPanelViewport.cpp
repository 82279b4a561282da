#include "components/VorelPanelViewport.h"
#include "components/VorelPanelCanvas.h"
#include <cmath>

VorelPanelViewport::VorelPanelViewport (VorelPanelEditor& ownerToUse, std::unique_ptr<VorelPanelCanvas> canvasToShow)
    : owner (ownerToUse), canvas (std::move (canvasToShow))
{
    setViewedComponent (canvas.get(), false);
}

VorelPanelViewport::~VorelPanelViewport()
{
    setViewedComponent (nullptr, false);
    canvas.reset();
}

void VorelPanelViewport::setZoom (double zoom, juce::Point<int>)
{
    if (! std::isfinite (zoom) || zoom <= 0.0 || canvas == nullptr)
        return;

    zoomFactor = zoom;
    canvas->setTransform (zoom == 1.0 ? juce::AffineTransform() : juce::AffineTransform::scale ((float) zoom));
}
