/*
 * Turns tables of modulator properties into HTML, CSV and XML and compares the result with golden
 * files, first through the export functions alone and then through the list's own menu. In the
 * second path the list builds the table from its columns and sorted rows, writes it to a file
 * named after the panel's UID in the system's temporary folder, and hands that file to a launcher
 * that records the command. When the write fails, the user gets a message and the launcher must
 * stay idle.
 */
#include "editors/ModulatorListSupport.h"
#include "editors/VorelModulatorListExport.h"

using ModulatorListTest::ListFixture;

namespace
{
    // Three columns and two rows whose texts need escaping in every format.
    VorelModulatorListExport::Table hostileTable()
    {
        // The second name already contains "&amp;", whose ampersand has to be escaped again for
        // the text to survive a round trip, and the last cell is empty, so a missing value must
        // still take up its column.
        VorelModulatorListExport::Table table;
        table.columns = { "name", "uiType", "componentRectangle" };
        table.rows.push_back ({ "say \"hi\"", "uiSlider", "0 0 10 10" });
        table.rows.push_back ({ "<b>&amp;", "uiButton", "" });
        return table;
    }

    // Loaded as raw bytes, so the line endings of the golden file take part in the comparison.
    juce::String golden (const char* name)
    {
        juce::MemoryBlock bytes;
        VorelTest::getFixture (juce::String ("editors/modlist/") + name).loadFileAsData (bytes);
        return bytes.toString();
    }

    // What an export wrote, byte for byte.
    juce::String written (const juce::File& file)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        return bytes.toString();
    }

    struct EditorsModulatorListExport : public ::testing::Test, public ListFixture
    {
        VorelTest::TemporaryFolder folder;
    };
}

TEST_F (EditorsModulatorListExport, FormatsMatchTheirGoldenFilesWithCrLfQuotingAndEscaping)
{
    struct Case { const char* file; std::function<juce::String()> make; };
    const auto table = hostileTable();
    auto oneRow = table;
    oneRow.rows.resize (1);

    // The makers refer to table and oneRow, which outlive the loop. The cases also cover a
    // separator of two characters, a title that needs escaping, and XML element names that
    // escaping alone could not make valid.
    const Case cases[] =
    {
        { "hostile.html", [&] { return VorelModulatorListExport::toHtml ("<script>\"&", table); } },
        { "hostile.csv",  [&] { return VorelModulatorListExport::toCsv (table, ";;"); } },
        { "one-row.csv",  [&] { return VorelModulatorListExport::toCsv (oneRow, ","); } },
        { "hostile.xml",  [&] { return VorelModulatorListExport::toXml (table, "vorelModulatorList", "vorelModulator"); } },
        { "bad-names.xml", [&] { return VorelModulatorListExport::toXml (table, "<script>\"&", "two words"); } },
    };

    for (const auto& c : cases)
    {
        const auto file = folder.folder.getChildFile (c.file);
        ASSERT_TRUE (VorelModulatorListExport::write (file, c.make()).wasOk());
        // Compares what is on disk rather than the string from the maker, so the writing step is
        // tested too.
        EXPECT_EQ (written (file), golden (c.file)) << c.file;
        EXPECT_FALSE (written (file).startsWith ("\xef\xbb\xbf")) << "no byte-order mark";
    }

    EXPECT_NE (juce::parseXML (golden ("bad-names.xml")), nullptr) << "names that are not XML names are replaced";
}

TEST_F (EditorsModulatorListExport, AnEmptyListStillNamesItsColumns)
{
    VorelModulatorListExport::Table table;
    table.columns = { "name" };

    // The string ends in a bare "\n", while an exported file must have CR LF throughout, so the
    // line endings are not the business of toCsv().
    EXPECT_EQ (VorelModulatorListExport::toCsv (table, ","), "\"name\"\n");
    EXPECT_TRUE (VorelModulatorListExport::toHtml ("p", table).contains ("<tr>\n\t\t<th>name</th>\n\t</tr>\n</table>"));
    EXPECT_EQ (juce::parseXML (VorelModulatorListExport::toXml (table, "r", "m"))->getNumChildElements(), 0);
}

TEST_F (EditorsModulatorListExport, TheFileIsOneSafeNameInTheTemporaryFolder)
{
    struct Case { const char* uid; const char* name; };
    // Slashes, backslashes, colons and leading dots vanish from the UID: "../../etc/passwd" leaves
    // "etcpasswd". When nothing is left, as with "/", ".." or an empty UID, the name falls back to
    // "panel".
    const Case cases[] =
    {
        { "a1b2c3", "a1b2c3.modlist.html" },
        { "../../etc/passwd", "etcpasswd.modlist.html" },
        { "/", "panel.modlist.html" },
        { "..", "panel.modlist.html" },
        { "", "panel.modlist.html" },
        { "a\\b:c", "abc.modlist.html" },
    };

    for (const auto& c : cases)
    {
        const auto file = VorelModulatorListExport::getExportFile (folder.folder, c.uid, "html");
        EXPECT_EQ (file.getFileName(), c.name) << c.uid;
        // Whatever the UID holds, the file has to stay directly in the given folder.
        EXPECT_EQ (file.getParentDirectory(), folder.folder) << c.uid;
    }
}

TEST_F (EditorsModulatorListExport, TheMenuWritesTheTableAndOpensItThroughTheLauncher)
{
    // Added as b, then a, so the order of creation differs from the sorted order that the exports
    // must follow.
    addSliders ({ "b", "a" });
    panel.setProperty (Ids::name, "<script>\"&", false);
    panel.setProperty (Ids::panelUID, "../modlist-test", false);
    makeList();
    list->getTable().getHeader().setSortColumnId (list->getColumnId (Ids::name), true);
    VorelTest::runMessageLoopUntilIdle();
    // Hidden for the checks after the loop, where the formats differ in whether they include this
    // column.
    list->getTable().getHeader().setColumnVisible (list->getColumnId (Ids::vstIndex), false);

    struct Case { int menuId; const char* extension; bool asAddress; const char* cellA; const char* cellB; };
    const Case cases[] = { { VorelPanelModulatorList::exportHtmlId, "html", true, "<td>a</td>", "<td>b</td>" },
                           { VorelPanelModulatorList::exportCsvId, "txt", false, "\"a\"", "\"b\"" },
                           { VorelPanelModulatorList::exportXmlId, "xml", false, "name=\"a\"", "name=\"b\"" } };

    for (const auto& c : cases)
    {
        launcher.started.clear();
        const auto file = list->getExportFile (c.extension);
        EXPECT_EQ (file.getFileName(), juce::String ("modlist-test.modlist.") + c.extension);
        EXPECT_EQ (file.getParentDirectory(), juce::File::getSpecialLocation (juce::File::tempDirectory));

        list->menuItemSelected (c.menuId, 0);
        ASSERT_EQ (launcher.started.size(), 1u) << c.extension;
        EXPECT_EQ (launcher.started[0], juce::StringArray (juce::String ("xdg-open"), juce::String (c.asAddress ? "file://" : "") + file.getFullPathName()));

        const auto text = written (file);
        EXPECT_TRUE (text.contains ("\r\n"));
        // Once the CR LF pairs are removed, a remaining "\n" would be a line that ended without
        // its CR.
        EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n')) << "every line ends with CR LF";
        // indexOf() gives -1 for a missing text, so this check has to come first; the next one
        // then proves both that b's cell is present and that it follows a's.
        EXPECT_GE (text.indexOf (c.cellA), 0) << c.extension;
        EXPECT_GT (text.indexOf (c.cellB), text.indexOf (c.cellA)) << "rows in sorted order";
        // These files lie in the shared temporary folder, so they are removed here, and the
        // exports below can't be mistaken for leftovers.
        file.deleteFile();
    }

    // HTML has the table's visible columns; CSV and XML every column of the header.
    list->exportList (VorelPanelModulatorList::exportHtmlId);
    const auto html = written (list->getExportFile ("html"));
    EXPECT_TRUE (html.contains ("Modulator list for &lt;script&gt;&quot;&amp;"));
    EXPECT_FALSE (html.contains ("<th>vstIndex</th>"));
    list->exportList (VorelPanelModulatorList::exportCsvId);
    EXPECT_TRUE (written (list->getExportFile ("txt")).contains ("\"vstIndex\""));
    list->getExportFile ("html").deleteFile();
    list->getExportFile ("txt").deleteFile();
}

TEST_F (EditorsModulatorListExport, AFailedWriteIsReportedAndOpensNothing)
{
    addSliders ({ "a" });
    panel.setProperty (Ids::panelUID, "modlist-unwritable", false);
    makeList();

    // An earlier export stays where the new one cannot go: a folder in the file's place.
    const auto blocked = list->getExportFile ("txt");
    // A file can't be written over a folder, and the file inside keeps that folder from being
    // removed as an empty one.
    ASSERT_TRUE (blocked.createDirectory().wasOk());
    ASSERT_TRUE (blocked.getChildFile ("kept").replaceWithText ("earlier"));

    launcher.started.clear();
    const auto result = list->exportList (VorelPanelModulatorList::exportCsvId);
    // Cleaned up before the checks, because a failed ASSERT leaves the test at once and would
    // leave the folder behind to block later runs.
    blocked.deleteRecursively();

    EXPECT_TRUE (result.failed());
    EXPECT_TRUE (launcher.started.empty());
    // Has to stop the test when no dialog was shown, since back() on an empty list is undefined.
    ASSERT_FALSE (dialogs.asked.empty());
    EXPECT_EQ (dialogs.asked.back().kind, "message");
    EXPECT_EQ (dialogs.asked.back().title, "Export list");
    EXPECT_TRUE (dialogs.asked.back().text.startsWith ("The modulator list was not exported"));
}
