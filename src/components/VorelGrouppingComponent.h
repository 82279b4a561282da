#pragma once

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
};
