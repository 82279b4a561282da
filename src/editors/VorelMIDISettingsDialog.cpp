/*
 * Puts the device and routing pages into a tab component, and can run the result as a modal window
 * centred over the panel's editor. Both pages hold the same panel and write to it directly, so
 * closing the window needs no apply step.
 */
#include "editors/VorelMIDISettingsDialog.h"
#include "editors/VorelMIDISettingsDevices.h"
#include "editors/VorelMIDISettingsRouting.h"
#include "core/VorelDialogs.h"
#include "panel/VorelPanel.h"
#include "panel/VorelPanelEditorView.h"

VorelMIDISettingsDialog::VorelMIDISettingsDialog (VorelPanel& ownerPanel)
    : owner (ownerPanel)
{
    addAndMakeVisible (tabs);
    tabs.setTabBarDepth (30);
    // The last argument hands each page to the tab component, which deletes it with the tab.
    tabs.addTab (TRANS ("Devices"), juce::Colour (0xa2d2d2d2), new VorelMIDISettingsDevices (owner), true);
    tabs.addTab (TRANS ("Routing"), juce::Colour (0xa1d2d2d2), new VorelMIDISettingsRouting (owner), true);
    tabs.setCurrentTabIndex (0);
    setSize (500, 500);
}

VorelMIDISettingsDialog::~VorelMIDISettingsDialog() = default;

void VorelMIDISettingsDialog::resized()
{
    tabs.setBounds (getLocalBounds());
}

void VorelMIDISettingsDialog::showDialog (VorelPanel& owner)
{
    juce::DialogWindow::LaunchOptions options;
    options.dialogTitle = "MIDI Settings";
    options.dialogBackgroundColour = juce::Colours::white;
    options.content.setOwned (new VorelMIDISettingsDialog (owner));

    if (auto* editor = owner.getEditor (true))
        options.componentToCentreAround = &editor->getEditorComponent();

    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = true;
    options.useBottomRightCornerResizer = true;

    // create() hands the window to the caller, so it must outlive the modal run and is deleted
    // when this function returns.
    std::unique_ptr<juce::DialogWindow> window (options.create());
    window->setVisible (true);
    VorelDialogs::get().runModalWindow (*window);
}
