/*
 * Writes a panel to disk in one of four formats, exports it, and decides whether it may close. The
 * save paths take the target from panelFilePath or from a dialog, hand the writing to savePanelXml
 * or savePanelBin, and touch the panel's path only after a good result. Two records of change run
 * side by side: the panelIsDirty property, and a change count that moves up and down. canClose
 * relies on savePanel's result, so a failed or cancelled save has to come back as a failure.
 */
#include "panel/VorelPanel.h"
#include "core/VorelFileWriter.h"
#include "core/VorelDialogs.h"
#include "native/VorelNative.h"
#include "core/VorelChildWindowContent.h"
#include "core/VorelIds.h"
#include "core/VorelUniqueIds.h"

// Save, save as, save versioned, the export commands and closing, with the bookkeeping that tells
// whether a panel has unsaved changes. A save that fails leaves the file, panelFilePath and the
// changed state as they were.

namespace
{
    struct SaveKind
    {
        const char* title;
        const char* pattern;
        const char* extension;
    };

    // Maps the two format flags to the dialog's title, pattern and extension. The extension has no
    // dot, as askForSaveFile adds it: binary and compressed gives "*.bpanelz" and "bpanelz".
    SaveKind getSaveKind (bool xml, bool compressed)
    {
        if (xml)
            return compressed ? SaveKind { "Panel file XML compressed", "*.panelz", "panelz" }
                              : SaveKind { "Panel file XML", "*.panel", "panel" };

        return compressed ? SaveKind { "Panel file binary compressed", "*.bpanelz", "bpanelz" }
                          : SaveKind { "Panel file binary", "*.bpanel", "bpanel" };
    }

    // False for an empty path, a file that no longer exists and a read-only one. Callers then turn
    // to the save dialog instead of failing on the write.
    bool isWritableFile (const juce::File& file)
    {
        return file.getFullPathName().isNotEmpty() && file.existsAsFile() && ! VorelFileWriter::isReadOnly (file);
    }

    // A relative or empty path becomes an empty File, since juce::File expects absolute paths.
    // Callers test for that value.
    juce::File fileFromPath (const juce::String& path)
    {
        return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
    }
}

juce::File VorelPanel::askForSaveFile (VorelPanel* panel, const juce::File& startFolder, bool xml, bool compressed)
{
    if (panel == nullptr)
        return {};

    const auto kind = getSaveKind (xml, compressed);
    const auto defaultName = juce::File::createLegalFileName (panel->getName() + "_"
                                                              + panel->getVersionString (true, true, {}))
                             + "." + kind.extension;

    // An empty start folder is not an absolute path, so the dialog then opens in the documents
    // folder.
    const auto initial = juce::File::isAbsolutePath (startFolder.getFullPathName())
                             ? startFolder.getChildFile (defaultName)
                             : juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile (defaultName);

    const auto chosen = VorelDialogs::get().chooseFileToSave (kind.title, initial, kind.pattern);

    if (chosen == juce::File())
    {
        panel->notify ("Save file dialog failed", NotifyFailure);
        return {};
    }

    // The extension follows the chosen format whatever the user typed: "Lead.txt" saved as
    // compressed binary becomes "Lead.bpanelz".
    return chosen.withFileExtension (kind.extension);
}

// Saves to the panel's own file in the format its extension names, or asks for a new file when
// that one can't be used. The result is also told to the user through notify().
juce::Result VorelPanel::savePanel()
{
    const bool wasDirty = isDirty();
    // Cleared before the write, so that the panel is saved with the flag off. The value kept in
    // wasDirty brings it back if the save fails.
    setDirty (false);

    auto result = juce::Result::ok();
    const auto file = fileFromPath (getProperty (Ids::panelFilePath).toString());
    auto written = file;

    // A file of another kind is never written over: the user picks a panel file instead.
    if (isWritableFile (file) && isPanelFile (file))
    {
        // hasFileExtension compares the whole extension, so "a.bpanel" does not match "panel" and
        // the order of these tests is free. The last branch takes what isPanelFile() accepts and
        // no test has matched.
        if (file.hasFileExtension ("panel"))
            result = savePanelXml (file, this, false);
        else if (file.hasFileExtension ("panelz"))
            result = savePanelXml (file, this, true);
        else if (file.hasFileExtension ("bpanel"))
            result = savePanelBin (file, this, false);
        else
            result = savePanelBin (file, this, true);
    }
    else
    {
        const auto lastFolder = fileFromPath (owner.getProperty (Ids::panelLastSaveDir).toString());
        const auto start = lastFolder == juce::File()
                               ? juce::File()
                               : lastFolder.getChildFile (juce::File::createLegalFileName (getVersionString (true, true, {})));
        // A file picked here is written as uncompressed XML, matching the savePanelXml call below.
        const auto chosen = askForSaveFile (this, start, true, false);

        if (chosen == juce::File())
        {
            // Giving up in the dialog counts as a failed save, which keeps canClose() from closing
            // the panel.
            result = juce::Result::fail ("Selected file is invalid");
        }
        else
        {
            result = savePanelXml (chosen, this, false);
            written = chosen;

            // Only a file that was written becomes the panel's file.
            if (result.wasOk())
            {
                setProperty (Ids::panelFilePath, chosen.getFullPathName(), true);
                setProperty (Ids::panelLastSaveDir, chosen.getParentDirectory().getFullPathName(), true);
            }
        }
    }

    getEditor (true);

    if (result.failed())
        notify ("Panel save: [" + result.getErrorMessage() + "]", NotifyFailure);
    else
        notify ("Panel saved: [" + written.getFullPathName() + "]", NotifySuccess);

    if (result.wasOk())
    {
        // With an undo manager the clean point is kept there; without one the panel records it
        // itself.
        if (undoManager != nullptr)
            undoManager->markClean();
        else
            markSaved();

        updatePanelWindowTitle();
    }
    else if (wasDirty)
    {
        setDirty (true);
    }

    return result;
}

// Runs the save or export command given by its code. Only the XML and binary saves return a file,
// and it tells what the user picked, not that it was written; the other commands return an empty
// file.
juce::File VorelPanel::savePanelAs (int kind)
{
    const auto startFolder = fileFromPath (getProperty (Ids::panelLastSaveDir).toString());

    switch (kind)
    {
        case 0x4001:
        case 0x4002:
        {
            const bool compressed = kind == 0x4002;
            const auto file = askForSaveFile (this, startFolder, true, compressed);

            if (file == juce::File())
                return {};

            // A copy that was not written does not become the panel's file, and is said.
            const auto result = savePanelXml (file, this, compressed);

            if (result.wasOk())
            {
                // Later plain saves go to this file from here on. The binary case below leaves
                // panelFilePath alone, so there savePanel() goes on writing to the earlier file.
                setProperty (Ids::panelFilePath, file.getFullPathName(), true);
                setProperty (Ids::panelLastSaveDir, file.getParentDirectory().getFullPathName(), true);
            }
            else
            {
                notify ("Panel save: [" + result.getErrorMessage() + "]", NotifyFailure);
            }

            return file;
        }

        case 0x4003:
        case 0x4004:
        {
            const auto file = askForSaveFile (this, startFolder, false, kind == 0x4004);

            if (file != juce::File())
            {
                const auto result = savePanelBin (file, this, kind == 0x4004);

                if (result.failed())
                    notify ("Panel save: [" + result.getErrorMessage() + "]", NotifyFailure);
            }

            return file;
        }

        case 0x4005:
        {
            // The answer is an error text, and an empty one means there is nothing to report.
            const auto error = exportPanel (this, startFolder, {}, nullptr, nullptr, false);

            if (error.isNotEmpty())
                VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, "Panel Export", error, "OK");

            return {};
        }

        case 0x4006:
        case 0x4008:
        {
            auto* native = owner.getNative();
            // A missing native layer is turned into a failed result, so it ends in the same
            // warning as an export that failed.
            const auto result = native != nullptr
                                    ? native->exportWithDefaultPanel (this, kind == 0x4008)
                                    : juce::Result::fail ("the native layer is not available");

            if (result.wasOk())
                VorelDialogs::get().showMessage (VorelDialogs::Icon::info, "Panel export", "Wrote new panel instance", "OK");
            else
                VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, "Panel export",
                                                 "Failed to export panel as standalone instance.\n" + result.getErrorMessage(),
                                                 "OK");
            return {};
        }

        case 0x4007:
            // The resource folder is named after the panelUID, so a new UID also means another
            // folder for VorelPanelResourceManager.
            setProperty (Ids::panelUID, generatePanelUID(), true);
            return {};

        default:
            return {};
    }
}

// Writes a numbered copy beside the working file. Without a usable working file it becomes a plain
// savePanel() and the version is not raised.
void VorelPanel::savePanelVersioned()
{
    const auto file = fileFromPath (getProperty (Ids::panelFilePath).toString());

    if (! isWritableFile (file))
    {
        savePanel();
        return;
    }

    // Raised before the name is built and the panel written, so both use the new number: a minor
    // version of 4 is saved as 5. A missing property reads as 0 and becomes 1. The number stays
    // raised if the write fails.
    setProperty (Ids::panelVersionMinor, (int) getProperty (Ids::panelVersionMinor) + 1, true);

    const bool compressed = (bool) owner.getProperty (Ids::vorelVersionCompressed);
    const auto baseName = getName() + owner.getProperty (Ids::vorelVersionSeparator).toString()
                        + getVersionString (true, true, {});
    const auto target = file.getParentDirectory()
                            .getChildFile (juce::File::createLegalFileName (baseName))
                            .withFileExtension (compressed ? "panelz" : "panel");

    const auto result = savePanelXml (target, this, compressed);

    // The working file stays the panel's file; a versioned copy that could not be written is said.
    if (result.failed())
        notify ("Panel save versioned: [" + result.getErrorMessage() + "]", NotifyFailure);
}

// True when the panel may go. With askToSave false only the save question is skipped; the method
// editor can still refuse.
bool VorelPanel::canClose (bool askToSave)
{
    // The method editor asks about unsaved code first; a Cancel there ends the close, so that no
    // answer to the panel's own question can close the panel with that code lost.
    if (auto* content = windowManager.getContent (LuaMethodEditor))
    {
        // Brought forward first, so that the user sees the editor its question is about.
        content->toFront (true);

        if (! content->canCloseWindow())
            return false;
    }

    if (! askToSave || ! hasChangedSinceSave())
        return true;

    const auto answer = VorelDialogs::get().askYesNoCancel (
        VorelDialogs::Icon::question, "Save panel (" + getName() + ")",
        "There are unsaved changes in this panel. Do you want to save them berfore closing ?",
        "Save", "Discard", "Cancel");

    switch (answer)
    {
        // A panel whose save failed stays open, so that its changes are not lost.
        case VorelDialogs::yes:     return savePanel().wasOk();
        case VorelDialogs::no:      return true;
        case VorelDialogs::cancel:  break;
    }

    return false;
}

void VorelPanel::setDirty (bool shouldBeDirty)
{
    setProperty (Ids::panelIsDirty, shouldBeDirty, true);
}

bool VorelPanel::isDirty() const
{
    return (bool) getProperty (Ids::panelIsDirty);
}

// Marks the panel dirty for changes outside the change count. Changes made while a saved tree is
// loading are not the user's and are left out.
void VorelPanel::luaManagerChanged()
{
    if (! getRestoreState())
    {
        setDirty (true);
        updatePanelWindowTitle();
    }
}

void VorelPanel::resourceManagerChanged()
{
    luaManagerChanged();
}

// Pairs with decrementChangeCount(). With savedChangeCount at 5, one counted change gives 6 and
// taking it back gives 5 again, level with the saved state.
void VorelPanel::incrementChangeCount()
{
    ++changeCount;
    updatePanelWindowTitle();
}

void VorelPanel::decrementChangeCount()
{
    --changeCount;
    updatePanelWindowTitle();
}
