#pragma once

#include "core/VorelFramework.h"

// The strip above one row of sixteen byte cells of the SysEx editor: the cells' numbers, from 1.
class VorelSysExRow : public juce::Component
{
public:
    explicit VorelSysExRow (int rowIndex);
    ~VorelSysExRow() override;

    void paint (juce::Graphics&) override;
    int getRowIndex() const                 { return rowIndex; }

    static constexpr int cellWidth = 32, gap = 4;

private:
    const int rowIndex;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelSysExRow)
};
