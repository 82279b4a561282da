/*
 * Ties a small marker file to an object's lifetime: the constructor writes it and the destructor
 * deletes it, so one found at a later start means the destructor never ran. Call takeLeftBehind
 * before constructing a new note in the same folder, since that overwrites the file.
 */
#include "application/VorelPanelLoadNote.h"
#include "core/VorelPanelFileFormat.h"
#include "core/VorelIds.h"

namespace
{
    const juce::Identifier noteType ("vorelPanelLoading");

    // The note is small; anything larger is not one.
    constexpr juce::int64 maxNoteBytes = 64 * 1024;
}

VorelPanelLoadNote::VorelPanelLoadNote (const juce::File& folder, const juce::ValueTree& panelState)
    : file (folder.getChildFile (fileName))
{
    juce::ValueTree note (noteType);

    // Cutting each value to 4096 characters bounds the note: three make at most 12288 before
    // escaping.
    for (const auto& name : { Ids::name, Ids::panelUID, Ids::panelFilePath })
        if (panelState.hasProperty (name))
            note.setProperty (name, panelState.getProperty (name).toString().substring (0, 4096), nullptr);

    // A failure is not reported; the load then simply runs without a note.
    if (folder.createDirectory())
        file.replaceWithText (VorelPanelFileFormat::createXmlText (note));
}

VorelPanelLoadNote::~VorelPanelLoadNote()
{
    file.deleteFile();
}

juce::ValueTree VorelPanelLoadNote::takeLeftBehind (const juce::File& folder)
{
    const auto noteFile = folder.getChildFile (fileName);

    if (! noteFile.existsAsFile())
        return {};

    juce::MemoryBlock data;
    const bool read = noteFile.getSize() <= maxNoteBytes && noteFile.loadFileAsData (data);
    // Deleted before the result is checked, so an oversized or unreadable note does not come back
    // at each start.
    noteFile.deleteFile();

    if (! read)
        return {};

    // Written by an earlier run, so read as outside input.
    auto note = VorelPanelFileFormat::parseXmlText (VorelPanelFileFormat::textFromUTF8 (data.getData(), data.getSize()));
    return note.hasType (noteType) ? note : juce::ValueTree();
}

bool VorelPanelLoadNote::names (const juce::ValueTree& note, const juce::ValueTree& panelState)
{
    if (! note.isValid())
        return false;

    const auto same = [&] (const juce::Identifier& name)
    {
        return note.getProperty (name).toString() == panelState.getProperty (name).toString();
    };

    const auto uid = note.getProperty (Ids::panelUID).toString();

    // With a uid on both sides the uid alone decides, so a panel moved to another path still
    // matches.
    if (uid.isNotEmpty() && panelState.getProperty (Ids::panelUID).toString().isNotEmpty())
        return same (Ids::panelUID);

    // Both must agree; a property missing on both sides compares as two empty strings and counts
    // as the same.
    return same (Ids::panelFilePath) && same (Ids::name);
}

juce::String VorelPanelLoadNote::describe (const juce::ValueTree& note)
{
    const auto path = note.getProperty (Ids::panelFilePath).toString();

    return "Vorel stopped unexpectedly while it was loading the panel \"" + note.getProperty (Ids::name).toString() + "\""
         + (path.isNotEmpty() ? " (" + path + ")" : juce::String())
         + ". Opening it again may stop Vorel again.\n\nOpen the panel now? If you leave it out, it is not open "
           "in this session; its file is not changed, and you can open it later.";
}
