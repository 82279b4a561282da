/*
 * Claims the mouse only while its owner is both in edit mode and covered there; the constructor
 * sets no bounds, parentSizeChanged takes the owner's.
 */
#include "components/VorelComponentEditCover.h"
#include "components/VorelComponent.h"

VorelComponentEditCover::VorelComponentEditCover (VorelComponent& ownerToUse)
    : owner (ownerToUse)
{
    setName ("vorelComponentEditCover");
    setAlwaysOnTop (true);
    setPaintingIsUnclipped (true);
}

bool VorelComponentEditCover::hitTest (int, int)
{
    return owner.isInEditMode() && owner.isCoveredInEditMode();
}

void VorelComponentEditCover::parentSizeChanged()
{
    setBounds (owner.getLocalBounds());
}
