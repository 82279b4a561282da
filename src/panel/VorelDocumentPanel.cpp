/*
 * Hosts the panel editors and reports each change of the active one to the owner, then brings the
 * tab bar to the depth set there. Both close hooks agree at once, so no document can refuse.
 */
#include "panel/VorelDocumentPanel.h"
#include "panel/VorelPanelOwner.h"
#include "core/VorelIds.h"

VorelDocumentPanel::VorelDocumentPanel (VorelPanelOwner* ownerToUse)
    : owner (ownerToUse)
{
    setSize (600, 400);
}

VorelDocumentPanel::~VorelDocumentPanel()
{
    // The owner is being destroyed: it hears of nothing more.
    owner = nullptr;
    // False skips the question whether each document may close. Closing can still call
    // activeDocumentChanged, which returns early on the null owner.
    closeAllDocuments (false);
}

void VorelDocumentPanel::activeDocumentChanged()
{
    if (owner == nullptr)
        return;

    owner->activePanelChanged();

    if (getLayoutMode() != MaximisedWindowsWithTabs)
        return;

    // The tabbed component is the first child while documents are shown as tabs.
    for (auto* child : getChildren())
    {
        if (auto* tabs = dynamic_cast<juce::TabbedComponent*> (child))
        {
            const int depth = (int) owner->getProperty (Ids::vorelTabBarDepth);

            if (depth != tabs->getTabBarDepth())
            {
                tabs->setTabBarDepth (depth);
                tabs->resized();
            }
        }
    }
}

bool VorelDocumentPanel::tryToCloseDocument (juce::Component*)
{
    return true;
}

void VorelDocumentPanel::tryToCloseDocumentAsync (juce::Component*, std::function<void (bool)> callback)
{
    // The callback runs before this method returns.
    if (callback != nullptr)
        callback (true);
}

void VorelDocumentPanel::resized()
{
    juce::MultiDocumentPanel::resized();
}
