/*
 * exportPanel is the single path for both kinds of export: it settles the target, runs the save
 * hook, takes the picture, gathers resources and licence, and only then asks getInstanceTree for
 * the copy. It ends by filling the caller's two memory blocks or by joining both trees into one
 * file. The functions set up by installPanelExporter lead into the same path with blocks supplied.
 * Results are texts, where an empty string means success.
 */
#include "panel/VorelPanel.h"
#include "core/VorelPanelFileFormat.h"
#include "core/VorelFileWriter.h"
#include "core/VorelDialogs.h"
#include "core/VorelLog.h"
#include "components/VorelPanelCanvas.h"
#include "native/VorelNative.h"
#include "core/VorelIds.h"

// Exporting a panel for use on another machine: the instance tree (a cleaned copy of the panel tree
// with the script code inlined) and the resource export list (the resource files with their bytes,
// an optional licence text and a picture of the panel), written as one compressed binary file or
// handed to the native layer as the data of a new instance.

namespace
{
    constexpr int snapshotSide = 400;

    // The picture is a 400 by 400 square, transparent where nothing is drawn, and stays blank for
    // a missing or zero-sized canvas. A shot of 800 by 600 is halved to 400 by 300, leaving 50
    // empty rows above and below; one of 200 by 100 keeps its size.
    juce::Image makeSnapshot (VorelPanelCanvas* canvas)
    {
        juce::Image picture (juce::Image::ARGB, snapshotSide, snapshotSide, true);

        if (canvas == nullptr || canvas->getWidth() <= 0 || canvas->getHeight() <= 0)
            return picture;

        const auto shot = canvas->createComponentSnapshot (canvas->getBounds(), true, 1.0f);

        if (shot.isValid())
        {
            juce::Graphics g (picture);
            // Centred, only ever made smaller, keeping its proportions.
            g.drawImageWithin (shot, 0, 0, snapshotSide, snapshotSide,
                               juce::RectanglePlacement (juce::RectanglePlacement::xMid
                                                         | juce::RectanglePlacement::yMid
                                                         | juce::RectanglePlacement::onlyReduceInSize));
        }

        return picture;
    }

    juce::MemoryBlock toPng (const juce::Image& picture)
    {
        juce::MemoryOutputStream out;
        juce::PNGImageFormat png;
        png.writeImageToStream (picture, out);
        return out.getMemoryBlock();
    }

    const juce::String cantWrite ("Can't export panel, I can't write to the specified file");
}

// Works on a deep copy, so the removals and changes below never reach the open panel. They pass no
// undo manager, as there is nothing to undo in a temporary tree.
juce::ValueTree VorelPanel::getInstanceTree()
{
    auto copy = panelTree.createCopy();

    copy.removeProperty (Ids::panelMidiOutputDevice, nullptr);
    copy.removeProperty (Ids::panelMidiInputDevice, nullptr);
    copy.removeProperty (Ids::panelMidiControllerDevice, nullptr);

    const auto customData = copy.getChildWithName (Ids::panelCustomData);

    if (customData.isValid())
        copy.removeChild (customData, nullptr);

    // Visibility is the opposite of the hide-on-export setting: true hides the menu bar in the
    // exported copy, while false or a missing property shows it.
    auto editorTree = copy.getChildWithName (Ids::uiPanelEditor);

    if (editorTree.isValid())
        editorTree.setProperty (Ids::uiPanelMenuBarVisible,
                                ! (bool) editorTree.getProperty (Ids::uiPanelMenuBarHideOnExport), nullptr);

    // getChildWithName on an invalid tree gives another invalid tree, so a panel without a script
    // manager needs only the one check below.
    auto methods = copy.getChildWithName (Ids::luaManager).getChildWithName (Ids::luaManagerMethods);

    if (methods.isValid())
    {
        const auto folder = getLuaMethodsDirectory();
        loadLuaMethodFiles (folder.isNotEmpty() ? juce::File (folder) : juce::File(), methods);
    }

    return copy;
}

// An absolute destination is used as it is, an empty one opens the save dialog, and a relative one
// leaves the target unset and ends in an error. The target is needed even when the data goes to
// memory blocks, since the check comes before the two cases part.
juce::String VorelPanel::exportPanel (VorelPanel* panel, const juce::File& initialDirectory,
                                      const juce::String& destination, juce::MemoryBlock* panelData,
                                      juce::MemoryBlock* resourceData, bool restricted)
{
    if (panel == nullptr)
        return "Undefined panel passeed to exporter";

    // The picture needs a canvas, so the editor is requested here; if there is still none, the
    // export goes on with a blank picture.
    auto* editor = panel->getEditor (true);
    auto* canvas = editor != nullptr ? editor->getCanvas() : nullptr;

    juce::File target;

    if (destination.isNotEmpty() && juce::File::isAbsolutePath (destination))
        target = juce::File (destination);
    else if (destination.isEmpty())
        target = askForSaveFile (panel, initialDirectory, false, true);

    if (target == juce::File())
        return "Destination file does not exist or is invalid";

    // The script hook runs before anything is copied: what it changes is exported.
    panel->notifyPanelSaved (PanelFileExport, target);

    const auto picture = makeSnapshot (canvas);

    juce::ValueTree list (Ids::resourceExportList);
    auto& resources = panel->getResourceManager();

    for (int i = 0; i < resources.getNumResources(); ++i)
    {
        auto exported = resources.getResource (i)->createExportTree();

        // A resource that gives no valid export tree is left out without stopping the export.
        if (exported.isValid())
            list.appendChild (exported, nullptr);
    }

    // The licence question comes up only for a panel with resources. Leaving the text box without
    // confirming adds no licence and the export continues.
    if (resources.getNumResources() > 0
         && VorelDialogs::get().askOkCancel (VorelDialogs::Icon::question, "License question",
                                             "Would you like to attach a license to this panel?", "Yes", "No"))
    {
        juce::String licence;

        if (VorelDialogs::get().askTextBlock (VorelDialogs::Icon::info, "License content", "Paste your license below",
                                              licence, "OK"))
        {
            juce::ValueTree licenceNode (Ids::resourceLicense);
            licenceNode.setProperty (Ids::resourceData, licence, nullptr);
            list.appendChild (licenceNode, nullptr);
        }
    }

    auto instance = panel->getInstanceTree();

    // The marks go on the copy, so the open panel keeps its own edit mode.
    if (restricted)
    {
        instance.setProperty (Ids::restricted, 2, nullptr);

        auto editorTree = instance.getChildWithName (Ids::uiPanelEditor);

        if (editorTree.isValid())
            editorTree.setProperty (Ids::uiPanelEditMode, false, nullptr);
    }

    const auto png = toPng (picture);

    // The recorded size is that of the PNG bytes, not of the text they are stored as. If encoding
    // gave nothing, the snapshot entry is left out.
    if (! png.isEmpty())
    {
        juce::ValueTree snapshot (Ids::resourcePanelSnapshot);
        snapshot.setProperty (Ids::resourceSize, (int) png.getSize(), nullptr);
        snapshot.setProperty (Ids::resourceData, VorelPanelFileFormat::toMemoryBlockText (png), nullptr);
        list.appendChild (snapshot, nullptr);
    }

    if (panelData == nullptr && VorelFileWriter::isReadOnly (target))
        return cantWrite;

    // Block mode needs both blocks, checked before either is filled. The resource list stays a
    // separate block here, whereas the file below carries it as the last child of the instance.
    if (panelData != nullptr)
    {
        if (resourceData == nullptr)
            return cantWrite;

        *panelData = VorelPanelFileFormat::encodeBinary (instance, true);
        *resourceData = VorelPanelFileFormat::encodeBinary (list, true);

        // An empty block is a stream that could not be made.
        if (panelData->isEmpty() || resourceData->isEmpty())
            return cantWrite;

        return {};
    }

    instance.appendChild (list, nullptr);

    const auto data = VorelPanelFileFormat::encodeBinary (instance, true);
    // An empty block never reaches the writer, so a failed encoding can't replace an existing file
    // with an empty one.
    const auto written = data.isEmpty() ? juce::Result::fail ("can't encode the panel for: " + target.getFullPathName())
                                        : VorelFileWriter::replaceWithData (target, data);

    // The detailed reason goes to the log; the caller gets the general message.
    if (written.failed())
    {
        VorelLog::log (written.getErrorMessage(), VorelLogLevel::Warn);
        return cantWrite;
    }

    return {};
}

// The native layer passes a File, which becomes a full path here. An empty File becomes an empty
// path, so exportPanel would then open the save dialog.
void VorelPanel::installPanelExporter()
{
    VorelNative::PanelExporter exporter;
    exporter.getName = [] (VorelPanel& panel) { return panel.getName(); };
    exporter.exportPanel = [] (VorelPanel& panel, const juce::File& destination, juce::MemoryBlock& panelData,
                               juce::MemoryBlock& resourceData, bool restricted)
    {
        return exportPanel (&panel, {}, destination.getFullPathName(), &panelData, &resourceData, restricted);
    };

    VorelNative::setPanelExporter (std::move (exporter));
}
