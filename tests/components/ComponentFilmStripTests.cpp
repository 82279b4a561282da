/*
 * Checks how a film strip, an image made of equal frames in a row or a column, is cut into frames
 * and how a slider's range and value choose one of them. The first two tests drive the painter
 * alone. The others go through whole sliders, where setting a property reshapes the range, the
 * range and value pick the frame, and a user change sends a control change that is read back from
 * the capture. Reading the capture also empties it, so each check sees just what was sent since
 * the one before.
 */
#include "components/ComponentTestSupport.h"
#include "components/VorelFilmStripPainter.h"
#include "components/VorelImageSlider.h"
#include "components/VorelFixedSlider.h"
#include "components/VorelFixedImageSlider.h"
#include "components/VorelComponentTypeManager.h"
#include "panel/VorelPanelResourceManager.h"
#include "support/VorelTestHelpers.h"

namespace
{
    // A strip of frames 4 x 4 pixels one below the other, frame i filled with the grey level i.
    juce::Image makeStrip (int frames, bool vertical = true, int spareRows = 0)
    {
        // The image starts cleared, so spare rows stay transparent. They are added to vertical
        // strips only.
        juce::Image image (juce::Image::ARGB, vertical ? 4 : 4 * frames, vertical ? 4 * frames + spareRows : 4, true);

        for (int i = 0; i < frames; ++i)
            image.clear (vertical ? juce::Rectangle<int> (0, 4 * i, 4, 4) : juce::Rectangle<int> (4 * i, 0, 4, 4),
                         juce::Colour ((juce::uint8) i, (juce::uint8) i, (juce::uint8) i));

        return image;
    }

    // GoogleTest builds a fresh fixture for each test, so resources, sliders and captured bytes
    // don't carry over from one test to the next.
    struct ComponentSliders : public ::testing::Test, public CanvasTest::SendingCanvas
    {
    };
}

TEST (ComponentFilmStrip, TheFrameFollowsTheRangeAndTheValue)
{
    struct Case { double lo, hi; int frames; double value; int expected; };
    // With a lower bound of 0 the frame is value * (frames - 1) / upper bound, rounded: on 32
    // frames 2 * 31 / 127 = 0.49 gives 0 and 3 * 31 / 127 = 0.73 gives 1. With a positive lower
    // bound the figures match a division by the sum of both bounds, so 10..20 on 11 frames starts
    // at 10 * 10 / 30 = 3 and ends at 7, not at the strip's ends.
    const Case cases[] =
    {
        { 0, 127, 128, 0, 0 }, { 0, 127, 128, 99, 99 },
        { 0, 127, 32, 1, 0 }, { 0, 127, 32, 2, 0 }, { 0, 127, 32, 3, 1 }, { 0, 127, 32, 64, 16 }, { 0, 127, 32, 127, 31 },
        { -64, 63, 128, -64, 0 }, { -64, 63, 128, -63, 0 }, { -64, 63, 128, 0, 64 }, { -64, 63, 128, 63, 126 },
        { -64, 64, 129, -64, 0 }, { -64, 64, 129, 0, 64 }, { -64, 64, 129, 64, 128 },
        { 10, 20, 11, 10, 3 }, { 10, 20, 11, 15, 5 }, { 10, 20, 11, 20, 7 },
        { 10, 20, 31, 10, 10 }, { 10, 20, 31, 20, 20 },
        { -10, 0, 11, -10, 0 }, { -10, 0, 11, -5, 5 }, { -10, 0, 11, 0, 10 },
        { 0, 127, 1, 100, 0 },      // one frame shows every value
        { 0, 0, 5, 0, 0 },          // an empty range, any other case
    };

    for (const auto& c : cases)
    {
        VorelFilmStripPainter painter;
        painter.setImage (makeStrip (c.frames), 4, 4);
        ASSERT_EQ (c.frames, painter.getNumFrames());
        EXPECT_EQ (c.expected, painter.getFrameIndex (c.lo, c.hi, c.value))
            << c.lo << ".." << c.hi << " frames " << c.frames << " value " << c.value;
    }
}

TEST (ComponentFilmStrip, StripsAreCutIntoWholeFramesAndSizesOfZeroGiveNone)
{
    struct Case { int frames; bool vertical; int spareRows; int width, height; int expected; };
    // Only whole frames count: five frames and three spare rows make 23 rows, and 23 / 4 leaves 5.
    // A zero or negative size on either axis must give no frames, even on the axis the strip
    // doesn't run along.
    const Case cases[] =
    {
        { 5, true, 3, 4, 4, 5 },        // the spare rows are never a frame
        { 3, false, 0, 4, 4, 3 },
        { 3, true, 0, 0, 4, 0 },        // a width of 0 from a file or a script
        { 3, true, 0, 4, 0, 0 },        // a height of 0 would divide by zero
        { 3, false, 0, 0, 4, 0 },
        { 3, true, 0, -4, 4, 0 },
    };

    for (const auto& c : cases)
    {
        VorelFilmStripPainter painter;
        painter.setVertical (c.vertical);
        painter.setImage (makeStrip (c.frames, c.vertical, c.spareRows), c.width, c.height);
        EXPECT_EQ (c.expected, painter.getNumFrames()) << c.frames << " " << c.width << "x" << c.height;
    }

    VorelFilmStripPainter painter;
    painter.setImage ({}, 4, 4);
    EXPECT_EQ (0, painter.getNumFrames());
}

TEST_F (ComponentSliders, TheImageSliderDrawsTheFrameOfItsValueAndRestsOnWholeValues)
{
    // Three square frames, so with a maximum of 2 the values 0, 1 and 2 fall on red, lime and
    // blue.
    juce::Image strip (juce::Image::ARGB, 32, 96, true);
    strip.clear ({ 0, 0, 32, 32 }, juce::Colours::red);
    strip.clear ({ 0, 32, 32, 32 }, juce::Colours::lime);
    strip.clear ({ 0, 64, 32, 32 }, juce::Colours::blue);
    addResource ("knob", strip);

    auto& slider = make<VorelImageSlider> (Ids::uiImageSlider);
    EXPECT_EQ (Ids::uiImageSlider, VorelComponentTypeManager::getComponentType (&slider));
    slider.setProperty (Ids::componentLabelVisible, false, false);
    slider.setProperty (Ids::uiSliderValuePosition, 0, false);
    slider.setProperty (Ids::uiSliderMax, 2, false);
    slider.setProperty (Ids::uiImageSliderResource, "knob", false);
    slider.setSize (32, 32);
    EXPECT_EQ (2, (int) slider.getOwner().getProperty (Ids::modulatorMax));

    // The false keeps the change silent, which the empty capture after both calls confirms.
    slider.setComponentValue (2.0, false);
    EXPECT_TRUE (CanvasTest::near (CanvasTest::pixelOf (slider, 16, 16), juce::Colours::blue));
    slider.setComponentValue (1.0, false);
    EXPECT_TRUE (CanvasTest::near (CanvasTest::pixelOf (slider, 16, 16), juce::Colours::lime));
    EXPECT_TRUE (capture.take().isEmpty());

    slider.setProperty (Ids::uiSliderMax, 127, false);
    slider.setProperty (Ids::uiSliderInterval, 0, false);
    // A value between whole numbers is cut down, not rounded: 64.7 rests on 64, sent as 0x40 on
    // controller 7.
    slider.getOwnedSlider().setValue (64.7, juce::sendNotificationSync);
    EXPECT_EQ (64.0, slider.getOwnedSlider().getValue());
    EXPECT_EQ (juce::StringArray ("b0 07 40"), capture.take());
    // 64.9 comes to rest on 64 again, so nothing has changed and no second message may go out.
    slider.getOwnedSlider().setValue (64.9, juce::sendNotificationSync);
    EXPECT_TRUE (capture.take().isEmpty());

    // A frame size of 0 draws nothing and never divides by zero.
    slider.setProperty (Ids::resourceImageHeight, 0, false);
    // The pixel read after this is thrown away. It is there to make the slider paint while it has
    // no frames.
    EXPECT_EQ (0, slider.getPainter().getNumFrames());
    (void) CanvasTest::pixelOf (slider, 16, 16);
}

TEST_F (ComponentSliders, AFixedSliderStepsThroughItsEntriesAndSendsTheirNumbers)
{
    auto& slider = make<VorelFixedSlider> (Ids::uiFixedSlider);
    EXPECT_EQ (Ids::uiFixedSlider, VorelComponentTypeManager::getComponentType (&slider));
    // The slider runs over the positions of the entries, here 0 and 1, while the numbers after the
    // equals signs are what it sends.
    slider.setProperty (Ids::uiFixedSliderContent, "Off=0\nOn=127", false);

    EXPECT_EQ (1.0, slider.getOwnedSlider().getMaximum());
    EXPECT_EQ (1.0, slider.getComponentMaxValue());
    EXPECT_EQ (1, (int) slider.getOwner().getProperty (Ids::modulatorMax));
    EXPECT_EQ (juce::String ("Off"), slider.getComponentText());

    slider.getOwnedSlider().setValue (1.0, juce::sendNotificationSync);
    EXPECT_EQ (juce::String ("On"), slider.getComponentText());
    // Position 1 stands for the entry numbered 127, hence 7f as the last byte sent and not 01.
    EXPECT_EQ (127, slider.getComponentMidiValue());
    EXPECT_EQ (juce::StringArray ("b0 07 7f"), capture.take());
    EXPECT_EQ (juce::String ("On"), slider.getOwnedSlider().getTextFromValue (1.0));

    // An empty content changes nothing; a single entry gets the guarded range.
    slider.setProperty (Ids::uiFixedSliderContent, "", false);
    EXPECT_EQ (1.0, slider.getOwnedSlider().getMaximum());
    // One entry has 0 as its last position, which would make the range empty, so the maximum
    // becomes 0.66 instead.
    slider.setProperty (Ids::uiFixedSliderContent, "Only=5", false);
    EXPECT_DOUBLE_EQ (0.66, slider.getOwnedSlider().getMaximum());
    EXPECT_EQ (juce::String ("Only"), slider.getComponentText());
}

TEST_F (ComponentSliders, AFixedImageSliderWithFewEntriesKeepsAValidRangeAndShowsEntryFrames)
{
    struct Case { const char* content; double max; int modulatorMax; };
    // Unlike the plain fixed slider, which keeps its old range, this one falls back to the guarded
    // maximum when the content is emptied.
    const Case cases[] = { { "", 0.66, 0 }, { "One=1", 0.66, 0 }, { "A=1\nB=2\nC=3", 2.0, 2 } };

    for (const auto& c : cases)
    {
        auto& slider = make<VorelFixedImageSlider> (Ids::uiFixedImageSlider);
        // Two entries first give a range of 0..1, so the case with empty content starts from a
        // different maximum and shows a real change.
        slider.setProperty (Ids::uiFixedSliderContent, "x\ny", false);
        slider.setProperty (Ids::uiFixedSliderContent, c.content, false);
        EXPECT_DOUBLE_EQ (c.max, slider.getOwnedSlider().getMaximum()) << c.content;
        EXPECT_LE ((int) slider.getOwner().getProperty (Ids::modulatorMin), (int) slider.getOwner().getProperty (Ids::modulatorMax));
        EXPECT_EQ (c.modulatorMax, (int) slider.getOwner().getProperty (Ids::modulatorMax)) << c.content;
    }

    // Three entries on a strip of five frames: frames 0, 2 and 4.
    auto& slider = make<VorelFixedImageSlider> (Ids::uiFixedImageSlider);
    slider.setProperty (Ids::uiFixedSliderContent, "A=1\nB=2\nC=3", false);
    slider.getPainter().setImage (makeStrip (5), 4, 4);

    for (int i = 0; i < 3; ++i)
    {
        // Position 1 of 0..2 gives 1 * 4 / 2 = frame 2, whose top edge lies at 2 * 4 = 8 pixels.
        slider.setComponentValue (i, false);
        EXPECT_EQ (juce::Rectangle<int> (0, 8 * i, 4, 4), slider.getPainter().getFrameRectangle (slider.getOwnedSlider()));
    }

    // The loop left the slider on 2. Going back to 0 silently makes the next call a real change
    // that sends.
    slider.setComponentValue (0.0, false);
    slider.getOwnedSlider().setValue (2.0, juce::sendNotificationSync);
    EXPECT_EQ (juce::String ("C"), slider.getComponentText());
    EXPECT_EQ (juce::StringArray ("b0 07 03"), capture.take());
}
