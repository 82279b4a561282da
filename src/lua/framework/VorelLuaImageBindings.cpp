// Script classes of the framework's images, image types and image file formats.
#include "lua/VorelLuaManager.h"
#include "lua/framework/VorelGraphicsBindingHelpers.h"
#include "lua/framework/LImage.h"

using VorelGraphicsBinding::plain;

namespace
{
    using juce::Image;

    // Selects the framework's static loader that takes a file. It looks for a format that can read
    // the content and gives an invalid image when there is none, so scripts test the result with
    // isValid.
    juce::Image loadImageFrom (const juce::File& file)         { return juce::ImageFileFormat::loadFrom (file); }

    // The framework returns the source itself when it is null or already of this type. The result
    // can then share its pixels with the source.
    juce::Image convertImage (const juce::ImageType& type, const juce::Image& source)   { return type.convert (source); }
}

// An Image is a handle on shared pixels: one constructed from another shows the changes that
// setPixelAt makes to either, until duplicateIfShared gives it pixels of its own.
void VorelLuaManager::wrapImage (lua_State* L)
{
    using namespace luabind;

    // ImageType and ImageFileFormat get no constructor, so scripts use the objects they are given.
    // Creating an image by size and rescaling one go through LImage, while members that only ask
    // or change pixels go to the framework's class.
    module (L)
    [
        class_<juce::ImageType> ("ImageType")
            .def ("create", &LImage::create)
            .def ("getTypeID", &juce::ImageType::getTypeID)
            .def ("convert", &convertImage),

        class_<Image> ("Image")
            .def (constructor<>())
            .def (constructor<const Image&>())
            .def (constructor<LImage::Format, LImage::Side, LImage::Side, bool>())
            .def (constructor<LImage::Format, LImage::Side, LImage::Side, bool, const juce::ImageType&>())
            .enum_ ("PixelFormat")
            [
                value ("UnknownFormat", Image::UnknownFormat),
                value ("RGB", Image::RGB),
                value ("ARGB", Image::ARGB),
                value ("SingleChannel", Image::SingleChannel)
            ]
            .def ("isValid", plain (&Image::isValid))
            .def ("isNull", plain (&Image::isNull))
            .def ("getWidth", plain (&Image::getWidth))
            .def ("getHeight", plain (&Image::getHeight))
            .def ("isRGB", plain (&Image::isRGB))
            .def ("isARGB", plain (&Image::isARGB))
            .def ("isSingleChannel", plain (&Image::isSingleChannel))
            .def ("hasAlphaChannel", plain (&Image::hasAlphaChannel))
            .def ("rescaled", &LImage::rescaled)
            .def ("duplicateIfShared", &Image::duplicateIfShared)
            .def ("getPixelAt", &Image::getPixelAt)
            .def ("setPixelAt", &Image::setPixelAt)
            .def ("multiplyAlphaAt", &Image::multiplyAlphaAt)
            .def ("multiplyAllAlphas", &Image::multiplyAllAlphas)
            .def ("desaturate", &Image::desaturate)
            .def ("moveImageSection", &Image::moveImageSection)
            .def ("getReferenceCount", plain (&Image::getReferenceCount)),

        class_<juce::ImageFileFormat> ("ImageFileFormat")
            .def ("getFormatName", &juce::ImageFileFormat::getFormatName)
            .def ("canUnderstand", &juce::ImageFileFormat::canUnderstand)
            .def ("loadFrom", &loadImageFrom)
    ];
}
