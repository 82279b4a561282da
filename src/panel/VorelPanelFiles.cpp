/*
 * Opens and saves panel files, choosing the form by the file extension and leaving encoding,
 * checks and the size limit to VorelPanelFileFormat. Opening reads the bytes, decodes them and
 * returns a tree, which is invalid on failure; openPanel then stamps a valid one with the file's
 * path. Saving runs the panel's saved hook, encodes the panel tree and passes the block to
 * writePanelFile, which reports through a juce::Result.
 */
#include "panel/VorelPanel.h"
#include "core/VorelPanelFileFormat.h"
#include "core/VorelFileWriter.h"
#include "core/VorelDialogs.h"
#include "core/VorelLog.h"
#include "core/VorelIds.h"

// Reading and writing panel files: .panel (XML), .panelz (zlib-compressed XML), .bpanel (binary tree
// stream) and .bpanelz (the binary stream, compressed). Files are read whole into memory within a
// size limit and checked before they become trees; they are written whole, through a temporary file
// that replaces the old one only once everything was written.

namespace
{
    // Returns an invalid tree so that callers can log and give up in one return statement. The
    // general line is logged after the specific reason.
    juce::ValueTree failXml (const juce::String& reason)
    {
        if (reason.isNotEmpty())
            VorelLog::log (reason, VorelLogLevel::Error);

        VorelLog::log ("VorelPanel::openXmlPanel can't open panel", VorelLogLevel::Error);
        return {};
    }

    void showReadOnlyAlert()
    {
        VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, "Can't save panel",
                                         "I can't write to the specified file", "OK");
    }

    juce::Result writePanelFile (const juce::File& file, const juce::MemoryBlock& data, const juce::String& saverName)
    {
        // Tested before the write so that a read-only file gets an alert; for other failures this
        // function only logs the cause and returns a message.
        if (VorelFileWriter::isReadOnly (file))
        {
            showReadOnlyAlert();
            return juce::Result::fail (saverName + " now write access to file: " + file.getFullPathName());
        }

        // Panel files are never empty: an empty block is a form that could not be made.
        const auto written = data.getSize() > 0 ? VorelFileWriter::replaceWithData (file, data)
                                                : juce::Result::fail ("can't encode the panel for: " + file.getFullPathName());

        if (written.failed())
        {
            VorelLog::log (written.getErrorMessage(), VorelLogLevel::Warn);
            return juce::Result::fail (saverName + " replaceWithData() failed on destination file "
                                       + file.getFullPathName());
        }

        return juce::Result::ok();
    }
}

bool VorelPanel::isPanelFile (const juce::File& file)
{
    // hasFileExtension ignores case and compares the whole extension after the dot, so x.bpanel
    // does not match panel. The other extension tests here rely on that.
    return file.hasFileExtension ("bpanel;bpanelz;panel;panelz");
}

namespace
{
    juce::String cantOpen (const juce::File& file, const juce::String& why)
    {
        return "Can't open the panel file \"" + file.getFullPathName() + "\": " + why;
    }
}

juce::Result VorelPanel::checkPanelFileBeforeReading (const juce::File& file)
{
    // The order picks the most exact message: a folder also fails existsAsFile(), so it must be
    // recognised first, and the length means something only once the stream is open.
    if (file.isDirectory())
        return juce::Result::fail (cantOpen (file, "it is a folder, not a file"));

    if (! file.existsAsFile())
        return juce::Result::fail (cantOpen (file, "the file does not exist"));

    juce::FileInputStream in (file);

    if (in.failedToOpen())
        return juce::Result::fail (cantOpen (file, "the file can't be read (" + in.getStatus().getErrorMessage() + ")"));

    if (in.getTotalLength() <= 0)
        return juce::Result::fail (cantOpen (file, "the file is empty"));

    return juce::Result::ok();
}

juce::String VorelPanel::getNotAPanelMessage (const juce::File& file, const juce::String& reason)
{
    return cantOpen (file, "it is not a panel file" + (reason.isNotEmpty() ? " (" + reason + ")" : juce::String()));
}

juce::ValueTree VorelPanel::openPanel (const juce::File& file)
{
    juce::ValueTree tree;

    if (file.hasFileExtension ("panelz;panel"))
        tree = openXmlPanel (file);
    else if (file.hasFileExtension ("bpanelz;bpanel"))
        tree = openBinPanel (file);

    // An unknown extension leaves the tree invalid, and only a valid one can carry the path. The
    // null undo manager keeps this change out of the undo history.
    if (tree.isValid())
        tree.setProperty (Ids::panelFilePath, file.getFullPathName(), nullptr);

    return tree;
}

namespace
{
    enum class XmlPanelText { read, notXml, compressedUnreadable };

    // The text of an XML panel file, nothing logged: empty when the file does not read or inflate.
    XmlPanelText readXmlPanelText (const juce::File& file, juce::String& text)
    {
        if (file.hasFileExtension ("panelz"))
        {
            juce::MemoryBlock compressed, inflated;

            if (! VorelPanelFileFormat::readFile (file, compressed))
                return XmlPanelText::compressedUnreadable;

            // A failed inflate still returns read, with text left empty; the caller finds out when
            // the empty text does not parse. A plain file that can't be read ends the same way,
            // and only an unreadable compressed file has a result of its own.
            if (VorelPanelFileFormat::inflate (compressed.getData(), compressed.getSize(), inflated))
                text = VorelPanelFileFormat::textFromUTF8 (inflated.getData(), inflated.getSize());

            return XmlPanelText::read;
        }

        if (file.hasFileExtension ("panel"))
        {
            juce::MemoryBlock data;

            if (VorelPanelFileFormat::readFile (file, data))
                text = VorelPanelFileFormat::textFromUTF8 (data.getData(), data.getSize());

            return XmlPanelText::read;
        }

        return XmlPanelText::notXml;
    }
}

juce::ValueTree VorelPanel::openXmlPanel (const juce::File& file)
{
    juce::String text;
    const auto read = readXmlPanelText (file, text);

    if (read == XmlPanelText::notXml)
        return failXml ("VorelPanel::openXmlPanel unknown file type");

    // There is no return here: text is empty, so the parse below fails and failXml returns. An
    // unreadable .panelz thus logs three lines from this method, an unreadable .panel two.
    if (read == XmlPanelText::compressedUnreadable)
        VorelLog::log ("VorelPanel::openXmlPanel can't create input stream for file: " + file.getFullPathName(),
                       VorelLogLevel::Error);

    auto tree = VorelPanelFileFormat::parseXmlText (text);

    if (! tree.isValid())
        return failXml ("VorelPanel::openXmlPanel can't parse file contents as XML: " + VorelPanelFileFormat::getLastRefusal());

    return tree;
}

juce::ValueTree VorelPanel::readXmlPanel (const juce::File& file)
{
    juce::String text;

    // The quiet counterpart of openXmlPanel: the same reading and parsing, but a failure gives
    // only an invalid tree and no log line.
    if (readXmlPanelText (file, text) == XmlPanelText::notXml)
        return {};

    return VorelPanelFileFormat::parseXmlText (text);
}

juce::ValueTree VorelPanel::openBinPanel (const juce::File& file)
{
    const bool compressed = file.hasFileExtension ("bpanelz");

    if (! compressed && ! file.hasFileExtension ("bpanel"))
        return {};

    juce::MemoryBlock data;

    // A wrong extension, an unreadable file and bytes that do not decode all give an invalid tree,
    // with nothing logged here.
    if (! VorelPanelFileFormat::readFile (file, data))
        return {};

    return VorelPanelFileFormat::decodeBinary (data.getData(), data.getSize(), compressed);
}

juce::Result VorelPanel::savePanelXml (const juce::File& file, VorelPanel* panel, bool compressed)
{
    if (panel == nullptr)
        return juce::Result::fail ("Invalid panel pointer");

    // The script hook runs first: what it changes is saved.
    panel->notifyPanelSaved (compressed ? PanelFileXMLCompressed : PanelFileXML, file);

    const auto data = VorelPanelFileFormat::encodeXml (panel->getPanelTree(), compressed);
    return writePanelFile (file, data, "savePanelXml");
}

juce::Result VorelPanel::savePanelBin (const juce::File& file, VorelPanel* panel, bool compressed)
{
    if (panel == nullptr)
        return juce::Result::fail ("Invalid panel pointer");

    // As in savePanelXml, the hook must come before the tree is encoded, or its changes would miss
    // the file. It has already run if the write then fails.
    panel->notifyPanelSaved (compressed ? PanelFileBinaryCompressed : PanelFileBinary, file);

    const auto data = VorelPanelFileFormat::encodeBinary (panel->getPanelTree(), compressed);
    return writePanelFile (file, data, "savePanelBin");
}
