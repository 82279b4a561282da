/*
 * Turns mouse drags into moves of the point and leaves the scaling and sending of values to the
 * surface. A press has the dragger record where the point was grabbed, and later drags rely on
 * that offset. The surface forwards presses and drags on its own area here too, so an event may
 * come from either component.
 */
#include "components/VorelXYModulator.h"
#include "components/VorelXYSurface.h"
#include "components/VorelComponentHelpers.h"
#include "core/VorelIds.h"

VorelXYModulator::VorelXYModulator (VorelXYSurface& ownerToUse)
    : owner (ownerToUse)
{
}

void VorelXYModulator::mouseEnter (const juce::MouseEvent&)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void VorelXYModulator::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;

    dragger.startDraggingComponent (this, e);
}

void VorelXYModulator::mouseDrag (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;

    // The point stays where it is while the pointer is at or beyond an edge of the surface.
    const auto onSurface = e.getEventRelativeTo (&owner).getPosition();

    if (onSurface.x > 0 && onSurface.x < owner.getWidth() && onSurface.y > 0 && onSurface.y < owner.getHeight())
    {
        dragger.dragComponent (this, e, nullptr);
        owner.pointMoved();
    }
}

void VorelXYModulator::moved()
{
    // Runs for moves made by code as well, such as the surface's setTopLeftPosition().
    owner.pointMoved();
}

void VorelXYModulator::paint (juce::Graphics& g)
{
    const auto& tree = owner.getObjectTree();
    const float t = (float) (double) tree.getProperty (Ids::uiXYSurfaceModulatorOutlineThickness);
    // Half the stroke falls outside the ellipse's path, so the path is inset by that much:
    // thickness 1 on a 16 by 16 point gives 15 by 15 at 0.5, 0.5.
    const float d = t / 2.0f;
    const juce::Rectangle<float> r (d, d, (float) getWidth() - t, (float) getHeight() - t);

    drawComponentBackground (g, getBounds(), tree, Ids::uiXYSurfaceModulatorBgGradientType,
                             Ids::uiXYSurfaceModulatorBgColour1, Ids::uiXYSurfaceModulatorBgColour2);
    g.fillEllipse (r);

    drawComponentBackground (g, getBounds(), tree, Ids::uiXYSurfaceModulatorOutlineGradientType,
                             Ids::uiXYSurfaceModulatorOutlineColour1, Ids::uiXYSurfaceModulatorOutlineColour2);
    g.drawEllipse (r, t);
}
