#pragma once

#include "core/VorelFramework.h"
#include <functional>

class VorelComponent;

// A component that holds other panel components (a group, or tabs with their pages). Membership lives
// in the member's own tree (componentGroupName or componentTabName, componentTabId, componentGroupped);
// the holder only adopts or releases the member. Message thread.
class VorelGrouppingComponent
{
public:
    virtual ~VorelGrouppingComponent() = default;

    // Takes the component onto its surface (on that tab page for tabs) or gives it back.
    virtual void setOwned (VorelComponent* componentToOwn, int subIndex, bool shouldBeOwned) = 0;

    // The drag description of the canvas's selection, which holders accept.
    static constexpr const char* selectionDragDescription = "__vorel_component_selection";

protected:
    // What groups and tabs do alike. The holder is the holder itself as a component; nameProperty
    // is the member property that names it (componentGroupName or componentTabName).

    // After a restore: the panel's components whose nameProperty names the holder, and with a panel
    // scheme of 1 or more only those still marked as grouped.
    static juce::Array<VorelComponent*> findMembersToAdopt (VorelComponent& holder, const juce::Identifier& nameProperty);

    // A member that leaves: back on its layer, no longer grouped, and without a panel scheme no
    // longer naming the holder.
    static void releaseToLayer (VorelComponent& holder, VorelComponent& member, const juce::Identifier& nameProperty);

    // A member taken in shows unless it is hidden outside edit mode.
    static void showAsItsVisibilitySays (VorelComponent& member);

    // A selection dropped on the holder at the point (in the coordinates the members will have):
    // every selected component but the holder, its members and locked ones is taken and moved so
    // that the selection's top-left corner lands on the point.
    static void takeDroppedSelection (VorelComponent& holder, const juce::var& description, juce::Point<int> point,
                                      const juce::Array<VorelComponent*>& members,
                                      const std::function<void (VorelComponent*)>& take);
};
