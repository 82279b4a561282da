/*
 * Keeps a panel's resources as files in one folder inside the settings folder, with an object and
 * a tree node for each. reloadResources chooses that folder and rebuilds the list from its files;
 * until a folder is set, adding fails. addResource copies a file in and registers it, and
 * removeResource takes back both steps. restoreState adds saved resources that the list lacks, and
 * restoreSourceFiles puts back their saved source paths. The object list and managerTree must
 * change together, because the tree is what a saved panel lists.
 */
#include "panel/VorelPanelResourceManager.h"
#include "panel/VorelPanel.h"
#include "core/VorelFileWriter.h"
#include "panel/VorelPanelPaths.h"
#include "core/VorelDialogs.h"
#include "core/VorelLog.h"
#include "core/VorelIds.h"

VorelPanelResourceManager::VorelPanelResourceManager (VorelPanel& ownerToUse)
    : owner (ownerToUse), managerTree (Ids::panelResources)
{
}

// The resources go first, while the manager they refer to is still whole. Their files stay on
// disk, so the folder is removed only if it was empty.
VorelPanelResourceManager::~VorelPanelResourceManager()
{
    resources.clear();
    removeResourceFolderIfEmpty();
}

// False means that no folder is set or that it could not be made; the callers turn this into a
// failed result before touching any file.
bool VorelPanelResourceManager::createResourceFolderIfNeeded()
{
    if (resourceFolder == juce::File())
        return false;

    if (resourceFolder.isDirectory())
        return true;

    if (resourceFolder.createDirectory().wasOk())
        return true;

    VorelLog::log ("VorelResourceManager::ctor failed to create resources directory", VorelLogLevel::Error);
    return false;
}

void VorelPanelResourceManager::removeResourceFolderIfEmpty()
{
    // Only a folder of the panel's own inside the settings folder, and only when it holds nothing at all.
    if (resourceFolder.isDirectory() && resourceFolder.isAChildOf (owner.getOwner().getSettingsDirectory())
        && resourceFolder.findChildFiles (juce::File::findFilesAndDirectories, false, "*").isEmpty())
        resourceFolder.deleteFile();
}

// A setting that was never made counts as false, so existing resources are kept by default.
bool VorelPanelResourceManager::getOverwriteSetting() const
{
    const auto& setting = owner.getOwner().getProperty (Ids::vorelOverwriteResources);
    return setting.isVoid() ? false : (bool) setting;
}

// This is the folder in the panel's own directory that source files are resolved against. It is
// not resourceFolder, which holds the copies in use. Without a panel directory the result is an
// empty file.
juce::File VorelPanelResourceManager::getPanelResourcesFolder() const
{
    const auto panelFolder = owner.getPanelDirectory();
    return panelFolder == juce::File() ? juce::File() : panelFolder.getChildFile ("resources");
}

// Rebuilds from nothing, so pointers to earlier resources are dead after the first step. The order
// is: empty the list, settle what happens to the old folder, switch to the new one, then register
// each file in it.
void VorelPanelResourceManager::reloadResources()
{
    resources.clear();
    lastHit = nullptr;

    // The nodes of the old list go with it: a saved panel lists only the resources it has.
    managerTree.removeAllChildren (nullptr);

    const auto settingsFolder = owner.getOwner().getSettingsDirectory();
    auto newFolder = owner.getPanelDataDirectory();

    // Only a folder of its own inside the settings folder holds a panel's resources, never the
    // settings folder itself (an empty panelUID names it).
    if (! newFolder.isAChildOf (settingsFolder))
        newFolder = juce::File();

    if (resourceFolder != juce::File() && resourceFolder != newFolder)
    {
        const auto oldFolder = resourceFolder;

        // Nothing outside the settings folder is ever deleted, whatever the identifier named.
        if (oldFolder.isDirectory() && oldFolder.isAChildOf (settingsFolder))
        {
            const auto files = oldFolder.findChildFiles (juce::File::findFiles, false, "*");

            if (files.isEmpty())
            {
                // Passing false keeps the deletion from following symbolic links out of the
                // folder.
                oldFolder.deleteRecursively (false);
            }
            else if (VorelDialogs::get().askOkCancel (VorelDialogs::Icon::question, "Are you sure?",
                                                      "The resource directory has changed, do you want to delete the old one?\n"
                                                          + oldFolder.getFullPathName(),
                                                      "Yes", "No"))
            {
                oldFolder.deleteRecursively (false);
            }
        }
    }

    // Assigned only now because the steps above still need the old path. An empty value makes
    // createResourceFolderIfNeeded refuse later additions.
    resourceFolder = newFolder;

    if (resourceFolder == juce::File())
    {
        VorelLog::log ("VorelResourceManager::ctor failed to create resources directory", VorelLogLevel::Error);
        return;
    }

    // A folder that does not exist yet is made with the first resource, so that a panel without
    // resources leaves nothing behind in the settings folder.
    if (resourceFolder.isDirectory())
        for (const auto& file : resourceFolder.findChildFiles (juce::File::findFiles, false, "*"))
            addResource (file, {});
}

// Brings the file into the resource folder, then creates the resource and its node. During a
// reload the source already lies in the folder, so target equals sourceFile and nothing is copied.
juce::Result VorelPanelResourceManager::addResource (const juce::File& sourceFile, const juce::String& name)
{
    if (! getOverwriteSetting() && getResource (sourceFile.getFileNameWithoutExtension()) != nullptr)
        return juce::Result::fail ("This resource already exists");

    if (! createResourceFolderIfNeeded())
        return juce::Result::fail ("Can't copy resource to resources directory:" + resourceFolder.getFullPathName());

    // Only the file name is kept, not the path: img/logo.png lands directly in the resource folder
    // as logo.png.
    const auto target = resourceFolder.getChildFile (sourceFile.getFileName());

    // A failed copy is not an error here: the resource then reads its file as missing.
    if (target != sourceFile && sourceFile.existsAsFile())
        VorelFileWriter::replaceWithCopyOf (target, sourceFile);

    // The list owns the object. The appended node shares its data with the resource's own tree, so
    // later property changes show up in managerTree without another step.
    auto* resource = resources.add (std::make_unique<VorelPanelResource> (*this, target, sourceFile, name));
    managerTree.appendChild (resource->getResourceTree(), nullptr);
    owner.resourceManagerChanged();
    return juce::Result::ok();
}

// The checks come before any change to the list: a bad index or a file that cannot be deleted
// returns a failure with the resource still registered.
juce::Result VorelPanelResourceManager::removeResource (int index)
{
    auto* resource = resources[index];

    if (resource == nullptr)
        return juce::Result::fail ("Unable to remove result with index:" + juce::String (index));

    // Deleting also succeeds for a file that is already gone, so a missing file does not block the
    // removal.
    const auto file = resource->getFile();

    // Only a file inside the resource folder is ever deleted.
    if (file.isAChildOf (resourceFolder) && ! file.deleteFile())
        return juce::Result::fail ("Removing resource partialy failed, can't delete resource file:" + file.getFullPathName());

    // The node has to be taken out while the resource still exists, because removing it from the
    // list destroys it. The folder is tested after the file is gone, so removing the last resource
    // can remove the folder too.
    managerTree.removeChild (resource->getResourceTree(), nullptr);
    resources.remove (index);
    removeResourceFolderIfEmpty();
    owner.resourceManagerChanged();
    return juce::Result::ok();
}

// A pointer that is not in the list gives index -1, which the other overload answers with a
// failure.
juce::Result VorelPanelResourceManager::removeResource (VorelPanelResource* resource)
{
    return removeResource (resources.indexOf (resource));
}

// Tries the last hit before searching the list, so repeated requests for one name skip the loop.
// Upper and lower case differ in the comparison. A miss leaves lastHit as it was.
VorelPanelResource* VorelPanelResourceManager::getResource (const juce::String& name)
{
    if (auto* last = lastHit.get())
        if (last->getName() == name)
            return last;

    for (auto* resource : resources)
    {
        if (resource->getName() == name)
        {
            lastHit = resource;
            return resource;
        }
    }

    return nullptr;
}

// An index out of range gives null.
VorelPanelResource* VorelPanelResourceManager::getResource (int index) const
{
    return resources[index];
}

// The index holds only until the list changes: removing an earlier resource moves the later ones
// down by one.
int VorelPanelResourceManager::getResourceIndex (const juce::String& name) const
{
    for (int i = 0; i < resources.size(); ++i)
        if (resources.getUnchecked (i)->getName() == name)
            return i;

    return -1;
}

// An unknown name gives a null image, the same result as a file that cannot be decoded, so the
// caller cannot tell the two apart.
juce::Image VorelPanelResourceManager::getResourceAsImage (const juce::String& name)
{
    auto* resource = getResource (name);
    return resource != nullptr ? resource->asImage() : juce::Image();
}

juce::Font VorelPanelResourceManager::getResourceAsFont (const juce::String& name)
{
    auto* resource = getResource (name);
    return resource != nullptr ? resource->asFont() : juce::Font();
}

// Compares names and does not look at the disk: for logo.png a resource named logo counts,
// whatever the extension of its file.
bool VorelPanelResourceManager::resourceExists (const juce::File& file)
{
    return getResource (file.getFileNameWithoutExtension()) != nullptr;
}

// Copies the pointers, not the resources. The copy can be walked while the list changes, but a
// pointer to a removed resource must not be used.
juce::Array<VorelPanelResource*> VorelPanelResourceManager::getResourcesCopy() const
{
    juce::Array<VorelPanelResource*> copy;

    for (auto* resource : resources)
        copy.add (resource);

    return copy;
}

// Fills gaps only: a name that is already registered wins over the saved entry. An entry that
// cannot be added does not stop the ones after it.
void VorelPanelResourceManager::restoreState (const juce::ValueTree& savedResources)
{
    for (const auto& child : savedResources)
    {
        if (! child.hasType (Ids::resource))
            continue;

        const auto name = child.getProperty (Ids::resourceName).toString();

        if (getResource (name) != nullptr)
            continue;

        // A source outside the panel's resources folder reads as missing.
        const auto source = VorelPanelPaths::resolveInside (getPanelResourcesFolder(),
                                                            child.getProperty (Ids::resourceSourceFile).toString());

        if (source != juce::File() && source.existsAsFile())
            addResource (source, name);
    }
}

// Scanning the folder records each file as its own source, which loses where it first came from;
// this puts the saved path back. It needs the resources registered beforehand, since entries
// without a match are skipped.
void VorelPanelResourceManager::restoreSourceFiles (const juce::ValueTree& savedResources)
{
    for (const auto& child : savedResources)
    {
        if (! child.hasType (Ids::resource))
            continue;

        // The saved text is already in its stored form, relative or full, so it is written as it
        // is and not passed through setSourceFile, which expects a file.
        if (auto* resource = getResource (child.getProperty (Ids::resourceName).toString()))
            resource->setProperty (Ids::resourceSourceFile, child.getProperty (Ids::resourceSourceFile).toString());
    }
}
