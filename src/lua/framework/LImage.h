#pragma once

#include "lua/VorelLuaBinding.h"

// What scripts may ask of the framework's images: the image constructors take their pixel format and
// sides through the two checked types below, so that an unknown format or a size no memory can hold
// matches no constructor (the binding layer's "No matching overload found" error) instead of a failed
// allocation that the framework would then draw into. Runs on the thread that runs the script.
class LImage
{
public:
    // The largest side a script may ask for.
    static constexpr int maxSide = 8192;

    // A pixel format a script passed: RGB, ARGB or SingleChannel.
    struct Format
    {
        juce::Image::PixelFormat value;
        operator juce::Image::PixelFormat() const noexcept      { return value; }
    };

    // A side of 1 to maxSide pixels a script passed.
    struct Side
    {
        int value;
        operator int() const noexcept                           { return value; }
    };

    static bool isFormat (double number)    { return number >= (double) juce::Image::RGB && number <= (double) juce::Image::SingleChannel; }
    static bool isSide (double number)      { return number >= 1.0 && number <= (double) maxSide; }

    // The framework's rescaled copy, with the size and quality checked the same way (a script error).
    static juce::Image rescaled (const juce::Image& image, int newWidth, int newHeight, int quality);

    // The framework's pixel data of a type, checked the same way.
    static juce::ImagePixelData::Ptr create (const juce::ImageType& type, int format, int width, int height, bool clear);
};

namespace luabind
{
    template <>
    struct default_converter<LImage::Format> : native_converter_base<LImage::Format>
    {
        static int compute_score (lua_State* L, int index)
        {
            return lua_type (L, index) == LUA_TNUMBER && LImage::isFormat (lua_tonumber (L, index)) ? 0 : -1;
        }

        LImage::Format from (lua_State* L, int index)   { return { (juce::Image::PixelFormat) (int) lua_tonumber (L, index) }; }
        void to (lua_State* L, LImage::Format format)   { lua_pushnumber (L, (int) format.value); }
    };

    template <>
    struct default_converter<LImage::Side> : native_converter_base<LImage::Side>
    {
        static int compute_score (lua_State* L, int index)
        {
            return lua_type (L, index) == LUA_TNUMBER && LImage::isSide (lua_tonumber (L, index)) ? 0 : -1;
        }

        LImage::Side from (lua_State* L, int index)     { return { (int) lua_tonumber (L, index) }; }
        void to (lua_State* L, LImage::Side side)       { lua_pushnumber (L, side.value); }
    };
}
