#include "panel/VorelPanelResourceManager.h"
#include "panel/VorelPanel.h"
#include "core/VorelPanelFileFormat.h"
#include "panel/VorelPanelPaths.h"
#include "core/VorelFileWriter.h"
#include "core/VorelDialogs.h"
#include "core/VorelLog.h"
#include "core/VorelIds.h"

// Importing the resources an exported panel carries: each file is written back into the panel's
// resource folder under one plain file name, and a licence attached by the panel's author must be
// agreed to before the panel loads.

juce::Result VorelPanelResourceManager::importResourceList (const juce::ValueTree& list)
{
    for (const auto& child : list)
    {
        if (child.hasType (Ids::resourceLicense))
        {
            const bool agreed = VorelDialogs::get().askAboutText (VorelDialogs::Icon::question, "License agreement",
                                                                  "You must agree to the below license",
                                                                  child.getProperty (Ids::resourceData).toString(),
                                                                  "Yes", "No");
            if (! agreed)
                return juce::Result::fail ("User did not agree to embedded license");

            continue;
        }

        if (! (child.hasType (Ids::resource) || child.hasType (Ids::resourceBlob) || child.hasType (Ids::resourceImage)))
            continue;

        const auto result = importResource (child);

        if (result.failed())
        {
            if (owner.getShowDialogs())
                VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, "WARNING", result.getErrorMessage(), "OK");
            else
                VorelLog::log (result.getErrorMessage(), VorelLogLevel::Warn);
        }
    }

    return juce::Result::ok();
}

juce::Result VorelPanelResourceManager::importResource (const juce::ValueTree& resourceNode)
{
    const auto name = resourceNode.getProperty (Ids::resourceName).toString();

    if (getResource (name) != nullptr)
    {
        if (getOverwriteSetting())
            return juce::Result::ok();

        return juce::Result::fail ("ImportResource resource: " + name + " failed, a resource with this name already exists");
    }

    // Only the stored file's last name counts, made into one plain file name: nothing an exported
    // panel says can place a file outside the resource folder.
    auto fileName = VorelPanelPaths::legaliseName (
        VorelPanelPaths::lastComponent (resourceNode.getProperty (Ids::resourceFile).toString()));

    if (fileName.isEmpty())
        fileName = VorelPanelPaths::legaliseName (name);

    if (fileName.isEmpty())
        fileName = "resource";

    const auto folder = resourceFolder;

    if (! createResourceFolderIfNeeded())
        return juce::Result::fail ("Import resource failed, the path specified as the resource directory is not one:"
                                   + folder.getFullPathName());

    const auto target = folder.getChildFile (fileName);
    juce::MemoryBlock data;

    if (! VorelPanelFileFormat::fromMemoryBlockText (resourceNode.getProperty (Ids::resourceData).toString(), data))
    {
        target.deleteFile();
        return juce::Result::fail ("ImportResource resource: " + name + " failed to decode base64 encoded data");
    }

    // An empty block leaves no file behind; the resource then reads as missing.
    if (data.isEmpty())
    {
        target.deleteFile();
    }
    else if (VorelFileWriter::replaceWithData (target, data).failed())
    {
        return juce::Result::fail ("ImportResource can't replace file contents with new data, resource: "
                                   + target.getFullPathName());
    }

    addResource (target, name);
    return juce::Result::ok();
}
