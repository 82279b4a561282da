#include "components/ComponentTestSupport.h"
#include "components/VorelComponentSelection.h"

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
    EXPECT_TRUE (editor.getSelectionMoveTransform (10, 10).isIdentity());

    auto& a = add (Ids::uiSlider, 40, 50);
    auto& b = add (Ids::uiSlider, 100, 30);
    editor.getSelection()->selectOnly (&a);
    editor.getSelection()->addToSelection (&b);

    EXPECT_EQ (juce::AffineTransform::translation (-30.0f, -20.0f), editor.getSelectionMoveTransform (10, 10));
}

TEST_F (EditorsPanelEditor, EditModeReachesThePanelsComponents)
{
    auto& slider = add (Ids::uiSlider);
    slider.setProperty (Ids::componentVisibility, false, false);

    setEditMode (false);
    EXPECT_FALSE (panel.getEditMode());
    EXPECT_FALSE (slider.isVisible());

    setEditMode (true);
    EXPECT_TRUE (panel.getEditMode());
    EXPECT_TRUE (slider.isVisible());
}
