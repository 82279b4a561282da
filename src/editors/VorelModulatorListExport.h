#pragma once

#include "core/VorelFramework.h"
#include <vector>

// The texts the modulator list exports (HTML, CSV, XML) from a table of column titles and cell
// texts, and the writing of an export file: UTF-8 without a byte-order mark, CR LF line ends, in one
// go. Every title and cell is escaped or quoted for its format, so any text gives a well-formed file.
// Message thread (pure functions).
class VorelModulatorListExport
{
public:
    struct Table
    {
        juce::StringArray columns;                  // titles, in display order
        std::vector<juce::StringArray> rows;        // one cell per column
    };

    static juce::String toHtml (const juce::String& panelName, const Table& table);
    static juce::String toCsv (const Table& table, const juce::String& delimiter);
    static juce::String toXml (const Table& table, const juce::String& rootName, const juce::String& rowName);

    // The export file for the panel UID and extension inside the folder: the UID made one legal file
    // name (no separators, no "." or ".." to climb with), "panel" when nothing of it is left.
    static juce::File getExportFile (const juce::File& folder, const juce::String& panelUid, const juce::String& extension);

    // Writes the text with CR LF line ends, replacing the file; fails with a reason.
    static juce::Result write (const juce::File& file, const juce::String& text);

    static juce::String escapeHtml (const juce::String& text);
    static juce::String quoteCsv (const juce::String& text);

    static inline const juce::String defaultXmlRoot { "vorelModulatorList" }, defaultXmlRow { "vorelModulator" };
};
