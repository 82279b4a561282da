/*
 * Draws an arrow outline straight from the component's property tree. The path is built afresh for
 * each paint from the current size and properties, and the rotation is applied only when it is
 * stroked. Nothing is cached, so a property change needs no more than a repaint to show.
 */
#include "components/VorelArrow.h"
#include "components/VorelComponentHelpers.h"
#include "midi/VorelModulator.h"
#include "core/VorelIds.h"

VorelArrow::VorelArrow (VorelModulator& ownerToUse, VorelCanvasOwner& canvasOwnerToUse)
    : VorelComponent (ownerToUse, canvasOwnerToUse, {
          { Ids::uiArrowColour, "0xff000000" },
          { Ids::uiArrowLineThickness, 2 },
          { Ids::uiArrowHeadWidth, 8 },
          { Ids::uiArrowHeadHeight, 16 },
          { Ids::uiArrowOrientation, 0 },
          { Ids::uiArrowRotation, 0 },
          { Ids::uiArrowStokeThickness, 1 } })
{
    owner.setProperty (Ids::modulatorIsStatic, true, false);
    owner.setProperty (Ids::modulatorVstExported, false, false);
    setSize (32, 96);
}

VorelArrow::~VorelArrow()
{
    // Leaves the tree first, so that no property change reaches a partly destroyed object.
    componentTree.removeListener (this);
}

juce::Path VorelArrow::getArrowPath() const
{
    const float w = (float) getWidth(), h = (float) getHeight();
    // Cut to whole pixels, so a stroke of 1.9 insets the shaft by 1, while paint strokes with the
    // full 1.9.
    const float s = (float) (int) finiteOr (componentTree.getProperty (Ids::uiArrowStokeThickness), 1.0);
    juce::Line<float> shaft;

    switch ((int) componentTree.getProperty (Ids::uiArrowOrientation))
    {
        // The head sits at the line's second point. At 32 by 96 with an inset of 1, the shaft runs
        // from (16, 95) to (16, 1) and points up.
        case 0:  shaft = { w / 2, h - s, w / 2, s }; break;
        case 1:  shaft = { w / 2, s, w / 2, h - s }; break;
        case 2:  shaft = { w - s, h / 2, s, h / 2 }; break;
        case 3:  shaft = { s, h / 2, w - s, h / 2 }; break;
        default: return {};
    }

    juce::Path path;
    path.addArrow (shaft, (float) finiteOr (componentTree.getProperty (Ids::uiArrowLineThickness), 2.0),
                   (float) finiteOr (componentTree.getProperty (Ids::uiArrowHeadWidth), 8.0),
                   (float) finiteOr (componentTree.getProperty (Ids::uiArrowHeadHeight), 16.0));
    return path;
}

void VorelArrow::paint (juce::Graphics& g)
{
    g.setColour (colourFromText (componentTree.getProperty (Ids::uiArrowColour).toString()));

    // Degrees to radians: 90 becomes about 1.5708, a clockwise quarter turn on screen.
    const float radians = (float) finiteOr (componentTree.getProperty (Ids::uiArrowRotation), 0.0) * 0.017453292f;
    const auto rotation = juce::AffineTransform::rotation (radians, getWidth() / 2.0f, getHeight() / 2.0f);
    const auto stroke = (float) finiteOr (componentTree.getProperty (Ids::uiArrowStokeThickness), 1.0);

    g.strokePath (getArrowPath(), juce::PathStrokeType (stroke, juce::PathStrokeType::mitered, juce::PathStrokeType::butt),
                  rotation);
}

void VorelArrow::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree != componentTree)
        return;

    VorelComponent::valueTreePropertyChanged (tree, property);
    resized();
    repaint();
}
