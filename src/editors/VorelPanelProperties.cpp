/*
 * Stacks a property filter above three tabs and gives typed access to the tab contents. The
 * getters cast the content at fixed indexes 0 to 2, so the order of the addTab calls in the
 * constructor must match them; a mismatch yields null. The tab bar's depth comes from a manager
 * property.
 */
#include "editors/VorelPanelProperties.h"
#include "editors/VorelPanelEditor.h"
#include "editors/VorelPanelComponentProperties.h"
#include "editors/VorelPanelResourceEditor.h"
#include "editors/VorelPanelUtilities.h"
#include "editors/VorelPanelFindProperty.h"
#include "panel/VorelPanelOwner.h"
#include "core/VorelIds.h"

namespace
{
    const juce::Colour tabColour (0xffd3d3d3);
}

VorelPanelProperties::VorelPanelProperties (VorelPanelEditor& ownerEditor)
    : owner (ownerEditor)
{
    setName ("Properties");
    tabs = std::make_unique<juce::TabbedComponent> (juce::TabbedButtonBar::TabsAtRight);
    addAndMakeVisible (*tabs);

    const int depth = getTabBarDepth();

    if (depth != tabs->getTabBarDepth())
        tabs->setTabBarDepth (depth);

    tabs->setOutline (0);

    // The tabs own this component (the last argument of addTab is true); the filter gets the same
    // pointer so that it works on the "General" tab.
    auto* general = new VorelPanelComponentProperties (owner);
    tabs->addTab ("General", tabColour, general, true);
    tabs->addTab ("Resources", tabColour, new VorelPanelResourceEditor (owner), true);
    tabs->addTab ("Utility", tabColour, new VorelPanelUtilities (owner), true);
    tabs->setCurrentTabIndex (0);

    findProperty = std::make_unique<VorelPanelFindProperty> (owner, general);
    addAndMakeVisible (*findProperty);
    // setSize calls resized() at once, which uses both the filter and the tabs, so they must exist
    // by now.
    setSize (216, 364);
}

VorelPanelProperties::~VorelPanelProperties()
{
    tabs.reset();
    findProperty.reset();
}

int VorelPanelProperties::getTabBarDepth() const
{
    const auto& depth = owner.getManager().getProperty (Ids::vorelTabBarDepth);
    // An unset property means 24 pixels.
    return depth.isVoid() ? 24 : (int) depth;
}

VorelPanelComponentProperties* VorelPanelProperties::getComponentProperties() const
{
    return dynamic_cast<VorelPanelComponentProperties*> (tabs->getTabContentComponent (0));
}

VorelPanelResourceEditor* VorelPanelProperties::getResourceEditor() const
{
    return dynamic_cast<VorelPanelResourceEditor*> (tabs->getTabContentComponent (1));
}

VorelPanelUtilities* VorelPanelProperties::getUtilities() const
{
    return dynamic_cast<VorelPanelUtilities*> (tabs->getTabContentComponent (2));
}

void VorelPanelProperties::refreshAll()
{
    // Tabs of another type fail the cast and are passed over.
    for (int i = 0; i < tabs->getNumTabs(); ++i)
        if (auto* general = dynamic_cast<VorelPanelComponentProperties*> (tabs->getTabContentComponent (i)))
            general->refreshAll();
}

void VorelPanelProperties::setTabsAtLeft (bool atLeft)
{
    tabs->setOrientation (atLeft ? juce::TabbedButtonBar::TabsAtLeft : juce::TabbedButtonBar::TabsAtRight);
}

void VorelPanelProperties::resized()
{
    const int depth = getTabBarDepth();
    // The filter stops short by the bar's depth: at 216 by 364 with depth 24 it is 192 wide, and
    // the tabs get the 332 pixels below it.
    findProperty->setBounds (0, 0, getWidth() - depth, 32);
    tabs->setBounds (0, 32, getWidth(), getHeight() - 32);
}
