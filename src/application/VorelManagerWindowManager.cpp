#include "application/VorelManagerWindowManager.h"
#include "core/VorelIds.h"

VorelManagerWindowManager::VorelManagerWindowManager (VorelManager& ownerToUse)
    : owner (ownerToUse), managerTree (Ids::uiWindowManager)
{
}

VorelManagerWindowManager::~VorelManagerWindowManager() = default;
