/*
 * Checks a component that picks the font and background colour of a code editor and shows the
 * choice in a preview. Each test builds it from a fixture whose value tree plays the stored editor
 * state: the component takes its starting values from that tree, its controls change the font,
 * colour and preview, and storeInto writes the result back. A second component built on the same
 * tree proves that the stored texts can be read again. Changes announced asynchronously need a run
 * of the message loop before they are checked.
 */
#include "application/VorelManagerFixture.h"
#include "application/VorelFontManagerCodeEditorFonts.h"
#include "editors/lua/VorelLuaMethodCodeEditorSettings.h"
#include "components/VorelColourSelectorComp.h"
#include "support/VorelTestHelpers.h"
#include "core/VorelIds.h"
#include <gtest/gtest.h>

namespace
{
    // What a settings component is built from. The tree starts without properties, so a test that
    // sets none sees the defaults.
    struct SettingsFixture
    {
        VorelTest::ManagerFixture manager;
        // Must stay below the manager: it takes the manager's font manager on construction, and as
        // members are destroyed in reverse order it also goes before the manager does.
        VorelFontManagerCodeEditorFonts fonts { manager.manager->getFontManager() };
        juce::ValueTree editorState { Ids::luaMethodEditor };
    };
}

TEST (EditorsLuaCodeEditorSettings, StartOnTheDefaultMonospacedFontOnWhite)
{
    SettingsFixture fixture;
    VorelLuaMethodCodeEditorSettings settings (fixture.fonts, fixture.editorState);

    EXPECT_EQ (settings.getFont().getTypefaceName(), VorelFontManager::getDefaultMonoFontName());
    EXPECT_FLOAT_EQ (settings.getFont().getHeight(), 14.0f);
    EXPECT_FALSE (settings.getFont().isBold());
    EXPECT_EQ (settings.getColour(), juce::Colours::white);
    EXPECT_EQ (settings.getPreview().findColour (juce::CodeEditorComponent::backgroundColourId), juce::Colours::white);
    EXPECT_EQ (settings.getWidth(), 320);
    EXPECT_EQ (settings.getHeight(), 200);
    EXPECT_FALSE (settings.getFontCombo().isTextEditable());
}

TEST (EditorsLuaCodeEditorSettings, ChoiceIsStoredInTheEditorStateAndReadBack)
{
    SettingsFixture fixture;
    auto& fontManager = fixture.manager.manager->getFontManager();
    // The expected name is the second entry of the program's own list, so the list needs at least
    // two fonts.
    const auto serif = fontManager.getFontList (VorelFontManager::osDefaultFonts)[1].getTypefaceName();

    {
        VorelLuaMethodCodeEditorSettings settings (fixture.fonts, fixture.editorState);
        auto& combo = settings.getFontCombo();

        // The font is looked up by its text because its place in the combo is not fixed here. If
        // no item matches, the selection stays as it was and the typeface check below fails.
        for (int i = 0; i < combo.getNumItems(); ++i)
            if (combo.getItemText (i) == serif)
                combo.setSelectedItemIndex (i, juce::sendNotificationSync);

        settings.getBoldToggle().setToggleState (true, juce::sendNotificationSync);
        settings.getUnderlineToggle().setToggleState (true, juce::sendNotificationSync);
        settings.getSizeSlider().setValue (21.0, juce::sendNotificationSync);
        // The colour is typed into the colour field, the one every colour of the program uses.
        settings.getColourEditor().getLabel().setText ("ff123456", juce::sendNotificationSync);
        VorelTest::runMessageLoopUntilIdle();

        // The preview follows each change.
        EXPECT_EQ (settings.getPreview().getFont().getTypefaceName(), serif);
        EXPECT_FLOAT_EQ (settings.getPreview().getFont().getHeight(), 21.0f);
        EXPECT_EQ (settings.getPreview().findColour (juce::CodeEditorComponent::backgroundColourId), juce::Colour (0xff123456));

        settings.storeInto (fixture.editorState);
    }

    // The first component is gone by now, so the tree alone carries the choice. The colour is kept
    // as eight hex digits with alpha first: ff, then 12, 34 and 56.
    EXPECT_EQ (fixture.editorState[Ids::luaMethodEditorBgColour].toString(), juce::String ("ff123456"));
    EXPECT_EQ (fontManager.getFontFromString (fixture.editorState[Ids::luaMethodEditorFont]).getTypefaceName(), serif);

    VorelLuaMethodCodeEditorSettings again (fixture.fonts, fixture.editorState);
    const auto font = again.getFont();
    EXPECT_EQ (font.getTypefaceName(), serif);
    EXPECT_FLOAT_EQ (font.getHeight(), 21.0f);
    EXPECT_TRUE (font.isBold());
    EXPECT_TRUE (font.isUnderlined());
    EXPECT_FALSE (font.isItalic());
    EXPECT_EQ (again.getColour(), juce::Colour (0xff123456));
    EXPECT_EQ (again.getFontCombo().getText(), serif);
}

TEST (EditorsLuaCodeEditorSettings, ReadsStoredTextsAsTheirReadersDoAndKeepsTheSizeAboveZero)
{
    SettingsFixture fixture;
    // Here the colour carries a 0x prefix, which storeInto does not write, and an alpha of 80;
    // both must survive the reading.
    fixture.editorState.setProperty (Ids::luaMethodEditorBgColour, "0x80ff00ff", nullptr);
    fixture.editorState.setProperty (Ids::luaMethodEditorFont, "<Monospaced>;9;0;1;0;0;1;3", nullptr);
    VorelLuaMethodCodeEditorSettings settings (fixture.fonts, fixture.editorState);

    EXPECT_EQ (settings.getColour(), juce::Colour (0x80ff00ff));
    EXPECT_TRUE (settings.getItalicToggle().getToggleState());
    EXPECT_FLOAT_EQ (settings.getFont().getHeight(), 9.0f);

    // A height of 0 is asked for and 0.1 comes back, so the font never gets an empty height from
    // the slider.
    settings.getSizeSlider().setValue (0.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (settings.getFont().getHeight(), 0.1f);
}

// The background colour is picked in the colour field's selector, which the field's right click
// opens: the pick reaches the preview and the stored state, alpha included; the selector's reset
// gives opaque black.
TEST (EditorsLuaCodeEditorSettings, AColourPickedInTheFieldsSelectorIsPreviewedAndStored)
{
    SettingsFixture fixture;
    VorelLuaMethodCodeEditorSettings settings (fixture.fonts, fixture.editorState);
    auto& field = settings.getColourEditor();
    EXPECT_EQ (juce::String ("FFFFFFFF"), field.getLabel().getText());

    VorelColourSelectorComp popup (field, true);
    // The selector announces this colour asynchronously, so the field and the preview follow once
    // the message loop has run.
    popup.getSelector().setCurrentColour (juce::Colour (0x80204060), juce::sendNotificationAsync);
    VorelTest::runMessageLoopUntilIdle();

    EXPECT_EQ (juce::Colour (0x80204060), settings.getColour());
    EXPECT_EQ (juce::String ("80204060"), field.getLabel().getText());
    EXPECT_EQ (juce::Colour (0x80204060), settings.getPreview().findColour (juce::CodeEditorComponent::backgroundColourId));
    settings.storeInto (fixture.editorState);
    EXPECT_EQ (juce::String ("80204060"), fixture.editorState[Ids::luaMethodEditorBgColour].toString());

    ASSERT_NE (nullptr, popup.getResetButton());
    // triggerClick posts the click instead of performing it, so the loop must run again before the
    // black can be seen.
    popup.getResetButton()->triggerClick();
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_EQ (juce::Colour (0xff000000), settings.getPreview().findColour (juce::CodeEditorComponent::backgroundColourId));
    settings.storeInto (fixture.editorState);
    EXPECT_EQ (juce::String ("ff000000"), fixture.editorState[Ids::luaMethodEditorBgColour].toString());
}
