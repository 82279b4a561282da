#include "lua/VorelLuaManager.h"
#include "panel/VorelPanel.h"
#include "application/VorelManager.h"
#include "core/VorelIds.h"

VorelLuaManager::VorelLuaManager (VorelPanel& ownerToUse)
    : methodManager (std::make_unique<VorelLuaMethodManager> (*this)),
      managerTree (Ids::luaManager),
      owner (ownerToUse)
{
    managerTree.addListener (this);
    managerTree.appendChild (methodManager->getManagerTree(), nullptr);
}

VorelLuaManager::~VorelLuaManager()
{
    managerTree.removeListener (this);
    methodManager.reset();
}

bool VorelLuaManager::isLuaDisabled() const
{
    return (bool) owner.getOwner().getProperty (Ids::vorelLuaDisabled);
}

void VorelLuaManager::restoreState (const juce::ValueTree& savedManagerTree)
{
    methodManager->restoreState (savedManagerTree.getChildWithName (Ids::luaManagerMethods));
    methodManager->addUtilityMethods();
}
