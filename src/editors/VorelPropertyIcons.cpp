/*
 * Builds small SVG pictures as text, each function wrapping its own shapes in one shared svg
 * element. Shapes use a 24 by 24 space with y growing downwards, and later shapes cover earlier
 * ones. The text is put together anew on each call.
 */
#include "editors/VorelPropertyIcons.h"

namespace
{
    // The body goes in unescaped, so it must be well-formed SVG elements.
    juce::String icon (const char* body)
    {
        return juce::String ("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 0 24 24\">")
                 + body + "</svg>";
    }
}

namespace VorelPropertyIcons
{
    juce::String copy()
    {
        // The white sheet comes second so that it overlaps the grey one behind it.
        return icon ("<path d=\"M4 3h10v3H7v12H4z\" fill=\"#505050\"/>"
                     "<path d=\"M8 7h12v15H8z\" fill=\"#ffffff\" stroke=\"#505050\" stroke-width=\"1.5\"/>");
    }

    juce::String paste()
    {
        return icon ("<path d=\"M5 4h14v18H5z\" fill=\"#c8a060\" stroke=\"#505050\" stroke-width=\"1.2\"/>"
                     "<path d=\"M9 2h6v4H9z\" fill=\"#505050\"/>"
                     "<path d=\"M8 9h8v10H8z\" fill=\"#ffffff\"/>");
    }

    juce::String insect()
    {
        // Each M starts a separate stroke, so one path draws six lines; the first runs from (3,
        // 10) to (8, 12).
        return icon ("<ellipse cx=\"12\" cy=\"14\" rx=\"5\" ry=\"7\" fill=\"#306030\"/>"
                     "<circle cx=\"12\" cy=\"6\" r=\"3\" fill=\"#306030\"/>"
                     "<path d=\"M3 10l5 2M3 16l5-1M21 10l-5 2M21 16l-5-1M9 3l1 2M15 3l-1 2\" stroke=\"#306030\" stroke-width=\"1.5\"/>");
    }

    juce::String sheet()
    {
        return icon ("<path d=\"M5 2h10l4 4v16H5z\" fill=\"#ffffff\" stroke=\"#505050\" stroke-width=\"1.5\"/>"
                     "<path d=\"M12 9v8M8 13h8\" stroke=\"#208020\" stroke-width=\"2\"/>");
    }

    juce::String cross()
    {
        return icon ("<path d=\"M5 5l14 14M19 5L5 19\" stroke=\"#c02020\" stroke-width=\"3\"/>");
    }

    juce::String arrowDownLeft()
    {
        // The shaft ends at (7, 16), inside the triangle, so no gap shows between them.
        return icon ("<path d=\"M19 4L7 16\" stroke=\"#505050\" stroke-width=\"2.5\"/>"
                     "<path d=\"M4 20V10l10 10z\" fill=\"#505050\"/>");
    }

    juce::String bold()
    {
        // Two outlined bowls share the edge at y = 11.
        return icon ("<path d=\"M6 3h7a4 4 0 0 1 0 8H6zM6 11h8a5 5 0 0 1 0 10H6z\" fill=\"none\" stroke=\"#202020\" stroke-width=\"3\"/>");
    }

    juce::String italic()
    {
        return icon ("<path d=\"M10 3h8M6 21h8M15 3L9 21\" stroke=\"#202020\" stroke-width=\"2\"/>");
    }

    juce::String underline()
    {
        return icon ("<path d=\"M7 3v8a5 5 0 0 0 10 0V3\" fill=\"none\" stroke=\"#202020\" stroke-width=\"2\"/>"
                     "<path d=\"M5 21h14\" stroke=\"#202020\" stroke-width=\"2\"/>");
    }
}
