#include "lua/framework/LGraphics.h"
#include "lua/framework/VorelScriptError.h"
#include <map>
#include <vector>

namespace
{
    enum class OpenState { saved, layer };
    using OpenStates = std::vector<OpenState>;     // innermost last

    // A spin lock: it is held only for a few steps on a short list, nothing is called while it is
    // held, and a paint callback takes it twice on every call (a mutex, let alone the framework's
    // critical section, which inherits priority, costs more to take and to let go).
    using RecordsLock = juce::SpinLock;

    RecordsLock& recordsLock()
    {
        static RecordsLock lock;
        return lock;
    }

    // The contexts of the paint callbacks that are running, with the states scripts have open on
    // them: a few at most (one per nested callback), so a short list that keeps its room, where a
    // callback's begin and end allocate nothing and search little.
    struct PaintContext
    {
        const juce::Graphics* context;
        OpenStates open;
    };

    std::vector<PaintContext>& paintContexts()
    {
        static std::vector<PaintContext> contexts;
        return contexts;
    }

    PaintContext* findPaintContext (const juce::Graphics& g)
    {
        auto& contexts = paintContexts();

        for (auto i = contexts.rbegin(); i != contexts.rend(); ++i)
            if (i->context == &g)
                return &*i;

        return nullptr;
    }

    // The states scripts have open on every other context. A context a script made and let go of
    // with states open leaves its record behind; a later context at the same address may then
    // restore once past its own states, which the framework ignores on an empty stack.
    std::map<const juce::Graphics*, OpenStates>& otherContexts()
    {
        static std::map<const juce::Graphics*, OpenStates> contexts;
        return contexts;
    }

    bool isPaintContext (const juce::Graphics& g)
    {
        const RecordsLock::ScopedLockType sl (recordsLock());
        return findPaintContext (g) != nullptr;
    }

    void open (juce::Graphics& g, OpenState kind)
    {
        const RecordsLock::ScopedLockType sl (recordsLock());

        if (auto* paint = findPaintContext (g))
            paint->open.push_back (kind);
        else
            otherContexts()[&g].push_back (kind);
    }

    // True when the innermost state the script has open on the context is of that kind; it is then
    // forgotten.
    bool close (juce::Graphics& g, OpenState kind)
    {
        const RecordsLock::ScopedLockType sl (recordsLock());

        if (auto* paint = findPaintContext (g))
        {
            if (paint->open.empty() || paint->open.back() != kind)
                return false;

            paint->open.pop_back();
            return true;
        }

        auto& others = otherContexts();
        auto found = others.find (&g);

        if (found == others.end() || found->second.empty() || found->second.back() != kind)
            return false;

        found->second.pop_back();

        if (found->second.empty())
            others.erase (found);

        return true;
    }
}

void LGraphics::beginPaintContext (juce::Graphics& g)
{
    const RecordsLock::ScopedLockType sl (recordsLock());

    // What was recorded of an earlier context at this address is forgotten.
    if (auto& others = otherContexts(); ! others.empty())
        others.erase (&g);

    if (auto* paint = findPaintContext (g))
        paint->open.clear();
    else
        paintContexts().push_back ({ &g, {} });
}

void LGraphics::endPaintContext (juce::Graphics& g)
{
    OpenStates left;

    {
        const RecordsLock::ScopedLockType sl (recordsLock());
        auto& contexts = paintContexts();
        auto* paint = findPaintContext (g);

        if (paint == nullptr)
            return;

        left.swap (paint->open);
        contexts.erase (contexts.begin() + (paint - contexts.data()));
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
