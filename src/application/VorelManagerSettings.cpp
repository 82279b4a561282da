/*
 * Keeps the settings as properties of the manager tree and turns changes to them into effects.
 * Defaults are written straight into the tree, over whatever it holds, so a saved state has to be
 * applied after them. Once the manager listens to the tree, a changed value comes back through
 * valueTreePropertyChanged, which passes it to the log, the panels' scripts, the editor's look or
 * the autosave timer. That timer writes nothing itself: it broadcasts a request to save. States to
 * be saved are built from a copy of the tree without its private settings.
 */
#include "application/VorelManager.h"
#include "core/VorelLog.h"
#include "lua/VorelLuaManager.h"
#include "lua/usb/VorelLuaUsbSetting.h"
#include "core/VorelIds.h"

// Manager settings: the defaults, the settings file, autosave and the reactions to changed settings.

void VorelManager::setDefaultProperty (const juce::Identifier& name, const juce::var& value)
{
    // No undo manager, so defaults cannot be undone. The tree tells its listeners only when the
    // value differs: writing false over false triggers nothing.
    managerTree.setProperty (name, value, nullptr);
}

// The settings that an embedded instance and the general host start with alike, in their order.
void VorelManager::setSharedDefaults (bool useEditorWrapper)
{
    setDefaultProperty (Ids::vorelLogToFile, false);
    setDefaultProperty (Ids::vorelLuaDebug, false);
    setDefaultProperty (Ids::vorelVersionSeparator, "_");
    setDefaultProperty (Ids::vorelVersionCompressed, false);
    setDefaultProperty (Ids::vorelMidiMonInputBufferSize, 8192);
    setDefaultProperty (Ids::vorelMidiMonOutputBufferSize, 8192);
    setDefaultProperty (Ids::vorelLuaDisabled, false);
    setDefaultProperty (Ids::vorelOverwriteResources, true);
    setDefaultProperty (Ids::vorelAutoSave, true);
    // In seconds: the timer gets 300 * 1000 = 300000 ms.
    setDefaultProperty (Ids::vorelAutoSaveInterval, 300);
    setDefaultProperty (Ids::vorelLogOptions, 32);
    setDefaultProperty (Ids::vorelUseEditorWrapper, useEditorWrapper);
    // Scripts of panels opened from then on get raw USB access (the module "usb") unless this is off;
    // off is not a sandbox (VorelLuaUsbSetting.h).
    setDefaultProperty (VorelLuaUsb::enabledSetting, true);
}

void VorelManager::setDefaults()
{
    // From here on getSettingsDirectory asks this object instead of working from the default
    // options.
    globalSettings = std::make_unique<VorelGlobalSettings> (*this);

    setSharedDefaults (true);
    setDefaultProperty (Ids::vorelPropertiesAreURLs, true);
    setDefaultProperty (Ids::vorelNativeAlerts, false);
    setDefaultProperty (Ids::vorelNativeFileDialogs, true);
    setDefaultProperty (Ids::vorelPrivateKey, "");
    setDefaultProperty (Ids::vorelFontSizeBaseValue, 14.0);
    setDefaultProperty (Ids::vorelScrollbarThickness, 18.0);
    setDefaultProperty (Ids::vorelColourScheme, "Light");
    setDefaultProperty (Ids::vorelLookAndFeel, "Light");
    setDefaultProperty (Ids::vorelMenuBarHeight, 24);
    setDefaultProperty (Ids::vorelTabBarDepth, 24.0);
    setDefaultProperty (Ids::uiLuaConsoleInputRemoveAfterRun, true);
    setDefaultProperty (Ids::luaVorelSaveState, "-- None");
    setDefaultProperty (Ids::luaVorelRestoreState, "-- None");
}

bool VorelManager::isPrivateSetting (const juce::Identifier& name)
{
    return name == Ids::vorelPrivateKey;
}

juce::ValueTree VorelManager::copyTreeForState() const
{
    auto copy = managerTree.createCopy();

    // Counts down because a removal shifts the later properties: with index 2 of 5 removed, the
    // old 3 becomes 2, but it has been checked already. Only the root's properties are looked at,
    // not those of child trees.
    for (int i = copy.getNumProperties(); --i >= 0;)
    {
        const auto name = copy.getPropertyName (i);

        if (isPrivateSetting (name))
            copy.removeProperty (name, nullptr);
    }

    return copy;
}

juce::File VorelManager::getSettingsDirectory()
{
    if (globalSettings == nullptr)
        return VorelGlobalSettings::createOptions (*this).getDefaultFile().getParentDirectory();

    return globalSettings->getSettingsDirectory();
}

void VorelManager::saveStateToDisk()
{
    // Only the stand-alone program keeps its state in the settings file; a host keeps a plug-in's.
    if (juce::JUCEApplicationBase::createInstance != nullptr)
        sendActionMessage ("save");
}

void VorelManager::timerCallback (int timerId)
{
    if (timerId == autoSaveTimerId)
        saveStateToDisk();
}

void VorelManager::restartAutoSave()
{
    // Stopped first, so that the timer stays off when autosave is off.
    stopTimer (autoSaveTimerId);

    if ((bool) getProperty (Ids::vorelAutoSave))
        startTimer (autoSaveTimerId, (int) getProperty (Ids::vorelAutoSaveInterval) * 1000);
}

void VorelManager::applyNativeAlerts (bool useNativeAlerts)
{
    // The safe pointer is also null once the editor has been deleted; the setting then stays in
    // the tree without being applied here.
    if (editor == nullptr)
        return;

    editor->getLookAndFeel().setUsingNativeAlertWindows (useNativeAlerts);
}

const std::atomic<bool>& VorelManager::getScriptsDisabledFlag()
{
    // Read afresh because the listener misses changes made before it was attached. An absent
    // property reads as false, which leaves scripts enabled.
    scriptsDisabled = (bool) managerTree.getProperty (Ids::vorelLuaDisabled);
    return scriptsDisabled;
}

void VorelManager::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // The listener also hears changes in child trees, such as a panel's, where a property of the
    // same name must not act as a manager setting.
    if (tree != managerTree)
        return;

    // Removing a property also arrives here, with a void value that reads as false or 0: removing
    // vorelAutoSave stops the timer.
    const auto& value = tree.getProperty (property);

    if (property == Ids::vorelLuaDisabled)
    {
        // Passed on to every panel's script engine through the one flag they share.
        scriptsDisabled = (bool) value;
    }
    else if (property == Ids::vorelAutoSave)
    {
        if ((bool) value)
            startTimer (autoSaveTimerId, (int) getProperty (Ids::vorelAutoSaveInterval) * 1000);
        else
            stopTimer (autoSaveTimerId);
    }
    else if (property == Ids::vorelAutoSaveInterval)
    {
        restartAutoSave();
    }
    else if (property == Ids::vorelLogToFile)
    {
        // The manager's own log comes before the global one; with neither, the setting is only
        // stored.
        if (auto* target = log != nullptr ? log : VorelLog::instance.load())
            target->setLogToFile ((bool) value);
    }
    else if (property == Ids::vorelLuaDebug)
    {
        // Reaches just the panels open now, and skips those without a script manager.
        for (auto* panel : panels)
            if (auto* luaManager = panel->getLuaManager())
                luaManager->getMethodManager().setDebug ((bool) value);
    }
    else if (property == Ids::vorelLogOptions)
    {
        if (auto* target = log != nullptr ? log : VorelLog::instance.load())
            target->setLogOptions ((int) value);
    }
    else if (property == Ids::vorelNativeAlerts)
    {
        applyNativeAlerts ((bool) value);
    }
}
