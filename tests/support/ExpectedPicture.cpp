/*
 * Compares a screenshot with a stored picture and turns the outcome into a test assertion.
 * looksLikeExpectedPicture rejects a picture that can't be loaded or differs in size with a
 * message of its own, and leaves the pixel count to matchingShare.
 */
#include "support/ExpectedPicture.h"

namespace VorelTest
{
    // Both pictures need at least one pixel, as the count of matches is divided by the area.
    double matchingShare (const juce::Image& actual, const juce::Image& expected, int tolerance)
    {
        if (actual.getBounds() != expected.getBounds())
            return 0.0;

        const auto near = [tolerance] (juce::Colour a, juce::Colour b)
        {
            // With a tolerance of 24, a red of 100 matches 124 but not 125, and one channel out of
            // range is enough to reject the pixel.
            return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
                && std::abs (a.getBlue() - b.getBlue()) <= tolerance && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
        };

        int matching = 0;

        for (int y = 0; y < actual.getHeight(); ++y)
            for (int x = 0; x < actual.getWidth(); ++x)
                if (near (actual.getPixelAt (x, y), expected.getPixelAt (x, y)))
                    ++matching;

        return (double) matching / (double) (actual.getWidth() * actual.getHeight());
    }

    ::testing::AssertionResult looksLikeExpectedPicture (const juce::Image& shot, const juce::File& expectedFile,
                                                         double share, int tolerance)
    {
        if (juce::SystemStats::getEnvironmentVariable ("VOREL_WRITE_EXPECTED_IMAGES", {}).isNotEmpty())
        {
            // A FileOutputStream appends to a file that exists, so the old picture has to go
            // first.
            expectedFile.deleteFile();
            juce::FileOutputStream out (expectedFile);
            juce::PNGImageFormat().writeImageToStream (shot, out);
        }

        const auto expected = juce::ImageFileFormat::loadFrom (expectedFile);

        if (! expected.isValid())
            return ::testing::AssertionFailure() << "no expected picture " << expectedFile.getFullPathName();

        if (expected.getBounds() != shot.getBounds())
            return ::testing::AssertionFailure() << "the shot is " << shot.getBounds().toString() << ", the expected picture "
                                                 << expected.getBounds().toString() << " (" << expectedFile.getFileName() << ")";

        const auto matched = matchingShare (shot.convertedToFormat (juce::Image::ARGB),
                                            expected.convertedToFormat (juce::Image::ARGB), tolerance);

        // A share exactly as high as asked for passes.
        if (matched < share)
            return ::testing::AssertionFailure() << matched * 100.0 << "% of the pixels are as in "
                                                 << expectedFile.getFileName() << ", " << share * 100.0 << "% must be";

        return ::testing::AssertionSuccess();
    }
}
