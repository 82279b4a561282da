/*
 * Finds, releases and takes in the members of a holder, using the properties of the members as the
 * record of who holds them. A restore collects them by name with findMembersToAdopt, a drop goes
 * through takeDroppedSelection, and releaseToLayer is the way back to the canvas. These functions
 * keep no state of their own.
 */
#include "components/VorelGrouppingComponent.h"
#include "components/VorelComponent.h"
#include "components/VorelComponentSelection.h"
#include "components/VorelCanvasOwner.h"
#include "components/VorelPanelCanvas.h"
#include "midi/VorelModulator.h"
#include "core/VorelIds.h"

juce::Array<VorelComponent*> VorelGrouppingComponent::findMembersToAdopt (VorelComponent& holder,
                                                                          const juce::Identifier& nameProperty)
{
    auto& canvasOwner = holder.getCanvasOwner();
    const auto name = holder.getOwner().getName();
    // Where names are kept, releaseToLayer leaves the holder's name in a member that has left. The
    // name alone then proves nothing, and the grouped mark decides.
    const bool onlyGroupped = canvasOwner.keepsCanvasMemberNames();
    juce::Array<VorelComponent*> members;

    for (auto* component : canvasOwner.getCanvasComponents())
    {
        if (component == &holder || component->getProperty (nameProperty).toString() != name)
            continue;

        if (onlyGroupped && ! (bool) component->getProperty (Ids::componentGroupped))
            continue;

        members.add (component);
    }

    return members;
}

void VorelGrouppingComponent::releaseToLayer (VorelComponent& holder, VorelComponent& member,
                                              const juce::Identifier& nameProperty)
{
    auto& canvasOwner = holder.getCanvasOwner();

    if (auto* canvas = canvasOwner.getCanvasForMembers (true))
        canvas->returnComponentToLayer (&member);

    member.setProperty (Ids::componentGroupped, false, true);

    if (! canvasOwner.keepsCanvasMemberNames())
        member.setProperty (nameProperty, "", false);
}

void VorelGrouppingComponent::showAsItsVisibilitySays (VorelComponent& member)
{
    member.setVisible (member.isInEditMode() || (bool) member.getProperty (Ids::componentVisibility));
}

void VorelGrouppingComponent::takeDroppedSelection (VorelComponent& holder, const juce::var& description,
                                                    juce::Point<int> point, const juce::Array<VorelComponent*>& members,
                                                    const std::function<void (VorelComponent*)>& take)
{
    if (description.toString() != selectionDragDescription)
        return;

    auto* canvas = holder.getCanvasOwner().getCanvasForMembers (true);

    if (canvas == nullptr || canvas->getSelection() == nullptr)
        return;

    // Worked out once, before anything moves, so the components keep their distances. If the
    // selection's corner is at 100, 50 and the drop at 10, 10, the shift is -90, -40, and a
    // component at 120, 50 lands at 30, 10.
    const auto move = canvas->getSelectionMoveTransform (point);

    // A copy: taking a component may change the selection.
    const auto selected = canvas->getSelection()->getItemArray();

    for (auto* component : selected)
    {
        if (component == nullptr || component == &holder || members.contains (component)
            || (bool) component->getProperty (Ids::componentIsLocked))
            continue;

        // Read before the component is taken, because the move applies to its place on the old
        // parent and taking it may alter its bounds.
        const auto oldBounds = component->getBounds();
        take (component);
        component->setBounds (oldBounds.transformedBy (move));
    }
}
