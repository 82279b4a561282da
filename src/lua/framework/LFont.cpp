/*
 * Hands out a font's typeface as a raw pointer, first adding a counted reference to a locked,
 * process-wide list.
 */
#include "lua/framework/LFont.h"

juce::Typeface* LFont::getTypeface (const juce::Font& font)
{
    static juce::CriticalSection lock;
    static juce::ReferenceCountedArray<juce::Typeface> kept;

    auto typeface = font.getTypefacePtr();

    if (typeface == nullptr)
        return nullptr;

    const juce::ScopedLock sl (lock);
    kept.addIfNotAlreadyThere (typeface.get());
    return typeface.get();
}
