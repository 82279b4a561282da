/*
 * Starts each content with an empty state tree of one fixed type.
 */
#include "core/VorelChildWindowContent.h"
#include "core/VorelIds.h"

VorelChildWindowContent::VorelChildWindowContent()
    : contentState (Ids::uiChildWindowContentState)
{
}

VorelChildWindowContent::~VorelChildWindowContent() = default;
