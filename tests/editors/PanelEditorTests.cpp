/*
 * Drives a panel's editor through a live fixture and checks the defaults it stores, the shift that
 * moves a selection, the reach of edit mode and the arrival of the property pane. Editor, panel
 * and canvas come from the shared base and are built anew for each test, so nothing carries over.
 * The pane test depends on order: size the editor, run pending messages, paint once, run messages
 * again, then look for the pane.
 */
#include "components/ComponentTestSupport.h"
#include "components/VorelComponentSelection.h"
#include "editors/VorelPanelProperties.h"
#include "editors/VorelPanelComponentProperties.h"

namespace
{
    struct EditorsPanelEditor : public ::testing::Test, public CanvasTest::PanelCanvas {};
}

TEST_F (EditorsPanelEditor, WritesItsDefaultsIntoItsTreeInThePanelTree)
{
    const auto& tree = editor.getObjectTree();
    EXPECT_EQ (tree.getParent(), panel.getPanelTree());
    EXPECT_EQ (1, (int) tree.getProperty (Ids::uiPanelBackgroundGradientType));
    EXPECT_EQ (juce::String ("0xffffffff"), tree.getProperty (Ids::uiPanelBackgroundColour1).toString());
    EXPECT_EQ (juce::String ("-- None"), tree.getProperty (Ids::uiPanelImageResource).toString());
    EXPECT_EQ (64, (int) tree.getProperty (Ids::uiPanelImageLayout));
    EXPECT_EQ (255, (int) tree.getProperty (Ids::uiPanelImageAlpha));
    EXPECT_EQ (8, (int) tree.getProperty (Ids::uiPanelSnapSize));
    EXPECT_EQ (juce::String ("-- None"), tree.getProperty (Ids::luaPanelFileDragExitHandler).toString());
    EXPECT_TRUE (tree.hasProperty (Ids::lastBrowsedComponentDir));
    ASSERT_NE (nullptr, editor.getSelection());
    ASSERT_NE (nullptr, editor.getCanvas());
}

TEST_F (EditorsPanelEditor, SelectionMoveTransformTakesTheBoundingBoxToThePoint)
{
    // An empty selection has no bounding box to move, so the result is the identity.
    EXPECT_TRUE (editor.getSelectionMoveTransform (10, 10).isIdentity());

    auto& a = add (Ids::uiSlider, 40, 50);
    auto& b = add (Ids::uiSlider, 100, 30);
    editor.getSelection()->selectOnly (&a);
    editor.getSelection()->addToSelection (&b);

    // The box starts at the smallest x and the smallest y of the two, (40, 30), a corner neither
    // slider has. Reaching (10, 10) takes 10 - 40 = -30 and 10 - 30 = -20.
    EXPECT_EQ (juce::AffineTransform::translation (-30.0f, -20.0f), editor.getSelectionMoveTransform (10, 10));
}

TEST_F (EditorsPanelEditor, EditModeReachesThePanelsComponents)
{
    auto& slider = add (Ids::uiSlider);
    // A component hidden by its own property still has to appear in edit mode, or it could not be
    // selected there.
    slider.setProperty (Ids::componentVisibility, false, false);

    setEditMode (false);
    EXPECT_FALSE (panel.getEditMode());
    EXPECT_FALSE (slider.isVisible());

    setEditMode (true);
    EXPECT_TRUE (panel.getEditMode());
    EXPECT_TRUE (slider.isVisible());
}

TEST_F (EditorsPanelEditor, ThePaneComesRightAfterTheFirstPictureInThePlaceKeptForIt)
{
    editor.setSize (1000, 600);
    VorelTest::runMessageLoopUntilIdle();
    const auto canvasPlace = editor.getPanelViewport()->getBounds();

    // Until the editor has been painted once, the canvas is all there is beside the bar.
    const auto findPane = [this]() -> VorelPanelProperties*
    {
        // Searches the children directly, so the check does not rest on what getPropertyPane
        // answers before the first paint.
        for (auto* child : editor.getChildren())
            if (auto* pane = dynamic_cast<VorelPanelProperties*> (child))
                return pane;

        return nullptr;
    };

    ASSERT_EQ (nullptr, findPane());
    EXPECT_LT (canvasPlace.getRight(), 900) << "the pane's place is kept from the start";

    juce::Image picture (juce::Image::ARGB, 1000, 600, true);
    {
        // Painting into an image serves as the first picture, so no window is needed.
        juce::Graphics g (picture);
        editor.paintEntireComponent (g, false);
    }

    // Pending messages run before the search, so a pane created by a message sent from the paint
    // counts too.
    VorelTest::runMessageLoopUntilIdle();
    auto* pane = findPane();
    ASSERT_NE (nullptr, pane);
    EXPECT_EQ (pane, editor.getPropertyPane());
    EXPECT_TRUE (pane->isVisible());
    EXPECT_EQ (canvasPlace, editor.getPanelViewport()->getBounds()) << "the canvas does not move when the pane comes";
    EXPECT_GE (pane->getX(), canvasPlace.getRight());
    EXPECT_EQ (editor.getWidth(), pane->getRight());

    // With nothing selected it shows the panel's rows, as it always did.
    EXPECT_TRUE (pane->getComponentProperties()->getSectionNames().contains ("Panel"));
}
