/*
 * Turns a table of titles and cells into HTML, CSV or XML text, picks a file name and writes the
 * text to disk. The three builders take their width from the columns, not from each row: a short
 * row is filled with empty cells and surplus cells are dropped. They end their lines with a plain
 * LF, and write turns these into CR LF at the end.
 */
#include "editors/VorelModulatorListExport.h"
#include "core/VorelLog.h"

juce::String VorelModulatorListExport::escapeHtml (const juce::String& text)
{
    juce::String escaped;
    escaped.preallocateBytes ((size_t) text.getNumBytesAsUTF8() + 8);

    // The text is escaped in one pass, so the ampersand that starts each replacement is not itself
    // escaped again.
    for (auto c : text)
    {
        switch (c)
        {
            case '&':  escaped << "&amp;"; break;
            case '<':  escaped << "&lt;"; break;
            case '>':  escaped << "&gt;"; break;
            case '"':  escaped << "&quot;"; break;
            case '\'': escaped << "&#39;"; break;
            default:   escaped << juce::String::charToString (c); break;
        }
    }

    return escaped;
}

juce::String VorelModulatorListExport::quoteCsv (const juce::String& text)
{
    // Inner quotes are doubled, so 5" wide becomes "5"" wide"; a delimiter or line break in the
    // text then stays inside the field.
    return "\"" + text.replace ("\"", "\"\"") + "\"";
}

juce::String VorelModulatorListExport::toHtml (const juce::String& panelName, const Table& table)
{
    juce::String html;
    html << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">"
         << "\n<HTML>\n\t<HEAD>\n\t\t<TITLE>\n\t\t\tModulator list for " << escapeHtml (panelName)
         << "\n\t\t</TITLE>\n\t</HEAD>\n\n<BODY>\n<table>\n\t<tr>";

    // The title row names the columns even when there are no rows.
    for (const auto& title : table.columns)
        html << "\n\t\t<th>" << escapeHtml (title) << "</th>";

    html << "\n\t</tr>";

    for (const auto& row : table.rows)
    {
        html << "\n\t<tr>";

        // An index past the end of a StringArray gives an empty string, so a short row needs no
        // check.
        for (int c = 0; c < table.columns.size(); ++c)
            html << "\n\t\t<td>" << escapeHtml (row[c]) << "</td>";

        html << "\n\t</tr>";
    }

    html << "\n</table>\n\n</BODY>";
    return html;
}

juce::String VorelModulatorListExport::toCsv (const Table& table, const juce::String& delimiter)
{
    auto line = [&delimiter] (const juce::StringArray& cells, int count)
    {
        juce::StringArray quoted;

        for (int c = 0; c < count; ++c)
            quoted.add (quoteCsv (cells[c]));

        return quoted.joinIntoString (delimiter) + "\n";
    };

    // Every line has the same fields, separated (not ended) by the delimiter, whatever its length.
    auto csv = line (table.columns, table.columns.size());

    for (const auto& row : table.rows)
        csv << line (row, table.columns.size());

    return csv;
}

juce::String VorelModulatorListExport::toXml (const Table& table, const juce::String& rootName, const juce::String& rowName)
{
    // An invalid name is logged and replaced, because an element name with a space, for example,
    // would make the XML unreadable.
    auto checkedName = [] (const juce::String& name, const juce::String& fallback)
    {
        if (juce::XmlElement::isValidXmlName (name))
            return name;

        VorelLog::log ("The modulator list export uses \"" + fallback + "\" instead of \"" + name
                           + "\", which is not an XML name", VorelLogLevel::Warn);
        return fallback;
    };

    juce::XmlElement root (checkedName (rootName, defaultXmlRoot));
    const auto row = checkedName (rowName, defaultXmlRow);

    for (const auto& cells : table.rows)
    {
        auto* element = root.createNewChildElement (row);

        // A title becomes an attribute name, so one that is not a valid XML name, such as "MIDI
        // channel", is left out. Of two equal titles the first keeps its cell, where a second
        // setAttribute would overwrite it.
        for (int c = 0; c < table.columns.size(); ++c)
            if (juce::XmlElement::isValidXmlName (table.columns[c]) && ! element->hasAttribute (table.columns[c]))
                element->setAttribute (table.columns[c], cells[c]);
    }

    auto format = juce::XmlElement::TextFormat();
    format.newLineChars = "\n";
    format.lineWrapLength = 60;
    return root.toString (format);
}

juce::File VorelModulatorListExport::getExportFile (const juce::File& folder, const juce::String& panelUid,
                                                    const juce::String& extension)
{
    // Separators go first and leading dots later, so "../a" becomes "..a" and then "a", and its
    // csv export is a.modlist.csv in the folder.
    auto name = juce::File::createLegalFileName (panelUid.removeCharacters ("/\\"))
                    .trimCharactersAtStart (".").trim();

    if (name.isEmpty())
        name = "panel";

    return folder.getChildFile (name + ".modlist." + extension);
}

juce::Result VorelModulatorListExport::write (const juce::File& file, const juce::String& text)
{
    // Existing CR LF pairs are reduced to LF first; otherwise each would end up as CR CR LF.
    const auto withCrLf = text.replace ("\r\n", "\n").replace ("\n", "\r\n");

    // The two false arguments select UTF-8 with no byte-order mark, and the null line ending keeps
    // the CR LF made above as it is.
    if (! file.replaceWithText (withCrLf, false, false, nullptr))
        return juce::Result::fail ("Could not write " + file.getFullPathName());

    return juce::Result::ok();
}
