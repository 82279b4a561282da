#include "components/VorelPanelCanvas.h"
#include "components/VorelComponent.h"
#include "editors/VorelPanelEditor.h"
#include "midi/VorelModulator.h"
#include "core/VorelIds.h"

VorelPanelCanvas::VorelPanelCanvas (VorelPanelEditor& ownerToUse)
    : owner (ownerToUse)
{
    setSize (600, 400);
}

VorelPanelCanvas::~VorelPanelCanvas()
{
    if (auto* panel = listenedPanel.get())
        panel->removePanelListener (this);
}

void VorelPanelCanvas::restoreState (const juce::ValueTree& savedPanelTree)
{
    auto* panel = owner.getOwner();

    if (panel == nullptr)
        return;

    if (listenedPanel.get() != panel)
    {
        listenedPanel = panel;
        panel->addPanelListener (this);
    }

    for (const auto& child : savedPanelTree)
        if (child.hasType (Ids::modulator))
            restoreModulator (*panel, child);

    panel->setSavedChangeCount (panel->getChangeCount());
}

void VorelPanelCanvas::restoreModulator (VorelPanel& panel, const juce::ValueTree& saved)
{
    const bool isStatic = (bool) saved.getProperty (Ids::modulatorIsStatic, false) || ! saved.hasProperty (Ids::vstIndex);

    std::unique_ptr<VorelModulator> modulator;

    if (isStatic)
        modulator = std::make_unique<VorelModulator> (panel);
    else
        modulator = std::make_unique<VorelModulator> (panel, (int) saved.getProperty (Ids::vstIndex));

    for (int i = 0; i < saved.getNumProperties(); ++i)
    {
        const auto name = saved.getPropertyName (i);

        if (name == Ids::name)
            modulator->setProperty (name, panel.getUniqueModulatorName (saved.getProperty (name).toString()), false);
        else
            modulator->setProperty (name, saved.getProperty (name), false);
    }

    // The MIDI description goes into the modulator's own message tree, which its processor listens to.
    const auto savedMidi = saved.getChildWithName (Ids::midi);
    auto midi = modulator->getObjectTree().getChildWithName (Ids::midi);

    if (savedMidi.isValid() && midi.isValid())
        for (int i = 0; i < savedMidi.getNumProperties(); ++i)
            midi.setProperty (savedMidi.getPropertyName (i), savedMidi.getProperty (savedMidi.getPropertyName (i)), nullptr);

    const auto savedComponent = saved.getChildWithName (Ids::component);
    auto* component = components.add (std::make_unique<VorelComponent> (*modulator));

    for (int i = 0; i < savedComponent.getNumProperties(); ++i)
        component->setProperty (savedComponent.getPropertyName (i),
                                savedComponent.getProperty (savedComponent.getPropertyName (i)), false);

    modulator->getObjectTree().appendChild (component->getObjectTree(), nullptr);
    addChildComponent (component);

    auto* added = modulator.get();
    panel.addModulator (modulator.release());

    if (! added->isStatic())
    {
        // The saved value is where the processor starts; the panel is restoring, so nothing is sent.
        if (saved.hasProperty (Ids::modulatorValue))
        {
            added->setRestoreState (true);
            added->getProcessor().applyProgramValue ((int) saved.getProperty (Ids::modulatorValue));
            added->getProcessor().handleUpdateNowIfNeeded();
            added->setRestoreState (false);
        }

        panel.addProgramValue (added->getName(), added->getProperty (Ids::modulatorValue));
    }
}

VorelComponent* VorelPanelCanvas::getComponentOf (const VorelModulator* modulator) const
{
    for (auto* component : components)
        if (&component->getOwner() == modulator)
            return component;

    return nullptr;
}

void VorelPanelCanvas::modulatorRemoved (VorelModulator* modulator)
{
    for (int i = components.size(); --i >= 0;)
        if (&components.getUnchecked (i)->getOwner() == modulator)
            components.remove (i);
}
