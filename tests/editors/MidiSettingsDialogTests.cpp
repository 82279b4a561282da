/*
 * Opens the MIDI settings dialog on a panel whose device manager runs on a loopback backend with
 * two ports, works its controls and compares what the panel stores, how many undo steps that took
 * and what the property pane shows. Each case sets the panel's properties first, then clears the
 * undo history, then opens a dialog, so a counted step can come only from the dialog. Checks in
 * the other direction store a value first and read the controls of a dialog opened afterwards. The
 * message loop is drained after opening and after acting, because some control changes arrive as
 * posted messages.
 */
#include "editors/PropertyEditorsSupport.h"
#include "editors/VorelMIDISettingsDialog.h"
#include "editors/VorelMIDISettingsDevices.h"
#include "editors/VorelMIDISettingsRouting.h"
#include "editors/VorelChoicePropertyComponent.h"
#include "midi/VorelLoopbackMidiBackend.h"
#include "midi/VorelMIDIDeviceManager.h"
#include "panel/VorelPanelWindowManager.h"
#include "core/VorelIds.h"
#include <functional>

// The MIDI settings dialog's pages as a table of control -> stored property: each change is one
// undo step, stored in the form the property's definition gives, so that the property pane shows
// what the dialog wrote and the dialog what the pane wrote.

namespace
{
    struct EditorsMidiSettingsDialog : public ::testing::Test, public EditorsTest::PanelRows
    {
        // The order matters: the ports exist and the backend is set before the devices are
        // refreshed, so that "Loop A" and "Loop B" are the names found. Clearing the history last
        // keeps the set-up out of the step counts.
        EditorsMidiSettingsDialog()
        {
            loopback->addPort ("Loop A");
            loopback->addPort ("Loop B");
            fixture.manager->getMidiDeviceManager().setBackend (loopback);
            fixture.manager->getMidiDeviceManager().refreshDevices();
            undo().clearUndoHistory();
        }

        // One description stands for one transaction that undo() can still take back, so the count
        // is the number of undo steps.
        int steps()     { return undo().getUndoDescriptions().size(); }

        // Draining the loop lets updates posted during construction finish, so a write caused by
        // merely opening the dialog would already show in steps(). The caller owns the dialog, and
        // the pages and controls taken from it live no longer than it does.
        std::unique_ptr<VorelMIDISettingsDialog> open()
        {
            auto dialog = std::make_unique<VorelMIDISettingsDialog> (panel);
            VorelTest::runMessageLoopUntilIdle();
            return dialog;
        }

        static VorelMIDISettingsDevices& devicesOf (VorelMIDISettingsDialog& d)
        {
            return *dynamic_cast<VorelMIDISettingsDevices*> (d.getTabs().getTabContentComponent (0));
        }

        static VorelMIDISettingsRouting& routingOf (VorelMIDISettingsDialog& d)
        {
            return *dynamic_cast<VorelMIDISettingsRouting*> (d.getTabs().getTabContentComponent (1));
        }

        // Picks an item by its visible text, as a user would, so the tests don't depend on item
        // ids. The synchronous notification means the combo's listeners have run when this
        // returns. A text that isn't in the list fails the test instead of quietly leaving the old
        // choice.
        static void choose (juce::ComboBox& combo, const juce::String& text)
        {
            for (int i = 0; i < combo.getNumItems(); ++i)
                if (combo.getItemText (i) == text)
                    return combo.setSelectedItemIndex (i, juce::sendNotificationSync);

            ADD_FAILURE() << "no item " << text;
        }

        // Member initialisers run before the constructor's body, so the backend already exists
        // when the ports are added there, although it is declared last.
        std::shared_ptr<VorelLoopbackMidiBackend> loopback = std::make_shared<VorelLoopbackMidiBackend>();
    };
}

TEST_F (EditorsMidiSettingsDialog, HasTwoPagesAndIsTheMidiSettingsWindowsContent)
{
    auto dialog = open();
    EXPECT_EQ (5, dialog->getType());
    EXPECT_EQ (juce::String ("Unknown"), dialog->getContentName());
    ASSERT_EQ (2, dialog->getTabs().getNumTabs());
    EXPECT_EQ (juce::String ("Devices"), dialog->getTabs().getTabNames()[0]);
    EXPECT_EQ (juce::String ("Routing"), dialog->getTabs().getTabNames()[1]);
    EXPECT_EQ (0, dialog->getTabs().getCurrentTabIndex());
    EXPECT_EQ (30, dialog->getTabs().getTabBarDepth());
    EXPECT_EQ (juce::Rectangle<int> (0, 0, 500, 500), dialog->getBounds());
    EXPECT_EQ (0, steps()) << "opening the dialog writes nothing";

    EXPECT_TRUE (panel.getWindowManager().canCreate (MidiSettings));
}

TEST_F (EditorsMidiSettingsDialog, EachControlStoresItsPropertyInTheDefinitionsFormAsOneUndoStep)
{
    // The type of storedAfter counts as well as its value: 5 and "5" are different expectations.
    struct Case
    {
        const char* control;
        const juce::Identifier& property;
        std::function<void (VorelMIDISettingsDevices&, VorelMIDISettingsRouting&)> act;
        juce::var storedAfter;
    };

    // Returns the action to run later on an open dialog. Capturing p by reference is sound because
    // it refers to an identifier in Ids, which outlives the returned function; text points to a
    // string literal and is copied as a pointer.
    auto combo = [] (const juce::Identifier& p, const char* text)
    {
        return [&p, text] (VorelMIDISettingsDevices& d, VorelMIDISettingsRouting&)
        { choose (*dynamic_cast<juce::ComboBox*> (d.getControl (p)), text); };
    };
    // triggerClick() posts the click instead of performing it, so the property changes only once
    // the message loop runs.
    auto toggle = [] (const juce::Identifier& p)
    {
        return [&p] (VorelMIDISettingsDevices& d, VorelMIDISettingsRouting&)
        { dynamic_cast<juce::Button*> (d.getControl (p))->triggerClick(); };
    };
    auto thru = [] (const juce::Identifier& p)
    {
        return [&p] (VorelMIDISettingsDevices&, VorelMIDISettingsRouting& r) { r.getToggle (p)->triggerClick(); };
    };
    // Setting the label's text with a notification tells its listeners of the change just as a
    // finished edit would.
    auto port = [] (const char* text)
    {
        return [text] (VorelMIDISettingsDevices& d, VorelMIDISettingsRouting&)
        { dynamic_cast<juce::Label*> (d.getControl (Ids::panelOSCPort))->setText (text, juce::sendNotificationSync); };
    };

    // The stored number is not the item's position: "TCP" gives 4, "Local/UNIX" 2 and "UDP" 1,
    // while the channel "All" gives 0 and channel "5" gives 5. Device names are stored as text.
    // For the port, leading space and trailing letters are dropped, so " 123abc" becomes 123.
    const Case cases[] = {
        { "output device Loop B", Ids::panelMidiOutputDevice, combo (Ids::panelMidiOutputDevice, "Loop B"), "Loop B" },
        { "input device Loop A", Ids::panelMidiInputDevice, combo (Ids::panelMidiInputDevice, "Loop A"), "Loop A" },
        { "controller device Loop A", Ids::panelMidiControllerDevice, combo (Ids::panelMidiControllerDevice, "Loop A"), "Loop A" },
        { "input channel All", Ids::panelMidiInputChannelDevice, combo (Ids::panelMidiInputChannelDevice, "All"), 0 },
        { "output channel 5", Ids::panelMidiOutputChannelDevice, combo (Ids::panelMidiOutputChannelDevice, "5"), 5 },
        { "controller channel 16", Ids::panelMidiControllerChannelDevice, combo (Ids::panelMidiControllerChannelDevice, "16"), 16 },
        { "host output channel 3", Ids::panelMidiOutputChannelHost, combo (Ids::panelMidiOutputChannelHost, "3"), 3 },
        { "host input channel 9", Ids::panelMidiInputChannelHost, combo (Ids::panelMidiInputChannelHost, "9"), 9 },
        { "protocol TCP", Ids::panelOSCProtocol, combo (Ids::panelOSCProtocol, "TCP"), 4 },
        { "protocol Local/UNIX", Ids::panelOSCProtocol, combo (Ids::panelOSCProtocol, "Local/UNIX"), 2 },
        { "protocol UDP", Ids::panelOSCProtocol, combo (Ids::panelOSCProtocol, "UDP"), 1 },
        { "output to host", Ids::panelMidiOutputToHost, toggle (Ids::panelMidiOutputToHost), true },
        { "input from host", Ids::panelMidiInputFromHost, toggle (Ids::panelMidiInputFromHost), true },
        { "OSC enabled", Ids::panelOSCEnabled, toggle (Ids::panelOSCEnabled), true },
        { "port 9000", Ids::panelOSCPort, port ("9000"), 9000 },
        { "port 123abc", Ids::panelOSCPort, port (" 123abc"), 123 },
        { "thru D2D", Ids::panelMidiThruD2D, thru (Ids::panelMidiThruD2D), true },
        { "thru C2D", Ids::panelMidiThruC2D, thru (Ids::panelMidiThruC2D), true },
        { "thru H2D", Ids::panelMidiThruH2D, thru (Ids::panelMidiThruH2D), true },
        { "thru H2H", Ids::panelMidiThruH2H, thru (Ids::panelMidiThruH2H), true },
        { "thru D2H", Ids::panelMidiThruD2H, thru (Ids::panelMidiThruD2H), true },
        { "channelize D2D", Ids::panelMidiThruD2DChannelize, thru (Ids::panelMidiThruD2DChannelize), true },
        { "channelize C2D", Ids::panelMidiThruC2DChannelize, thru (Ids::panelMidiThruC2DChannelize), true },
        { "channelize H2D", Ids::panelMidiThruH2DChannelize, thru (Ids::panelMidiThruH2DChannelize), true },
        { "channelize H2H", Ids::panelMidiThruH2HChannelize, thru (Ids::panelMidiThruH2HChannelize), true },
        { "channelize D2H", Ids::panelMidiThruD2HChannelize, thru (Ids::panelMidiThruD2HChannelize), true },
    };

    for (const auto& c : cases)
    {
        // Protocol 0 and port 7770 differ from every value the table chooses for these two
        // properties, so those cases are real changes and must leave a step.
        panel.setProperty (Ids::panelOSCProtocol, 0, false);
        panel.setProperty (Ids::panelOSCPort, 7770, false);
        undo().clearUndoHistory();
        // Read before the dialog opens, so that the undo at the end is measured against a value
        // the dialog had no part in.
        const auto before = panel.getProperty (c.property);
        auto dialog = open();

        c.act (devicesOf (*dialog), routingOf (*dialog));
        VorelTest::runMessageLoopUntilIdle();
        const auto after = panel.getProperty (c.property);
        EXPECT_EQ (c.storedAfter.toString(), after.toString()) << c.control;
        // The comparison above goes through toString(), where 5 and "5" look the same; this one
        // tells the number from the text.
        EXPECT_EQ (c.storedAfter.isString(), after.isString()) << c.control << ": stored as a number or a text";
        EXPECT_EQ (1, steps()) << c.control;

        // The value is one the definition allows: a VarNumeric or VarText row of the pane shows it selected.
        const auto definition = definitions().getDefinition (c.property);
        const auto type = definition.getProperty (VorelPropertyDefinitions::Attributes::type).toString();

        // Two checks that the pane can show the value: it is among those the definition lists, and
        // a pane row built from the panel's tree has an item selected, since id 0 would mean none.
        if (type == "VarNumeric")
        {
            EXPECT_TRUE (definitions().getDefaultValues (definition).contains (after.toString())) << c.control;
            auto r = row (c.property, panel.getPanelTree());
            EXPECT_NE (0, editorOf<VorelChoicePropertyComponent> (*r).getComboBox().getSelectedId()) << c.control;
        }
        else if (type == "Numeric")
        {
            // The limits are read as text and turned into numbers, and both ends are allowed
            // values.
            EXPECT_GE ((double) after, definition.getProperty ("min").toString().getDoubleValue()) << c.control;
            EXPECT_LE ((double) after, definition.getProperty ("max").toString().getDoubleValue()) << c.control;
        }

        // A single undo, with the dialog still open, must bring back the earlier value; together
        // with the step count this shows that the control wrote once and wrote nothing else.
        undo().undo();
        EXPECT_EQ (before.toString(), panel.getProperty (c.property).toString()) << c.control;
    }
}

TEST_F (EditorsMidiSettingsDialog, APortTheDefinitionDoesNotAllowIsNotStored)
{
    // One text without digits, one empty, and three numbers outside the allowed range: 0, 70000
    // and -5. The port is put back to 7770 each time, so a value let through by one text can't
    // hide behind the next.
    for (const auto* text : { "abc", "0", "70000", "-5", "" })
    {
        panel.setProperty (Ids::panelOSCPort, 7770, false);
        undo().clearUndoHistory();
        auto dialog = open();
        auto* label = dynamic_cast<juce::Label*> (devicesOf (*dialog).getControl (Ids::panelOSCPort));
        label->setText (text, juce::sendNotificationSync);
        EXPECT_EQ (juce::String ("7770"), panel.getProperty (Ids::panelOSCPort).toString()) << text;
        // The refused text doesn't stay in the field: the label goes back to the stored port, so
        // the dialog never displays a value that the panel doesn't have.
        EXPECT_EQ (juce::String ("7770"), label->getText()) << text;
        EXPECT_EQ (0, steps()) << text;
    }
}

TEST_F (EditorsMidiSettingsDialog, ItShowsWhatThePaneStoredAndWhatEarlierDialogsStored)
{
    // A channel may be stored as a number or as text and must show the same item: 0 and "All" both
    // give "All". An empty shown text means that no item may be selected.
    const struct { const juce::Identifier& property; juce::var storedValue; const char* shown; } cases[] = {
        { Ids::panelMidiOutputChannelDevice, 7, "7" },
        { Ids::panelMidiOutputChannelDevice, 0, "All" },
        { Ids::panelMidiOutputChannelDevice, "All", "All" },     // the text form of earlier dialogs
        { Ids::panelMidiOutputChannelDevice, "12", "12" },
        { Ids::panelMidiInputChannelHost, 16, "16" },
        { Ids::panelOSCProtocol, 4, "TCP" },
        { Ids::panelOSCProtocol, 0, "Default" },
        { Ids::panelMidiOutputDevice, "Loop A", "Loop A" },
        { Ids::panelMidiOutputDevice, "-- None", "" },           // only a device's name selects an item
        { Ids::panelMidiOutputDevice, "Unplugged", "" },
    };

    for (const auto& c : cases)
    {
        panel.setProperty (c.property, c.storedValue, false);
        undo().clearUndoHistory();
        auto dialog = open();
        auto* combo = dynamic_cast<juce::ComboBox*> (devicesOf (*dialog).getControl (c.property));
        ASSERT_NE (nullptr, combo);
        // A selected id of 0 means that nothing is chosen; an empty string is compared then, so
        // that leftover text in the box can't pass for a selection.
        EXPECT_EQ (juce::String (c.shown), combo->getNumItems() > 0 && combo->getSelectedId() != 0 ? combo->getText() : juce::String())
            << c.property.toString() << " " << c.storedValue.toString();
        if (juce::String (c.shown).isEmpty())
            EXPECT_EQ (juce::String ("No device selected"), combo->getTextWhenNothingSelected());
        // Opening must not convert the value either: a channel stored as "All" is still "All"
        // afterwards, not 0.
        EXPECT_EQ (c.storedValue.toString(), panel.getProperty (c.property).toString()) << "opening writes nothing";
        EXPECT_EQ (0, steps());
    }

    // A channel chosen in the pane shows as selected in a dialog opened afterwards.
    auto r = row (Ids::panelMidiOutputChannelDevice, panel.getPanelTree());
    auto& choice = editorOf<VorelChoicePropertyComponent> (*r).getComboBox();
    // The pane words the item "Channel 11" and the dialog "11"; the two agree only through the
    // value stored in the panel.
    choose (choice, "Channel 11");
    auto dialog = open();
    EXPECT_EQ (juce::String ("11"), dynamic_cast<juce::ComboBox*> (devicesOf (*dialog).getControl (Ids::panelMidiOutputChannelDevice))->getText());
}

TEST_F (EditorsMidiSettingsDialog, TheRoutingPageShowsTheStoredSwitches)
{
    // Two switches on and one off, a mix of routes and channelize toggles, so a page that showed
    // all of them alike or read the wrong property would fail.
    panel.setProperty (Ids::panelMidiThruH2D, true, false);
    panel.setProperty (Ids::panelMidiThruD2HChannelize, true, false);
    panel.setProperty (Ids::panelMidiThruD2D, false, false);
    auto dialog = open();
    auto& routing = routingOf (*dialog);
    EXPECT_TRUE (routing.getToggle (Ids::panelMidiThruH2D)->getToggleState());
    EXPECT_TRUE (routing.getToggle (Ids::panelMidiThruD2HChannelize)->getToggleState());
    EXPECT_FALSE (routing.getToggle (Ids::panelMidiThruD2D)->getToggleState());
    EXPECT_EQ (juce::String ("IN Device  -> OUT Device"), routing.getToggle (Ids::panelMidiThruD2D)->getButtonText());
    // Fixes the size so that the bounds below are exact. At a width of 400 a route's toggle spans
    // x 40 to 280 and a channelize toggle x 320 to 344, so the two columns don't overlap.
    routing.setSize (400, 500);
    EXPECT_EQ (juce::Rectangle<int> (320, 110, 24, 50), routing.getToggle (Ids::panelMidiThruD2DChannelize)->getBounds());
    EXPECT_EQ (juce::Rectangle<int> (40, 400, 240, 50), routing.getToggle (Ids::panelMidiThruD2H)->getBounds());
}
