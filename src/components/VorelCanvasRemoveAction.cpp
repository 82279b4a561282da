#include "components/VorelCanvasRemoveAction.h"
#include "components/VorelPanelCanvas.h"
#include "components/VorelComponent.h"
#include "components/VorelCanvasOwner.h"
#include "midi/VorelModulator.h"
#include "midi/VorelModulatorProcessor.h"
#include "core/VorelIds.h"

VorelCanvasRemoveAction::VorelCanvasRemoveAction (VorelPanelCanvas& canvasToUse, const juce::Array<VorelComponent*>& components)
    : canvas (&canvasToUse)
{
    for (auto* component : components)
    {
        if (component == nullptr)
            continue;

        auto& modulator = component->getOwner();
        auto saved = modulator.getObjectTree().createCopy();

        // The value the modulator holds now, which its tree may not carry yet.
        if (! modulator.isStatic())
            saved.setProperty (Ids::modulatorValue, modulator.getProcessor().getValue(), nullptr);

        savedModulators.add (saved);
        names.add (modulator.getName());
    }
}

bool VorelCanvasRemoveAction::perform()
{
    auto* canvasOwner = canvas != nullptr ? canvas->getCanvasOwner() : nullptr;

    if (canvasOwner == nullptr)
        return false;

    for (const auto& name : names)
    {
        if (auto* component = canvasOwner->getCanvasComponent (name))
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

    for (int i = 0; i < savedModulators.size(); ++i)
    {
        const auto& saved = savedModulators.getReference (i);
        auto* component = canvas->addNewComponent (saved, nullptr, false);

        if (component == nullptr)
            continue;

        auto& modulator = component->getOwner();

        // A name taken meanwhile gives the modulator another one: redo must find it by that.
        names.set (i, modulator.getName());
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
    return 10 * juce::jmax (1, savedModulators.size());
}
