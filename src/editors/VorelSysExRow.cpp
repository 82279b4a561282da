/*
 * Paints the ruler above one row of cells: sixteen position numbers and a thin line along the
 * bottom edge.
 */
#include "editors/VorelSysExRow.h"

VorelSysExRow::VorelSysExRow (int index)
    : rowIndex (index)
{
}

VorelSysExRow::~VorelSysExRow() = default;

void VorelSysExRow::paint (juce::Graphics& g)
{
    g.setFont (juce::Font (juce::Font::getDefaultMonospacedFontName(), 8.0f, juce::Font::plain));
    g.setColour (findColour (juce::TextEditor::textColourId));

    // Positions count from 1, so row index 2 starts at 33.
    for (int c = 0; c < 16; ++c)
        g.drawText (juce::String (rowIndex * 16 + c + 1), c * (cellWidth + gap), 0, cellWidth, 8,
                    juce::Justification::centred, false);

    g.fillRect (0, getHeight() - 1, getWidth(), 1);
}
