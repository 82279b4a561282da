#include "components/VorelPanelCanvas.h"
#include "components/VorelComponent.h"
#include "editors/VorelPanelEditor.h"
#include "midi/VorelModulator.h"
#include "application/VorelLog.h"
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
    const auto savedComponent = saved.getChildWithName (Ids::component);

    if (! savedComponent.isValid())
    {
        VorelLog::log ("VorelPanelCanvas::addNewComponent a modulator without a component was attempted, not possible when adding from a ValueTree",
                       VorelLogLevel::Error);
        return;
    }

    const auto typeText = savedComponent.getProperty (Ids::uiType).toString();
    auto* modulator = panel.createNewModulator (typeText.isEmpty() ? Ids::uiNone : juce::Identifier (typeText));
    modulator->restoreState (saved);

    if (auto* component = modulator->getComponent())
        addChildComponent (component);
    else
        VorelLog::log ("VorelPanelCanvas::restoreState failed to add component: " + saved.getProperty (Ids::name).toString(),
                       VorelLogLevel::Warn);
}

VorelComponent* VorelPanelCanvas::getComponentOf (const VorelModulator* modulator) const
{
    return modulator != nullptr ? modulator->getComponent() : nullptr;
}

void VorelPanelCanvas::modulatorRemoved (VorelModulator* modulator)
{
    // The modulator deletes its component; the canvas only lets go of it.
    if (auto* component = modulator->getComponent())
        removeChildComponent (component);
}
