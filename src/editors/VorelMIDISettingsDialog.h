#pragma once

#include "core/VorelChildWindowContent.h"

class VorelPanel;

// The MIDI settings of one panel on two pages, "Devices" and "Routing": the content of the panel's
// MIDI settings window, and of the modal "MIDI Settings" dialog that a button's internal function
// opens. The controls write the panel's properties; the dialog keeps no state. Message thread.
class VorelMIDISettingsDialog : public VorelChildWindowContent
{
public:
    explicit VorelMIDISettingsDialog (VorelPanel& owner);
    ~VorelMIDISettingsDialog() override;

    int getType() override                              { return 5; }
    void resized() override;

    juce::TabbedComponent& getTabs()                    { return tabs; }

    // Runs the modal dialog for the panel, centred over its editor, until it is closed.
    static void showDialog (VorelPanel& owner);

private:
    VorelPanel& owner;
    juce::TabbedComponent tabs { juce::TabbedButtonBar::TabsAtTop };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelMIDISettingsDialog)
};
