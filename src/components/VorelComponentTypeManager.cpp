#include "components/VorelComponentTypeManager.h"
#include "components/VorelComponent.h"
#include "core/VorelIds.h"

std::unique_ptr<VorelComponent> VorelComponentTypeManager::createComponent (const juce::ValueTree& componentTree,
                                                                            VorelModulator& owner)
{
    if (! componentTree.isValid() || componentTree.getNumProperties() == 0 || ! componentTree.hasProperty (Ids::uiType))
        return {};

    const auto typeText = componentTree.getProperty (Ids::uiType).toString();
    auto component = createComponentOfType (typeText.isEmpty() ? Ids::uiNone : juce::Identifier (typeText), owner);
    component->restoreState (componentTree);
    return component;
}

std::unique_ptr<VorelComponent> VorelComponentTypeManager::createComponentOfType (const juce::Identifier&, VorelModulator& owner)
{
    // Every type is the plain component until its widget class exists.
    return std::make_unique<VorelComponent> (owner);
}

bool VorelComponentTypeManager::isStatic (const juce::Identifier& type)
{
    return type == Ids::uiArrow || type == Ids::uiGroup || type == Ids::uiTabs || type == Ids::uiImage
        || type == Ids::uiLCDLabel || type == Ids::uiLabel || type == Ids::uiNone || type == Ids::uiProgressBar;
}
