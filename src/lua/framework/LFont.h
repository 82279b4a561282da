#pragma once

#include "core/VorelFramework.h"

// The system's own class of script fonts ("LFont"): scripts cannot make one and it has no member; it
// holds the font operations that the system adds for scripts. Runs on the thread that runs the script.
class LFont
{
public:
    // The typeface of a font as scripts reach it: the framework's typeface, kept alive for as long
    // as the process runs (the font's own reference goes when the font changes or is collected, and
    // a script may still hold the typeface; there are only as many as fonts in use).
    static juce::Typeface* getTypeface (const juce::Font& font);
};
