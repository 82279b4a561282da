// The pages of a tabs component: made and removed as their uiTabsTab trees come and go, and
// addressed by their position.
#include "components/VorelTabsComponent.h"
#include "components/VorelTabsContentComponent.h"
#include "components/VorelCanvasOwner.h"
#include "components/VorelPanelCanvas.h"
#include "core/VorelDialogs.h"
#include "core/VorelIds.h"

VorelTabsContentComponent* VorelTabsComponent::getPage (int index) const
{
    // Null for a position outside the tabs, which callers use as their test for a missing page.
    return dynamic_cast<VorelTabsContentComponent*> (tabs->getTabContentComponent (index));
}

juce::Array<VorelComponent*> VorelTabsComponent::getMembersOf (int pageIndex) const
{
    juce::Array<VorelComponent*> members;

    if (auto* page = getPage (pageIndex))
        for (auto* child : page->getChildren())
            if (auto* member = dynamic_cast<VorelComponent*> (child))
                members.add (member);

    return members;
}

int VorelTabsComponent::indexOfPage (const juce::ValueTree& tabTree) const
{
    // Trees compare equal when they are the same node, not when their contents match, so two tabs
    // with the same name and colours are still told apart.
    for (int i = 0; i < getNumPages(); ++i)
        if (auto* page = getPage (i))
            if (page->getTabTree() == tabTree)
                return i;

    return -1;
}

void VorelTabsComponent::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child)
{
    // Just direct children of the component tree make pages; nodes added deeper down are ignored.
    if (parent == componentTree)
        addPage (child);
}

void VorelTabsComponent::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int)
{
    if (parent == componentTree)
        removePage (child);
}

void VorelTabsComponent::addPage (juce::ValueTree tabTree)
{
    const int count = getNumPages();

    // A tab from a file keeps what it was saved with, and a new one gets the rest. Numbering
    // starts at 0, so the third page is called "Tab 2".
    const auto setMissing = [&tabTree] (const juce::Identifier& name, const juce::var& value)
    {
        if (! tabTree.hasProperty (name))
            tabTree.setProperty (name, value, nullptr);
    };

    setMissing (Ids::uiTabsTabIndex, count);
    setMissing (Ids::uiTabsTabName, "Tab " + juce::String (count));
    setMissing (Ids::uiTabsTabContentBackgroundColour, "ffffff00");
    setMissing (Ids::uiTabsTabBackgroundColour, "ffd3d3d3");
    setMissing (Ids::uiTabsTabBackgroundImage, "-- None");
    setMissing (Ids::uiTabsTabBackgroundImageLayout, 36);
    setMissing (Ids::uiTabsTabBackgroundImageAlpha, 255);

    // The framework's tab bar leaves out a tab without a name, while its page would stay: a name
    // from a file that is empty shows as a blank tab.
    auto name = tabTree.getProperty (Ids::uiTabsTabName).toString();

    if (name.isEmpty())
        name = " ";

    // The true passed to addTab hands the page to the framework, which deletes it with its tab.
    auto* page = new VorelTabsContentComponent (tabTree, *this);
    tabs->addTab (name, colourFromText (tabTree.getProperty (Ids::uiTabsTabBackgroundColour).toString()), page, true,
                  (int) tabTree.getProperty (Ids::uiTabsTabIndex));

    // A page put in the middle moves those behind it: one added at 1 among three turns the old 1
    // and 2 into 2 and 3. A saved position past the end is appended by the framework and gets its
    // real number here.
    renumberPages();
}

void VorelTabsComponent::removePage (const juce::ValueTree& tabTree)
{
    // The page is the one made for this tree, wherever it stands now: pages removed before have
    // moved the others.
    const int index = indexOfPage (tabTree);

    if (index < 0)
        return;

    // Gathered and removed while the page still exists, since removeTab deletes it.
    const auto members = getMembersOf (index);

    if (! members.isEmpty())
        if (auto* canvas = canvasOwner.getCanvasForMembers (true))
            canvas->removeWithMembers (members);

    tabs->removeTab (index);
    // With pages 0, 1 and 2, removing 1 makes the last one 1, and its members must follow.
    renumberPages();
}

void VorelTabsComponent::renumberPages()
{
    for (int i = 0; i < getNumPages(); ++i)
    {
        auto* page = getPage (i);

        if (page == nullptr)
            continue;

        // The type counts as well: a position read from a file as the text "1" is written again as
        // a number. Positions already right are left alone, so no listener is called for them.
        if (! page->getTabTree().getProperty (Ids::uiTabsTabIndex).equalsWithSameType (i))
            page->getTabTree().setProperty (Ids::uiTabsTabIndex, i, nullptr);

        for (auto* member : getMembersOf (i))
            if (! member->getProperty (Ids::componentTabId).equalsWithSameType (i))
                member->setProperty (Ids::componentTabId, i, false);
    }
}

void VorelTabsComponent::askWhichPageToRemove()
{
    juce::PopupMenu menu;
    const auto names = tabs->getTabNames();

    // Item numbers start at 1 because the menu returns 0 when it is dismissed.
    for (int i = 0; i < names.size(); ++i)
        menu.addItem (i + 1, names[i]);

    const int chosen = VorelDialogs::get().showMenu (menu);

    if (chosen <= 0)
        return;

    auto* page = getPage (chosen - 1);

    if (page == nullptr)
        return;

    if (! VorelDialogs::get().askOkCancel (VorelDialogs::Icon::question, "Removing tab",
                                           "Are you sure you want to remove this tab? All child components in it will also be removed"))
        return;

    // The tree of the page the user chose, by its position.
    if (getPage (chosen - 1) == page)
    {
        // Pages can come or go while the question is open, so the pointer is compared before it is
        // used. The tree is copied first because removing it deletes the page, through
        // valueTreeChildRemoved and removePage.
        const auto tabTree = page->getTabTree();
        componentTree.removeChild (tabTree, nullptr);
    }
}
