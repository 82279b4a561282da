/*
 * Looks up the selection through the panel's editor whenever it is needed and stores no pointer to
 * it. Queries, selecting and adding a listener ask the panel to make a missing editor; removing a
 * listener and the destructor do not. Selected components are translated to their modulators and
 * back. The one state kept is the list of listeners, which the destructor uses to detach them.
 */
#include "editors/VorelCanvasSelectionLink.h"
#include "editors/VorelPanelEditor.h"
#include "components/VorelComponent.h"
#include "components/VorelComponentSelection.h"
#include "midi/VorelModulator.h"
#include "panel/VorelPanel.h"

namespace
{
    VorelComponentSelection* findSelection (VorelPanel& panel, bool createEditor = true)
    {
        // The cast gives null for no editor or one of another type, and an editor without a canvas
        // counts as having no selection.
        if (auto* editor = dynamic_cast<VorelPanelEditor*> (panel.getEditor (createEditor)))
            if (editor->getCanvas() != nullptr)
                return editor->getSelection();

        return nullptr;
    }
}

VorelCanvasSelectionLink::VorelCanvasSelectionLink (VorelPanel& owner)
    : panel (owner)
{
}

VorelCanvasSelectionLink::~VorelCanvasSelectionLink()
{
    // Going away must not make an editor for the panel.
    if (auto* selection = findSelection (panel, false))
        for (auto* l : listeners)
            selection->removeChangeListener (l);
}

juce::ChangeBroadcaster* VorelCanvasSelectionLink::getBroadcaster() const
{
    return findSelection (panel);
}

bool VorelCanvasSelectionLink::isAvailable() const
{
    return findSelection (panel) != nullptr;
}

VorelPanelCanvas* VorelCanvasSelectionLink::getCanvas() const
{
    if (auto* editor = dynamic_cast<VorelPanelEditor*> (panel.getEditor (true)))
        return editor->getCanvas();

    return nullptr;
}

juce::Array<VorelModulator*> VorelCanvasSelectionLink::getSelectedModulators() const
{
    // Stays empty when there is no selection; null entries are skipped.
    juce::Array<VorelModulator*> found;

    if (auto* selection = findSelection (panel))
        for (auto* component : *selection)
            if (component != nullptr)
                found.add (&component->getOwner());

    return found;
}

void VorelCanvasSelectionLink::clear()
{
    if (auto* selection = findSelection (panel))
        selection->clearSelection();
}

void VorelCanvasSelectionLink::select (const juce::Array<VorelModulator*>& modulators)
{
    auto* selection = findSelection (panel);

    if (selection == nullptr)
        return;

    // Cleared first, so the order of the array becomes the selection order. A modulator without a
    // component is skipped, and one listed twice is added once: A, B, A selects A, B.
    selection->clearSelection();

    for (auto* modulator : modulators)
        if (modulator != nullptr)
            if (auto* component = modulator->getComponent())
                if (! selection->isSelected (component))
                    selection->addToSelection (component);
}

void VorelCanvasSelectionLink::addChangeListener (juce::ChangeListener* listener)
{
    // Each listener is recorded once, however often it is added, so a single removal clears the
    // record.
    listeners.addIfNotAlreadyThere (listener);

    if (auto* selection = getBroadcaster())
        selection->addChangeListener (listener);
}

void VorelCanvasSelectionLink::removeChangeListener (juce::ChangeListener* listener)
{
    listeners.removeFirstMatchingValue (listener);

    // A missing editor is not made here, since a new one would not have this listener anyway.
    if (auto* selection = findSelection (panel, false))
        selection->removeChangeListener (listener);
}

bool VorelCanvasSelectionLink::isSelection (juce::ChangeBroadcaster* source) const
{
    // The null test comes first, so a null source never matches a missing selection and does not
    // cause an editor to be made.
    return source != nullptr && source == getBroadcaster();
}
