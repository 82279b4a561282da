#pragma once

#include "core/VorelFramework.h"

class VorelLuaMethodEditor;

// Orders the top level of the method tree: by name (natural, case-insensitive; groups, having no
// method name, first) or by size (larger methods first, groups last). Message thread.
class VorelLuaMethodComparator
{
public:
    VorelLuaMethodComparator (bool sortByName, VorelLuaMethodEditor& editor) : byName (sortByName), owner (editor) {}

    int compareElements (const juce::ValueTree& first, const juce::ValueTree& second) const;

private:
    int sizeOf (const juce::ValueTree& node) const;

    bool byName;
    VorelLuaMethodEditor& owner;
};
