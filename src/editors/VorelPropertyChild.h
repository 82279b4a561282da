#pragma once

#include "core/VorelFramework.h"

// The interface of every property editor that a property row hosts: the row asks it to show the
// property's current state again. An editor derives from a framework component and from this.
// Message thread.
class VorelPropertyChild : public juce::ChangeBroadcaster
{
public:
    ~VorelPropertyChild() override = default;

    // Re-reads the edited property into the editor's display; never writes the property.
    virtual void refresh() = 0;
};
