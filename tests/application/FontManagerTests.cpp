/*
 * Checks how the font manager turns font texts into fonts and back, sorts fonts into categories,
 * fills a choice box and lists the installed typefaces. Most tests create a manager of their own
 * and compare its answers with fixed tables or with what JUCE reports directly. Built-in fonts are
 * also drawn into small images, because a correct name alone would not show that the right glyphs
 * are used.
 */
#include "application/VorelManagerFixture.h"
#include "application/VorelFontManager.h"
#include "application/VorelTypefacePreload.h"
#include <gtest/gtest.h>

TEST (ApplicationFontManager, FontTextsAreReadAndWrittenBack)
{
    VorelTest::ManagerFixture fixture;
    auto& fonts = fixture.manager->getFontManager();

    struct Case { const char* text; const char* typeface; float height; bool bold, italic, underlined;
                  float kerning, scale; const char* writtenBack; };
    // The fields are typeface, height, bold, italic, underlined, kerning, horizontal scale and
    // category. Missing or unreadable fields fall back: "<Serif>;nan;x;;;inf;;3" gives height 0.1,
    // no styles, kerning 0 and scale 1. Heights are kept between 0.1 and 10000, so "Arial;0"
    // becomes 0.1 and "Arial;20000" becomes 10000. A name without any semicolon is not taken as a
    // typeface. A null last column skips the write-back check.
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
        // Heights, kerning and scale pass through text and float arithmetic, so they are compared
        // within a tolerance instead of exactly.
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
    // A name found in no list has its own result, so callers can tell it from the real categories.
    EXPECT_EQ (fonts.getFontCategory (juce::Font ("No Such Face", 14.0f, 0)), VorelFontManager::noCategory);

    const auto& installed = fonts.getFontList (VorelFontManager::osFonts);
    // This has to stop the test when it fails, because the first installed font is used below.
    ASSERT_FALSE (installed.isEmpty()) << "fontconfig lists the system's fonts";
    EXPECT_EQ (fonts.getFontCategory (installed.getFirst()), VorelFontManager::osFonts);

    juce::ComboBox first, second;
    fonts.fillCombo (first);
    fonts.fillCombo (second);
    ASSERT_EQ (first.getNumItems(), second.getNumItems());
    // More than three entries means that the box offers fonts beyond the three generic names.
    ASSERT_GT (first.getNumItems(), 3);
    EXPECT_EQ (first.getItemText (0), "<Monospaced>");
    EXPECT_EQ (first.getItemText (1), second.getItemText (1));
    // The same row keeps its text but gets another id in a second fill, so an id identifies a font
    // only within the box it was filled into.
    EXPECT_NE (first.getItemId (1), second.getItemId (1)) << "ids never repeat between fills";

    // getFont takes one index running through all the lists, ending with the installed fonts. With
    // 3 generic, 11 built-in, 0 imported and 40 installed fonts the sum is 54, the valid indexes
    // are 0 to 53, and 54 is the first one past the end.
    const int all = 3 + fonts.getFontList (VorelFontManager::builtInFonts).size() + fonts.getImportedFonts().size() + installed.size();
    const auto& builtIn = fonts.getFontList (VorelFontManager::builtInFonts);
    EXPECT_EQ (fonts.getFont (all).getTypefaceName(),
               builtIn.isEmpty() ? juce::Font().getTypefaceName() : builtIn.getFirst().getTypefaceName())
        << "one past the last installed font gives built-in font 0";

    // Either name is accepted, since the result may differ between machines.
    EXPECT_TRUE (VorelFontManager::getDefaultMonoFontName() == "Courier New"
                 || VorelFontManager::getDefaultMonoFontName() == "<Monospaced>");
}

// The program starts the scan of the installed fonts before its window; the first font manager
// lists what that scan found, and the next ones scan for themselves again.
TEST (ApplicationFontManager, TheFirstFontManagerListsTheFontsOfTheScanStartedBeforeIt)
{
    const auto installedNames = [] (VorelFontManager& fonts)
    {
        juce::StringArray names;
        for (const auto& font : fonts.getFontList (VorelFontManager::osFonts))
            names.add (font.getTypefaceName());
        return names;
    };

    // The scan has to start before the first manager is created, or that manager would have no
    // earlier scan to take over.
    VorelFontManager::startTypefaceScan();
    VorelTest::ManagerFixture first;
    const auto scanned = installedNames (first.manager->getFontManager());

    // Nothing is left to wait for: the font manager took the scan.
    VorelFontManager::finishTypefaceScan();
    VorelTypefacePreload::finish();

    // Created after the scan has been taken, so this manager has to find the fonts itself; both
    // lists must still agree.
    VorelTest::ManagerFixture second;
    const auto expected = juce::Font::findAllTypefaceNames();
    ASSERT_FALSE (expected.isEmpty()) << "fontconfig lists the system's fonts";
    // Comparing string arrays covers order and length as well as names, so a missing, repeated or
    // reordered typeface fails.
    EXPECT_EQ (scanned, expected);
    EXPECT_EQ (installedNames (second.manager->getFontManager()), expected);
}

namespace
{
    // White text on a cleared, black image of fixed size, so two results differ only through the
    // font that was passed in.
    juce::Image drawText (const juce::Font& font)
    {
        juce::Image image (juce::Image::RGB, 160, 40, true);
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.setFont (font);
        g.drawText ("A8x3g", image.getBounds(), juce::Justification::centredLeft, false);
        return image;
    }

    // Expects images of equal size, since the bounds come from the first one alone; drawText
    // guarantees that here.
    int differingPixels (const juce::Image& a, const juce::Image& b)
    {
        int count = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    ++count;
        return count;
    }
}

TEST (ApplicationFontManager, FontTextsNamingBuiltInFontsDrawInThem)
{
    VorelTest::ManagerFixture fixture;
    auto& fonts = fixture.manager->getFontManager();
    // The order must match the built-in font indexes, because the loop below reads names[i] for
    // every built-in font. A newly added font needs its name at the same position here.
    const char* const names[] = { "LCD2", "Digital-7", "DottyShadow", "ZX81", "Invasion2000", "Digit",
                                  "Computerfont", "Electronic Highway Sign", "Karmatic Arcade", "60sekuntia",
                                  "Warenhaus Typenhebel" };

    ASSERT_EQ (fonts.getFontList (VorelFontManager::builtInFonts).size(), VorelFontManager::getNumBuiltInFonts());
    // The reference uses the default typeface at the same height of 24, so size plays no part in
    // the differences counted later.
    const auto plain = drawText (juce::Font (24.0f));

    for (int i = 0; i < VorelFontManager::getNumBuiltInFonts(); ++i)
    {
        const juce::String name (names[i]);
        EXPECT_EQ (fonts.getBuiltInFont (i).getTypefaceName(), name) << i;

        // Category 2 marks a built-in font. The text is already in the form the manager writes, so
        // it must come back unchanged.
        const auto text = name + ";24;0;0;0;0;1;2";
        const auto font = fonts.getFontFromString (text);
        EXPECT_EQ (font.getTypefaceName(), name);
        // Stops the test on a null typeface, as the next check dereferences it.
        ASSERT_NE (font.getTypefacePtr(), nullptr) << name;
        EXPECT_EQ (font.getTypefacePtr()->getName(), name);
        EXPECT_EQ (fonts.getFontCategory (font), VorelFontManager::builtInFonts) << name;
        EXPECT_EQ (fonts.getStringFromFont (font), text);
        // The image has 160 x 40 = 6400 pixels; more than 50 must differ, which a fallback to the
        // default typeface would not reach.
        EXPECT_GT (differingPixels (drawText (font), plain), 50) << name << " draws in its own typeface";

        // Another style of a font carried as data is found again by name (the editor's look-and-feel asks).
        EXPECT_EQ (fonts.findTypeface (name), font.getTypefacePtr()) << name;
    }

    // Generic names are not resolved by this lookup and give null.
    EXPECT_EQ (fonts.findTypeface ("<Sans-Serif>"), nullptr);
    EXPECT_EQ (fonts.findTypeface ("DSEG7 Classic"), nullptr) << "the files carry only their new names";
}
