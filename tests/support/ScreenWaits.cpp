/*
 * Waits by taking screen shots again and again until their pixels fit. One polling loop serves
 * both waits: waitForSteady compares each shot with the one before, waitForPicture with a picture
 * file. The verdict of waitForPicture comes from comparing its last shot once more, not from how
 * the wait ended.
 */
#include "support/ScreenWaits.h"
#include "support/ExpectedPicture.h"

namespace VorelTest
{
    juce::Image grabArea (const XWindowDriver& x, juce::Rectangle<int> screenArea)
    {
        // The clipped image still refers to the whole grab's pixels; the copy detaches the area
        // from it.
        return x.grabScreen().getClippedImage (screenArea).createCopy().convertedToFormat (juce::Image::ARGB);
    }

    bool waitFor (const std::function<bool()>& condition, int timeoutMs)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        do
        {
            if (condition())
                return true;

            juce::Thread::sleep (50);
        }
        while (juce::Time::getMillisecondCounter() < end);

        // Asked once more after the deadline, so a condition that came true during the last sleep
        // still counts, even with a timeout of 0.
        return condition();
    }

    bool waitForSteady (const XWindowDriver& x, juce::Rectangle<int> screenArea, int timeoutMs, juce::Image* lastShot)
    {
        auto last = grabArea (x, screenArea);
        const bool steady = waitFor ([&]
        {
            // With the loop's own 50 ms, later shots are at least 250 ms apart.
            juce::Thread::sleep (200);
            auto now = grabArea (x, screenArea);
            const bool same = matchingShare (now, last, 0) == 1.0;
            last = now;
            return same;
        }, timeoutMs);

        if (lastShot != nullptr)
            *lastShot = last;

        return steady;
    }

    ::testing::AssertionResult waitForPicture (const XWindowDriver& x, juce::Rectangle<int> screenArea,
                                               const juce::File& expectedFile, double share, int timeoutMs)
    {
        juce::Image shot;

        if (juce::SystemStats::getEnvironmentVariable ("VOREL_WRITE_EXPECTED_IMAGES", {}).isNotEmpty())
        {
            waitForSteady (x, screenArea, timeoutMs, &shot);
        }
        else
        {
            // An unreadable file gives an invalid image, so the wait lasts its full time.
            const auto expected = juce::ImageFileFormat::loadFrom (expectedFile).convertedToFormat (juce::Image::ARGB);
            waitFor ([&]
            {
                shot = grabArea (x, screenArea);
                return expected.isValid() && matchingShare (shot, expected, 24) >= share;
            }, timeoutMs);
        }

        auto result = looksLikeExpectedPicture (shot, expectedFile, share);

        if (! result)
        {
            const auto kept = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("actual-" + expectedFile.getFileName());
            // The output stream would otherwise append to a file kept by an earlier run.
            kept.deleteFile();
            juce::FileOutputStream out (kept);
            juce::PNGImageFormat().writeImageToStream (shot, out);
        }

        return result;
    }
}
