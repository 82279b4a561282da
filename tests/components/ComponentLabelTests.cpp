/*
 * Covers the text label and its LCD variant, from the text they show when new to editing, painting
 * and fonts. Text travels in two directions: an edit or an append ends up in the text property,
 * while the display of other modulators' values changes only what is shown. That display arrives
 * through the message loop, so its test runs the loop after each change before it compares. Edits
 * are delivered synchronously and can be checked at once.
 */
#include "components/ComponentTestSupport.h"
#include "components/VorelLabel.h"
#include "components/VorelLCDLabel.h"
#include "components/VorelSlider.h"
#include "components/VorelComponentTypeManager.h"
#include "support/VorelTestHelpers.h"

namespace
{
    struct ComponentLabels : public ::testing::Test, public CanvasTest::PanelCanvas
    {
        CanvasTest::MidiCapture capture;

        template <typename Widget>
        Widget& make (const juce::Identifier& type, int x = 0, int y = 0)
        {
            setEditMode (false);
            return dynamic_cast<Widget&> (add (type, x, y));
        }
    };
}

TEST_F (ComponentLabels, NewLabelsShowTheirTextAndAreStatic)
{
    auto& label = make<VorelLabel> (Ids::uiLabel);
    auto& lcd = make<VorelLCDLabel> (Ids::uiLCDLabel);

    // The casts give the list one element type, so that both labels go through the same checks.
    for (VorelLabelBase* l : { (VorelLabelBase*) &label, (VorelLabelBase*) &lcd })
    {
        EXPECT_EQ (juce::String ("Label text"), l->getComponentText());
        EXPECT_TRUE ((bool) l->getOwner().getProperty (Ids::modulatorIsStatic));
        EXPECT_FALSE ((bool) l->getOwner().getProperty (Ids::modulatorVstExported));
    }

    EXPECT_EQ (juce::Rectangle<int> (0, 0, 88, 24), label.getLocalBounds());
    EXPECT_EQ (juce::Rectangle<int> (0, 0, 96, 32), lcd.getLocalBounds());
    EXPECT_EQ (Ids::uiLabel, VorelComponentTypeManager::getComponentType (&label));
    EXPECT_EQ (Ids::uiLCDLabel, VorelComponentTypeManager::getComponentType (&lcd));

    label.appendText (" 7");
    EXPECT_EQ (juce::String ("Label text 7"), label.getComponentText());
    EXPECT_EQ (juce::String ("Label text 7"), label.getProperty (Ids::uiLabelText).toString());
}

TEST_F (ComponentLabels, DisplayingAllValuesShowsEachChangedModulatorInTheFormat)
{
    auto& label = make<VorelLabel> (Ids::uiLabel);
    auto& slider = make<VorelSlider> (Ids::uiSlider, 100);
    // The label's own first text reaches its modulator before the display starts.
    VorelTest::runMessageLoopUntilIdle (200);
    label.setProperty (Ids::uiLabelDisplaysAllValues, true, false);

    slider.setComponentValue (64.0, true);
    // Runs the processor's pending update now; the message loop that follows gives the label time
    // to show the result.
    slider.getOwner().getProcessor().handleUpdateNowIfNeeded();
    VorelTest::runMessageLoopUntilIdle (200);

    // The value appears in decimal and then in hexadecimal, so 64 is followed by 40.
    const auto expected = slider.getOwner().getName() + "(" + slider.getVisibleName() + ") = 64(40)";
    EXPECT_EQ (expected, label.getComponentText());
    // Shown values must not overwrite the label's own text, which the property still holds.
    EXPECT_EQ (juce::String ("Label text"), label.getProperty (Ids::uiLabelText).toString());

    // Excluded components, and a label that stopped displaying, show nothing new.
    slider.setProperty (Ids::componentExcludedFromLabelDisplay, true, false);
    slider.setComponentValue (10.0, true);
    slider.getOwner().getProcessor().handleUpdateNowIfNeeded();
    VorelTest::runMessageLoopUntilIdle (200);
    EXPECT_EQ (expected, label.getComponentText());

    // The exclusion is lifted first, so an unchanged text can only be due to the label having
    // stopped its display.
    slider.setProperty (Ids::componentExcludedFromLabelDisplay, false, false);
    label.setProperty (Ids::uiLabelDisplaysAllValues, false, false);
    slider.setComponentValue (20.0, true);
    slider.getOwner().getProcessor().handleUpdateNowIfNeeded();
    VorelTest::runMessageLoopUntilIdle (200);
    EXPECT_EQ (expected, label.getComponentText());
}

TEST_F (ComponentLabels, TheEditorKeepsTheLengthAndCharacterLimits)
{
    struct Case { int maxLength; const char* allowed; const char* typed; const char* kept; };
    // Characters are filtered before the length is cut: "12a345" loses its a and then keeps three
    // digits, whereas cutting first would leave just "12". An empty list of allowed characters
    // allows all of them, and a negative length sets no limit that "abc" would meet.
    const Case cases[] =
    {
        { 3, "0123456789", "12a345", "123" },
        { 1024, "", "any text!", "any text!" },
        { -5, "", "abc", "abc" },
    };

    for (const auto& c : cases)
    {
        auto& label = make<VorelLabel> (Ids::uiLabel);
        label.setProperty (Ids::uiLabelInputMaxLength, c.maxLength, false);
        label.setProperty (Ids::uiLabelInputAllowedChars, c.allowed, false);

        // The editor is handed over to the caller, so the test has to delete it.
        std::unique_ptr<juce::TextEditor> editor (dynamic_cast<VorelLabelInternal&> (label.getOwnedLabel()).createEditorComponent());
        ASSERT_NE (nullptr, editor);
        editor->insertTextAtCaret (c.typed);
        EXPECT_EQ (juce::String (c.kept), editor->getText()) << c.typed;
    }
}

TEST_F (ComponentLabels, AnEditSetsTheTextCallsTheMethodOnceAndHandsZeroToTheModulator)
{
    // The global counter doesn't exist before the first call, hence the fallback to 0.
    addMethod ("textChanged", "function textChanged(label, text)\n calls = (calls or 0) + 1\n lastText = text\nend");
    auto& label = make<VorelLabel> (Ids::uiLabel);
    label.setProperty (Ids::uiLabelChangedCbk, "textChanged", false);

    label.getOwnedLabel().setText ("edited", juce::sendNotificationSync);

    EXPECT_EQ (juce::String ("edited"), label.getProperty (Ids::uiLabelText).toString());
    // Storing the edited text in the property must not trigger the method a second time.
    EXPECT_EQ (1.0, luaNumber ("calls"));
    EXPECT_EQ (juce::String ("edited"), juce::String (luabind::object_cast<std::string> (
                  luabind::globals (panel.getLuaManager()->getLuaState())["lastText"])));
    EXPECT_EQ (changedByGUI, label.getOwner().getProcessor().getChangeSource());
}

TEST_F (ComponentLabels, PaintingFollowsTheOutlineAndFitFont)
{
    auto& label = make<VorelLabel> (Ids::uiLabel);
    label.setProperty (Ids::componentLabelVisible, false, false);
    // Without text the pixel in the middle shows the plain background colour.
    label.setProperty (Ids::uiLabelText, "", false);
    label.setProperty (Ids::uiLabelBgColour, "0xff00ff00", false);
    label.setSize (40, 20);
    EXPECT_TRUE (CanvasTest::near (CanvasTest::pixelOf (label, 20, 10), juce::Colours::lime));

    // The outline is drawn round the edge in its colour.
    label.setProperty (Ids::uiLabelOutline, 3, false);
    label.setProperty (Ids::uiLabelOutlineColour, "0xffff0000", false);
    EXPECT_TRUE (CanvasTest::near (CanvasTest::pixelOf (label, 0, 0), juce::Colours::red));
    // An outline of 3 at the top and bottom uses up all 6 rows, leaving no inside. The pixel read
    // next only forces a paint at that size.
    label.setSize (20, 6);
    (void) CanvasTest::pixelOf (label, 1, 1);

    label.setProperty (Ids::uiLabelOutline, 0, false);
    label.setProperty (Ids::uiLabelFitFont, true, false);
    label.setSize (80, 40);
    // With the font fitted, its height is the label's height less 2: 40 - 2 = 38.
    EXPECT_FLOAT_EQ (38.0f, label.getOwnedLabel().getFont().getHeight());
}

TEST_F (ComponentLabels, LCDFontsAreTheBuiltInOnesAndDrawTheText)
{
    auto& lcd = make<VorelLCDLabel> (Ids::uiLCDLabel);
    lcd.setProperty (Ids::componentLabelVisible, false, false);
    lcd.setProperty (Ids::uiLabelText, "88", false);
    lcd.setSize (96, 32);

    for (int font = 0; font < 10; ++font)
    {
        lcd.setProperty (Ids::uiLCDLabelFont, font, false);
        const auto name = lcd.getOwnedLabel().getFont().getTypefaceName();
        // A font that failed to load would typically fall back to the default typeface, which this
        // comparison would reveal.
        EXPECT_NE (juce::Font (12.0f).getTypefaceName(), name) << font;

        // The text is drawn in the label's text colour on its black face.
        const auto image = lcd.createComponentSnapshot (lcd.getLocalBounds(), true, 1.0f);
        // Counts pixels by their green part. The black face adds none, so the count comes from the
        // drawn text.
        int lit = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getGreen() > 120)
                    ++lit;

        EXPECT_GT (lit, 20) << font;
    }

    lcd.setProperty (Ids::uiLCDLabelFontHeight, 0.05, false);
    // The height asked for, 0.05, is raised to a minimum of 0.1.
    EXPECT_FLOAT_EQ (0.1f, lcd.getOwnedLabel().getFont().getHeight());
}
