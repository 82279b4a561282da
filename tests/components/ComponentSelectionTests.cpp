/*
 * Drives the editor's component selection on a test canvas and checks what follows from it:
 * transforms set back to identity, frames shown or hidden, and the events that empty the
 * selection. The selection's contents and the transforms are read straight after a call, while the
 * frames follow a posted change message, so tests that look at their visibility call deliver()
 * first. Two tests leave the selection out and paint a border into an image to check its pixels.
 */
#include "components/ComponentTestSupport.h"
#include "components/VorelComponentSelection.h"
#include "components/VorelComponentResizableBorder.h"

namespace
{
    struct ComponentSelection : public ::testing::Test, public CanvasTest::PanelCanvas
    {
        VorelComponentSelection& selection = *editor.getSelection();

        // Change messages are posted: the frames follow after the current event.
        void deliver()      { VorelTest::runMessageLoopUntilIdle (200); }
    };

    // The smallest component that can be instantiated: the overrides are stubs, and a value set on
    // it is dropped.
    struct Unrestored : public VorelComponent
    {
        using VorelComponent::VorelComponent;
        void setComponentValue (double, bool) override                  {}
        double getComponentValue() override                             { return 0.0; }
        double getComponentMaxValue() override                          { return 1.0; }
        void customLookAndFeelChanged (juce::LookAndFeel_V2*) override  {}
    };
}

TEST_F (ComponentSelection, SelectingResetsATransformAndClearingResetsAll)
{
    auto& a = add (Ids::uiSlider, 0, 0);
    auto& b = add (Ids::uiSlider, 100, 0);
    auto& c = add (Ids::uiSlider, 200, 0);

    a.setTransform (juce::AffineTransform::translation (5.0f, 5.0f));
    selection.addToSelection (&a);
    EXPECT_TRUE (a.getTransform().isIdentity());

    selection.addToSelection (&b);
    selection.addToSelection (&c);
    // These transforms are set after b and c were selected, so the reset done on selecting can't
    // account for the identity found below; only clearing can.
    b.setTransform (juce::AffineTransform::translation (3.0f, 0.0f));
    c.setTransform (juce::AffineTransform::translation (0.0f, 3.0f));

    selection.clearSelection();
    EXPECT_EQ (0, selection.getNumSelected());

    for (auto* component : { &a, &b, &c })
        EXPECT_TRUE (component->getTransform().isIdentity());
}

TEST_F (ComponentSelection, SelectedComponentsShowTheirFrameUnlessLocked)
{
    auto& slider = add (Ids::uiSlider, 10, 10);
    auto& locked = add (Ids::uiSlider, 100, 10);
    locked.setProperty (Ids::componentIsLocked, true, false);

    selection.selectOnly (&slider);
    selection.addToSelection (&locked);
    deliver();
    EXPECT_TRUE (slider.getResizableBorder()->isVisible());
    EXPECT_EQ (slider.getLocalBounds(), slider.getResizableBorder()->getBounds());
    EXPECT_FALSE (locked.getResizableBorder()->isVisible());

    selection.deselect (&slider);
    deliver();
    EXPECT_FALSE (slider.getResizableBorder()->isVisible());

    locked.setProperty (Ids::componentIsLocked, false, false);
    // Emptied and delivered first, so that selecting the unlocked slider is a change of its own
    // and not one that cancels out within a single message.
    selection.deselectAll();
    deliver();
    selection.selectOnly (&locked);
    deliver();
    EXPECT_TRUE (locked.getResizableBorder()->isVisible());
}

TEST_F (ComponentSelection, OnlyTheLastStateShowsAndARemovedComponentIsPassedOver)
{
    auto& kept = add (Ids::uiSlider, 10, 10);
    auto& left = add (Ids::uiSlider, 100, 10);
    auto& removed = add (Ids::uiSlider, 200, 10);

    // In and out, out and in, both before the change arrives.
    selection.addToSelection (&left);
    selection.deselect (&left);
    // No deliver() comes between these calls: left ends outside after two changes and kept ends
    // inside after three, and the frames must match those end states.
    selection.addToSelection (&kept);
    selection.deselect (&kept);
    selection.addToSelection (&kept);
    deliver();
    EXPECT_TRUE (kept.getResizableBorder()->isVisible());
    EXPECT_FALSE (left.getResizableBorder()->isVisible());

    // In and gone before the change arrives.
    selection.addToSelection (&removed);
    canvas.removeWithMembers ({ &removed });
    deliver();
    EXPECT_FALSE (selection.isSelected (&removed));
    // Compared with the selection, not with a fixed true: whether or not the removal leaves kept
    // selected, its frame must agree.
    EXPECT_EQ (selection.isSelected (&kept), kept.getResizableBorder()->isVisible());
}

TEST_F (ComponentSelection, FrameIsATranslucentOrangeBandWithAnInnerLine)
{
    auto& slider = add (Ids::uiCustomComponent, 0, 0);
    slider.setSize (60, 30);
    auto& border = *slider.getResizableBorder();
    border.setVisible (true);
    border.setBounds (0, 0, 60, 30);

    juce::Image image (juce::Image::ARGB, 60, 30, true);
    {
        juce::Graphics g (image);
        border.paintEntireComponent (g, false);
    }

    // Alpha 0x66 is 102 of 255, or 40 percent. The image starts transparent, so a single coat of
    // the band reads back as this colour.
    const auto band = juce::Colours::orange.withAlpha ((juce::uint8) 0x66);

    for (auto p : { juce::Point<int> (30, 2), juce::Point<int> (2, 15), juce::Point<int> (30, 27), juce::Point<int> (57, 15) })
        EXPECT_TRUE (CanvasTest::near (band, image.getPixelAt (p.x, p.y))) << p.toString();

    // The outline at (5, 5), 50 by 20, just outside the inner area: drawn over the band.
    for (auto p : { juce::Point<int> (5, 10), juce::Point<int> (30, 5), juce::Point<int> (54, 10), juce::Point<int> (30, 24) })
        EXPECT_TRUE (CanvasTest::near (band.overlaidWith (band), image.getPixelAt (p.x, p.y), 3)) << p.toString();

    // The outline covers x 5 to 54 and y 5 to 24, so both points lie inside it, where the frame
    // must leave the component visible.
    EXPECT_EQ (0, image.getPixelAt (30, 15).getAlpha());
    EXPECT_EQ (0, image.getPixelAt (7, 7).getAlpha());
}

TEST_F (ComponentSelection, FramesDrawNothingWhileTheirComponentRestores)
{
    // Built directly and not through add(), so the border is painted before any restoring has
    // finished.
    Unrestored restoring (*panel.createNewModulator (Ids::uiCustomComponent), panel);
    restoring.setSize (60, 30);
    auto& border = *restoring.getResizableBorder();
    border.setBounds (0, 0, 60, 30);

    juce::Image image (juce::Image::ARGB, 60, 30, true);
    {
        juce::Graphics g (image);
        border.paintEntireComponent (g, false);
    }

    EXPECT_EQ (0, image.getPixelAt (2, 2).getAlpha());
}

TEST_F (ComponentSelection, EditModeChangesClearTheSelection)
{
    auto& slider = add (Ids::uiSlider);
    setEditMode (true);
    selection.selectOnly (&slider);

    // The slider was selected after edit mode went on, so it is this switch that has to empty the
    // selection.
    setEditMode (false);
    EXPECT_EQ (0, selection.getNumSelected());
}

TEST_F (ComponentSelection, AComponentThatGoesLeavesTheSelection)
{
    auto& slider = add (Ids::uiSlider);
    selection.selectOnly (&slider);

    panel.removeModulator (&slider.getOwner());
    EXPECT_EQ (0, selection.getNumSelected());
    // The slider is gone by now; this runs the change messages still pending, which must cope
    // without it.
    deliver();
}
