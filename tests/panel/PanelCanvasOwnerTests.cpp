// What a panel gives its canvas and components: the editor's settings (and when asking makes the
// editor), fonts, images, the undo history, its modulators' components, and a canvas whose editor
// outlives the panel.
#include "application/VorelManagerFixture.h"
#include "application/VorelFontManager.h"
#include "components/VorelCanvasOwner.h"
#include "components/VorelComponent.h"
#include "components/VorelPanelCanvas.h"
#include "editors/VorelPanelEditor.h"
#include "midi/VorelModulator.h"
#include "panel/VorelPanel.h"
#include "core/VorelIds.h"

namespace
{
    // A panel made on its own: it has no editor until something asks for one.
    struct PanelCanvasOwner : public ::testing::Test
    {
        // The panel below refers to this fixture's manager, so the fixture must be declared first
        // and destroyed last.
        VorelTest::ManagerFixture fixture;
        VorelPanel panel { *fixture.manager, "Owner" };
        // The tests call through this interface, as a canvas does, and use the panel itself to set
        // things up and compare.
        VorelCanvasOwner& canvasOwner = panel;

        // Creating a modulator and giving it a component are separate steps; setting the component
        // type is what makes the component. Tests that need a modulator without one call
        // createCanvasModulator alone.
        VorelModulator& addWithComponent (const juce::Identifier& type)
        {
            auto* modulator = canvasOwner.createCanvasModulator (type);
            modulator->setComponentType (type);
            return *modulator;
        }
    };
}

TEST_F (PanelCanvasOwner, WithoutAnEditorReadsDefaultsAndMakesOneOnlyWhenAsked)
{
    ASSERT_EQ (nullptr, panel.getEditor (false));

    EXPECT_FALSE (canvasOwner.isCanvasInEditMode (false));
    EXPECT_FALSE (canvasOwner.isCanvasDisabledOnEdit());
    EXPECT_FLOAT_EQ (0.5f, canvasOwner.getCanvasInvisibleComponentAlpha());
    // Asked again after the three reads: any of them making an editor on the way would show up
    // here.
    EXPECT_EQ (nullptr, panel.getEditor (false)) << "reading the settings makes no editor";

    // Passing true makes the editor, so the getEditor (false) that follows finds one although it
    // makes none itself.
    const bool editMode = canvasOwner.isCanvasInEditMode (true);
    auto* editor = panel.getEditor (false);
    ASSERT_NE (nullptr, editor);
    EXPECT_EQ ((bool) editor->getProperty (Ids::uiPanelEditMode), editMode);
    EXPECT_EQ (&editor->getEditorComponent(), canvasOwner.getCanvasPopupParent());
}

TEST_F (PanelCanvasOwner, ReadsTheEditorSettings)
{
    // The alpha is a var so that a case can hold a number, text such as "0.75", or nothing.
    struct Case { bool editMode; bool disabledOnEdit; juce::var alpha; float expectedAlpha; };
    const Case cases[] =
    {
        { true, false, 0.25, 0.25f },
        { false, true, 1.0, 1.0f },
        { true, true, "0.75", 0.75f },
        { false, false, {}, 0.5f },          // no alpha in the tree
    };

    auto& editor = *panel.getEditor (true);

    for (const auto& c : cases)
    {
        editor.setProperty (Ids::uiPanelEditMode, c.editMode, false);
        editor.setProperty (Ids::uiPanelDisabledOnEdit, c.disabledOnEdit, false);

        // The case before leaves 0.75 in the tree. The property has to be removed, or the last
        // case would read that value in place of the 0.5 default.
        if (c.alpha.isVoid())
            editor.getObjectTree().removeProperty (Ids::uiPanelInvisibleComponentAlpha, nullptr);
        else
            editor.setProperty (Ids::uiPanelInvisibleComponentAlpha, c.alpha, false);

        EXPECT_EQ (c.editMode, canvasOwner.isCanvasInEditMode (false));
        // Once an editor exists the argument makes no difference: both forms read the same
        // setting.
        EXPECT_EQ (c.editMode, canvasOwner.isCanvasInEditMode (true));
        EXPECT_EQ (c.disabledOnEdit, canvasOwner.isCanvasDisabledOnEdit());
        EXPECT_FLOAT_EQ (c.expectedAlpha, canvasOwner.getCanvasInvisibleComponentAlpha());
    }
}

TEST_F (PanelCanvasOwner, FontsAreThoseOfTheManagersFontManager)
{
    auto& fonts = fixture.manager->getFontManager();

    for (const auto& font : { juce::Font (12.0f), juce::Font (20.0f, juce::Font::bold), juce::Font (7.5f, juce::Font::italic) })
    {
        // Goes from font to text and back, comparing each step with the font manager, so text
        // written by one can be read by the other.
        const auto text = canvasOwner.getCanvasFontText (font);
        EXPECT_EQ (fonts.getStringFromFont (font), text);
        EXPECT_EQ (fonts.getFontFromString (text), canvasOwner.getCanvasFont (text)) << text;
    }

    // Empty text isn't special to the panel: it gives whatever font the font manager gives for it.
    EXPECT_EQ (fonts.getFontFromString ({}), canvasOwner.getCanvasFont ({}));
}

TEST_F (PanelCanvasOwner, AnImageOfAMissingResourceIsInvalid)
{
    EXPECT_FALSE (canvasOwner.getCanvasResourceImage ("no such resource").isValid());
}

TEST_F (PanelCanvasOwner, UndoIsThePanelsAndARestoreLeavesThePanelUnchanged)
{
    EXPECT_EQ (static_cast<juce::UndoManager*> (panel.getUndoManager()), canvasOwner.getCanvasUndoManager());

    // Moves the count away from the saved one first; otherwise the check below would pass even if
    // markCanvasRestored did nothing.
    panel.setChangeCount (panel.getSavedChangeCount() + 3);
    canvasOwner.markCanvasRestored();
    EXPECT_FALSE (panel.hasChangedSinceSaved());
}

TEST_F (PanelCanvasOwner, KnowsTheComponentsOfItsModulatorsInPanelOrder)
{
    auto& first = addWithComponent (Ids::uiSlider);
    // Sits between the two others, so the list must skip it: three modulators give two components,
    // with the second one at index 1 and no null entry.
    canvasOwner.createCanvasModulator (Ids::uiSlider);      // no component yet
    auto& second = addWithComponent (Ids::uiCustomComponent);

    const auto components = canvasOwner.getCanvasComponents();
    ASSERT_EQ (2, components.size());
    EXPECT_EQ (first.getComponent(), components[0]);
    EXPECT_EQ (second.getComponent(), components[1]);
    // A component leads back to the panel through the same interface.
    EXPECT_EQ (&canvasOwner, &components[0]->getCanvasOwner());

    // Components are looked up by the name property of their modulator, so both names have to be
    // set before the lookups.
    first.setProperty (Ids::name, "first", false);
    second.setProperty (Ids::name, "second", false);
    EXPECT_EQ (first.getComponent(), canvasOwner.getCanvasComponent ("first"));
    EXPECT_EQ (second.getComponent(), canvasOwner.getCanvasComponent ("second"));
    EXPECT_EQ (nullptr, canvasOwner.getCanvasComponent ("no such modulator"));

    // A real slider component on another panel under the same manager: belonging is decided by the
    // panel, not by the type or by being non-null.
    VorelPanel other (*fixture.manager, "Other");
    auto* foreign = other.createNewModulator (Ids::uiSlider);
    foreign->setComponentType (Ids::uiSlider);

    EXPECT_TRUE (canvasOwner.isCanvasComponent (components[1]));
    EXPECT_FALSE (canvasOwner.isCanvasComponent (foreign->getComponent()));
    EXPECT_FALSE (canvasOwner.isCanvasComponent (nullptr));
}

TEST (PanelCanvasOwnerLifetime, TheCanvasOfAnEditorThatOutlivesItsPanelReachesNoPanel)
{
    VorelTest::ManagerFixture fixture;
    auto panel = std::make_unique<VorelPanel> (*fixture.manager, "Gone");
    auto* editor = panel->getEditor (true);      // the manager's document area owns it
    auto* canvas = editor->getCanvas();
    ASSERT_NE (nullptr, canvas);
    // The cast turns the panel pointer into its base class pointer, the type that the canvas hands
    // out.
    EXPECT_EQ (static_cast<VorelCanvasOwner*> (panel.get()), canvas->getCanvasOwner());

    // Only the panel goes. The editor and canvas stay valid because the document area still holds
    // them, so the raw pointers may be used below.
    panel.reset();

    EXPECT_EQ (nullptr, canvas->getCanvasOwner());
    // These writes and the resize make the editor and canvas react as they would in use, now with
    // no panel to ask for an image or a method. The resize must still reach the editor's own
    // rectangle property.
    editor->setProperty (Ids::uiPanelImageResource, "anything", false);
    editor->setProperty (Ids::luaPanelResized, "anything", false);
    canvas->setSize (321, 123);
    EXPECT_FALSE (canvas->getBackgroundImage().isValid());
    EXPECT_EQ (juce::String ("0 0 321 123"), editor->getProperty (Ids::uiPanelCanvasRectangle).toString());
}
