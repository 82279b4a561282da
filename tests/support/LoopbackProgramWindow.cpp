/*
 * Puts a loopback back-end with one named port into the window's manager before a panel is opened,
 * then makes that port both the output and the input of the panel it opens.
 */
#include "support/LoopbackProgramWindow.h"
#include "application/VorelManager.h"
#include "midi/VorelMIDIDeviceManager.h"
#include "panel/VorelPanel.h"
#include "core/VorelIds.h"

namespace VorelTest
{
    LoopbackProgramWindow::LoopbackProgramWindow (const juce::String& portNameToUse, const juce::File& settingsFolder)
        : ProgramWindowInProcess (settingsFolder), portName (portNameToUse)
    {
        manager = getManager();

        loopback->addPort (portName);

        if (manager != nullptr)
            manager->getMidiDeviceManager().setBackend (loopback);
    }

    LoopbackProgramWindow::~LoopbackProgramWindow()
    {
        // Runs before the base destructor resets the window, so the manager and the panel are
        // still there; panel is null when openPanel never succeeded.
        if (panel != nullptr)
        {
            panel->setProperty (Ids::panelMidiInputDevice, "-- None", false);
            panel->setProperty (Ids::panelMidiOutputDevice, "-- None", false);
        }
    }

    VorelPanel* LoopbackProgramWindow::openPanel (const juce::File& file)
    {
        if (manager == nullptr)
            return nullptr;

        window->openFile (file);

        // Messages must run on this thread while it waits, which a plain sleep would prevent.
        if (! runMessageLoopUntil ([this] { return manager->getActivePanel() != nullptr; }))
            return nullptr;

        panel = manager->getActivePanel();
        panel->setProperty (Ids::panelMidiOutputDevice, portName, false);
        panel->setProperty (Ids::panelMidiInputDevice, portName, false);
        return panel;
    }
}
