/*
 * Checks how VorelComponentTypeManager turns a saved component tree into a widget, and how a
 * modulator swaps its widget when its type is set again. The tests build a tree by hand, pass it
 * to createComponent with the fixture's modulator and panel, then look at the class, the
 * properties and the type that come out. The remaining tests cover the lookups around it: static
 * and grouping types, names of slider styles and keyboard orientations, and the menu for adding
 * components.
 */
#include "components/ComponentTestSupport.h"
#include "components/VorelComponentTypeManager.h"
#include "components/VorelSlider.h"
#include "components/VorelCustomComponent.h"

namespace
{
    struct ComponentFactory : public ::testing::Test, public CanvasTest::PanelCanvas
    {
        // Base classes are constructed before members, so panel is ready when this initialiser
        // asks it for the modulator. Each test gets a fresh one.
        VorelModulator& modulator = *panel.createNewModulator (Ids::uiSlider);
    };
}

TEST_F (ComponentFactory, MakesTheWidgetOfTheTypeRestoredFromTheTree)
{
    juce::ValueTree saved (Ids::component);
    saved.setProperty (Ids::uiType, "uiSlider", nullptr);
    saved.setProperty (Ids::uiSliderMax, 200, nullptr);
    // This property and the child below mean nothing to a slider. They must still come through, or
    // loading and saving a panel would drop data.
    saved.setProperty ("somethingOfLaterVersions", "kept", nullptr);
    saved.appendChild (juce::ValueTree ("extra").setProperty ("a", 1, nullptr), nullptr);

    auto component = VorelComponentTypeManager::createComponent (saved, modulator, panel);
    auto* slider = dynamic_cast<VorelSlider*> (component.get());
    ASSERT_NE (nullptr, slider);

    const auto& tree = slider->getObjectTree();

    // Walks the saved properties only, so the slider may hold further ones of its own.
    for (int i = 0; i < saved.getNumProperties(); ++i)
        EXPECT_EQ (saved.getProperty (saved.getPropertyName (i)), tree.getProperty (saved.getPropertyName (i)));

    ASSERT_EQ (1, tree.getNumChildren());
    // isEquivalentTo compares contents, while == and != on a ValueTree compare which node is
    // referred to. Together the two lines demand equal contents in a separate node.
    EXPECT_TRUE (tree.getChild (0).isEquivalentTo (saved.getChild (0)));
    EXPECT_NE (tree.getChild (0), saved.getChild (0));   // a copy
    EXPECT_EQ (200.0, slider->getOwnedSlider().getMaximum());
    EXPECT_FALSE (slider->isRestoring());
}

TEST_F (ComponentFactory, UnknownTypesBecomeCustomComponentsAndNoTypeGivesNone)
{
    // hasType separates a tree without uiType, which gives no component, from one whose uiType is
    // empty, which gives a custom component.
    struct Case { juce::var type; bool hasType; bool expectComponent; juce::Identifier expected; };
    const Case cases[] =
    {
        { "uiSlider", true, true, Ids::uiSlider },
        { "uiCustomComponent", true, true, Ids::uiCustomComponent },
        { "uiNone", true, true, Ids::uiCustomComponent },
        { "uiFromTheFuture", true, true, Ids::uiCustomComponent },
        { "", true, true, Ids::uiCustomComponent },
        { {}, false, false, Ids::uiNone },
    };

    for (const auto& c : cases)
    {
        juce::ValueTree saved (Ids::component);
        saved.setProperty (Ids::componentVisibleName, "x", nullptr);

        if (c.hasType)
            saved.setProperty (Ids::uiType, c.type, nullptr);

        auto component = VorelComponentTypeManager::createComponent (saved, modulator, panel);
        EXPECT_EQ (c.expectComponent, component != nullptr) << c.type.toString();
        // In the last row the component is null, so this also requires getComponentType to take
        // null and answer uiNone.
        EXPECT_EQ (c.expected, VorelComponentTypeManager::getComponentType (component.get())) << c.type.toString();

        if (auto* custom = dynamic_cast<VorelCustomComponent*> (component.get()))
            EXPECT_EQ (juce::String ("-- None"), custom->getProperty (Ids::uiCustomPaintCallback).toString());
    }

    EXPECT_EQ (nullptr, VorelComponentTypeManager::createComponent (juce::ValueTree(), modulator, panel));
    EXPECT_EQ (nullptr, VorelComponentTypeManager::createComponent (juce::ValueTree (Ids::component), modulator, panel));
}

TEST_F (ComponentFactory, ReplacingTheModulatorsComponentKeepsItsPlace)
{
    modulator.setComponentType (Ids::uiSlider);
    auto* first = modulator.getComponent();
    ASSERT_NE (nullptr, first);
    first->setTopLeftPosition (30, 40);

    modulator.setComponentType (Ids::uiSlider);
    // Setting the type it already has must keep the same object, not build an equal one.
    EXPECT_EQ (first, modulator.getComponent());

    modulator.setComponentType (Ids::uiCustomComponent);
    auto* second = modulator.getComponent();
    ASSERT_NE (nullptr, second);
    EXPECT_EQ (juce::Point<int> (30, 40), second->getPosition());
    // The MIDI child, if there is one, is taken off the count. A component tree left behind by the
    // replaced slider would make this 2 instead of 1.
    EXPECT_EQ (1, modulator.getObjectTree().getNumChildren() - (modulator.getMidiMessage() != nullptr ? 1 : 0));
    EXPECT_EQ (Ids::uiCustomComponent, modulator.getComponentType());
}

TEST_F (ComponentFactory, StaticAndGroupingTypes)
{
    // uiNone counts as static, although a saved uiNone is built as a uiCustomComponent, which does
    // not.
    for (const auto* type : { &Ids::uiArrow, &Ids::uiGroup, &Ids::uiTabs, &Ids::uiImage, &Ids::uiLCDLabel,
                              &Ids::uiLabel, &Ids::uiNone, &Ids::uiProgressBar })
        EXPECT_TRUE (VorelComponentTypeManager::isStatic (*type)) << type->toString();

    for (const auto* type : { &Ids::uiCombo, &Ids::uiSlider, &Ids::uiCustomComponent, &Ids::uiButton })
        EXPECT_FALSE (VorelComponentTypeManager::isStatic (*type)) << type->toString();

    modulator.setComponentType (Ids::uiSlider);
    EXPECT_FALSE (VorelComponentTypeManager::isGroupingComponent (modulator.getComponent()));
    EXPECT_FALSE (VorelComponentTypeManager::isGroupingComponent (nullptr));
}

TEST_F (ComponentFactory, StyleAndOrientationNamesAreExact)
{
    struct Case { const char* text; juce::Slider::SliderStyle style; };
    // Names match by exact case: "Rotary" gives Rotary, but "rotary" falls back to
    // RotaryVerticalDrag, as does an empty name.
    const Case styles[] =
    {
        { "LinearHorizontal", juce::Slider::LinearHorizontal }, { "LinearVertical", juce::Slider::LinearVertical },
        { "LinearBar", juce::Slider::LinearBar }, { "Rotary", juce::Slider::Rotary },
        { "RotaryHorizontalDrag", juce::Slider::RotaryHorizontalDrag }, { "IncDecButtons", juce::Slider::IncDecButtons },
        { "rotary", juce::Slider::RotaryVerticalDrag }, { "", juce::Slider::RotaryVerticalDrag },
    };

    for (const auto& c : styles)
        EXPECT_EQ (c.style, VorelComponentTypeManager::sliderStyleFromString (c.text)) << c.text;

    EXPECT_EQ (juce::MidiKeyboardComponent::verticalKeyboardFacingRight,
               VorelComponentTypeManager::keyboardOrientationFromString ("verticalKeyboardFacingRight"));
    EXPECT_EQ (juce::MidiKeyboardComponent::horizontalKeyboard,
               VorelComponentTypeManager::keyboardOrientationFromString ("sideways"));
}

TEST_F (ComponentFactory, AddComponentMenuListsEveryTypeAndCanBeDisabled)
{
    for (bool enabled : { true, false })
    {
        const auto menu = VorelComponentTypeManager::getComponentMenu (enabled);
        juce::StringArray subMenus, items;
        juce::Array<int> ids;

        for (juce::PopupMenu::MenuItemIterator i (menu); i.next();)
        {
            auto& item = i.getItem();

            if (item.subMenu == nullptr)
                continue;

            subMenus.add (item.text);
            // The submenus stay enabled in both passes; only the entries inside them follow the
            // flag.
            EXPECT_TRUE (item.isEnabled);

            for (juce::PopupMenu::MenuItemIterator j (*item.subMenu); j.next();)
            {
                items.add (j.getItem().text);
                ids.add (j.getItem().itemID);
                EXPECT_EQ (enabled, j.getItem().isEnabled) << j.getItem().text;
            }
        }

        EXPECT_EQ (juce::StringArray ({ "Sliders", "Buttons", "Statics", "Groups and views", "Misc" }), subMenus);
        // Stops the test on a wrong count, because the checks below read index 21.
        ASSERT_EQ (22, items.size());
        EXPECT_EQ (juce::String ("uiSlider"), items[0]);
        EXPECT_EQ (11, ids[0]);
        EXPECT_EQ (juce::String ("uiProgressBar"), items[21]);
        EXPECT_EQ (35, ids[21]);

        // Ids are not simply 11 plus the position: the entry at index 21 has id 35, not 32.
        for (int id : ids)
            EXPECT_TRUE (id >= 11 && id <= 35);
    }
}
