#pragma once

#include "editors/PropertyEditorsSupport.h"
#include "core/VorelIds.h"

namespace EditorsTest
{
    // The midi tree of a modulator named M on a panel named P, as the panel keeps it, with the
    // history cleared after.
    inline juce::ValueTree addModulatorMidiTree (PanelRows& rows, const juce::String& formula = {})
    {
        auto modulatorTree = juce::ValueTree (Ids::modulator);
        modulatorTree.setProperty (Ids::name, "M", nullptr);
        auto midiTree = juce::ValueTree (Ids::midi);

        if (formula.isNotEmpty())
            midiTree.setProperty (Ids::midiMessageSysExFormula, formula, nullptr);

        modulatorTree.appendChild (midiTree, nullptr);
        rows.panel.setProperty (Ids::name, "P", false);
        rows.panel.getPanelTree().appendChild (modulatorTree, nullptr);
        rows.undo().clearUndoHistory();
        return midiTree;
    }
}
