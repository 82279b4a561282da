/*
 * Gives each tool content a state tree and fills it from a saved one.
 */
#include "editors/VorelChildWindowContent.h"
#include "core/VorelIds.h"

VorelChildWindowContent::VorelChildWindowContent()
    : contentState (Ids::uiChildWindowContentState)
{
}

VorelChildWindowContent::~VorelChildWindowContent() = default;

void VorelChildWindowContent::restoreState (const juce::ValueTree& savedState)
{
    // Copies into the existing tree, so a window node that shares it stays linked; an invalid
    // source empties it.
    contentState.copyPropertiesAndChildrenFrom (savedState, nullptr);
}
