// The modulator list's export into the temporary folder, opened with the desktop's program.
#include "editors/VorelPanelModulatorList.h"
#include "editors/VorelModulatorListExport.h"
#include "core/VorelDialogs.h"
#include "core/VorelUrlLauncher.h"
#include "core/VorelLog.h"
#include "core/VorelIds.h"

juce::File VorelPanelModulatorList::getExportFile (const juce::String& extension) const
{
    return VorelModulatorListExport::getExportFile (juce::File::getSpecialLocation (juce::File::tempDirectory),
                                                    panel.getProperty (Ids::panelUID).toString(), extension);
}

juce::Result VorelPanelModulatorList::exportList (int menuId)
{
    if (menuId != exportHtmlId && menuId != exportCsvId && menuId != exportXmlId)
        return juce::Result::ok();

    auto& header = table.getHeader();
    // The HTML shows the table as the user sees it; CSV and XML carry every column of the header.
    const bool onlyVisible = menuId == exportHtmlId;
    juce::Array<juce::Identifier> properties;
    VorelModulatorListExport::Table exported;

    for (int i = 0; i < header.getNumColumns (false); ++i)
    {
        const int id = header.getColumnIdOfIndex (i, false);

        if (onlyVisible && ! header.isColumnVisible (id))
            continue;

        exported.columns.add (header.getColumnName (id));
        properties.add (getColumnProperty (id));
    }

    exported.rows.reserve ((size_t) rows.size());

    for (auto& row : rows)
    {
        juce::StringArray cells;

        for (const auto& property : properties)
            cells.add (getModulatorPropertyText (row.get(), property));

        exported.rows.push_back (std::move (cells));
    }

    juce::String text, extension;

    if (menuId == exportHtmlId)
    {
        text = VorelModulatorListExport::toHtml (panel.getProperty (Ids::name).toString(), exported);
        extension = "html";
    }
    else if (menuId == exportCsvId)
    {
        text = VorelModulatorListExport::toCsv (exported, panel.getProperty (Ids::panelModulatorListCsvDelimiter).toString());
        extension = "txt";
    }
    else
    {
        text = VorelModulatorListExport::toXml (exported, panel.getProperty (Ids::panelModulatorListXmlRoot).toString(),
                                                panel.getProperty (Ids::panelModulatorListXmlModulator).toString());
        extension = "xml";
    }

    const auto file = getExportFile (extension);
    const auto written = VorelModulatorListExport::write (file, text);

    if (written.failed())
    {
        // An earlier export of the same name must not be shown as if it were this one.
        VorelLog::log ("The modulator list was not exported: " + written.getErrorMessage(), VorelLogLevel::Warn);
        VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, "Export list",
                                         "The modulator list was not exported: " + written.getErrorMessage());
        return written;
    }

    const auto opened = VorelUrlLauncher::openFile (file, menuId == exportHtmlId);

    // Without a program to show it (no xdg-open) the export is still there: the user is told where.
    if (opened.failed())
        VorelDialogs::get().showMessage (VorelDialogs::Icon::info, "Export list",
                                         "The modulator list was written to " + file.getFullPathName()
                                             + "\nbut could not be opened: " + opened.getErrorMessage());

    return opened;
}
