// Starts the manager of this executable the way the processor does (the embedded instance, or the
// defaults when there is none) and prints what it holds, one "key=value" line each, for tests that
// write data slots into copies of this program. Usage: vorel_instance_probe <settings root folder>
#include "application/VorelManager.h"
#include "application/VorelGlobalSettings.h"
#include "core/VorelIds.h"
#include "panel/VorelPanelResource.h"
#include "panel/VorelPanelResourceManager.h"
#include "support/AnsweringDialogs.h"
#include <iostream>

// Redirects the settings to the folder from the command line and puts recording dialogs in place,
// then lets a manager load its embedded instance and prints the resulting state. Both replacements
// come before the manager is built, so its start-up already runs with them. A failed load is no
// failure of the probe: the result line carries the message, the defaults are used and the exit
// code is still 0, while a missing argument gives 2. The inner block ends the manager's life
// before the dialogs are taken away.
int main (int argc, char* argv[])
{
    if (argc < 2)
    {
        std::cerr << "usage: vorel_instance_probe <settings root folder>\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI framework;
    VorelGlobalSettings::setSettingsRootOverride (juce::File (juce::CharPointer_UTF8 (argv[1])));

    auto dialogs = std::make_unique<AnsweringDialogs>();
    // The list is read through this reference after the dialogs have been moved into VorelDialogs,
    // so it must not be used once they are replaced.
    auto& asked = dialogs->asked;
    VorelDialogs::set (std::move (dialogs));

    int exitCode = 0;
    {
        VorelManager manager (nullptr, nullptr);
        const auto result = manager.InitEmbeddedInstance();

        if (result.failed())
            manager.setDefaults();

        manager.attachSubTrees();

        auto print = [] (const juce::String& key, const juce::var& value)
        {
            // A line break inside a value is printed as a backslash and an n, which keeps each
            // value on one line.
            std::cout << key << "=" << value.toString().replace ("\n", "\\n") << "\n";
        };

        print ("result", result.wasOk() ? juce::String ("ok") : result.getErrorMessage());
        print ("mode", (int) manager.getInstanceMode());
        print ("settingsFile", manager.getGlobalSettings()->getUserSettings()->getFile().getFullPathName());
        // Truth values are printed as 1 or 0.
        print ("marker", manager.getGlobalSettings()->getSettingsDirectory()
                             .getChildFile (".delete_me_to_reload_resources").existsAsFile());
        print ("resourceTree", manager.getInstanceResourceTree().isValid());
        print ("hostName", manager.getInstanceNameForHost());
        print ("instanceName", manager.getInstanceName());
        print ("panels", manager.getNumPanels());
        print ("autoSaveInterval", manager.getProperty (Ids::vorelAutoSaveInterval));
        print ("useEditorWrapper", manager.getProperty (Ids::vorelUseEditorWrapper));
        print ("nativeAlerts", manager.getProperty (Ids::vorelNativeAlerts));

        // Without a panel the lines from here on are missing, not empty.
        if (auto* panel = manager.getPanelByIndex (0))
        {
            print ("panelName", panel->getProperty (Ids::name));
            print ("panelEditMode", panel->getEditMode());
            print ("panelModulators", panel->getNumModulators());

            auto& resources = panel->getResourceManager();
            for (int i = 0; i < resources.getNumResources(); ++i)
                print ("resourceFile", resources.getResource (i)->getFile().getFullPathName());
        }

        for (const auto& question : asked)
            print ("asked", question.title + "|" + question.text);
    }

    VorelDialogs::set (nullptr);
    return exitCode;
}
