#pragma once

#include "core/VorelFramework.h"

// The state operations of every graphics context a script draws with, checked so that a script
// never pops the states that the framework's painting pushed: a script may only restore a state, or
// end a transparency layer, that it saved or began itself on that context (popping past them would
// leave the framework with an empty state stack, and ending a layer on an empty stack dereferences
// nothing). What a paint callback leaves open is closed when the callback ends. Layers are kept to
// the contexts of paint callbacks: on a context that a script made, a layer left open when the
// context is collected could not be told from one of a new context at the same place.
// Any thread that runs a script; the records are kept under one lock.
class LGraphics
{
public:
    // A paint callback's context, for the duration of the call.
    static void beginPaintContext (juce::Graphics& g);
    // Closes, innermost first, what the script left open on the context, and forgets the context.
    static void endPaintContext (juce::Graphics& g);

    static void saveState (juce::Graphics& g);
    static void restoreState (juce::Graphics& g);
    static void beginTransparencyLayer (juce::Graphics& g, float layerOpacity);
    static void endTransparencyLayer (juce::Graphics& g);
};
