/*
 * Checks that one typeface, loaded ahead by begin(), stands in for the framework's default
 * sans-serif without changing any tested text. Each test holds a PreloadGuard before it calls
 * begin(), since the preload is state shared by the whole process. The first test compares the
 * preloaded typeface with a fresh one from the framework by name, widths, glyphs and pixels. The
 * others check which fonts take() answers and that the editor hands out the same typeface.
 */
#include "application/ProcessorFixture.h"
#include "application/VorelEditor.h"
#include "application/VorelTypefacePreload.h"
#include <gtest/gtest.h>

namespace
{
    // Ends the preload however a test leaves: the typeface must go before the framework does.
    struct PreloadGuard
    {
        // Clears what an earlier test may have left, so begin() starts from nothing.
        PreloadGuard()  { VorelTypefacePreload::finish(); }
        ~PreloadGuard() { VorelTypefacePreload::finish(); }
    };

    juce::Image drawText (const juce::Font& font, const juce::String& text)
    {
        juce::Image image (juce::Image::RGB, 240, 40, true);
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.setFont (font);
        g.drawFittedText (text, image.getBounds(), juce::Justification::centredLeft, 1);
        return image;
    }

    // Walks the bounds of the first image only, so both must have the same size, as drawText's
    // fixed 240 by 40 gives.
    bool samePixels (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    }
}

TEST (ApplicationTypefacePreload, ThePlainDefaultFontGetsTheFrameworksTypefaceWithTheSameWidthsAndLook)
{
    PreloadGuard guard;
    VorelTypefacePreload::begin();

    const juce::Font plain (14.0f);
    const auto preloaded = VorelTypefacePreload::take (plain);
    ASSERT_NE (preloaded, nullptr) << "the default sans-serif font is DejaVu Sans (or another Latin font)";

    // The same typeface taken again, not one more.
    EXPECT_EQ (VorelTypefacePreload::take (plain), preloaded);

    // Asks the framework directly, past the preload, for an independent reference.
    const auto fresh = juce::Font::getDefaultTypefaceForFont (plain);
    ASSERT_NE (fresh, nullptr);
    EXPECT_EQ (preloaded->getName(), fresh->getName());
    EXPECT_EQ (preloaded->getStyle(), fresh->getStyle());

    // Kerned pairs (AV, Wa, To), the menu bar's names, a value box and characters loaded on use.
    for (const auto* text : { "AVATAR Wa To", "File Edit View Panel MIDI Programs Tools Help", "slider-127", "-12.5 dB",
                              "\xc3\x85" "ngstr\xc3\xb6m \xc3\xb1" })
    {
        // The last text holds UTF-8 bytes above 127, which a juce::String built from a plain char
        // pointer does not take.
        const auto t = juce::String::fromUTF8 (text);
        EXPECT_FLOAT_EQ (preloaded->getStringWidth (t), fresh->getStringWidth (t)) << text;

        juce::Array<int> glyphs, freshGlyphs;
        juce::Array<float> offsets, freshOffsets;
        preloaded->getGlyphPositions (t, glyphs, offsets);
        fresh->getGlyphPositions (t, freshGlyphs, freshOffsets);
        EXPECT_EQ (glyphs, freshGlyphs) << text;
        EXPECT_EQ (offsets, freshOffsets) << text;

        EXPECT_TRUE (samePixels (drawText (juce::Font (preloaded).withHeight (15.0f), t),
                                 drawText (juce::Font (fresh).withHeight (15.0f), t))) << text;
    }
}

TEST (ApplicationTypefacePreload, OnlyThePlainDefaultFontTakesIt)
{
    PreloadGuard guard;
    VorelTypefacePreload::begin();

    // The last entry names a family outright: even where the default resolves to that family, the
    // request by name gets nothing.
    const juce::Font others[] = { juce::Font (14.0f, juce::Font::bold), juce::Font (14.0f, juce::Font::italic),
                                  juce::Font (juce::Font::getDefaultMonospacedFontName(), 14.0f, juce::Font::plain),
                                  juce::Font (juce::Font::getDefaultSerifFontName(), 14.0f, juce::Font::plain),
                                  juce::Font ("DejaVu Sans", 14.0f, juce::Font::plain) };

    for (const auto& font : others)
        EXPECT_EQ (VorelTypefacePreload::take (font), nullptr) << font.toString();

    // Height and underline do not matter: a typeface is scaled to any height, and the underline is
    // drawn apart from its glyphs.
    EXPECT_NE (VorelTypefacePreload::take (juce::Font (20.0f, juce::Font::underlined)), nullptr);

    // Once let go, nothing is taken until the next start.
    VorelTypefacePreload::finish();
    EXPECT_EQ (VorelTypefacePreload::take (juce::Font (14.0f)), nullptr);
}

TEST (ApplicationTypefacePreload, TheEditorDrawsThePlainDefaultFontInThePreloadedTypeface)
{
    // Declared first and so destroyed last: the editor and the fixture are gone before finish()
    // runs.
    PreloadGuard guard;
    VorelTypefacePreload::begin();

    VorelTest::ProcessorFixture fixture;
    VorelEditor editor (*fixture.processor, fixture.manager());
    const auto preloaded = VorelTypefacePreload::take (juce::Font (14.0f));
    ASSERT_NE (preloaded, nullptr);

    // The menu bar's font: plain, of the bar's height.
    EXPECT_EQ (editor.getTypefaceForFont (juce::Font (17.0f)), preloaded);
    EXPECT_NE (editor.getTypefaceForFont (juce::Font (17.0f, juce::Font::bold)), preloaded);
}
