/*
 * Compares two method nodes for sorting, either by their names or by the size of their code.
 */
#include "editors/lua/VorelLuaMethodComparator.h"
#include "editors/lua/VorelLuaMethodEditor.h"
#include "core/VorelIds.h"
#include "panel/VorelPanel.h"

int VorelLuaMethodComparator::sizeOf (const juce::ValueTree& node) const
{
    // A method kept in a file counts its bytes, any other node the characters of its stored code;
    // a node without code counts 0.
    if ((int) node.getProperty (Ids::luaMethodSource) == 1)
        return (int) juce::jmax ((juce::int64) 0, owner.getOwner().getLuaMethodSourceFile (node).getSize());

    return node.getProperty (Ids::luaMethodCode).toString().length();
}

int VorelLuaMethodComparator::compareElements (const juce::ValueTree& first, const juce::ValueTree& second) const
{
    if (byName)
        return first.getProperty (Ids::luaMethodName).toString()
                    .compareNatural (second.getProperty (Ids::luaMethodName).toString(), false);

    return sizeOf (first) > sizeOf (second) ? -1 : 1;
}
