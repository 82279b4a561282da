#include "components/ComponentContainerSupport.h"
#include "components/VorelPanelCanvasLayer.h"
#include "support/VorelTestHelpers.h"

namespace
{
    struct ComponentContainers : public ::testing::Test, public ContainerTest::Containers
    {
        static VorelPanelCanvas& canvasOf (VorelPanel& p)   { return *p.getEditor (true)->getCanvas(); }
    };
}

// A group or tabs that goes without its members (removed, or replaced by another type) leaves them
// on the current layer where they were shown, no longer members, and so they are there after a
// reload too (before, they were left without a parent, unseen).
TEST_F (ComponentContainers, AHolderThatGoesLeavesItsMembersOnTheCurrentLayer)
{
    struct Case { const juce::Identifier& type; bool replaced; juce::Point<int> a, b; };
    const Case cases[] = {
        // The group's content starts at its corner; the tabs' page below the name label (14), the
        // tab bar (24) and inside the outline (2).
        { Ids::uiGroup, false, { 110, 70 }, { 130, 90 } },
        { Ids::uiGroup, true, { 110, 70 }, { 130, 90 } },
        { Ids::uiTabs, false, { 112, 108 }, { 132, 128 } },
        { Ids::uiTabs, true, { 112, 108 }, { 132, 128 } },
    };

    auto* back = canvas.getCurrentLayer();
    auto* front = canvas.addLayer ({});
    ASSERT_EQ (front, canvas.getCurrentLayer());

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.type.toString() + (c.replaced ? " replaced" : " removed"));
        auto& holder = make (c.type, "holder", { 100, 50, 256, 256 });
        canvas.addComponentToLayer (&holder, back);
        auto& a = make (Ids::uiSlider, "a", { 10, 20, 40, 40 });
        auto& b = make (Ids::uiSlider, "b", { 30, 40, 40, 40 });

        if (auto* tabs = dynamic_cast<VorelTabsComponent*> (&holder))
        {
            tabs->setProperty (Ids::uiTabsAddTab, true, false);
            tabs->setProperty (Ids::uiTabsAddTab, true, false);
            tabs->setOwned (&a, 0, true);
            tabs->setOwned (&b, 1, true);      // on the page not shown
        }
        else
        {
            auto& group = dynamic_cast<VorelGroup&> (holder);
            group.setOwned (&a, 0, true);
            group.setOwned (&b, 0, true);
        }

        if (c.replaced)
            holder.getOwner().setComponentType (Ids::uiSlider);
        else
            panel.removeModulator (&holder.getOwner());

        for (auto [member, place] : { std::pair<VorelComponent*, juce::Point<int>> { &a, c.a }, { &b, c.b } })
        {
            EXPECT_EQ (front, member->getParentComponent()) << member->getOwner().getName();
            EXPECT_TRUE (member->isVisible());
            EXPECT_EQ (place, member->getPosition()) << member->getOwner().getName();
            EXPECT_FALSE ((bool) member->getProperty (Ids::componentGroupped));
            EXPECT_EQ (juce::String(), member->getProperty (Ids::componentGroupName).toString());
            EXPECT_EQ (juce::String(), member->getProperty (Ids::componentTabName).toString());
        }

        auto& reloaded = saveAndReload();
        auto& again = canvasOf (reloaded);

        for (auto [name, place] : { std::pair<const char*, juce::Point<int>> { "a", c.a }, { "b", c.b } })
        {
            auto* member = find (name, reloaded);
            ASSERT_NE (nullptr, member);
            EXPECT_EQ (again.getLayerFromArray (1), member->getParentComponent()) << name;
            EXPECT_TRUE (member->isVisible()) << name;
            EXPECT_EQ (place, member->getPosition()) << name;
        }

        for (const char* name : { "holder", "a", "b" })
            if (auto* modulator = panel.getModulatorByName (name))
                panel.removeModulator (modulator);
    }
}

// Save and reload: groups and tabs hold their members where they were, members saved before their
// holder too, a group on a tab page with its own member, a member sent back stays at the back and a
// hidden one hidden.
TEST_F (ComponentContainers, SavingAndReloadingKeepsEveryMemberInItsHolder)
{
    auto& a = make (Ids::uiSlider, "a", { 10, 10, 40, 40 });
    auto& group = make<VorelGroup> (Ids::uiGroup, "group", { 20, 20, 150, 150 });
    auto& b = make (Ids::uiButton, "b", { 60, 60, 88, 32 });
    auto& tabs = make<VorelTabsComponent> (Ids::uiTabs, "tabs", { 200, 20, 256, 256 });
    tabs.setProperty (Ids::uiTabsAddTab, true, false);
    tabs.setProperty (Ids::uiTabsAddTab, true, false);
    tabs.getPage (1)->getTabTree().setProperty (Ids::uiTabsTabName, "Second", nullptr);
    auto& c = make (Ids::uiSlider, "c", { 10, 10, 40, 40 });
    auto& inner = make<VorelGroup> (Ids::uiGroup, "inner", { 20, 20, 100, 100 });
    auto& d = make (Ids::uiSlider, "d", { 5, 5, 40, 40 });

    group.setOwned (&a, 0, true);
    group.setOwned (&b, 0, true);
    a.setProperty (Ids::componentSentBack, true, false);
    a.toBack();
    tabs.setOwned (&c, 0, true);
    tabs.setOwned (&inner, 1, true);
    inner.setOwned (&d, 0, true);
    auto& hidden = make (Ids::uiSlider, "hidden", { 90, 10, 40, 40 });
    group.setOwned (&hidden, 0, true);
    hidden.setProperty (Ids::componentVisibility, false, false);
    setEditMode (false);

    auto& reloaded = saveAndReload();
    auto* group2 = dynamic_cast<VorelGroup*> (find ("group", reloaded));
    auto* tabs2 = dynamic_cast<VorelTabsComponent*> (find ("tabs", reloaded));
    auto* inner2 = dynamic_cast<VorelGroup*> (find ("inner", reloaded));
    ASSERT_TRUE (group2 != nullptr && tabs2 != nullptr && inner2 != nullptr);

    struct Expected { const char* name; juce::Component* parent; juce::Rectangle<int> bounds; };
    const Expected expected[] = {
        { "a", &group2->getContent(), { 10, 10, 40, 40 } },
        { "b", &group2->getContent(), { 60, 60, 88, 32 } },
        { "c", tabs2->getPage (0), { 10, 10, 40, 40 } },
        { "inner", tabs2->getPage (1), { 20, 20, 100, 100 } },
        { "d", &inner2->getContent(), { 5, 5, 40, 40 } },
        { "group", canvasOf (reloaded).getCurrentLayer(), { 20, 20, 150, 150 } },
        { "tabs", canvasOf (reloaded).getCurrentLayer(), { 200, 20, 256, 256 } },
    };

    for (const auto& e : expected)
    {
        auto* member = find (e.name, reloaded);
        ASSERT_NE (nullptr, member) << e.name;
        EXPECT_EQ (e.parent, member->getParentComponent()) << e.name;
        EXPECT_EQ (e.bounds, member->getBounds()) << e.name;
        EXPECT_TRUE (member->isVisible()) << e.name;
    }

    ASSERT_EQ (2, tabs2->getNumPages());
    EXPECT_EQ (juce::StringArray ({ "Tab 0", "Second" }), tabs2->getTabbedComponent().getTabNames());
    EXPECT_EQ (0, group2->getContent().getIndexOfChildComponent (find ("a", reloaded))) << "sent back";
    EXPECT_EQ (&group2->getContent(), find ("hidden", reloaded)->getParentComponent());
    EXPECT_FALSE (find ("hidden", reloaded)->isVisible()) << "a hidden member stays hidden in its group";
    EXPECT_FALSE (reloaded.hasChangedSinceSaved());
}

// A file whose member names a group that is not there (a group deleted by an older version) and a
// layer that is not there: the member shows on the current layer instead of nowhere.
TEST_F (ComponentContainers, AMemberOfAMissingHolderOpensOnTheCurrentLayer)
{
    auto& member = make (Ids::uiSlider, "lost", { 30, 30, 40, 40 });
    member.setProperty (Ids::componentGroupName, "gone", false);
    member.setProperty (Ids::componentGroupped, true, false);
    member.setProperty (Ids::componentLayerUid, "ffffffffffffffffffffffffffffffff", false);
    auto& plain = make (Ids::uiSlider, "orphan", { 90, 30, 40, 40 });
    plain.setProperty (Ids::componentLayerUid, "ffffffffffffffffffffffffffffffff", false);

    auto& reloaded = saveAndReload();
    auto* lost = find ("lost", reloaded);
    ASSERT_NE (nullptr, lost);
    EXPECT_EQ (canvasOf (reloaded).getCurrentLayer(), lost->getParentComponent());
    EXPECT_TRUE (lost->isVisible());
    EXPECT_EQ (juce::Rectangle<int> (30, 30, 40, 40), lost->getBounds());

    // A component that is no member keeps the canvas's rule: its layer is not there.
    EXPECT_EQ (nullptr, find ("orphan", reloaded)->getParentComponent());
}
