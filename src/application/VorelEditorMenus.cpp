/*
 * Builds the editor's menus and acts on picks that carry plain item ids. Most entries are
 * commands, added by id through the manager's command manager; recent files, MIDI devices and
 * channels are items whose id is a base plus a position. A menu's position becomes a name through
 * getMenuBarNames, both when it is built and when an item is picked, and the id's range then
 * decides which method handles the pick. Builders and handlers share the same bases, so they must
 * change together. Device and channel choices are stored as properties of the active panel, and
 * the ticks are read from there.
 */
#include "application/VorelEditor.h"
#include "application/VorelCommandIDs.h"
#include "application/VorelManager.h"
#include "core/VorelIds.h"
#include "panel/VorelPanel.h"

// The menu bar: menus per instance mode, the device, channel and recent-file items. Menus are built
// anew each time one opens. Message thread.

namespace
{
    // Recent files use 0x9000 to 0x90ff; the limit of 0x100 entries in getRecentFilesMenu and the
    // range in menuItemSelected must agree.
    constexpr int recentBase = 0x9000;
    // Base + 1 is "-- None" and base + 2 + i is the device at position i. The bases lie 0x1000
    // apart, which is why selectMidiDevice ends each range at base + 0xfff.
    constexpr int inputDeviceBase = 0x71000, outputDeviceBase = 0x72000, controllerDeviceBase = 0x73000;

    // A row's position in the table is the kind that getMidiChannelMenu takes. An item id is base
    // + channel, so 0x6105 is channel 5 of the input device.
    struct ChannelMenu
    {
        int base;
        // When true the menu starts with channel 0, shown as "All channels"; otherwise it starts
        // at channel 1.
        bool hasAllChannels;
        const juce::Identifier* property;
    };

    // By kind: output device, input device, controller, input from host, output to host.
    const ChannelMenu channelMenus[] =
    {
        { 0x6200, false, &Ids::panelMidiOutputChannelDevice },
        { 0x6100, true,  &Ids::panelMidiInputChannelDevice },
        { 0x6300, true,  &Ids::panelMidiControllerChannelDevice },
        { 0x6400, true,  &Ids::panelMidiInputChannelHost },
        { 0x6500, false, &Ids::panelMidiOutputChannelHost }
    };

    // Any type other than output or controller counts as input, here and in deviceBase.
    const juce::Identifier& deviceProperty (VorelMIDIDeviceType type)
    {
        switch (type)
        {
            case outputDevice:      return Ids::panelMidiOutputDevice;
            case controllerDevice:  return Ids::panelMidiControllerDevice;
            default:                return Ids::panelMidiInputDevice;
        }
    }

    int deviceBase (VorelMIDIDeviceType type)
    {
        switch (type)
        {
            case outputDevice:      return outputDeviceBase;
            case controllerDevice:  return controllerDeviceBase;
            default:                return inputDeviceBase;
        }
    }
}

// The order matters, because callers turn a position into a name: "MIDI" is 4 in the full bar but
// 3 in both restricted ones.
juce::StringArray VorelEditor::getMenuBarNames()
{
    if (! isRestrictedInstance())
        return { "File", "Edit", "View", "Panel", "MIDI", "Programs", "Tools", "Help" };

    // hideProgramsMenu has an effect only in restricted instances; the full bar keeps "Programs".
    if (hideProgramsMenu)
        return { "File", "Edit", "View", "MIDI", "Tools", "Help" };

    return { "File", "Edit", "View", "MIDI", "Programs", "Tools", "Help" };
}

// Without a panel the result is a void var, which reads as empty text or 0, so callers need no
// null check of their own.
juce::var VorelEditor::getPanelProperty (const juce::Identifier& name)
{
    if (auto* panel = getActivePanel())
        return panel->getProperty (name);

    return {};
}

// An index outside the bar gives an empty name, matches no branch and returns an empty menu.
juce::PopupMenu VorelEditor::getMenuForIndex (int index, const juce::String&)
{
    using namespace VorelCommandIDs;
    auto* commands = &manager.getCommandManager();
    const bool restricted = isRestrictedInstance();
    const bool panelActive = isPanelActive();
    juce::PopupMenu menu;

    // The restricted menu bar has no "Panel" menu and may lack "Programs": map its index to the
    // full bar's.
    const auto name = getMenuBarNames()[index];

    if (name == "File")
    {
        if (! restricted)
        {
            menu.addCommandItem (commands, newPanel);
            menu.addSeparator();
            menu.addCommandItem (commands, openPanel);
            const auto recent = getRecentFilesMenu();
            menu.addSubMenu ("Open recent", recent, recent.getNumItems() > 0);
            menu.addSeparator();
            menu.addCommandItem (commands, panelSave);
            menu.addCommandItem (commands, panelSaveAs);
            menu.addCommandItem (commands, panelSaveVersioned);

            juce::PopupMenu exportMenu;
            for (int id : { exportXml, exportCompressedXml, exportBinary, exportCompressedBinary,
                            exportCompressedBinaryResources, exportInstance, exportRestrictedInstance })
                exportMenu.addCommandItem (commands, id);
            exportMenu.addSeparator();
            exportMenu.addCommandItem (commands, regenerateUid);
            menu.addSubMenu ("Export", exportMenu, true);

            menu.addCommandItem (commands, panelClose);
            menu.addSeparator();
            menu.addCommandItem (commands, saveVorelState);
        }

        // A separator is not added to an empty menu, so a restricted instance shows Quit without a
        // line above it.
        menu.addSeparator();
        menu.addCommandItem (commands, quit);
    }
    else if (name == "Edit")
    {
        menu.addCommandItem (commands, panelCopy);
        menu.addCommandItem (commands, panelCut);
        menu.addCommandItem (commands, panelPaste);
        menu.addSeparator();
        menu.addCommandItem (commands, panelUndo);
        menu.addCommandItem (commands, panelRedo);
        menu.addSeparator();
        menu.addCommandItem (commands, showKeyboardMappingDialog);
        menu.addCommandItem (commands, showGlobalSettings);
        menu.addSeparator();
        menu.addCommandItem (commands, searchForProperty);
    }
    else if (name == "View")
    {
        menu.addCommandItem (commands, panelZoomIn);
        menu.addCommandItem (commands, panelZoomOut);
        menu.addSeparator();

        if (! restricted)
        {
            menu.addCommandItem (commands, panelRefreshPropertyLists);
            menu.addCommandItem (commands, panelPropertyDisplayIDs);
        }
    }
    else if (name == "Panel")
    {
        menu.addCommandItem (commands, panelMode);
        menu.addCommandItem (commands, panelLock);
        menu.addCommandItem (commands, panelDisableCombosOnEdit);
        menu.addSeparator();
        menu.addCommandItem (commands, panelModulatorList);
        menu.addSeparator();
        menu.addCommandItem (commands, panelLayerEditor);
        menu.addCommandItem (commands, panelLuaEditor);
        menu.addCommandItem (commands, panelLuaConsole);
    }
    else if (name == "MIDI")
    {
        if (! restricted)
            menu.addCommandItem (commands, panelMidiSettings);

        menu.addCommandItem (commands, refreshDevices);
        menu.addSeparator();

        // The type picks the device list and header, channelKind the row of channelMenus; the two
        // must describe the same port, as nothing here checks that they match.
        const auto addSection = [&] (const juce::String& header, VorelMIDIDeviceType type, int channelKind)
        {
            menu.addSectionHeader (header + getMidiSectionSuffix (type));
            menu.addSubMenu ("Device", getMidiDeviceMenu (type), panelActive);

            if (! hideMidiChannelMenu)
                menu.addSubMenu ("Channel", getMidiChannelMenu (channelKind), panelActive);
        };

        addSection ("Input", inputDevice, 1);

        if (! hideMidiControllerMenu)
            addSection ("Controller", controllerDevice, 2);

        addSection ("Output ", outputDevice, 0);
        menu.addSeparator();

        if (! hideMidiThruMenu)
        {
            juce::PopupMenu thru;
            for (int id : { midiThruD2D, midiThruD2DChannelize, midiThruD2H, midiThruD2HChannelize,
                            midiThruH2D, midiThruH2DChannelize, midiThruH2H, midiThruH2HChannelize })
                thru.addCommandItem (commands, id);
            menu.addSubMenu ("MIDI Thru", thru, true);
        }

        // Kinds 3 and 4 are the host rows of channelMenus. These two channel menus appear even
        // when hideMidiChannelMenu is set.
        if (! standalone)
        {
            menu.addSectionHeader ("Plugin options");
            menu.addCommandItem (commands, midiInputFromHost);
            menu.addCommandItem (commands, midiInputFromHostCompare);
            menu.addCommandItem (commands, midiOutputToHost);
            menu.addSubMenu ("Input channel", getMidiChannelMenu (3), panelActive);
            menu.addSubMenu ("Output channel", getMidiChannelMenu (4), panelActive);
        }
    }
    else if (name == "Programs")
    {
        menu.addSectionHeader ("Snapshots");
        menu.addCommandItem (commands, programSnapshot);
        menu.addCommandItem (commands, panelSendSnapshot);
        menu.addCommandItem (commands, snapshotOnLoad);
        menu.addCommandItem (commands, snapshotOnProgramChange);
    }
    else if (name == "Tools")
    {
        menu.addCommandItem (commands, showMidiMonitor);
        menu.addCommandItem (commands, showMidiCalculator);
        menu.addCommandItem (commands, showLogViewer);
        menu.addCommandItem (commands, panelComparatorTables);

        if (! restricted)
        {
            menu.addCommandItem (commands, registerFileExtensions);
            menu.addCommandItem (commands, showKeyGenerator);
        }
    }
    else if (name == "Help")
    {
        menu.addCommandItem (commands, showAboutDialog);
        menu.addSeparator();
    }

    return menu;
}

// Gives, for example, " (Synth / CH:3)", or " (No device)" when the property is empty and channel
// menus are hidden. Without a panel it is empty.
juce::String VorelEditor::getMidiSectionSuffix (VorelMIDIDeviceType type)
{
    auto* panel = getActivePanel();

    if (panel == nullptr)
        return {};

    const auto device = panel->getProperty (deviceProperty (type)).toString();
    juce::String suffix (" (");
    suffix << (device.isNotEmpty() ? device : juce::String ("No device"));

    if (! hideMidiChannelMenu)
    {
        // These unqualified names are the values getMidiChannel takes, not the Ids:: properties of
        // the same name that channelMenus points to.
        const auto channel = type == outputDevice ? panelMidiOutputChannelDevice
                           : type == controllerDevice ? panelMidiControllerChannelDevice
                                                      : panelMidiInputChannelDevice;
        suffix << " / CH:" << panel->getMidiChannel (channel);
    }

    return suffix + ")";
}

juce::PopupMenu VorelEditor::getMidiDeviceMenu (VorelMIDIDeviceType type)
{
    const auto current = getPanelProperty (deviceProperty (type)).toString();
    const int base = deviceBase (type);
    auto& devices = manager.getMidiDeviceManager();

    juce::PopupMenu menu;
    // The tick compares the stored text, so a property that is still empty leaves this item
    // unticked.
    menu.addItem (base + 1, "-- None", true, current == "-- None");

    // Controllers are picked from the input devices. selectMidiDevice looks the position up in the
    // input list too, and the two must stay alike.
    const auto names = devices.getManagedDevices (type == controllerDevice ? inputDevice : type);

    for (int i = 0; i < names.size(); ++i)
    {
        const bool open = devices.isDeviceOpened (i, type);
        // A tick needs both the stored name and an open device, so a chosen device that is not
        // open shows none. The third output device (i = 2) gets id 0x72004.
        menu.addItem (base + 2 + i, names[i], true, names[i] == current && open);
    }

    return menu;
}

juce::PopupMenu VorelEditor::getMidiChannelMenu (int kind)
{
    juce::PopupMenu menu;

    // An unknown kind gives an empty menu instead of reading past the table.
    if (kind < 0 || kind >= (int) std::size (channelMenus))
        return menu;

    const auto& channels = channelMenus[kind];
    const int current = (int) getPanelProperty (*channels.property);

    // Gives 17 items with "All channels" and 16 without. A missing property reads as 0, which
    // ticks "All channels" where there is one.
    for (int c = channels.hasAllChannels ? 0 : 1; c <= 16; ++c)
        menu.addItem (channels.base + c, c == 0 ? juce::String ("All channels") : "Channel: " + juce::String (c),
                      true, current == c);

    return menu;
}

juce::StringArray VorelEditor::getRecentFiles()
{
    return manager.getRecentFiles();
}

juce::PopupMenu VorelEditor::getRecentFilesMenu()
{
    juce::PopupMenu menu;
    const auto recent = getRecentFiles();

    // The limit keeps ids within the range that menuItemSelected accepts for recent files.
    for (int i = 0; i < recent.size() && i < 0x100; ++i)
        menu.addItem (recentBase + i, recent[i], true, false);

    return menu;
}

void VorelEditor::menuItemSelected (int id, int index)
{
    const auto name = getMenuBarNames()[index];

    // The ranges are wide on purpose: an id that falls between the blocks is passed on, matches
    // nothing in selectMidiDevice or selectMidiChannel and changes nothing.
    if (name == "MIDI")
    {
        if (id >= 0x71000 && id <= 0x77fff)
            selectMidiDevice (id);
        else if (id >= 0x6100 && id <= 0x6511)
            selectMidiChannel (id);
    }
    else if (name == "File" && id >= recentBase && id <= recentBase + 0xff)
    {
        openRecentFile (id);
    }
}

void VorelEditor::selectMidiDevice (int id)
{
    auto* panel = getActivePanel();

    if (panel == nullptr)
        return;

    // Undoes the id made in getMidiDeviceMenu: 0x72004 - 0x72000 - 2 is position 2, while "--
    // None" gives -1, which is no device's position. The list and the property are separate
    // arguments because controllers use the input list.
    const auto pick = [&] (int base, VorelMIDIDeviceType listType, const juce::Identifier& property)
    {
        // A position that no longer holds a device (the lists changed) chooses no device.
        panel->setProperty (property, manager.getMidiDeviceManager().getDeviceName (id - base - 2, listType), true);
    };

    if (id > inputDeviceBase && id <= inputDeviceBase + 0xfff)
        pick (inputDeviceBase, inputDevice, Ids::panelMidiInputDevice);
    else if (id > outputDeviceBase && id <= outputDeviceBase + 0xfff)
        pick (outputDeviceBase, outputDevice, Ids::panelMidiOutputDevice);
    else if (id > controllerDeviceBase && id <= controllerDeviceBase + 0xfff)
        pick (controllerDeviceBase, inputDevice, Ids::panelMidiControllerDevice);
}

void VorelEditor::selectMidiChannel (int id)
{
    auto* panel = getActivePanel();

    if (panel == nullptr)
        return;

    // The blocks of 17 ids do not overlap, so at most one row matches: 0x6305 stores 5 in the
    // controller's channel property.
    for (auto& channels : channelMenus)
    {
        if (id >= channels.base && id <= channels.base + 16)
        {
            panel->setProperty (*channels.property, id - channels.base, true);
            return;
        }
    }
}

void VorelEditor::openRecentFile (int id)
{
    // The list is fetched again, so the position counts in the list as it is now; a position past
    // its end gives an empty text.
    const auto entry = getRecentFiles()[id - recentBase];

    // juce::File expects an absolute path, so any other entry is dropped before one is made.
    if (entry.isEmpty() || ! juce::File::isAbsolutePath (entry))
        return;

    const juce::File file (entry);

    // An entry whose file is gone, or that names a folder, is ignored without a message.
    if (file.existsAsFile())
        manager.openPanelFromFile (file);
}
