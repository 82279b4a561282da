#include "lua/framework/LGraphics.h"
#include "lua/framework/VorelScriptError.h"
#include <map>
#include <vector>

namespace
{
    enum class OpenState { saved, layer };

    struct Record
    {
        bool paintContext = false;
        std::vector<OpenState> open;     // innermost last
    };

    juce::CriticalSection& recordsLock()
    {
        static juce::CriticalSection lock;
        return lock;
    }

    // The states scripts have open on each context. A context a script made and let go of with
    // states open leaves its record behind; a later context at the same address may then restore
    // once past its own states, which the framework ignores on an empty stack.
    std::map<const juce::Graphics*, Record>& records()
    {
        static std::map<const juce::Graphics*, Record> openStates;
        return openStates;
    }

    bool isPaintContext (const juce::Graphics& g)
    {
        const juce::ScopedLock sl (recordsLock());
        auto found = records().find (&g);
        return found != records().end() && found->second.paintContext;
    }

    void open (juce::Graphics& g, OpenState kind)
    {
        const juce::ScopedLock sl (recordsLock());
        records()[&g].open.push_back (kind);
    }

    // True when the innermost state the script has open on the context is of that kind; it is then
    // forgotten.
    bool close (juce::Graphics& g, OpenState kind)
    {
        const juce::ScopedLock sl (recordsLock());
        auto found = records().find (&g);

        if (found == records().end() || found->second.open.empty() || found->second.open.back() != kind)
            return false;

        found->second.open.pop_back();

        if (found->second.open.empty() && ! found->second.paintContext)
            records().erase (found);

        return true;
    }
}

void LGraphics::beginPaintContext (juce::Graphics& g)
{
    const juce::ScopedLock sl (recordsLock());
    records()[&g] = Record { true, {} };
}

void LGraphics::endPaintContext (juce::Graphics& g)
{
    std::vector<OpenState> left;

    {
        const juce::ScopedLock sl (recordsLock());
        auto found = records().find (&g);

        if (found == records().end())
            return;

        left.swap (found->second.open);
        records().erase (found);
    }

    for (auto kind = left.rbegin(); kind != left.rend(); ++kind)
    {
        if (*kind == OpenState::layer)
            g.endTransparencyLayer();
        else
            g.restoreState();
    }
}

void LGraphics::saveState (juce::Graphics& g)
{
    open (g, OpenState::saved);
    g.saveState();
}

void LGraphics::restoreState (juce::Graphics& g)
{
    if (! close (g, OpenState::saved))
        VorelGraphicsBinding::scriptError ("restoreState: no state saved by saveState is open");

    g.restoreState();
}

void LGraphics::beginTransparencyLayer (juce::Graphics& g, float layerOpacity)
{
    if (! isPaintContext (g))
        VorelGraphicsBinding::scriptError ("beginTransparencyLayer: only the Graphics of a paint callback has layers");

    open (g, OpenState::layer);
    g.beginTransparencyLayer (layerOpacity);
}

void LGraphics::endTransparencyLayer (juce::Graphics& g)
{
    if (! close (g, OpenState::layer))
        VorelGraphicsBinding::scriptError ("endTransparencyLayer: no layer begun by beginTransparencyLayer is open");

    g.endTransparencyLayer();
}
