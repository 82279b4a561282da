#include "application/VorelManagerFixture.h"
#include "application/VorelFontManager.h"
#include <gtest/gtest.h>

TEST (ApplicationFontManager, FontTextsAreReadAndWrittenBack)
{
    VorelTest::ManagerFixture fixture;
    auto& fonts = fixture.manager->getFontManager();

    struct Case { const char* text; const char* typeface; float height; bool bold, italic, underlined;
                  float kerning, scale; const char* writtenBack; };
    const Case cases[] =
    {
        { "<Sans-Serif>;12;0;0;0;0;1;3", "<Sans-Serif>", 12.0f, false, false, false, 0.0f, 1.0f, "<Sans-Serif>;12;0;0;0;0;1;3" },
        { "<Sans-Serif>;12;0;0;0;0.42;1;3", "<Sans-Serif>", 12.0f, false, false, false, 0.42f, 1.0f, "<Sans-Serif>;12;0;0;0;0.42;1;3" },
        { "<Monospaced>;16;0;0;0;0;1.45;3", "<Monospaced>", 16.0f, false, false, false, 0.0f, 1.45f, "<Monospaced>;16;0;0;0;0;1.45;3" },
        { "<Sans-Serif>;15;1;0;0;0;1;3", "<Sans-Serif>", 15.0f, true, false, false, 0.0f, 1.0f, "<Sans-Serif>;15;1;0;0;0;1;3" },
        { "", "<Sans-Serif>", 15.0f, false, false, false, 0.0f, 1.0f, nullptr },
        { "Arial", "<Sans-Serif>", 10.0f, false, false, false, 0.0f, 1.0f, nullptr },
        { "Arial;0", "Arial", 0.1f, false, false, false, 0.0f, 1.0f, nullptr },
        { "Arial;20000", "Arial", 10000.0f, false, false, false, 0.0f, 1.0f, nullptr },
        { "Arial;12;1;1;1", "Arial", 12.0f, true, true, true, 0.0f, 1.0f, nullptr },
        // Not installed, category 4: looked up among the placeholders, so the default typeface.
        { "No Such Face;13;0;0;0;0;1;4", "<Sans-Serif>", 13.0f, false, false, false, 0.0f, 1.0f, nullptr },
        // No panel imports it: the default typeface.
        { "Panel Face;13;0;0;0;0;1;1", "<Sans-Serif>", 13.0f, false, false, false, 0.0f, 1.0f, nullptr },
        { "<Serif>;nan;x;;;inf;;3", "<Serif>", 0.1f, false, false, false, 0.0f, 1.0f, nullptr },
    };

    for (const auto& c : cases)
    {
        const auto font = fonts.getFontFromString (c.text);
        EXPECT_EQ (font.getTypefaceName(), c.typeface) << c.text;
        EXPECT_NEAR (font.getHeight(), c.height, 1e-3) << c.text;
        EXPECT_EQ (font.isBold(), c.bold) << c.text;
        EXPECT_EQ (font.isItalic(), c.italic) << c.text;
        EXPECT_EQ (font.isUnderlined(), c.underlined) << c.text;
        EXPECT_NEAR (font.getExtraKerningFactor(), c.kerning, 1e-5) << c.text;
        EXPECT_NEAR (font.getHorizontalScale(), c.scale, 1e-5) << c.text;

        if (c.writtenBack != nullptr)
            EXPECT_EQ (fonts.getStringFromFont (font), c.writtenBack);
    }
}

TEST (ApplicationFontManager, ListsCategoriesAndTheChoiceBox)
{
    VorelTest::ManagerFixture fixture;
    auto& fonts = fixture.manager->getFontManager();

    EXPECT_EQ (fonts.getFontList (VorelFontManager::osDefaultFonts).size(), 3);
    EXPECT_EQ (fonts.getFontCategory (juce::Font ("<Serif>", 14.0f, 0)), VorelFontManager::osDefaultFonts);
    EXPECT_EQ (fonts.getFontCategory (juce::Font ("No Such Face", 14.0f, 0)), VorelFontManager::noCategory);

    const auto& installed = fonts.getFontList (VorelFontManager::osFonts);
    ASSERT_FALSE (installed.isEmpty()) << "fontconfig lists the system's fonts";
    EXPECT_EQ (fonts.getFontCategory (installed.getFirst()), VorelFontManager::osFonts);

    juce::ComboBox first, second;
    fonts.fillCombo (first);
    fonts.fillCombo (second);
    ASSERT_EQ (first.getNumItems(), second.getNumItems());
    ASSERT_GT (first.getNumItems(), 3);
    EXPECT_EQ (first.getItemText (0), "<Monospaced>");
    EXPECT_EQ (first.getItemText (1), second.getItemText (1));
    EXPECT_NE (first.getItemId (1), second.getItemId (1)) << "ids never repeat between fills";

    const int all = 3 + fonts.getFontList (VorelFontManager::builtInFonts).size() + fonts.getImportedFonts().size() + installed.size();
    const auto& builtIn = fonts.getFontList (VorelFontManager::builtInFonts);
    EXPECT_EQ (fonts.getFont (all).getTypefaceName(),
               builtIn.isEmpty() ? juce::Font().getTypefaceName() : builtIn.getFirst().getTypefaceName())
        << "one past the last installed font gives built-in font 0";

    EXPECT_TRUE (VorelFontManager::getDefaultMonoFontName() == "Courier New"
                 || VorelFontManager::getDefaultMonoFontName() == "<Monospaced>");
}
