#include "panel/VorelPanel.h"
#include "application/VorelManager.h"
#include "application/VorelLog.h"
#include "midi/VorelModulator.h"
#include "core/VorelIds.h"

// The panel's modulators: lookups, unique names, adding and removing.

int VorelPanel::getNumModulators() const
{
    const juce::ScopedLock sl (modulatorLock);
    return modulators.size();
}

VorelModulator* VorelPanel::getModulatorByIndex (int index) const
{
    {
        const juce::ScopedLock sl (modulatorLock);

        if (auto* modulator = modulators[index])
            return modulator;
    }

    VorelLog::log ("VorelPanel::getModulatorByIndex failed to fetch modulator index=" + juce::String (index),
                   VorelLogLevel::LuaError);
    return &owner.getFallbackModulator();
}

VorelModulator* VorelPanel::getModulatorByName (const juce::String& name) const
{
    for (int i = 0;; ++i)
    {
        VorelModulator* modulator = nullptr;

        {
            const juce::ScopedLock sl (modulatorLock);

            if (i >= modulators.size())
                return nullptr;

            modulator = modulators.getUnchecked (i);
        }

        if (modulator->getProperty (Ids::name).toString() == name)
            return modulator;
    }
}

juce::String VorelPanel::getUniqueModulatorName (const juce::String& proposedName) const
{
    if (getRestoreState())
        return proposedName;

    const int dash = proposedName.lastIndexOfChar ('-');
    const auto suffix = dash >= 0 ? proposedName.substring (dash + 1) : proposedName;
    juce::String base;
    juce::String candidate;
    juce::int64 n = 0;

    if (suffix.isNotEmpty())
    {
        base = dash >= 0 ? proposedName.substring (0, dash) : proposedName;
        n = parseLeadingInt (suffix);
        candidate = proposedName;
    }
    else
    {
        base = proposedName;
        n = getNumModulators();
        candidate = base + "-" + juce::String (n);
    }

    while (getModulatorByName (candidate) != nullptr)
    {
        ++n;
        candidate = base + "-" + juce::String (n);
    }

    return candidate;
}

VorelModulator* VorelPanel::createNewModulator (const juce::Identifier& componentType)
{
    static const juce::Identifier* const valuelessTypes[] =
    {
        &Ids::uiArrow, &Ids::uiGroup, &Ids::uiTabs, &Ids::uiImage, &Ids::uiLCDLabel, &Ids::uiLabel,
        &Ids::uiNone, &Ids::uiProgressBar
    };

    bool valueless = false;

    for (auto* type : valuelessTypes)
        valueless = valueless || *type == componentType;

    std::unique_ptr<VorelModulator> modulator;

    if (valueless)
        modulator = std::make_unique<VorelModulator> (*this);
    else
        modulator = std::make_unique<VorelModulator> (*this, owner.getVstIndexMap()->getNextFreeIndex());

    modulator->setProperty (Ids::name, getUniqueModulatorName ("modulator-1"), false);
    auto* added = modulator.get();
    addModulator (modulator.release());
    return added;
}

void VorelPanel::addModulator (VorelModulator* modulatorToOwn)
{
    if (modulatorToOwn == nullptr)
        return;

    {
        const juce::ScopedLock sl (modulatorLock);
        modulators.add (modulatorToOwn);
    }

    owner.addModulator (modulatorToOwn);
    panelTree.appendChild (modulatorToOwn->getObjectTree(), nullptr);

    for (int i = panelListeners.size(); --i >= 0;)
        panelListeners.getUnchecked (i)->modulatorAdded (modulatorToOwn);
}

void VorelPanel::removeModulator (VorelModulator* modulator)
{
    {
        const juce::ScopedLock sl (modulatorLock);

        if (! modulators.contains (modulator))
            return;
    }

    owner.removeModulator (modulator);

    for (int i = panelListeners.size(); --i >= 0;)
        panelListeners.getUnchecked (i)->modulatorRemoved (modulator);

    auto tree = modulator->getObjectTree();

    {
        const juce::ScopedLock sl (modulatorLock);
        modulators.removeObject (modulator);
    }

    if (tree.getParent() == panelTree)
        panelTree.removeChild (tree, nullptr);
}
