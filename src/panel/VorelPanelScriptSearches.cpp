// Members of the script class "VorelPanel": searches by property and wildcard, which give Lua tables,
// and the conversion between modulator values and byte blocks used to build and parse SysEx dumps.
#include "panel/VorelPanelScriptMembers.h"
#include "panel/VorelPanel.h"
#include "midi/VorelModulator.h"
#include "midi/VorelMidiInputComparator.h"
#include "lua/framework/LMemoryBlock.h"

// Scripts pass the encoding as a number.
VOREL_LUA_ENUM_VALUES (VorelByteEncoding, EncodeNormal, EncodeDSI)

namespace
{
    // Keys index + 1; a modulator that does not match is left out, or stands as the number 0.
    luabind::object toTable (lua_State* L, const juce::Array<VorelModulator*>& entries, bool zeroForMissing)
    {
        // A new table per call, so a script may change it without affecting the panel.
        auto table = luabind::newtable (L);

        for (int i = 0; i < entries.size(); ++i)
        {
            // A null entry with zeroForMissing off writes nothing, which leaves the key nil. With
            // three modulators of which only the second matches, the table is {[2] = m}, or {0, m,
            // 0} with zeroForMissing on.
            if (auto* modulator = entries.getUnchecked (i))
                table[i + 1] = modulator;
            else if (zeroForMissing)
                table[i + 1] = 0;
        }

        return table;
    }

    // The keys have holes where a modulator does not match, so ipairs stops at the first hole and
    // the length operator is unreliable; scripts have to walk this table with pairs. An empty
    // property name gives an empty table.
    luabind::object withProperty (lua_State* L, const VorelPanel& panel, const juce::String& property, const juce::String& value)
    {
        return toTable (L, panel.getModulatorsWithPropertyText (property, value), false);
    }

    // Without holes the table can be walked with ipairs, but 0 counts as true in Lua, so a script
    // has to compare each entry with 0 before using it as a modulator.
    luabind::object namesMatching (lua_State* L, const VorelPanel& panel, const juce::String& wildcard, bool ignoreCase)
    {
        return toTable (L, panel.getModulatorsWildcard (wildcard, ignoreCase), true);
    }

    // Shares its script name with namesMatching; the extra property argument tells the two calls
    // apart. An empty property gives an empty table, not one filled with zeros.
    luabind::object propertiesMatching (lua_State* L, const VorelPanel& panel, const juce::String& wildcard,
                                        const juce::String& property, bool ignoreCase)
    {
        return toTable (L, panel.getModulatorsWildcard (wildcard, property, ignoreCase), true);
    }

    // The panel's method is overloaded, so its address alone would be ambiguous in def; this
    // wrapper and withTextProperty each fix one value type. When nothing matches, the script gets
    // the fallback modulator, not nil.
    VorelModulator* withIntProperty (const VorelPanel& panel, const juce::String& property, int value)
    {
        return panel.getModulatorWithProperty (property, value);
    }

    VorelModulator* withTextProperty (const VorelPanel& panel, const juce::String& property, const juce::String& value)
    {
        return panel.getModulatorWithProperty (property, value);
    }

    // The block is built anew on each call, so it is a snapshot: later changes of modulator values
    // don't show in it.
    LMemoryBlock allValues (const VorelPanel& panel, const juce::String& property, VorelByteEncoding encoding,
                            int bytesPerValue, bool mapped)
    {
        return LMemoryBlock (panel.getModulatorValuesAsData (property, encoding, bytesPerValue, mapped));
    }

    LMemoryBlock allValuesWithTree (const VorelPanel& panel, const juce::ValueTree& tree, const juce::String& property,
                                    VorelByteEncoding encoding, int bytesPerValue, bool mapped)
    {
        return LMemoryBlock (panel.getModulatorValuesAsData (tree, property, encoding, bytesPerValue, mapped));
    }

    // endIndex is exclusive: for the indices 10 to 19 a script passes 10 and 20.
    LMemoryBlock valueRange (const VorelPanel& panel, const juce::String& property, VorelByteEncoding encoding,
                             int startIndex, int endIndex, int bytesPerValue, bool mapped)
    {
        return LMemoryBlock (panel.getModulatorValuesAsData (property, encoding, startIndex, endIndex, bytesPerValue, mapped));
    }
}

// Members that share a name are told apart by their arguments. The three getModulatorValuesAsData
// forms take four, five and six script arguments, so a new form needs a count or types of its own.
void addPanelSearchAndDataMembers (VorelPanelScriptClass& panelClass)
{
    panelClass
        .def ("getModulatorWithProperty", &withIntProperty)
        .def ("getModulatorWithProperty", &withTextProperty)
        .def ("getModulatorsWithProperty", &withProperty)
        .def ("getModulatorsWildcard", &namesMatching)
        .def ("getModulatorsWildcard", &propertiesMatching)
        .def ("getInputComparator", &VorelPanel::getInputComparator)
        .def ("getModulatorValuesAsData", &allValues)
        .def ("getModulatorValuesAsData", &allValuesWithTree)
        .def ("getModulatorValuesAsData", &valueRange)
        .def ("setModulatorValuesFromData", &VorelPanel::setModulatorValuesFromData)
        .def ("dumpDebugData", &VorelPanel::dumpDebugData);
}
