#include "support/LoopbackProgramWindow.h"
#include "application/VorelGlobalSettings.h"
#include "application/VorelManager.h"
#include "midi/VorelMIDIDeviceManager.h"
#include "panel/VorelPanel.h"
#include "core/VorelIds.h"

namespace VorelTest
{
    LoopbackProgramWindow::LoopbackProgramWindow (const juce::String& portNameToUse)
        : portName (portNameToUse)
    {
        // Set before the window exists: its manager reads its settings as it is made.
        VorelGlobalSettings::setSettingsRootOverride (settings.folder);
        window = std::make_unique<VorelStandaloneWindow> ("Mirovo/1.633");
        manager = window->getManager();

        loopback->addPort (portName);

        if (manager != nullptr)
            manager->getMidiDeviceManager().setBackend (loopback);
    }

    LoopbackProgramWindow::~LoopbackProgramWindow()
    {
        if (panel != nullptr)
        {
            panel->setProperty (Ids::panelMidiInputDevice, "-- None", false);
            panel->setProperty (Ids::panelMidiOutputDevice, "-- None", false);
        }

        window.reset();
        VorelGlobalSettings::setSettingsRootOverride ({});
    }

    VorelPanel* LoopbackProgramWindow::openPanel (const juce::File& file)
    {
        if (manager == nullptr)
            return nullptr;

        window->openFile (file);

        if (! runMessageLoopUntil ([this] { return manager->getActivePanel() != nullptr; }))
            return nullptr;

        panel = manager->getActivePanel();
        panel->setProperty (Ids::panelMidiOutputDevice, portName, false);
        panel->setProperty (Ids::panelMidiInputDevice, portName, false);
        return panel;
    }
}
