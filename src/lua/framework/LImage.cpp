/*
 * Puts the sizes and pixel formats that scripts pass through LImage's range checks before the
 * framework makes an image, so a refused value becomes a script error naming the operation.
 */
#include "lua/framework/LImage.h"
#include "lua/framework/VorelGraphicsBindingHelpers.h"

namespace
{
    void checkSize (int width, int height, const juce::String& operation)
    {
        if (! LImage::isSide (width) || ! LImage::isSide (height))
            VorelGraphicsBinding::scriptError (operation + ": an image of " + juce::String (width) + " by "
                                               + juce::String (height) + " pixels cannot be made (sides 1 to "
                                               + juce::String (LImage::maxSide) + ")");
    }
}

juce::Image LImage::rescaled (const juce::Image& image, int newWidth, int newHeight, int quality)
{
    checkSize (newWidth, newHeight, "rescaled");
    // A quality outside 0 to 2 is clamped without an error, so 7 becomes 2 and -1 becomes 0.
    return image.rescaled (newWidth, newHeight, (juce::Graphics::ResamplingQuality) juce::jlimit (0, 2, quality));
}

juce::ImagePixelData::Ptr LImage::create (const juce::ImageType& type, int format, int width, int height, bool clear)
{
    if (! isFormat (format))
        VorelGraphicsBinding::scriptError ("create: unknown pixel format " + juce::String (format));

    // Tested after the format, so a call with both wrong reports the format.
    checkSize (width, height, "create");
    return type.create ((juce::Image::PixelFormat) format, width, height, clear);
}
