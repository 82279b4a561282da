#include "application/VorelGlobalSettings.h"
#include "core/VorelTextHelpers.h"
#include "application/VorelManager.h"
#include "core/VorelIds.h"
#include "application/VorelSettingsFileCheck.h"

namespace
{
    juce::CriticalSection rootOverrideLock;
    juce::File rootOverride;    // guarded by rootOverrideLock
}

VorelGlobalSettings::VorelGlobalSettings (VorelManager& ownerToUse)
    : owner (ownerToUse), options (createOptions (ownerToUse))
{
    // The framework opens the file on first use and trusts it; it is checked first. A damaged file
    // that cannot be moved aside is neither read nor written over: this run keeps its settings in
    // memory only.
    if (! VorelSettingsFileCheck::checkFileBeforeOpening (options.getDefaultFile()))
    {
        options.doNotSave = true;
        options.folderName = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                 .getNonexistentChildFile ("VorelSettings", {}).getFullPathName();
    }

    properties.setStorageParameters (options);
}

VorelGlobalSettings::~VorelGlobalSettings()
{
    // Writes a pending change of the file.
    properties.closeFiles();
}

juce::PropertiesFile* VorelGlobalSettings::getUserSettings()
{
    return properties.getUserSettings();
}

juce::File VorelGlobalSettings::getSettingsDirectory()
{
    if (auto* file = getUserSettings())
        return file->getFile().getParentDirectory();

    return options.getDefaultFile().getParentDirectory();
}

juce::String VorelGlobalSettings::getApplicationName (const VorelManager& manager)
{
    if (! manager.isSingleInstance())
        return "Vorel";

    return ::legaliseFileNameComponent (manager.getInstanceTree().getProperty (Ids::name).toString(), "Vorel");
}

juce::PropertiesFile::Options VorelGlobalSettings::createOptions (const VorelManager& manager)
{
    juce::PropertiesFile::Options result;
    result.applicationName = getApplicationName (manager);
    result.filenameSuffix = ".settings";
    result.osxLibrarySubFolder = "Preferences";
    result.commonToAllUsers = false;
    result.ignoreCaseOfKeyNames = false;
    result.doNotSave = false;
    result.millisecondsBeforeSaving = 250;
    result.storageFormat = juce::PropertiesFile::storeAsBinary;
    result.processLock = nullptr;

   #if JUCE_LINUX || JUCE_BSD
    // The framework would use ~/<folder>; an absolute folder name puts the file where Linux keeps
    // configuration.
    result.folderName = getSettingsRoot().getChildFile (result.applicationName).getFullPathName();
   #else
    const auto root = getSettingsRoot();
    result.folderName = root == juce::File() ? result.applicationName
                                             : root.getChildFile (result.applicationName).getFullPathName();
   #endif

    return result;
}

void VorelGlobalSettings::setSettingsRootOverride (const juce::File& folder)
{
    const juce::ScopedLock sl (rootOverrideLock);
    rootOverride = folder;
}

juce::File VorelGlobalSettings::getSettingsRoot()
{
    {
        const juce::ScopedLock sl (rootOverrideLock);

        if (rootOverride != juce::File())
            return rootOverride;
    }

   #if JUCE_LINUX || JUCE_BSD
    return juce::File ("~/.config");
   #else
    return {};
   #endif
}
