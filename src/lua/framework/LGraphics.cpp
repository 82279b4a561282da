#include "lua/framework/LGraphics.h"
#include "lua/framework/VorelScriptError.h"
#include <map>
#include <mutex>
#include <vector>

namespace
{
    enum class OpenState { saved, layer };

    struct Record
    {
        bool paintContext = false;
        std::vector<OpenState> open;     // innermost last
    };

    // A plain mutex: nothing is called while it is held, and a paint callback takes it on every call
    // (the framework's critical section inherits priority, which costs more to take).
    std::mutex& recordsLock()
    {
        static std::mutex lock;
        return lock;
    }

    // The states scripts have open on each context. A context a script made and let go of with
    // states open leaves its record behind; a later context at the same address may then restore
    // once past its own states, which the framework ignores on an empty stack.
    using Records = std::map<const juce::Graphics*, Record>;

    Records& records()
    {
        static Records openStates;
        return openStates;
    }

    // The record of the paint context that ended last, kept for the next one: a paint callback
    // begins and ends one on every call, which then allocates nothing.
    Records::node_type& spareRecord()
    {
        static Records::node_type spare;
        return spare;
    }

    bool isPaintContext (const juce::Graphics& g)
    {
        const std::lock_guard<std::mutex> sl (recordsLock());
        auto found = records().find (&g);
        return found != records().end() && found->second.paintContext;
    }

    void open (juce::Graphics& g, OpenState kind)
    {
        const std::lock_guard<std::mutex> sl (recordsLock());
        records()[&g].open.push_back (kind);
    }

    // True when the innermost state the script has open on the context is of that kind; it is then
    // forgotten.
    bool close (juce::Graphics& g, OpenState kind)
    {
        const std::lock_guard<std::mutex> sl (recordsLock());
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
    const std::lock_guard<std::mutex> sl (recordsLock());
    auto& spare = spareRecord();
    auto found = records().find (&g);

    if (found != records().end())
    {
        found->second = Record { true, {} };
    }
    else if (! spare.empty())
    {
        spare.key() = &g;
        spare.mapped() = Record { true, {} };
        records().insert (std::move (spare));
    }
    else
    {
        records()[&g] = Record { true, {} };
    }
}

void LGraphics::endPaintContext (juce::Graphics& g)
{
    std::vector<OpenState> left;

    {
        const std::lock_guard<std::mutex> sl (recordsLock());
        auto found = records().find (&g);

        if (found == records().end())
            return;

        left.swap (found->second.open);
        spareRecord() = records().extract (found);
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
