#pragma once

#include "core/VorelFramework.h"

class VorelGroup;

// The area of a group that holds its members: a framework group component without outline or text
// of its own (the group draws both), through whose empty parts clicks reach the members' holder.
// Message thread.
class VorelGroupContentComponent : public juce::GroupComponent
{
public:
    explicit VorelGroupContentComponent (VorelGroup& owner);

    VorelGroup& getGroup() const                        { return group; }

private:
    VorelGroup& group;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelGroupContentComponent)
};
