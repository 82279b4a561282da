#include "components/VorelCanvasRemoveAction.h"
#include "components/VorelPanelCanvas.h"
#include "components/VorelComponent.h"
#include "components/VorelCanvasOwner.h"
#include "midi/VorelModulator.h"
#include "midi/VorelModulatorProcessor.h"
#include "core/VorelIds.h"
#include <algorithm>

VorelCanvasRemoveAction::VorelCanvasRemoveAction (VorelPanelCanvas& canvasToUse, const juce::Array<VorelComponent*>& components)
    : canvas (&canvasToUse)
{
    auto* canvasOwner = canvasToUse.getCanvasOwner();

    for (auto* component : components)
    {
        if (component == nullptr)
            continue;

        auto& modulator = component->getOwner();

        // A value given but not yet in the tree goes there first; a modulator that never had one
        // has none in its tree, and gets none back.
        modulator.getProcessor().handleUpdateNowIfNeeded();

        removed.push_back ({ modulator.getObjectTree().createCopy(), modulator.getName(),
                             canvasOwner != nullptr ? canvasOwner->getCanvasModulatorIndex (&modulator) : -1 });
    }

    // Put back by rising place, each one then lands where it was; one without a place goes last.
    const auto place = [] (const Removed& r) { return r.index < 0 ? std::numeric_limits<int>::max() : r.index; };
    std::stable_sort (removed.begin(), removed.end(), [&place] (const Removed& a, const Removed& b) { return place (a) < place (b); });
}

bool VorelCanvasRemoveAction::perform()
{
    auto* canvasOwner = canvas != nullptr ? canvas->getCanvasOwner() : nullptr;

    if (canvasOwner == nullptr)
        return false;

    // From the last place down, so that the places of those still to go stay as recorded.
    for (auto it = removed.rbegin(); it != removed.rend(); ++it)
    {
        if (auto* component = canvasOwner->getCanvasComponent (it->name))
        {
            canvas->stopListeningToComponent (component);
            component->setSelection (nullptr);
            canvasOwner->removeCanvasModulator (&component->getOwner());
        }
    }

    return true;
}

bool VorelCanvasRemoveAction::undo()
{
    auto* canvasOwner = canvas != nullptr ? canvas->getCanvasOwner() : nullptr;

    if (canvasOwner == nullptr)
        return false;

    juce::Array<VorelComponent*> added;

    for (auto& entry : removed)
    {
        const auto& saved = entry.tree;
        auto* component = canvas->addNewComponent (saved, nullptr, false, entry.index);

        if (component == nullptr)
            continue;

        auto& modulator = component->getOwner();

        // A name taken meanwhile gives the modulator another one: redo must find it by that.
        entry.name = modulator.getName();
        modulator.applyRestoreState();

        if (! modulator.isStatic() && saved.hasProperty (Ids::modulatorValue))
            modulator.getProcessor().setValue ((int) saved.getProperty (Ids::modulatorValue), changedByProgram, true, true);

        component->setVisible ((bool) component->getProperty (Ids::componentVisibility));
        added.add (component);
    }

    // Holders first back, so that their members can join them.
    for (int i = 0; i < added.size(); ++i)
        canvas->adoptIntoSavedHolder (added.getUnchecked (i), added.getUnchecked (i)->getObjectTree());

    for (auto* component : added)
        component->panelEditModeChanged (canvasOwner->isCanvasInEditMode (false));

    canvas->sendChangeMessage();
    return true;
}

int VorelCanvasRemoveAction::getSizeInUnits()
{
    return 10 * juce::jmax (1, (int) removed.size());
}
