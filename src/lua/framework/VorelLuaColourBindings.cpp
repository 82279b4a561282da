// Script classes of the framework's colours, colour gradients and fill types.
#include "lua/VorelLuaManager.h"
#include "lua/framework/VorelGraphicsBindingHelpers.h"

using VorelGraphicsBinding::plain;

// Members registered inside .scope are static and are called with a dot, as in Colour.fromRGB (0,
// 255, 0); the others need an object and a colon. The members that derive a colour return a new
// one and leave the original as it was, so a script has to keep the result: c:withHue (0.5) alone
// changes nothing.
void VorelLuaManager::wrapColour (lua_State* L)
{
    using namespace luabind;
    using juce::Colour;
    using juce::uint8;

    // The single number is read as alpha, red, green, blue from the highest byte down, while the
    // four-number form takes red, green, blue, alpha: Colour (0xff00ff00) and Colour (0, 255, 0,
    // 255) are the same opaque green. The casts pick one overload where JUCE has several:
    // contrasting is the static form that takes two colours, and withAlpha is the float form, so
    // half opacity is 0.5 and not 128.
    module (L)
    [
        class_<Colour> ("Colour")
            .def (constructor<juce::uint32>())
            .def (constructor<const Colour&>())
            .def (constructor<uint8, uint8, uint8, uint8>())
            .scope
            [
                def ("fromString", plain (&Colour::fromString)),
                def ("greyLevel", plain (&Colour::greyLevel)),
                def ("contrasting", static_cast<Colour (*) (Colour, Colour)> (&Colour::contrasting)),
                def ("fromHSV", plain (&Colour::fromHSV)),
                def ("fromFloatRGBA", plain (&Colour::fromFloatRGBA)),
                def ("fromRGBA", plain (&Colour::fromRGBA)),
                def ("fromRGB", plain (&Colour::fromRGB))
            ]
            .def ("getRed", plain (&Colour::getRed))
            .def ("getGreen", plain (&Colour::getGreen))
            .def ("getBlue", plain (&Colour::getBlue))
            .def ("getFloatRed", plain (&Colour::getFloatRed))
            .def ("getFloatGreen", plain (&Colour::getFloatGreen))
            .def ("getFloatBlue", plain (&Colour::getFloatBlue))
            .def ("getARGB", plain (&Colour::getARGB))
            .def ("getAlpha", plain (&Colour::getAlpha))
            .def ("getFloatAlpha", plain (&Colour::getFloatAlpha))
            .def ("isOpaque", plain (&Colour::isOpaque))
            .def ("isTransparent", plain (&Colour::isTransparent))
            .def ("withAlpha", static_cast<Colour (Colour::*) (float) const> (&Colour::withAlpha))
            .def ("withMultipliedAlpha", plain (&Colour::withMultipliedAlpha))
            .def ("overlaidWith", plain (&Colour::overlaidWith))
            .def ("interpolatedWith", plain (&Colour::interpolatedWith))
            .def ("getHue", plain (&Colour::getHue))
            .def ("getSaturation", plain (&Colour::getSaturation))
            .def ("withHue", plain (&Colour::withHue))
            .def ("withSaturation", plain (&Colour::withSaturation))
            .def ("withBrightness", plain (&Colour::withBrightness))
            .def ("withRotatedHue", plain (&Colour::withRotatedHue))
            .def ("withMultipliedSaturation", plain (&Colour::withMultipliedSaturation))
            .def ("withMultipliedBrightness", plain (&Colour::withMultipliedBrightness))
            .def ("brighter", plain (&Colour::brighter))
            .def ("darker", plain (&Colour::darker))
            .def ("toString", plain (&Colour::toString))
            .def ("toDisplayString", plain (&Colour::toDisplayString))
    ];
}

// A gradient is usually built first and then given to a fill. Both classes take and return Colour,
// so a script can use them only once wrapColour has run on the same Lua state.
void VorelLuaManager::wrapFillType (lua_State* L)
{
    using namespace luabind;
    using juce::Colour;
    using juce::ColourGradient;
    using juce::FillType;

    // The seven-argument gradient takes a colour with its x and y, a second colour with its x and
    // y, then true for a radial gradient. Colour indices start at 0, and positions run from 0 to 1
    // along the gradient: between black at 0 and white at 1, position 0.5 gives a middle grey. A
    // FillType copies the gradient it is given, so later changes to the script's gradient don't
    // reach the fill. It is of one kind at a time: setColour, setGradient and setTiledImage each
    // replace whatever kind it was before.
    module (L)
    [
        class_<ColourGradient> ("ColourGradient")
            .def (constructor<>())
            .def (constructor<Colour, float, float, Colour, float, float, bool>())
            .def ("clearColours", &ColourGradient::clearColours)
            .def ("addColour", &ColourGradient::addColour)
            .def ("removeColour", &ColourGradient::removeColour)
            .def ("multiplyOpacity", plain (&ColourGradient::multiplyOpacity))
            .def ("getNumColours", plain (&ColourGradient::getNumColours))
            .def ("getColourPosition", plain (&ColourGradient::getColourPosition))
            .def ("getColour", plain (&ColourGradient::getColour))
            .def ("setColour", plain (&ColourGradient::setColour))
            .def ("getColourAtPosition", plain (&ColourGradient::getColourAtPosition))
            .def ("isOpaque", plain (&ColourGradient::isOpaque))
            .def ("isInvisible", plain (&ColourGradient::isInvisible)),

        class_<FillType> ("FillType")
            .def (constructor<const FillType&>())
            .def (constructor<Colour>())
            .def (constructor<const ColourGradient&>())
            .def (constructor<const juce::Image&, const juce::AffineTransform&>())
            .def ("isColour", plain (&FillType::isColour))
            .def ("isGradient", plain (&FillType::isGradient))
            .def ("isTiledImage", plain (&FillType::isTiledImage))
            .def ("setColour", plain (&FillType::setColour))
            .def ("setGradient", &FillType::setGradient)
            .def ("setTiledImage", plain (&FillType::setTiledImage))
            .def ("setOpacity", plain (&FillType::setOpacity))
            .def ("getOpacity", plain (&FillType::getOpacity))
            .def ("isInvisible", plain (&FillType::isInvisible))
    ];
}
