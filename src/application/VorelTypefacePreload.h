#pragma once

#include "core/VorelFramework.h"

// The framework loads a glyph of an installed font on first use, and with it the kerning against
// every other character of the font: tens of thousands of look-ups a glyph, the dearest part of the
// first paint's text. The default typeface is therefore made right after the font scan (on the scan's
// thread, while the message thread uses no fonts yet) and a thread of its own loads the glyphs of
// plain text into it. The first time the message thread asks for that typeface it stops the loading
// after the glyph at hand and takes the typeface over with what is loaded; the rest load on use, as
// they always did. The typeface is the framework's own for that font, so text looks the same.
class VorelTypefacePreload
{
public:
    // On the font scan's thread, after the scan: makes the typeface and starts loading its glyphs.
    static void begin();

    // Message thread. The preloaded typeface when the font is the plain default one it was made for
    // (ends the loading first), else null.
    static juce::Typeface::Ptr take (const juce::Font& font);

    // Message thread, before the framework shuts down: ends the loading and lets the typeface go.
    static void finish();

    // The characters loaded ahead, in the order they are loaded (the menu bar's first, then those of numbers).
    static juce::String getPreloadedCharacters();
};
