/*
 * Keeps each icon as SVG path data and wraps it in a common document text on request. Callers pick
 * a text by function and pass it to createDrawableFromSvgText, which parses it anew on each call,
 * so nothing is cached or shared.
 */
#include "editors/lua/VorelLuaMethodIcons.h"

namespace
{
    juce::String icon (const char* path)
    {
        // The path goes into the d attribute unescaped, so it must hold no quote, '<' or '&'. The
        // explicit juce::String makes the + below a string concatenation.
        return juce::String ("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 0 24 24\">"
                             "<path d=\"M0 0h24v24H0z\" fill=\"none\"/><path fill=\"#000000\" d=\"") + path + "\"/></svg>";
    }
}

namespace VorelLuaMethodIcons
{
    juce::String settings()
    {
        // Adjacent literals join with nothing between them, so a line may break only where the
        // path data needs no separator, such as before a command letter or a minus sign.
        return icon ("M19.14 12.94c.04-.3.06-.61.06-.94 0-.32-.02-.64-.07-.94l2.03-1.58c.18-.14.23-.41.12-.61l-1.92-3.32"
                     "c-.12-.22-.37-.29-.59-.22l-2.39.96c-.5-.38-1.03-.7-1.62-.94l-.36-2.54c-.04-.24-.24-.41-.48-.41h-3.84"
                     "c-.24 0-.43.17-.47.41l-.36 2.54c-.59.24-1.13.57-1.62.94l-2.39-.96c-.22-.08-.47 0-.59.22L2.74 8.87"
                     "c-.12.21-.08.47.12.61l2.03 1.58c-.05.3-.09.63-.09.94s.02.64.07.94l-2.03 1.58c-.18.14-.23.41-.12.61"
                     "l1.92 3.32c.12.22.37.29.59.22l2.39-.96c.5.38 1.03.7 1.62.94l.36 2.54c.05.24.24.41.48.41h3.84"
                     "c.24 0 .44-.17.47-.41l.36-2.54c.59-.24 1.13-.56 1.62-.94l2.39.96c.22.08.47 0 .59-.22l1.92-3.32"
                     "c.12-.22.07-.47-.12-.61l-2.01-1.58zM12 15.6c-1.98 0-3.6-1.62-3.6-3.6s1.62-3.6 3.6-3.6 3.6 1.62 3.6 3.6"
                     "-1.62 3.6-3.6 3.6z");
    }

    juce::String insertDriveFile()
    {
        return icon ("M6 2c-1.1 0-1.99.9-1.99 2L4 20c0 1.1.89 2 1.99 2H18c1.1 0 2-.9 2-2V8l-6-6H6zm7 7V3.5L18.5 9H13z");
    }

    juce::String radioButtonUnchecked()
    {
        // Two circles around (12, 12), of radius 10 and 8, leave a ring 2 units wide.
        return icon ("M12 2C6.48 2 2 6.48 2 12s4.48 10 10 10 10-4.48 10-10S17.52 2 12 2zm0 18c-4.42 0-8-3.58-8-8"
                     "s3.58-8 8-8 8 3.58 8 8-3.58 8-8 8z");
    }

    juce::String folder()
    {
        return icon ("M10 4H4c-1.1 0-1.99.9-1.99 2L2 18c0 1.1.9 2 2 2h16c1.1 0 2-.9 2-2V8c0-1.1-.9-2-2-2h-8l-2-2z");
    }

    juce::String folderOpen()
    {
        return icon ("M20 6h-8l-2-2H4c-1.1 0-1.99.9-1.99 2L2 18c0 1.1.9 2 2 2h16c1.1 0 2-.9 2-2V8c0-1.1-.9-2-2-2z"
                     "m0 12H4V8h16v10z");
    }

    juce::String edit()
    {
        return icon ("M3 17.25V21h3.75L17.81 9.94l-3.75-3.75L3 17.25zM20.71 7.04c.39-.39.39-1.02 0-1.41l-2.34-2.34"
                     "c-.39-.39-1.02-.39-1.41 0l-1.83 1.83 3.75 3.75 1.83-1.83z");
    }

    juce::String description()
    {
        return icon ("M14 2H6c-1.1 0-1.99.9-1.99 2L4 20c0 1.1.89 2 1.99 2H18c1.1 0 2-.9 2-2V8l-6-6zm2 16H8v-2h8v2z"
                     "m0-4H8v-2h8v2zm-3-5V3.5L18.5 9H13z");
    }

    juce::String clear()
    {
        return icon ("M19 6.41L17.59 5 12 10.59 6.41 5 5 6.41 10.59 12 5 17.59 6.41 19 12 13.41 17.59 19 19 17.59 13.41 12z");
    }

    std::unique_ptr<juce::Drawable> createDrawableFromSvgText (const juce::String& svg)
    {
        // A text that is XML but has no svg root also ends in a null drawable, from createFromSVG.
        if (auto xml = juce::parseXML (svg))
            return juce::Drawable::createFromSVG (*xml);

        return nullptr;
    }
}
