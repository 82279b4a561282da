/*
 * Compares two modulators by the text of one property and returns a negative, zero or positive
 * result for a sort.
 */
#include "editors/VorelModulatorListComparator.h"
#include "editors/VorelPanelModulatorList.h"
#include "panel/VorelPanel.h"
#include "core/VorelIds.h"

VorelModulatorListComparator::VorelModulatorListComparator (VorelPanel& owner, const juce::Identifier& propertyToUse,
                                                            int directionToUse)
    : panel (owner), property (propertyToUse), direction (directionToUse)
{
}

int VorelModulatorListComparator::compareElements (const juce::WeakReference<VorelModulator>& first,
                                                   const juce::WeakReference<VorelModulator>& second) const
{
    const auto a = VorelPanelModulatorList::getModulatorPropertyText (first.get(), property);
    const auto b = VorelPanelModulatorList::getModulatorPropertyText (second.get(), property);
    int result = 0;

    if ((bool) panel.getProperty (Ids::panelModulatorListSortOption))
    {
        // Case is ignored and digit runs count as numbers, so "osc2" comes before "osc10".
        result = a.compareNatural (b, false);
    }
    else
    {
        // A text without a leading integer counts as 0. Comparing, not subtracting, keeps a 64-bit
        // difference from overflowing or being cut to int.
        const auto x = a.getLargeIntValue(), y = b.getLargeIntValue();
        result = x > y ? 1 : (x < y ? -1 : 0);
    }

    // With direction -1, a result of 1 becomes -1 and equal rows stay 0.
    return result * direction;
}
