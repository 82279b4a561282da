#pragma once

#include "core/VorelFramework.h"
#include "panel/VorelPanelResource.h"

class VorelPanel;

// A panel's resources (images, fonts, audio, text, data): the files of the panel's own folder beside
// the application settings file, named after its panelUID, listed in the panelResources tree (a child
// of the panel tree). Names, file names and source paths that come from panel files never reach
// outside that folder and the panel's "resources" folder. Message thread.
class VorelPanelResourceManager
{
public:
    explicit VorelPanelResourceManager (VorelPanel& owner);
    ~VorelPanelResourceManager();

    juce::ValueTree getManagerTree() const          { return managerTree; }

    // The folder the resource files live in; an empty file when none could be set up. It exists
    // only while it holds something: it is made for the first file and removed with the last.
    juce::File getResourcesDirectory() const        { return resourceFolder; }

    // Follows a new panelUID: the folder is set up anew (the old one deleted when empty, or on the
    // user's word) and every file in it becomes a resource.
    void reloadResources();

    // Makes the folder when a file is about to go into it; false (and an error line) when it can't.
    bool createResourceFolderIfNeeded();

    juce::Result addResource (const juce::File& sourceFile, const juce::String& name);
    juce::Result removeResource (int index);
    juce::Result removeResource (VorelPanelResource* resource);

    VorelPanelResource* getResource (const juce::String& name);
    VorelPanelResource* getResource (int index) const;
    int getNumResources() const                     { return resources.size(); }
    int getResourceIndex (const juce::String& name) const;
    juce::Image getResourceAsImage (const juce::String& name);
    juce::Font getResourceAsFont (const juce::String& name);
    bool resourceExists (const juce::File& file);
    juce::Array<VorelPanelResource*> getResourcesCopy() const;
    VorelPanel& getOwner() const                    { return owner; }

    static VorelPanelResourceType getResourceTypeForFile (const juce::File& file);
    static juce::String getResourceTypeDescription (int type);

    // From a saved panel's panelResources tree: re-adds resources from their source files, and puts
    // the saved source paths back onto the loaded resources.
    void restoreState (const juce::ValueTree& savedResources);
    void restoreSourceFiles (const juce::ValueTree& savedResources);

    // Writes the files carried in an export list into the folder and adds them; a licence in the
    // list must be agreed to (VorelPanelResourceImport.cpp).
    juce::Result importResourceList (const juce::ValueTree& list);
    juce::Result importResource (const juce::ValueTree& resourceNode);

    // The panel's "resources" folder: the base of relative source paths.
    juce::File getPanelResourcesFolder() const;

private:
    bool getOverwriteSetting() const;

    // Deletes the folder when nothing is left in it.
    void removeResourceFolderIfEmpty();

    juce::WeakReference<VorelPanelResource> lastHit;
    VorelPanel& owner;
    juce::File resourceFolder;
    juce::OwnedArray<VorelPanelResource> resources;
    juce::ValueTree managerTree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelPanelResourceManager)
};
