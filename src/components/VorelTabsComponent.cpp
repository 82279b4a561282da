// The tabs component: construction, its value, membership and its tree's properties. The pages
// themselves are in VorelTabsComponentPages.cpp.
#include "components/VorelTabsComponent.h"
#include "components/VorelTabsContentComponent.h"
#include "components/VorelComponentHelpers.h"
#include "components/VorelCanvasOwner.h"
#include "components/VorelPanelCanvas.h"
#include "midi/VorelModulator.h"
#include "lua/VorelLuaMethodManager.h"
#include "core/VorelIds.h"
#include <cmath>

VorelTabsComponent::VorelTabsComponent (VorelModulator& ownerToUse, VorelCanvasOwner& canvasOwnerToUse)
    : VorelComponent (ownerToUse, canvasOwnerToUse)
{
    // Made before the defaults are written, because valueTreePropertyChanged works on tabs for
    // nearly every one of them. No page is made here: pages come with the uiTabsTab children.
    tabs = std::make_unique<VorelTabsInternal> (*this);
    addAndMakeVisibleChild (tabs.get());
    tabs->setName ("vorelTabs");
    tabs->setLookAndFeel (&tabLookAndFeel);

    owner.setProperty (Ids::modulatorVstExported, false, false);

    const auto set = [this] (const juce::Identifier& name, const juce::var& value)
    {
        componentTree.setProperty (name, value, nullptr);
    };

    const auto tabFont = canvasOwner.getCanvasFontText (juce::Font (16.0f));

    set (Ids::uiTabsCurrentTabChanged, "");
    set (Ids::uiTabsDepth, 24);
    set (Ids::uiTabsOutlineThickness, 2);
    set (Ids::uiTabsFrontTabOutline, 1.0);
    set (Ids::uiTabsTabOutline, 0.5);
    set (Ids::uiTabsIndentThickness, 0);
    set (Ids::uiTabsOrientation, 0);
    set (Ids::uiTabsFrontTabFont, tabFont);
    set (Ids::uiTabsTabFont, tabFont);
    set (Ids::uiTabsOutlineGlobalColour, "0x00000000");
    set (Ids::uiTabsOutlineGlobalBackgroundColour, "0x67000000");
    set (Ids::uiTabsOutlineTabColour, "0xff303030");
    set (Ids::uiTabsTextTabColour, "0xff909090");
    set (Ids::uiTabsFrontTabOutlineColour, "0xff000000");
    set (Ids::uiTabsFrontTabTextColour, "0xff000000");
    // These two properties work as push buttons: valueTreePropertyChanged acts when one becomes
    // true and then sets it back to false.
    set (Ids::uiTabsAddTab, 0);
    set (Ids::uiTabsRemoveTab, 0);

    // Calls resized, which lays out tabs, so it too needs the framework component to exist.
    setSize (256, 256);
}

VorelTabsComponent::~VorelTabsComponent()
{
    // First, so that nothing done to the tree during the teardown calls back into tabs that are
    // going.
    componentTree.removeListener (this);

    // The members belong to their modulators: tabs that go without them leave them on the canvas
    // where the shown page had them, as components of their own.
    const auto members = getOwnedChildren();

    // Has to happen before tabs.reset(), which deletes the pages the members sit on. The first
    // page's position serves for the members of every page, since the framework gives all pages
    // the same bounds inside the tabs.
    if (! members.isEmpty())
        if (auto* canvas = canvasOwner.getCanvasForMembers (false))
            if (auto* firstPage = getPage (0))
                canvas->releaseMembers (members, owner.getName(), *tabs, firstPage->getPosition());

    tabs->setLookAndFeel (nullptr);
    // Reset by hand while the rest of this object is still whole, because the pages were made with
    // a reference to it.
    tabs.reset();
}

//==============================================================================
void VorelTabsComponent::setComponentValue (double newValue, bool sendChangeMessage)
{
    if (! std::isfinite (newValue))
        return;

    const int index = (int) juce::jlimit (-1.0e9, 1.0e9, newValue);
    // A position without a page shows the first one: with three pages 1.9 shows page 1, while 7
    // and -1 show page 0.
    tabs->setCurrentTabIndex (juce::isPositiveAndBelow (index, getNumPages()) ? index : 0, true);

    if (sendChangeMessage)
        owner.getProcessor().setValue (index, changedByGUI, false, false);
}

double VorelTabsComponent::getComponentValue()         { return tabs->getCurrentTabIndex(); }
// Positions count from 0, so three pages give 2, and tabs without pages give -1.
double VorelTabsComponent::getComponentMaxValue()      { return getNumPages() - 1; }
int VorelTabsComponent::getComponentMidiValue()        { return tabs->getCurrentTabIndex(); }

void VorelTabsComponent::setOwnedChildrenGroupName (const juce::String& newName)
{
    // Members find their tabs by name alone (restoreOwnedChildren), so a rename has to reach each
    // of them or they would not be taken in again after the next restore.
    for (auto* member : getOwnedChildren())
        member->setProperty (Ids::componentTabName, newName, false);
}

juce::Array<VorelComponent*> VorelTabsComponent::getOwnedChildren()
{
    // A list of its own, page by page, so a caller can move members to another parent while going
    // through it.
    juce::Array<VorelComponent*> members;

    for (int i = 0; i < getNumPages(); ++i)
        members.addArray (getMembersOf (i));

    return members;
}

void VorelTabsComponent::resourcesChanged (juce::Array<VorelPanelResource*> changed)
{
    if (changed.isEmpty())
        return;

    // The list is not searched for the pictures in use: one changed resource makes every page load
    // its image again.
    for (int i = 0; i < getNumPages(); ++i)
    {
        getPage (i)->reloadImage();
        getPage (i)->repaint();
    }
}

void VorelTabsComponent::customLookAndFeelChanged (juce::LookAndFeel_V2* lookAndFeel)
{
    // Passed on to what lies on the pages; the tabs themselves keep tabLookAndFeel.
    for (int i = 0; i < getNumPages(); ++i)
        setCustomLookAndFeelForChildren (getPage (i), lookAndFeel);
}

//==============================================================================
void VorelTabsComponent::setOwned (VorelComponent* component, int subIndex, bool shouldBeOwned)
{
    // Taking a component in writes the tabs' name and the page's position into it and then makes
    // it a child of that page; letting it go is left to releaseToLayer. Null and the tabs
    // themselves are ignored.
    if (component == nullptr || component == this)
        return;

    if (shouldBeOwned)
    {
        // A component cannot hold the tabs that hold it.
        if (component->isParentOf (this))
            return;

        component->setProperty (Ids::componentTabName, owner.getName(), true);
        component->setProperty (Ids::componentTabId, subIndex, true);
        component->setProperty (Ids::componentGroupped, true, true);

        // Without a page at that position the component keeps its present parent, but the name and
        // position written above stay in it.
        if (auto* page = getPage (subIndex))
        {
            // addChildComponent leaves visibility as it is, so a hidden member stays hidden on the
            // page.
            showAsItsVisibilitySays (*component);
            page->addChildComponent (component);
        }

        return;
    }

    releaseToLayer (*this, *component, Ids::componentTabName);
}

void VorelTabsComponent::restoreOwnedChildren()
{
    // The pages have to exist by now, as setOwned moves a component just when its page is found.
    for (auto* component : findMembersToAdopt (*this, Ids::componentTabName))
        setOwned (component, (int) component->getProperty (Ids::componentTabId), true);
}

//==============================================================================
void VorelTabsComponent::resized()
{
    VorelComponent::resized();
    tabs->setBounds (getUsableRect());
}

void VorelTabsComponent::applyColours()
{
    // Reads the tree anew for each colour, so one call brings all six up to date whichever of them
    // changed.
    const auto colourOf = [this] (const juce::Identifier& name)
    {
        return colourFromText (componentTree.getProperty (name).toString());
    };

    tabs->setColour (juce::TabbedComponent::backgroundColourId, colourOf (Ids::uiTabsOutlineGlobalColour));
    tabs->setColour (juce::TabbedComponent::outlineColourId, colourOf (Ids::uiTabsOutlineGlobalBackgroundColour));

    auto& bar = tabs->getTabbedButtonBar();
    bar.setColour (juce::TabbedButtonBar::tabOutlineColourId, colourOf (Ids::uiTabsOutlineTabColour));
    bar.setColour (juce::TabbedButtonBar::tabTextColourId, colourOf (Ids::uiTabsTextTabColour));
    bar.setColour (juce::TabbedButtonBar::frontOutlineColourId, colourOf (Ids::uiTabsFrontTabOutlineColour));
    bar.setColour (juce::TabbedButtonBar::frontTextColourId, colourOf (Ids::uiTabsFrontTabTextColour));

    if (! restoring)
        repaint();
}

void VorelTabsComponent::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // A page's own tree: its tab's name and colour.
    if (tree.getParent() == componentTree)
    {
        // No page is found while addPage fills in a new tree's missing properties: the tree is
        // already a child, but its page is made afterwards from the finished values.
        const int index = indexOfPage (tree);

        if (index < 0)
            return;

        if (property == Ids::uiTabsTabName)
            tabs->setTabName (index, tree.getProperty (property).toString());
        else if (property == Ids::uiTabsTabBackgroundColour)
            tabs->setTabBackgroundColour (index, colourFromText (tree.getProperty (property).toString()));

        return;
    }

    if (tree != componentTree)
        return;

    // A reference to the value held in the tree, which follows later writes. The add and remove
    // branches below therefore test it before they set the property back.
    const auto& value = tree.getProperty (property);

    if (property == Ids::uiTabsOutlineThickness || property == Ids::uiTabsIndentThickness)
    {
        // Sizes from a file are kept within what a component can be.
        tabs->setOutline (juce::jlimit (0, maxCanvasSide, (int) componentTree.getProperty (Ids::uiTabsOutlineThickness)));
        // Both sizes are read from the tree whichever of the two changed. A negative one becomes
        // 0.
        tabs->setIndent (juce::jlimit (0, maxCanvasSide, (int) componentTree.getProperty (Ids::uiTabsIndentThickness)));

        if (! restoring)
            repaint();
    }
    else if (property == Ids::uiTabsCurrentTabChanged)
    {
        const auto methodName = value.toString();

        if (methodName.isEmpty())
            return;

        currentTabMethod = findMethod (methodName);
    }
    else if (property == Ids::uiTabsCurrentTab)
    {
        const int index = (int) value;

        // A tab already shown is not set again, so the property can follow the shown tab without
        // starting another change.
        if (tabs->getCurrentTabIndex() != index && juce::isPositiveAndBelow (index, getNumPages()))
            tabs->setCurrentTabIndex (index, false);

        // The method is called even when no switch was needed. The reference is weak, so a method
        // deleted meanwhile reads as null and is skipped.
        if (auto* method = currentTabMethod.get())
            if (method->isValid())
                if (auto* methods = canvasOwner.getCanvasMethodManager())
                    methods->call (method, &owner, index);
    }
    else if (property == Ids::uiTabsOutlineGlobalColour || property == Ids::uiTabsOutlineGlobalBackgroundColour
             || property == Ids::uiTabsOutlineTabColour || property == Ids::uiTabsTextTabColour
             || property == Ids::uiTabsFrontTabOutlineColour || property == Ids::uiTabsFrontTabTextColour)
    {
        applyColours();
    }
    else if (property == Ids::uiTabsFrontTabFont || property == Ids::uiTabsTabFont
             || property == Ids::uiTabsFrontTabOutline || property == Ids::uiTabsTabOutline)
    {
        // Set again, so that the tabs are drawn with the new values.
        tabs->setLookAndFeel (nullptr);
        // The framework ignores a look-and-feel that is already set, which is why null goes in
        // first.
        tabs->setLookAndFeel (&tabLookAndFeel);
    }
    else if (property == Ids::uiTabsDepth)
    {
        const int depth = juce::jlimit (0, maxCanvasSide, (int) value);

        if (depth != tabs->getTabBarDepth())
            tabs->setTabBarDepth (depth);
    }
    else if (property == Ids::uiTabsOrientation)
    {
        const int orientation = (int) value;

        // Checked before the cast to the enumeration: a number outside its four sides, such as -1
        // or 4, leaves the orientation as it was.
        if (orientation >= juce::TabbedButtonBar::TabsAtTop && orientation <= juce::TabbedButtonBar::TabsAtRight)
            tabs->setOrientation ((juce::TabbedButtonBar::Orientation) orientation);
    }
    else if (property == Ids::uiTabsAddTab)
    {
        // During a restore the pages come from the saved child trees, so a saved button state must
        // not add another.
        if (restoring)
            return;

        // The new child calls valueTreeChildAdded at once, so the page is there before the next
        // line runs.
        if ((bool) value)
            componentTree.appendChild (juce::ValueTree (Ids::uiTabsTab), nullptr);

        // This write enters the method again with false, which appends nothing; setting false a
        // second time changes nothing, and the calls end there.
        componentTree.setProperty (Ids::uiTabsAddTab, false, nullptr);
    }
    else if (property == Ids::uiTabsRemoveTab)
    {
        if (restoring)
            return;

        // The menu and the question run inside this call, so the property goes back to false after
        // the user has answered.
        if ((bool) value)
            askWhichPageToRemove();

        componentTree.setProperty (Ids::uiTabsRemoveTab, false, nullptr);
    }
    else
    {
        // The base class does all the work for any other property, so the layout below is skipped.
        VorelComponent::valueTreePropertyChanged (tree, property);
        return;
    }

    if (! restoring)
        resized();
}

//==============================================================================
bool VorelTabsComponent::isInterestedInDragSource (const SourceDetails& details)
{
    return details.description.toString() == selectionDragDescription;
}

void VorelTabsComponent::itemDropped (const SourceDetails& details)
{
    // The drop point lies on the tab bar's side; the members' coordinates start below it.
    const int page = tabs->getCurrentTabIndex();
    // With a tab bar 24 deep, a drop at y = 100 becomes y = 76 for the members. The page number
    // was taken before anything moves, so the whole selection lands on one page.
    takeDroppedSelection (*this, details.description, details.localPosition.translated (0, -tabs->getTabBarDepth()),
                          getOwnedChildren(), [this, page] (VorelComponent* component) { setOwned (component, page, true); });
}
