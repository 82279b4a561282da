/*
 * Exercises the group box from its defaults and painting to the way it takes in, carries and
 * releases other components. A member becomes a child of the group's content area and stores the
 * group's name and a grouped flag in its own properties; those two properties, together with the
 * panel's scheme, decide whether it is adopted again later. Painting is judged by sampling pixels
 * of snapshots, membership by parents, properties and positions on the canvas. The last tests
 * reach the group by drag and drop, by a shared look and feel and by a Lua script.
 */
#include "components/ComponentContainerSupport.h"
#include "components/VorelComponentTypeManager.h"
#include "components/VorelComponentHelpers.h"
#include "support/VorelTestHelpers.h"

namespace
{
    struct ComponentGroup : public ::testing::Test, public ContainerTest::Containers
    {
        // The name matters as much as the bounds: members refer to their group as "box", and the
        // script looks it up under that name. The default size of 128 x 128 underlies the pixel
        // positions and areas expected below.
        VorelGroup& makeGroup (juce::Rectangle<int> bounds = { 100, 50, 128, 128 })
        {
            return make<VorelGroup> (Ids::uiGroup, "box", bounds);
        }
    };
}

TEST_F (ComponentGroup, ANewGroupIsAStaticBoxWithItsDefaultsInOrder)
{
    auto& fresh = dynamic_cast<VorelGroup&> (add (Ids::uiGroup));

    EXPECT_EQ (juce::Rectangle<int> (0, 0, 128, 128), fresh.getLocalBounds());
    EXPECT_EQ (Ids::uiGroup, VorelComponentTypeManager::getComponentType (&fresh));
    EXPECT_TRUE (VorelComponentTypeManager::isGroupingComponent (&fresh));
    EXPECT_TRUE ((bool) fresh.getOwner().getProperty (Ids::modulatorIsStatic));
    EXPECT_FALSE ((bool) fresh.getOwner().getProperty (Ids::modulatorVstExported));
    EXPECT_EQ (juce::String ("Group Text"), fresh.getComponentText());
    EXPECT_FALSE (fresh.getNameLabel().isVisible());
    EXPECT_EQ (1.0, fresh.getComponentValue());
    EXPECT_EQ (1, fresh.getComponentMidiValue());

    struct Default { const juce::Identifier& name; juce::var value; };
    // The order of this table is part of the test: each property must come later in the tree than
    // the one above it. Inserting a new default in the class therefore doesn't fail here, but
    // swapping two of these does.
    const Default defaults[] = {
        { Ids::uiGroupText, "Group Text" },            { Ids::uiGroupTextColour, "0xff000000" },
        { Ids::uiGroupOutlineColour1, "0xffa3a3a3" },  { Ids::uiGroupOutlineColour2, "0xffffffff" },
        { Ids::uiGroupBackgroundColour1, "0xffa3a3a3" }, { Ids::uiGroupBackgroundColour2, "0xffffffff" },
        { Ids::uiGroupOutlineGradientType, "Vertical" }, { Ids::uiGroupBackgroundGradientType, 1 },
        { Ids::uiGroupBackgroundImage, "" },           { Ids::uiGroupBackgroundImageLayout, 36 },
        { Ids::uiGroupBackgroundImageAlpha, 255 },     { Ids::uiGroupTextPlacement, "top" },
        { Ids::uiGroupOutlineThickness, 2.0 },         { Ids::uiGroupOutlineRoundAngle, 8.0 },
        { Ids::uiGroupTextMargin, 0 },
    };

    const auto& tree = fresh.getObjectTree();
    // A missing property gives -1, which can't be greater than the previous index, so the order
    // check fails for it as well.
    const auto indexOf = [&tree] (const juce::Identifier& name)
    {
        for (int i = 0; i < tree.getNumProperties(); ++i)
            if (tree.getPropertyName (i) == name)
                return i;

        return -1;
    };
    // Starts from a property common to components, so the group's own ones must all follow it.
    int previous = indexOf (Ids::componentLuaMouseDoubleClick);

    for (const auto& d : defaults)
    {
        // The type has to match too: 2.0 is not accepted for an integer 2, nor the text "1" for
        // the number 1.
        EXPECT_TRUE (tree.getProperty (d.name).equalsWithSameType (d.value)) << d.name.toString();
        const int index = indexOf (d.name);
        EXPECT_GT (index, previous) << d.name.toString() << " comes after the one before";
        previous = index;
    }

    // Only the presence of the font is required, neither its value nor its place in the order.
    EXPECT_TRUE (tree.hasProperty (Ids::uiGroupTextFont));
}

// The default look: an outline in the first outline colour, a vertical background gradient, the text
// at the top and transparent corners.
TEST_F (ComponentGroup, TheDefaultLookIsAnOutlinedGradientBoxWithItsTextAtTheTop)
{
    auto& group = makeGroup();
    const auto image = snapshot (group);

    EXPECT_EQ (0, image.getPixelAt (0, 0).getAlpha()) << "rounded corner";
    EXPECT_TRUE (CanvasTest::near (juce::Colour (0xffa3a3a3), image.getPixelAt (64, 127), 8)) << "outline at the bottom";
    EXPECT_TRUE (CanvasTest::near (juce::Colour (0xffa3a3a3), image.getPixelAt (0, 64), 8)) << "outline at the left";
    // The grey a3 has a brightness of 163 / 255 = 0.64. Blending towards white down 128 rows gives
    // about 0.72 at row 30 and 0.98 at row 120, so the two limits tell the gradient from a flat
    // fill and from one turned upside down.
    EXPECT_GT (image.getPixelAt (64, 120).getBrightness(), 0.9f) << "the gradient ends in white";
    EXPECT_LT (image.getPixelAt (64, 30).getBrightness(), 0.8f) << "and starts in grey";
    EXPECT_GT (darkPixels (image, { 0, 0, 128, 20 }), 20) << "the text at the top";
    // Rows 30 to 119 hold no dark pixel, so the text counted above lies in the top strip and
    // nowhere in the middle.
    EXPECT_EQ (0, darkPixels (image, { 0, 30, 128, 90 }));
}

// The outline's gradient is a number: the default text "Vertical" reads as none.
TEST_F (ComponentGroup, TheOutlineGradientFollowsOnlyANumber)
{
    struct Case { juce::var gradient; juce::Colour bottom; };
    const Case cases[] = {
        { "Vertical", juce::Colour (0xffa3a3a3) },
        { 0, juce::Colour (0xffa3a3a3) },
        { 1, juce::Colour (0xffff0000) },
    };

    auto& group = makeGroup();
    // Red as the second colour makes a working gradient show at the bottom edge. The top edge
    // keeps the first colour in all three cases.
    group.setProperty (Ids::uiGroupOutlineColour2, "0xffff0000", false);

    for (const auto& c : cases)
    {
        group.setProperty (Ids::uiGroupOutlineGradientType, c.gradient, false);
        const auto image = snapshot (group);
        EXPECT_TRUE (CanvasTest::near (c.bottom, image.getPixelAt (64, 127), 12)) << c.gradient.toString();
        EXPECT_TRUE (CanvasTest::near (juce::Colour (0xffa3a3a3), image.getPixelAt (64, 0), 12)) << c.gradient.toString();
    }
}

TEST_F (ComponentGroup, TheOutlineAreaNeverTurnsNegative)
{
    struct Case { double thickness; juce::Rectangle<float> area; };
    // The outline is centred on its path, so the area shrinks by half the thickness on each side:
    // 10 gives an inset of 5 and a size of 128 - 10 = 118. At 300 the size would be 128 - 300 =
    // -172 and is held at 0, while the inset of 150 stays.
    const Case cases[] = {
        { 2.0, { 1.0f, 1.0f, 126.0f, 126.0f } },
        { 10.0, { 5.0f, 5.0f, 118.0f, 118.0f } },
        { 300.0, { 150.0f, 150.0f, 0.0f, 0.0f } },
    };

    auto& group = makeGroup();

    for (const auto& c : cases)
    {
        group.setProperty (Ids::uiGroupOutlineThickness, c.thickness, false);
        EXPECT_EQ (c.area, group.getOutlineArea()) << c.thickness;
        // The picture isn't looked at; the call makes the group paint with this area, including
        // the one of size zero.
        snapshot (group);
    }
}

TEST_F (ComponentGroup, TextColourFontPlacementAndMarginReachTheTextLabel)
{
    auto& group = makeGroup();
    group.setProperty (Ids::uiGroupText, "Filter", false);
    group.setProperty (Ids::uiGroupTextColour, "0xff102030", false);
    group.setProperty (Ids::uiGroupTextPlacement, "bottomRight", false);
    // The margin is taken off all four sides, so 128 - 2 * 6 leaves a label of 116 x 116 at (6,
    // 6).
    group.setProperty (Ids::uiGroupTextMargin, 6, false);

    auto& label = group.getTextLabel();
    EXPECT_EQ (juce::String ("Filter"), group.getComponentText());
    EXPECT_EQ (juce::Colour (0xff102030), label.findColour (juce::Label::textColourId));
    EXPECT_EQ (juce::Justification (juce::Justification::bottomRight), label.getJustificationType());
    EXPECT_EQ (juce::Rectangle<int> (6, 6, 116, 116), label.getBounds());

    // A script's text is an undoable change of the tree.
    group.setComponentText ("Amp");
    EXPECT_EQ (juce::String ("Amp"), group.getProperty (Ids::uiGroupText).toString());
    EXPECT_EQ (juce::String ("Amp"), group.getComponentText());
}

TEST_F (ComponentGroup, TheBackgroundImageIsPlacedOnceOrTiled)
{
    auto& group = makeGroup();
    // Twice as wide as high: placed, it fills the middle half of the square group.
    juce::Image picture (juce::Image::ARGB, 8, 4, true);
    picture.clear ({ 0, 0, 8, 4 }, juce::Colours::blue);
    folder.folder.createDirectory();
    {
        // The inner block closes the stream, and so writes the file out in full, before the
        // resource manager reads it.
        const auto file = folder.folder.getChildFile ("tile.png");
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (picture, out);
    }
    ASSERT_TRUE (panel.getResourceManager().addResource (folder.folder.getChildFile ("tile.png"), "tile").wasOk());

    // Scaled to the group's width of about 128, the picture is about 64 high and covers rows 32 to
    // 96. Row 64 is therefore blue and row 10 is not, until tiling fills that row too.
    group.setProperty (Ids::uiGroupBackgroundImage, "tile", false);
    auto image = snapshot (group);
    EXPECT_TRUE (CanvasTest::near (juce::Colours::blue, image.getPixelAt (64, 64), 4)) << "placed in the centre";
    EXPECT_FALSE (CanvasTest::near (juce::Colours::blue, image.getPixelAt (64, 10), 4));

    group.setProperty (Ids::uiGroupBackgroundImageLayout, 8192, false);
    image = snapshot (group);
    EXPECT_TRUE (CanvasTest::near (juce::Colours::blue, image.getPixelAt (64, 10), 4)) << "tiled over the area";

    // A name without a resource must also drop the picture shown before, so the centre is no
    // longer blue.
    group.setProperty (Ids::uiGroupBackgroundImage, "missing", false);
    image = snapshot (group);
    EXPECT_FALSE (CanvasTest::near (juce::Colours::blue, image.getPixelAt (64, 64), 4));
}

// Members sit in the content area: they move, show and hide with the group.
TEST_F (ComponentGroup, MovingTheGroupCarriesItsMembers)
{
    struct Case { juce::Point<int> groupAt; bool labelVisible; juce::Point<int> memberOnCanvas; };
    // A member's place on the canvas is the group's corner plus its own corner: (100, 50) and (10,
    // 20) give (110, 70). A visible name label pushes the content down by 14, so the last case
    // gives 40 + 14 + 20 = 74.
    const Case cases[] = {
        { { 100, 50 }, false, { 110, 70 } },
        { { 200, 80 }, false, { 210, 100 } },
        { { 0, 0 }, false, { 10, 20 } },
        { { 40, 40 }, true, { 50, 74 } },      // below the name label
    };

    auto& group = makeGroup();
    auto& member = make (Ids::uiSlider, "knob", { 10, 20, 40, 40 });
    // Taking a member in does three things that are checked next: it changes the parent, writes
    // the group's name and sets the grouped flag.
    group.setOwned (&member, 0, true);

    ASSERT_EQ (&group.getContent(), member.getParentComponent());
    EXPECT_EQ (juce::String ("box"), member.getProperty (Ids::componentGroupName).toString());
    EXPECT_TRUE ((bool) member.getProperty (Ids::componentGroupped));
    EXPECT_EQ (juce::Array<VorelComponent*> ({ &member }), group.getOwnedChildren());

    for (const auto& c : cases)
    {
        group.setProperty (Ids::componentLabelVisible, c.labelVisible, false);
        group.setTopLeftPosition (c.groupAt);
        EXPECT_EQ (c.memberOnCanvas, onCanvas (member)) << c.groupAt.toString();
        EXPECT_EQ (juce::String ("10 20 40 40"), member.getProperty (Ids::componentRectangle).toString())
            << "the member's own rectangle is inside the group";
    }

    // Renaming the group renames it in its members.
    group.getOwner().setProperty (Ids::name, "frame", false);
    EXPECT_EQ (juce::String ("frame"), member.getProperty (Ids::componentGroupName).toString());
}

// Leaving a group: back on the layer; the name stays only with a panel scheme of 1 or more, and
// then only members still marked as grouped are adopted again.
TEST_F (ComponentGroup, LeavingKeepsTheNameOnlyWithAPanelScheme)
{
    struct Case { int scheme; const char* nameAfter; bool adoptedAgain; };
    // No case adopts the member again, but for different reasons. With scheme 0 the name has been
    // cleared, so nothing links the two; with 1 and 4 the name still matches, but the flag is off.
    const Case cases[] = { { 0, "", false }, { 1, "box", false }, { 4, "box", false } };

    for (const auto& c : cases)
    {
        panel.setProperty (Ids::panelScheme, c.scheme, false);
        auto& group = makeGroup();
        auto& member = make (Ids::uiSlider, "knob", { 10, 20, 40, 40 });
        group.setOwned (&member, 0, true);

        // Clearing the flag is what makes the member leave; no method of the group is called for
        // it.
        member.setProperty (Ids::componentGroupped, false, false);
        EXPECT_EQ (canvas.getCurrentLayer(), member.getParentComponent()) << c.scheme;
        EXPECT_TRUE (member.isVisible());
        EXPECT_EQ (juce::String (c.nameAfter), member.getProperty (Ids::componentGroupName).toString()) << c.scheme;

        group.restoreOwnedChildren();
        EXPECT_EQ (c.adoptedAgain, member.getParentComponent() == &group.getContent()) << c.scheme;

        // Both are removed so that the next round can create "box" and "knob" again without
        // meeting the old ones.
        panel.removeModulator (&member.getOwner());
        panel.removeModulator (&group.getOwner());
    }

    // With scheme 0 the name alone decides.
    panel.setProperty (Ids::panelScheme, 0, false);
    auto& group = makeGroup();
    auto& member = make (Ids::uiSlider, "knob", { 10, 20, 40, 40 });
    // The grouped flag isn't set here, so under scheme 0 a matching name is enough for adoption.
    member.setProperty (Ids::componentGroupName, "box", false);
    group.restoreOwnedChildren();
    EXPECT_EQ (&group.getContent(), member.getParentComponent());
}

// A selection dropped on the group: every selected component but the group itself, its members and
// locked ones moves in, with the selection's top-left corner at the drop point.
TEST_F (ComponentGroup, DroppingASelectionGroupsAllButTheGroupAndLockedOnes)
{
    auto& group = makeGroup ({ 300, 0, 200, 200 });
    auto& a = make (Ids::uiSlider, "a", { 20, 30, 40, 40 });
    auto& b = make (Ids::uiButton, "b", { 80, 50, 88, 32 });
    // Locked and left of the others, it stays behind but still supplies the left edge, 10, of the
    // selection's box.
    auto& locked = make (Ids::uiSlider, "locked", { 10, 200, 40, 40 });
    locked.setProperty (Ids::componentIsLocked, true, false);

    auto* selection = canvas.getSelection();
    ASSERT_NE (nullptr, selection);
    for (auto* c : { (VorelComponent*) &a, (VorelComponent*) &b, (VorelComponent*) &group, &locked })
        selection->addToSelection (c);

    EXPECT_FALSE (group.isInterestedInDragSource ({ "something else", nullptr, {} }));
    EXPECT_TRUE (group.isInterestedInDragSource ({ "__vorel_component_selection", &canvas, {} }));

    // The drop checks the description again, so a foreign drag does nothing even though its source
    // is the canvas.
    group.itemDropped ({ "something else", &canvas, { 5, 5 } });
    EXPECT_TRUE (group.getOwnedChildren().isEmpty());

    // The selection's box starts at (10, 0), the group's own left edge counts too: (10, 0) moves to (5, 6).
    group.itemDropped ({ "__vorel_component_selection", &canvas, { 5, 6 } });
    EXPECT_EQ (juce::Array<VorelComponent*> ({ &a, &b }), group.getOwnedChildren());
    // The group was selected too but can't go into itself, so it stays on the layer, as does the
    // locked slider.
    EXPECT_EQ (canvas.getCurrentLayer(), group.getParentComponent());
    EXPECT_EQ (canvas.getCurrentLayer(), locked.getParentComponent());
    // Both members move by the same offset, (5 - 10, 6 - 0) = (-5, 6), which keeps their distance:
    // (20, 30) becomes (15, 36) and (80, 50) becomes (75, 56).
    EXPECT_EQ (juce::Rectangle<int> (15, 36, 40, 40), a.getBounds());
    EXPECT_EQ (juce::Rectangle<int> (75, 56, 88, 32), b.getBounds());
}

TEST_F (ComponentGroup, AScriptLookAndFeelReachesEveryMember)
{
    auto& group = makeGroup();
    auto& member = make (Ids::uiSlider, "knob", { 10, 20, 40, 40 });
    group.setOwned (&member, 0, true);

    juce::LookAndFeel_V2 look;
    // The call starts at the layer, so reaching the member means going down through the group and
    // its content area.
    setCustomLookAndFeelForChildren (canvas.getCurrentLayer(), &look);
    EXPECT_EQ (&look, &group.getLookAndFeel());
    EXPECT_EQ (&look, &member.getLookAndFeel());

    // Besides testing the reset, this takes the look off components that live in the fixture and
    // so outlast this local object.
    setCustomLookAndFeelForChildren (canvas.getCurrentLayer(), nullptr);
    EXPECT_NE (&look, &member.getLookAndFeel());
}

// Scripts reach a group as a "VorelComponent": its text, its bounds (the members go along) and its
// properties.
TEST_F (ComponentGroup, ScriptsSetTheTextAndMoveTheGroupWithItsMembers)
{
    auto& group = makeGroup();
    auto& member = make (Ids::uiSlider, "knob", { 10, 20, 40, 40 });
    group.setOwned (&member, 0, true);

    auto& lua = *panel.getLuaManager();
    // The pieces are joined into one chunk, so the space ending each piece is needed to keep the
    // statements apart. Here the colour is given without the 0x used elsewhere and must be read
    // the same way.
    ASSERT_TRUE (lua.runCode ("g = panel:getModulatorByName('box'):getComponent() "
                              "g:setComponentText('Mixer') g:setBounds(200, 80, 128, 128) "
                              "g:setPropertyString('uiGroupTextColour', 'ff00ff00') "
                              "seen = g:getComponentText() .. ' ' .. g:getX()", "test"))
        << lua.getLastError();

    EXPECT_EQ (juce::String ("Mixer 200"), juce::String (luabind::object_cast<std::string> (
                  luabind::globals (lua.getLuaState())["seen"])));
    // The script moved the group to (200, 80), and the member at (10, 20) inside it follows to
    // (210, 100).
    EXPECT_EQ (juce::Point<int> (210, 100), onCanvas (member));
    EXPECT_EQ (juce::Colour (0xff00ff00), group.getTextLabel().findColour (juce::Label::textColourId));
}
