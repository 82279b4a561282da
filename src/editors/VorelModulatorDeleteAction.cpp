/*
 * Deletes a modulator and rebuilds it from a saved copy of its tree. Each perform takes a fresh
 * copy just before the removal, so undo restores the latest state; undo needs the panel's editor
 * canvas and returns false without it.
 */
#include "editors/VorelModulatorDeleteAction.h"
#include "editors/VorelPanelEditor.h"
#include "components/VorelComponent.h"
#include "midi/VorelModulator.h"
#include "panel/VorelPanel.h"
#include "core/VorelIds.h"

VorelModulatorDeleteAction::VorelModulatorDeleteAction (VorelPanel& owner, VorelModulator& toRemove)
    : panel (&owner), modulator (&toRemove),
      saved (toRemove.getObjectTree().createCopy()),
      name (toRemove.getProperty (Ids::name).toString())
{
}

bool VorelModulatorDeleteAction::perform()
{
    if (panel == nullptr)
        return false;

    auto* target = modulator.get();

    // The weak reference is null once the modulator object is gone, for example when another
    // action has rebuilt it; the name then finds its successor.
    if (target == nullptr)
        target = panel->getModulatorByName (name);

    if (target == nullptr)
        return false;

    saved = target->getObjectTree().createCopy();

    if (auto* component = target->getComponent())
        component->setSelection (nullptr);

    panel->removeModulator (target);
    return true;
}

bool VorelModulatorDeleteAction::undo()
{
    if (panel == nullptr || ! saved.isValid())
        return false;

    auto* editor = dynamic_cast<VorelPanelEditor*> (panel->getEditor (true));
    auto* canvas = editor != nullptr ? editor->getCanvas() : nullptr;

    if (canvas == nullptr)
        return false;

    auto* component = canvas->addNewComponent (saved, nullptr, false);

    if (component == nullptr)
        return false;

    // Undo makes a new modulator object, so the reference moves to it for the next perform.
    modulator = &component->getOwner();
    return true;
}
