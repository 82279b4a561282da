/*
 * Stores the index the framework reports for the current tab, -1 when none is selected, as the
 * owner's uiTabsCurrentTab property.
 */
#include "components/VorelTabsInternal.h"
#include "components/VorelTabsComponent.h"
#include "core/VorelIds.h"

VorelTabsInternal::VorelTabsInternal (VorelTabsComponent& ownerToUse)
    : juce::TabbedComponent (juce::TabbedButtonBar::TabsAtTop), owner (ownerToUse)
{
}

void VorelTabsInternal::currentTabChanged (int newCurrentTabIndex, const juce::String&)
{
    owner.setProperty (Ids::uiTabsCurrentTab, newCurrentTabIndex, false);
}
