/*
 * Pans a viewport by dragging: the press stores the view position, and each drag sets the view
 * from that stored position plus the whole offset since the press, so rounding or clamping never
 * adds up.
 */
#include "components/VorelDraggerOverlayComp.h"

VorelDraggerOverlayComp::VorelDraggerOverlayComp (juce::Viewport& viewportToMove)
    : viewport (viewportToMove)
{
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
    setAlwaysOnTop (true);
}

void VorelDraggerOverlayComp::mouseDown (const juce::MouseEvent&)
{
    start = viewport.getViewPosition();
}

void VorelDraggerOverlayComp::mouseDrag (const juce::MouseEvent& e)
{
    const auto offset = e.getOffsetFromDragStart();
    const int maxX = viewport.getViewedComponent() != nullptr ? juce::jmax (0, viewport.getViewedComponent()->getWidth() - viewport.getViewWidth()) : 0;
    const int maxY = viewport.getViewedComponent() != nullptr ? juce::jmax (0, viewport.getViewedComponent()->getHeight() - viewport.getViewHeight()) : 0;

    // The offset is subtracted so the content follows the hand: from start.x 100, a drag of 30 to
    // the right shows x 70.
    viewport.setViewPosition (juce::jlimit (0, maxX, start.x - offset.x), juce::jlimit (0, maxY, start.y - offset.y));
}
