/*
 * Drives the tabs container through its properties, its value tree, scripts, dialogs and drops,
 * and checks that the page list, the tabbed component, the members and the panel's modulators stay
 * in step. Tests build tabs with makeTabs, place sliders on pages with setOwned, then change
 * something and read the result back. Pages are added and removed by setting a property that works
 * as a trigger and reads false afterwards, or by editing the child trees directly. Removal by
 * property takes its replies from a queue of dialog answers, which has to be filled first.
 */
#include "components/ComponentContainerSupport.h"
#include "components/VorelComponentTypeManager.h"
#include "support/AnsweringDialogs.h"
#include "support/VorelTestHelpers.h"
#include <optional>

namespace
{
    // Joins the gtest fixture with the container helpers, so a test body can use make, panel and
    // canvas directly. gtest builds a new object for each test, so pages, names and queued answers
    // do not carry over.
    struct ComponentTabs : public ::testing::Test, public ContainerTest::Containers
    {
        // Tests put replies into answers before an action that asks, and read the prompts back
        // from asked.
        AnsweringDialogs& dialogs = VorelTest::installAnsweringDialogs();

        // Returns tabs named "tabs", a name the script tests look up. The bounds matter to tests
        // with pixel or canvas positions: 256 x 256 at (50, 40) unless given.
        VorelTabsComponent& makeTabs (int pages, juce::Rectangle<int> bounds = { 50, 40, 256, 256 })
        {
            auto& tabs = make<VorelTabsComponent> (Ids::uiTabs, "tabs", bounds);

            // The same value is set on each round and still adds a page, because the property has
            // fallen back to false after the previous add.
            for (int i = 0; i < pages; ++i)
                tabs.setProperty (Ids::uiTabsAddTab, true, false);

            return tabs;
        }

        // Page p holds the sliders "p<p>a" and "p<p>b".
        void fillPages (VorelTabsComponent& tabs)
        {
            // Both sliders of a page share the same bounds, and x depends on the page: 10 for page
            // 0, 60 for page 1, 110 for page 2. The names keep the original page number, which
            // lets a test tell after removals which page a slider came from.
            for (int p = 0; p < tabs.getNumPages(); ++p)
                for (const char* suffix : { "a", "b" })
                    tabs.setOwned (&make (Ids::uiSlider, "p" + juce::String (p) + suffix, { 10 + 50 * p, 10, 40, 40 }), p, true);
        }

        static juce::StringArray namesOn (VorelTabsComponent& tabs, int page)
        {
            // Names are kept in the order getMembersOf gives, so comparing with a fixed array
            // checks the order of the members as well as their presence.
            juce::StringArray names;

            for (auto* member : tabs.getMembersOf (page))
                names.add (member->getOwner().getName());

            return names;
        }

        void removeByMenu (VorelTabsComponent& tabs, int position)
        {
            // The first answer picks the page counting from 1, as 0 means cancel; the second
            // confirms. Position 2 thus queues 3 and then 1. The queue must be filled before the
            // property is set, since the questions come while it is being set.
            dialogs.answers = { position + 1, 1 };
            tabs.setProperty (Ids::uiTabsRemoveTab, true, false);
        }
    };
}

TEST_F (ComponentTabs, NewTabsHaveNoPageAndTheirDefaults)
{
    // Uses add instead of makeTabs so that name, bounds and pages stay as the component sets them
    // itself. The cast to a reference throws if the type is wrong, which fails the test here.
    auto& tabs = dynamic_cast<VorelTabsComponent&> (add (Ids::uiTabs));

    EXPECT_EQ (juce::Rectangle<int> (0, 0, 256, 256), tabs.getLocalBounds());
    EXPECT_EQ (Ids::uiTabs, VorelComponentTypeManager::getComponentType (&tabs));
    EXPECT_TRUE (VorelComponentTypeManager::isGroupingComponent (&tabs));
    EXPECT_TRUE ((bool) tabs.getOwner().getProperty (Ids::modulatorIsStatic));
    EXPECT_FALSE ((bool) tabs.getOwner().getProperty (Ids::modulatorVstExported));
    EXPECT_EQ (0, tabs.getNumPages());
    EXPECT_EQ (juce::String ("vorelTabs"), tabs.getTabbedComponent().getName());
    // Without a page there is no current tab, and the tree lacks the property instead of holding a
    // placeholder index.
    EXPECT_FALSE (tabs.getObjectTree().hasProperty (Ids::uiTabsCurrentTab));

    // The name is a reference to one of the global identifiers, so the table must not be filled
    // from temporaries.
    struct Default { const juce::Identifier& name; juce::var value; };
    const Default defaults[] = {
        { Ids::uiTabsCurrentTabChanged, "" },   { Ids::uiTabsDepth, 24 },            { Ids::uiTabsOutlineThickness, 2 },
        { Ids::uiTabsFrontTabOutline, 1.0 },    { Ids::uiTabsTabOutline, 0.5 },      { Ids::uiTabsIndentThickness, 0 },
        { Ids::uiTabsOrientation, 0 },
        { Ids::uiTabsOutlineGlobalColour, "0x00000000" },  { Ids::uiTabsOutlineGlobalBackgroundColour, "0x67000000" },
        { Ids::uiTabsOutlineTabColour, "0xff303030" },     { Ids::uiTabsTextTabColour, "0xff909090" },
        { Ids::uiTabsFrontTabOutlineColour, "0xff000000" }, { Ids::uiTabsFrontTabTextColour, "0xff000000" },
        { Ids::uiTabsAddTab, 0 },               { Ids::uiTabsRemoveTab, 0 },
    };

    // The comparison includes the type: the depth must be the int 24, so neither 24.0 nor "24"
    // would pass, and the colours must be texts.
    for (const auto& d : defaults)
        EXPECT_TRUE (tabs.getProperty (d.name).equalsWithSameType (d.value)) << d.name.toString();

    EXPECT_EQ (24, tabs.getTabbedComponent().getTabBarDepth());
}

TEST_F (ComponentTabs, AddingAPageWritesTheMissingTabPropertiesOnly)
{
    // Two pages exist already, so the page added next gets index 2. Index and default name both
    // count from zero, which makes the third page "Tab 2".
    auto& tabs = makeTabs (2);
    tabs.setProperty (Ids::uiTabsAddTab, true, false);

    ASSERT_EQ (3, tabs.getNumPages());
    const auto tree = tabs.getObjectTree().getChild (2);
    EXPECT_EQ (Ids::uiTabsTab, tree.getType());
    EXPECT_EQ (2, (int) tree.getProperty (Ids::uiTabsTabIndex));
    EXPECT_EQ (juce::String ("Tab 2"), tree.getProperty (Ids::uiTabsTabName).toString());
    EXPECT_EQ (juce::String ("ffffff00"), tree.getProperty (Ids::uiTabsTabContentBackgroundColour).toString());
    EXPECT_EQ (juce::String ("ffd3d3d3"), tree.getProperty (Ids::uiTabsTabBackgroundColour).toString());
    EXPECT_EQ (juce::String ("-- None"), tree.getProperty (Ids::uiTabsTabBackgroundImage).toString());
    // The tree holds the colour as hex text while the tabbed component holds a juce::Colour; both
    // have to agree.
    EXPECT_EQ (juce::Colour (0xffd3d3d3), tabs.getTabbedComponent().getTabBackgroundColour (2));
    EXPECT_EQ (juce::String ("Tab 2"), tabs.getTabbedComponent().getTabNames()[2]);
    // After the add the trigger is a bool false, not the int 0 it has on new tabs, hence the check
    // of the type.
    EXPECT_TRUE (tabs.getProperty (Ids::uiTabsAddTab).equalsWithSameType (false));

    // A tree that comes with its own name and colours keeps them.
    juce::ValueTree own (Ids::uiTabsTab);
    // Name and colour are set before the tree is appended, so they are already there when the page
    // is made from it.
    own.setProperty (Ids::uiTabsTabName, "Mine", nullptr);
    own.setProperty (Ids::uiTabsTabBackgroundColour, "ff00ff00", nullptr);
    // A ValueTree is a handle to shared data. The properties filled in for the new page therefore
    // show up in own, and later changes to own reach the page.
    tabs.getObjectTree().appendChild (own, nullptr);
    EXPECT_EQ (juce::String ("Mine"), tabs.getTabbedComponent().getTabNames()[3]);
    EXPECT_EQ (juce::Colour (0xff00ff00), tabs.getTabbedComponent().getTabBackgroundColour (3));
    EXPECT_EQ (juce::String ("ffffff00"), own.getProperty (Ids::uiTabsTabContentBackgroundColour).toString());
    EXPECT_EQ (3, (int) own.getProperty (Ids::uiTabsTabIndex));

    // Renaming and recolouring a page's tree reaches its tab.
    own.setProperty (Ids::uiTabsTabName, "Renamed", nullptr);
    own.setProperty (Ids::uiTabsTabBackgroundColour, "ff0000ff", nullptr);
    EXPECT_EQ (juce::String ("Renamed"), tabs.getTabbedComponent().getTabNames()[3]);
    EXPECT_EQ (juce::Colour (0xff0000ff), tabs.getTabbedComponent().getTabBackgroundColour (3));
}

// The default look: the tab bar in the tab colour with dark text (the contrast of the tab colour,
// as the tab bar's own text colours are not asked), the page in its yellow.
TEST_F (ComponentTabs, TheDefaultLookShowsTheTabsAndTheYellowPage)
{
    auto& tabs = makeTabs (2);
    auto image = snapshot (tabs);

    // The point lies well inside the page, clear of the bar and the outline. The tolerance of 4 in
    // each channel leaves room for small drawing differences.
    EXPECT_TRUE (CanvasTest::near (juce::Colour (0xffffff00), image.getPixelAt (128, 150), 4)) << "page";
    // Below the name label (14 high) lies the tab bar.
    EXPECT_GT (darkPixels (image, { 0, 18, 256, 16 }), 20) << "tab texts";
    // The page area itself has no dark pixels, so those counted above can only belong to the bar.
    EXPECT_EQ (0, darkPixels (image, { 10, 60, 236, 180 }));

    // The colours behind the tabs and around the page come from the two global colours.
    tabs.setProperty (Ids::uiTabsOutlineGlobalColour, "ff0000ff", false);
    tabs.setProperty (Ids::uiTabsOutlineGlobalBackgroundColour, "ffff0000", false);
    // A snapshot is a picture of one moment, so it has to be taken again after the colours change.
    image = snapshot (tabs);
    // With two tabs, x 250 falls in the bar to the right of them, where the background shows. In
    // the next check x 0 falls in the outline, which is 2 wide by default.
    EXPECT_TRUE (CanvasTest::near (juce::Colours::blue, image.getPixelAt (250, 20), 4)) << "behind the tabs";
    EXPECT_TRUE (CanvasTest::near (juce::Colours::red, image.getPixelAt (0, 150), 4)) << "around the page";

    // The tab text colours are kept on the tab bar, where the drawing does not look.
    tabs.setProperty (Ids::uiTabsFrontTabTextColour, "ffffffff", false);
    EXPECT_EQ (juce::Colours::white, tabs.getTabbedComponent().getTabbedButtonBar().findColour (juce::TabbedButtonBar::frontTextColourId));
    // The front text colour is white now, yet the dark pixels remain, which shows that the drawn
    // text does not follow it.
    EXPECT_GT (darkPixels (snapshot (tabs), { 0, 18, 256, 16 }), 20);
}

TEST_F (ComponentTabs, OutlineIndentDepthAndOrientationReachTheTabbedComponent)
{
    auto& tabs = makeTabs (1);
    auto& tabbed = tabs.getTabbedComponent();

    tabs.setProperty (Ids::uiTabsOutlineThickness, 2.5, false);
    // The indent is still 0 here, so the page's x is the outline alone: 2.5 ends up as 2.
    EXPECT_EQ (2, tabs.getPage (0)->getX()) << "an outline of 2";
    tabs.setProperty (Ids::uiTabsIndentThickness, 3, false);
    tabs.setProperty (Ids::uiTabsDepth, 30, false);
    EXPECT_EQ (30, tabbed.getTabBarDepth());

    struct Case { int orientation; juce::TabbedButtonBar::Orientation expected; };
    // 7 is beyond the known orientations and gives the same result as 3. The case for 0 must stay
    // last, because the bounds checked after the loop are those of a bar at the top.
    const Case cases[] = { { 1, juce::TabbedButtonBar::TabsAtBottom }, { 2, juce::TabbedButtonBar::TabsAtLeft },
                           { 3, juce::TabbedButtonBar::TabsAtRight }, { 7, juce::TabbedButtonBar::TabsAtRight },
                           { 0, juce::TabbedButtonBar::TabsAtTop } };

    for (const auto& c : cases)
    {
        tabs.setProperty (Ids::uiTabsOrientation, c.orientation, false);
        EXPECT_EQ (c.expected, tabbed.getOrientation()) << c.orientation;
        // The picture is not looked at; taking it makes the tabs draw once in each orientation.
        snapshot (tabs);
    }

    // The page lies inside the outline and the indent, below the tab bar (the tabs' usable area is
    // 256 x 242 below the name label).
    EXPECT_EQ (juce::Rectangle<int> (5, 33, 246, 204), tabs.getPage (0)->getBounds());
}

// The shown tab is the value; a script method hears of every change of it.
TEST_F (ComponentTabs, SwitchingPagesWritesTheCurrentTabAndCallsItsMethod)
{
    // The method appends each index it gets to the global seen, so one text records both the
    // number of calls and their order.
    addMethod ("onTab", "function onTab(mod, index) seen = (seen or '') .. index .. ' ' end");
    auto& tabs = makeTabs (3);
    fillPages (tabs);
    tabs.setProperty (Ids::uiTabsCurrentTabChanged, "onTab", false);
    setEditMode (false);

    // The modulator's value before any switch, expected again where a case has no modulatorValue
    // of its own.
    const int before = tabs.getOwner().getProcessor().getValue();
    // shown is the page index expected afterwards; modulatorValue is empty where the switch must
    // leave the modulator alone.
    struct Case { double value; bool notify; int shown; std::optional<int> modulatorValue; };
    const Case cases[] = {
        { 1.0, false, 1, std::nullopt },     // shown only
        { 2.0, true, 2, 2 },
        { 3.0, true, 0, 3 },      // not a page: the first one shows, the modulator takes the value itself
        { 1.0, true, 1, 1 },
    };

    for (const auto& c : cases)
    {
        tabs.setComponentValue (c.value, c.notify);
        // The modulator's update may still be pending, so it is flushed first. Running the message
        // loop then lets the rest finish before anything is read.
        tabs.getOwner().getProcessor().handleUpdateNowIfNeeded();
        VorelTest::runMessageLoopUntilIdle (100);

        EXPECT_EQ (c.shown, (int) tabs.getComponentValue()) << c.value;
        EXPECT_EQ (c.shown, (int) tabs.getProperty (Ids::uiTabsCurrentTab)) << c.value;
        EXPECT_EQ (c.modulatorValue.value_or (before), tabs.getOwner().getProcessor().getValue()) << c.value;
        EXPECT_TRUE (tabs.getPage (c.shown)->isVisible());
        EXPECT_EQ (&tabs.getTabbedComponent(), tabs.getPage (c.shown)->getParentComponent());
        // The next page, wrapping round, stands for the hidden ones: 1 checks 2, 2 checks 0 and 0
        // checks 1. A hidden page has no parent at all, it is not merely invisible.
        EXPECT_EQ (nullptr, tabs.getPage ((c.shown + 1) % 3)->getParentComponent()) << "the other pages are off";
    }

    // One entry for each case, in order. The first "1" comes from the switch without notify, so
    // notify decides about the modulator and not about the method. The value 3 is reported as 0,
    // the page really shown.
    EXPECT_EQ (juce::String ("1 2 0 1 "), juce::String (luabind::object_cast<std::string> (
                  luabind::globals (panel.getLuaManager()->getLuaState())["seen"])));

    // A click on a tab shows its page and tells the method, and leaves the modulator alone.
    tabs.getTabbedComponent().getTabbedButtonBar().getTabButton (2)->triggerClick();
    // triggerClick only posts the click, so nothing has changed until the message loop has run.
    VorelTest::runMessageLoopUntilIdle (100);
    EXPECT_EQ (2, (int) tabs.getProperty (Ids::uiTabsCurrentTab));
    // Still 1 from the last case, although page 2 is shown.
    EXPECT_EQ (1, tabs.getOwner().getProcessor().getValue());
    // The highest value is the index of the last page, so three pages give 2.
    EXPECT_EQ (2.0, tabs.getComponentMaxValue());
}

// Pages are removed by their position, with their own components and modulators, whatever pages
// went before; the pages that stay and their members carry their new positions.
TEST_F (ComponentTabs, RemovingPagesInAnyOrderTakesTheirOwnComponents)
{
    // Each position counts among the pages still there at that step, not among the original three.
    struct Case { std::vector<int> positions; bool byMenu; };
    // For example 1, 1, 0 takes the original pages 1, 2 and 0. The cases with two steps leave one
    // page: 0, 1 takes 0 and then 2, so page 1 stays and ends at position 0.
    const Case cases[] = {
        { { 0, 0, 0 }, true },  { { 2, 1, 0 }, true }, { { 0, 1, 0 }, true }, { { 1, 1, 0 }, true },
        { { 1, 0, 0 }, true },  { { 0, 1 }, false },   { { 2, 0 }, false },   { { 1, 0 }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.byMenu ? "menu " : "tree ") + juce::String (c.positions.size()) + " steps, first "
                      + juce::String (c.positions[0]));
        auto& tabs = makeTabs (3);
        fillPages (tabs);
        // The test's own model of the tabs: the index is the current position, the entry is the
        // original page number.
        std::vector<int> remaining { 0, 1, 2 };

        for (const int position : c.positions)
        {
            // Must be read before the removal, as the entry is erased from the model afterwards.
            const int gone = remaining[(size_t) position];

            if (c.byMenu)
                removeByMenu (tabs, position);
            else
                tabs.getObjectTree().removeChild (tabs.getPage (position)->getTabTree(), nullptr);

            remaining.erase (remaining.begin() + position);

            // The lookup goes through the panel, so it shows that the modulators are gone as well
            // as the components on screen.
            EXPECT_EQ (nullptr, panel.getModulatorByName ("p" + juce::String (gone) + "a"));
            EXPECT_EQ (nullptr, panel.getModulatorByName ("p" + juce::String (gone) + "b"));
            // Stops the test on a wrong count, as the loop below would otherwise ask for pages
            // that do not exist.
            ASSERT_EQ ((int) remaining.size(), tabs.getNumPages());

            for (int i = 0; i < (int) remaining.size(); ++i)
            {
                const auto original = juce::String (remaining[(size_t) i]);
                EXPECT_EQ (juce::StringArray (juce::String ("p" + original + "a"), juce::String ("p" + original + "b")), namesOn (tabs, i));
                // The name stays with the page while the index follows the position: once page 0
                // is gone, "Tab 1" has index 0.
                EXPECT_EQ ("Tab " + original, tabs.getTabbedComponent().getTabNames()[i]);
                EXPECT_EQ (i, (int) tabs.getPage (i)->getTabTree().getProperty (Ids::uiTabsTabIndex));

                for (auto* member : tabs.getMembersOf (i))
                    EXPECT_EQ (i, (int) member->getProperty (Ids::componentTabId));
            }
        }

        if (c.byMenu)
            EXPECT_TRUE (tabs.getProperty (Ids::uiTabsRemoveTab).equalsWithSameType (false));

        // The next case makes sliders with the same names, so whatever this one left on the panel
        // has to go first. Otherwise a lookup of "p0a" could find an old slider.
        panel.removeModulator (&tabs.getOwner());
        for (int p = 0; p < 3; ++p)
            for (const char* suffix : { "a", "b" })
                if (auto* left = panel.getModulatorByName ("p" + juce::String (p) + suffix))
                    panel.removeModulator (left);
    }
}

TEST_F (ComponentTabs, RemovingByTheMenuAsksAndCancelsWithoutRemoving)
{
    auto& tabs = makeTabs (2);
    fillPages (tabs);

    struct Case { std::deque<int> answers; int pagesAfter; };
    // In order: no page chosen, the second page chosen but not confirmed, a choice beyond the two
    // pages, and the second page confirmed. Only the last one removes a page, so it has to come
    // last for the counts to hold.
    const Case cases[] = { { { 0 }, 2 }, { { 2, 0 }, 2 }, { { 5 }, 2 }, { { 2, 1 }, 1 } };

    for (const auto& c : cases)
    {
        // Emptied for each case, so the prompts checked after the loop are those of the last case
        // alone.
        dialogs.asked.clear();
        dialogs.answers = c.answers;
        tabs.setProperty (Ids::uiTabsRemoveTab, true, false);
        EXPECT_EQ (c.pagesAfter, tabs.getNumPages());
        EXPECT_TRUE (tabs.getProperty (Ids::uiTabsRemoveTab).equalsWithSameType (false));
    }

    // Two prompts were made, the choice of the page and then the confirmation. The assert also
    // guards the reading of asked[1].
    ASSERT_EQ (2u, dialogs.asked.size());
    EXPECT_EQ (juce::String ("Removing tab"), dialogs.asked[1].title);
    EXPECT_EQ (juce::String ("Are you sure you want to remove this tab? All child components in it will also be removed"),
               dialogs.asked[1].text);
    EXPECT_NE (nullptr, panel.getModulatorByName ("p0a"));
    // Answer 2 means position 1, so the sliders of page 1 are gone and those of page 0 remain.
    EXPECT_EQ (nullptr, panel.getModulatorByName ("p1a"));
}

// A group on a page goes with the page, and so do its own members.
TEST_F (ComponentTabs, RemovingAPageTakesTheMembersOfAGroupOnIt)
{
    auto& tabs = makeTabs (2);
    auto& group = make<VorelGroup> (Ids::uiGroup, "inner", { 10, 10, 100, 100 });
    auto& child = make (Ids::uiSlider, "child", { 5, 5, 40, 40 });
    // Builds two levels: child belongs to the group, and the group to page 1. The removal must
    // reach child through the group, as it is no direct member of the page.
    group.setOwned (&child, 0, true);
    tabs.setOwned (&group, 1, true);
    auto& keep = make (Ids::uiSlider, "keep", { 5, 5, 40, 40 });
    tabs.setOwned (&keep, 0, true);

    // The selected slider is on page 0, which stays. The selection is expected to be empty
    // afterwards all the same, so removing a page clears it as a whole.
    canvas.getSelection()->addToSelection (&keep);
    tabs.getObjectTree().removeChild (1, nullptr);

    EXPECT_EQ (nullptr, panel.getModulatorByName ("inner"));
    EXPECT_EQ (nullptr, panel.getModulatorByName ("child"));
    EXPECT_EQ (&keep, find ("keep"));
    EXPECT_EQ (0, canvas.getSelection()->getNumSelected());
}

// By script: a page added and one removed through the tabs' properties.
TEST_F (ComponentTabs, ScriptsAddAndRemovePagesThroughTheProperties)
{
    auto& tabs = makeTabs (1);
    fillPages (tabs);
    // Both scripts find the component by the name "tabs" that makeTabs gives it, and pass the int
    // 1 where the other tests set a bool.
    addMethod ("grow", "function grow() panel:getModulatorByName('tabs'):getComponent():setPropertyInt('uiTabsAddTab', 1) end");
    addMethod ("shrink", "function shrink() panel:getModulatorByName('tabs'):getComponent():setPropertyInt('uiTabsRemoveTab', 1) end");
    auto& methods = panel.getLuaManager()->getMethodManager();

    methods.call (methods.getMethodByName ("grow"));
    // A second call with the same value has to add another page, which relies on the trigger
    // having been reset by the first.
    methods.call (methods.getMethodByName ("grow"));
    ASSERT_EQ (3, tabs.getNumPages());
    EXPECT_EQ (juce::String ("Tab 2"), tabs.getTabbedComponent().getTabNames()[2]);

    // First page, then confirm. The answers must be ready before the script runs, since the
    // dialogs are asked for during the call.
    dialogs.answers = { 1, 1 };
    methods.call (methods.getMethodByName ("shrink"));
    ASSERT_EQ (2, tabs.getNumPages());
    EXPECT_EQ (nullptr, panel.getModulatorByName ("p0a"));
    EXPECT_EQ (juce::StringArray ({ "Tab 1", "Tab 2" }), tabs.getTabbedComponent().getTabNames());
    EXPECT_TRUE (tabs.getProperty (Ids::uiTabsAddTab).equalsWithSameType (false));
}

TEST_F (ComponentTabs, MembersOnAPageShowOnlyWithItAndMoveWithTheTabs)
{
    auto& tabs = makeTabs (2);
    auto& a = make (Ids::uiSlider, "a", { 10, 20, 40, 40 });
    auto& b = make (Ids::uiSlider, "b", { 30, 40, 40, 40 });
    tabs.setOwned (&a, 0, true);
    tabs.setOwned (&b, 1, true);
    // A member records its place in its own properties: the name of the container, the page index
    // and the flag that it is grouped.
    EXPECT_EQ (juce::String ("tabs"), a.getProperty (Ids::componentTabName).toString());
    EXPECT_EQ (1, (int) b.getProperty (Ids::componentTabId));
    EXPECT_TRUE ((bool) b.getProperty (Ids::componentGroupped));
    EXPECT_EQ (juce::Array<VorelComponent*> ({ &a, &b }), tabs.getOwnedChildren());

    // Tabs at (50, 40), below their name label (14), the page inside the outline of 2 below the
    // 24 deep bar.
    EXPECT_EQ (juce::Point<int> (50 + 2 + 10, 40 + 14 + 24 + 20), onCanvas (a));
    tabs.setTopLeftPosition (100, 100);
    EXPECT_EQ (juce::Point<int> (100 + 2 + 10, 100 + 14 + 24 + 20), onCanvas (a));
    EXPECT_TRUE (tabs.getTabbedComponent().isParentOf (&a));
    // Only the shown page is attached to the tabbed component, so a member of a hidden page is not
    // below it.
    EXPECT_FALSE (tabs.getTabbedComponent().isParentOf (&b));

    tabs.setComponentValue (1, false);
    EXPECT_TRUE (tabs.getTabbedComponent().isParentOf (&b));

    // A page that does not exist takes nothing; the component stays where it is.
    auto& c = make (Ids::uiSlider, "c", { 0, 0, 40, 40 });
    tabs.setOwned (&c, 5, true);
    EXPECT_EQ (canvas.getCurrentLayer(), c.getParentComponent());
    // The requested index stays in the property even though no page took the component, so
    // componentTabId alone does not prove that it is on a page.
    EXPECT_EQ (5, (int) c.getProperty (Ids::componentTabId));

    // Leaving a page.
    panel.setProperty (Ids::panelScheme, 0, false);
    // Clearing the flag is enough to take the slider off its page: it returns to the current layer
    // and its container name is emptied.
    a.setProperty (Ids::componentGroupped, false, false);
    EXPECT_EQ (canvas.getCurrentLayer(), a.getParentComponent());
    EXPECT_EQ (juce::String(), a.getProperty (Ids::componentTabName).toString());

    // A selection dropped on the tabs goes to the shown page, the drop point moved up by the bar.
    canvas.getSelection()->addToSelection (&a);
    canvas.getSelection()->addToSelection (&tabs);
    // Page 1 is shown since the setComponentValue above, so the slider lands there and not on page
    // 0 where it was before. The bar is 24 deep, so the drop at y 60 becomes 60 - 24 = 36 on the
    // page.
    tabs.itemDropped ({ "__vorel_component_selection", &canvas, { 20, 60 } });
    EXPECT_EQ (tabs.getPage (1), a.getParentComponent());
    EXPECT_EQ (1, (int) a.getProperty (Ids::componentTabId));
    // The selection's box: a at (10, 20) and the tabs at (100, 100): (10, 20) moves to (20, 36).
    EXPECT_EQ (juce::Point<int> (20, 36), a.getPosition());
}

// The factory builds both containers from their trees; the tab trees of a saved tabs component
// make its pages while it restores, with their saved names.
TEST_F (ComponentTabs, TheFactoryBuildsGroupsAndTabsFromTheirTrees)
{
    juce::ValueTree saved (Ids::component);
    saved.setProperty (Ids::uiType, "uiTabs", nullptr);
    saved.setProperty (Ids::uiTabsAddTab, 1, nullptr);     // an action is no action while restoring
    for (const char* name : { "One", "Two" })
        saved.appendChild (juce::ValueTree (Ids::uiTabsTab).setProperty (Ids::uiTabsTabName, name, nullptr), nullptr);

    // This modulator serves as owner for both components built below. The second is a group
    // although the modulator was made for tabs, so the factory goes by the type in the tree.
    auto& modulator = *panel.createNewModulator (Ids::uiTabs);
    auto component = VorelComponentTypeManager::createComponent (saved, modulator, panel);
    auto* tabs = dynamic_cast<VorelTabsComponent*> (component.get());
    ASSERT_NE (nullptr, tabs);
    EXPECT_FALSE (tabs->isRestoring());
    // Exactly two pages: the saved add property did not produce a third one.
    EXPECT_EQ (juce::StringArray ({ "One", "Two" }), tabs->getTabbedComponent().getTabNames());
    // The saved tab trees had no index, so it was filled in during the restore.
    EXPECT_EQ (1, (int) tabs->getPage (1)->getTabTree().getProperty (Ids::uiTabsTabIndex));

    saved = juce::ValueTree (Ids::component).setProperty (Ids::uiType, "uiGroup", nullptr).setProperty (Ids::uiGroupText, "Mixer", nullptr);
    // Assigning the new component destroys the tabs component, so the pointer tabs must not be
    // used from here on.
    component = VorelComponentTypeManager::createComponent (saved, modulator, panel);
    ASSERT_NE (nullptr, dynamic_cast<VorelGroup*> (component.get()));
    EXPECT_EQ (juce::String ("Mixer"), component->getComponentText());
}
