/*
 * Holds the command descriptions as one constant array and answers two questions about them: which
 * row belongs to an id, and which ids are registered, in what order. The rows and the id list are
 * both keyed by the constants of VorelCommandIDs, and neither is derived from the other, so a new
 * command that is to be registered needs an id, a row and an entry in the list. A caller can walk
 * the list and look up each id in turn. No rule is evaluated here: the enabled and ticked entries
 * are plain data.
 */
#include "application/VorelCommandTable.h"
#include "application/VorelCommandIDs.h"

namespace
{
    using E = VorelCommandTable::Enabled;
    using T = VorelCommandTable::Ticked;
    using C = VorelCommandTable::Command;
    using namespace VorelCommandIDs;

    // commandModifier is the Command key on macOS and the Ctrl key on other systems, so one row
    // serves both kinds of keyboard. These three constants are bit flags and are joined with |, as
    // in ctrl | shift.
    constexpr int ctrl  = juce::ModifierKeys::commandModifier;
    constexpr int shift = juce::ModifierKeys::shiftModifier;
    // This is the Option key on macOS. Several defaults share a letter and differ only in the
    // flags: 's' saves the panel with ctrl, saves it as a new file with ctrl | shift, saves a new
    // version with shift | alt and saves the program state with ctrl | alt. No two rows have the
    // same key and flags, and a new default has to keep it so to be unambiguous.
    constexpr int alt   = juce::ModifierKeys::altModifier;

    // The fields follow the order of Command, because the rows are initialised by position. A tick
    // property is named in just the rows ticked by editorProperty or panelProperty and is null in
    // the others. A midiOption row needs no name, since its bit comes from the id, so that id must
    // be midiOptionBase plus the bit. The category does not tell when a command is enabled:
    // refreshDevices is in "Panel" but has the rule always. Everything here is a compile-time
    // constant, so the array is ready before any code runs and needs no lock.
    const C commands[] =
    {
        { showMemoryInfo, "Dump Memory Info", "Global", E::always, T::no, nullptr, "Dump information stored in memory in some readable format", { { 0, 0 } } },
        { registerFileExtensions, "Register file extensions", "Global", E::always, T::no, nullptr, "Register Vorel to hanle .panel file extension", { { 0, 0 } } },
        { showKeyGenerator, "Key Generator", "Global", E::always, T::no, nullptr, "Generate a private key for signing panels", { { 0, 0 } } },
        { showProgramWizard, "Program wizard", "Global", E::always, T::no, nullptr, "Wizard to generate program requests", { { 0, 0 } } },
        { saveVorelState, "Save VOREL state", "Global", E::always, T::no, nullptr, "Saves the VOREL state to disk", { { 's', ctrl | alt } } },
        { openPanel, "Open Panel", "Global", E::always, T::no, nullptr, "Open a panel from a file", { { 'o', ctrl } } },
        { newPanel, "New Panel", "Global", E::always, T::no, nullptr, "Create a new empty panel", { { 'n', ctrl } } },
        { showGlobalSettings, "Preferences", "Global", E::always, T::no, nullptr, "Show global VOREL preferences", { { 'p', ctrl } } },
        { showMidiMonitor, "MIDI Monitor", "Global", E::always, T::no, nullptr, "A small MIDI monitor that will display received and sent data", { { 'm', ctrl } } },
        { showLogViewer, "Log viewer", "Global", E::always, T::no, nullptr, "You can view diagnostic messages here, useful when debugging problems", { { 'l', ctrl } } },
        { showMidiCalculator, "MIDI Calculator", "Global", E::always, T::no, nullptr, "A useful tool to translate Heximal, Binary, Decimal values", { { 'j', ctrl } } },
        { showAboutDialog, "About", "Global", E::always, T::no, nullptr, "About VOREL", { { 'a', ctrl } } },
        { showKeyboardMappingDialog, "Keyboard mapping", "Global", E::always, T::no, nullptr, "Change default keyboard mappings", { { 'k', ctrl } } },
        { refreshDevices, "Refresh devices", "Panel", E::always, T::no, nullptr, "Refresh the list of devices available in the OS", { { 0, 0 } } },
        { panelZoomIn, "Zoom In", "Panel", E::panel, T::no, nullptr, "Zoom in the panel", { { '+', ctrl } } },
        { panelZoomOut, "Zoom Out", "Panel", E::panel, T::no, nullptr, "Zoom out the panel", { { '-', ctrl } } },
        { panelCopy, "Copy", "Panel", E::panelUnrestricted, T::no, nullptr, "Copy selected components to clipboard", { { 'c', ctrl } } },
        { panelCut, "Cut", "Panel", E::panelUnrestricted, T::no, nullptr, "Cut selected components to clipboard", { { 'x', ctrl } } },
        { panelPaste, "Paste", "Panel", E::panelUnrestricted, T::no, nullptr, "Paste components from clipboard", { { 'v', ctrl } } },
        { panelSave, "Save", "Panel", E::panelUnrestricted, T::no, nullptr, "Save panel to a file", { { 's', ctrl } } },
        { panelSaveAs, "Save As", "Panel", E::panelUnrestricted, T::no, nullptr, "Save panel as a new file", { { 's', ctrl | shift } } },
        { panelSaveVersioned, "Save versioned", "Panel", E::panelUnrestricted, T::no, nullptr, "Save panel to a new versioned file", { { 's', shift | alt } } },
        { panelMode, "Panel mode", "Panel", E::panelUnrestricted, T::no, nullptr, "Switches panel from and to EDIT mode", { { 'e', ctrl } } },
        { panelLock, "Panel lock", "Panel", E::panelUnrestricted, T::editorProperty, "uiPanelLock", "Locks components in edit mode", { { 'l', ctrl | shift } } },
        { panelSendSnapshot, "Send Snapshot", "Panel", E::panel, T::no, nullptr, "Send all values from the panel as their defines MIDI messages", { { 0, 0 } } },
        { panelMidiSettings, "Settings", "Panel", E::panelUnrestricted, T::no, nullptr, "Show a more user friendly MIDI settings dialog", { { 0, 0 } } },
        { panelLuaEditor, "LUA Editor", "Panel", E::panelUnrestricted, T::no, nullptr, "Show/hide the LUA editor window", { { 0, 0 } } },
        { panelMidiLibrary, "MIDI Library", "Panel", E::panel, T::no, nullptr, "Show/hide the MIDI LIbrary window", { { 'l', shift | alt } } },
        { panelModulatorList, "Modulator list", "Panel", E::panelUnrestricted, T::no, nullptr, "Show/hide the modulator list window", { { 0, 0 } } },
        { panelClose, "Close", "Panel", E::panelUnrestricted, T::no, nullptr, "Close the current panel", { { 0, 0 } } },
        { panelLayerEditor, "Layer editor", "Panel", E::panelUnrestricted, T::no, nullptr, "Show/hide the layer editor", { { 0, 0 } } },
        { panelLuaConsole, "LUA Console", "Panel", E::panelUnrestricted, T::no, nullptr, "Show/hide the LUA console", { { 0, 0 } } },
        { panelComparatorTables, "Comparator tables", "Panel", E::panel, T::no, nullptr, "Show/hide the dump for the comparator tables", { { 0, 0 } } },
        { panelRefreshPropertyLists, "Refresh property lists", "Panel", E::panel, T::no, nullptr, "Refreshes all dynamic lists that occur in the property pane", { { 0, 0 } } },
        { panelPropertyDisplayIDs, "Property IDs/Names", "Panel", E::panel, T::panelProperty, "panelPropertyDisplayIDs", "View property names or property IDs", { { 0, 0 } } },
        { panelUndo, "Undo", "Panel", E::panelUnrestricted, T::no, nullptr, "Undo last transaction", { { 'z', ctrl } } },
        { panelRedo, "Redo", "Panel", E::panelUnrestricted, T::no, nullptr, "Redo last transaction", { { 'y', ctrl } } },
        { panelDisableCombosOnEdit, "Disable combos on edit", "Panel", E::panelUnrestricted, T::editorProperty, "uiPanelDisableCombosOnEdit", "Combo boxes will not open when editing panel", { { 0, 0 } } },
        { panelBufferEditor, "Buffer Editor", "Panel", E::panelUnrestricted, T::no, nullptr, "Show/hide the buffer editor", { { 'b', ctrl } } },
        { exportXml, "Export XML", "Panel", E::panelUnrestricted, T::no, nullptr, "Export panel to a XML file with no compression, might be very large", { { 0, 0 } } },
        { exportCompressedXml, "Export compressed XML", "Panel", E::panelUnrestricted, T::no, nullptr, "Export panel to a zlib compressed XML file", { { 0, 0 } } },
        { exportBinary, "Export binary", "Panel", E::panelUnrestricted, T::no, nullptr, "Export panel to a binary file, unlike XML is unreadable but loads faster", { { 0, 0 } } },
        { exportCompressedBinary, "Export compressed binary", "Panel", E::panelUnrestricted, T::no, nullptr, "Export panel to a zlib compressed binary file", { { 0, 0 } } },
        { exportCompressedBinaryResources, "Export compressed binary + resources", "Panel", E::panelUnrestricted, T::no, nullptr, "Export panel to a zlib compressed binary file with resources included", { { 0, 0 } } },
        { exportInstance, "Export instance", "Panel", E::panelUnrestricted, T::no, nullptr, "Exports the panel as a standalone instance (executable/loadable file)", { { 0, 0 } } },
        { regenerateUid, "Re-generate UID [", "Panel", E::panelUnrestricted, T::no, nullptr, "Each panel has a Unique ID that can be re-generated", { { 0, 0 } } },
        { exportRestrictedInstance, "Export restricted instance", "Panel", E::panelUnrestricted, T::no, nullptr, "Exports the panel as a standalone restricted instance (executable/loadable file). It won't be editable.", { { 0, 0 } } },
        { programSnapshot, "Program snapshot", "Panel", E::panel, T::no, nullptr, "Save the current panel state as a snapshot", { { 0, 0 } } },
        { searchForProperty, "Search for property", "Panel", E::panelUnrestricted, T::no, nullptr, "Search for any property in the current panel or selected component", { { 'f', ctrl } } },
        { snapshotOnLoad, "Snapshot on load", "Panel", E::panel, T::panelProperty, "panelMidiSnapshotAfterLoad", "After the panel is loaded a Snapshot will be sent", { { 0, 0 } } },
        { snapshotOnProgramChange, "Snapshot on program change", "Panel", E::panel, T::panelProperty, "panelMidiSnapshotAfterProgramChange", "After each program change event on the panel a Snapshot will be sent", { { 0, 0 } } },
        { midiInputFromHost, "Input from plugin host", "Panel", E::plugin, T::midiOption, nullptr, "Accept MIDI events from host and process them", { { 0, 0 } } },
        { midiInputFromHostCompare, "Input from host to comparator", "Panel", E::plugin, T::midiOption, nullptr, "This option tells Vorel to route all incomming MIDI events from the MIDI host to the Comparator engine, messages that will match modulators in the panel will be treated as comming from a MIDI device", { { 0, 0 } } },
        { midiOutputToHost, "Output to plugin host", "Panel", E::plugin, T::midiOption, nullptr, "All MIDI output goes to the MIDI host (if supported by the plugin format and the host)", { { 0, 0 } } },
        { midiThruH2H, "Plugin host -> Plugin host", "Panel", E::panelPlugin, T::midiOption, nullptr, "Send all MIDI messages comming from the plugin host back to it (if supported by the plugin format and the host)", { { 0, 0 } } },
        { midiThruH2HChannelize, "Change channel: Plugin host -> Plugin host", "Panel", E::panelPlugin, T::midiOption, nullptr, "Change the channel of MIDI messages comming in from the plugin host to the MIDI channel set for the output to plugin host", { { 0, 0 } } },
        { midiThruH2D, "Plugin host -> Output device", "Panel", E::panelPlugin, T::midiOption, nullptr, "Send all MIDI messages comming from the plugin host the MIDI output device", { { 0, 0 } } },
        { midiThruH2DChannelize, "Change channel: Plugin host -> Output device", "Panel", E::panelPlugin, T::midiOption, nullptr, "Change the channel of MIDI messages comming in from the plugin host to the MIDI channel set for the output device", { { 0, 0 } } },
        { midiThruD2D, "Input device -> Output device", "Panel", E::panel, T::midiOption, nullptr, "Send all MIDI messages comming from the MIDI input device via the MIDI output device", { { 0, 0 } } },
        { midiThruD2DChannelize, "Change channel: Input device -> Output device", "Panel", E::panelPlugin, T::midiOption, nullptr, "Change the channel of MIDI messages comming in on the MIDI input device to the MIDI channel set for the output device", { { 0, 0 } } },
        { midiThruD2H, "Input device -> Plugin host", "Panel", E::panelPlugin, T::midiOption, nullptr, "Send all MIDI messages from the MIDI input device to the plugin host (if supported by the plugin format and the host)", { { 0, 0 } } },
        { midiThruD2HChannelize, "Change channel: Input device -> Plugin host", "Panel", E::panelPlugin, T::midiOption, nullptr, "Change the channel of MIDI messages comming in on the MIDI input device to the MIDI channel set for the output to plugin host", { { 0, 0 } } },
        { quit, "Quit", "Global", E::standalone, T::no, nullptr, "Quit Vorel", { { 0, 0 } } },
    };
}

// Compares the id with each row in turn and stops at the first match, so the order of the rows has
// no effect as long as the ids are unique. The result points into the constant array: it stays
// valid for the whole run, and the caller must not delete it. Registration plays no part: find
// (0x3012) returns the "MIDI Library" row although getRegisteredIds leaves that id out.
const VorelCommandTable::Command* VorelCommandTable::find (int commandId)
{
    // The reference matters: the address returned below must be that of the array's own element.
    // With a plain auto, command would be a copy that ends with the loop step, and the caller
    // would get a dangling pointer.
    for (auto& command : commands)
        if (command.id == commandId)
            return &command;

    // Reached when no row has the id, as for 0, or for midiOptionBase, which is a constant among
    // the ids but not a command. Callers that take ids from elsewhere have to check for null
    // before they read a field.
    return nullptr;
}

// Returns the same list on every call, by reference, so asking again copies nothing. Each id in it
// has a row in the table and appears once, which lets a caller pass the entries to find and use
// the result. That holds only while the two are edited together: an id added here without a row
// would make find return null for it.
const juce::Array<int>& VorelCommandTable::getRegisteredIds()
{
    // Built on the first call and kept until the program ends; the language makes this first
    // initialisation safe when several threads arrive at once. The order is written out because it
    // differs from that of the rows: showMemoryInfo is the first row of the table but comes near
    // the end here, and exportRestrictedInstance stands before regenerateUid here but after it
    // there. Sorting the list or generating it from the table would change the order of
    // registration, and generating it would also bring in panelMidiLibrary.
    static const juce::Array<int> ids {
        saveVorelState, openPanel, newPanel, showGlobalSettings, showMidiMonitor, showLogViewer,
        showMidiCalculator, showAboutDialog, showKeyboardMappingDialog, panelPropertyDisplayIDs,
        panelZoomIn, panelZoomOut, panelCopy, panelCut, panelPaste, panelUndo, panelRedo, panelSave,
        panelClose, panelSaveAs, panelSaveVersioned, panelMode, panelLock, panelDisableCombosOnEdit,
        panelSendSnapshot, refreshDevices, panelLuaEditor, panelLuaConsole, panelComparatorTables,
        panelModulatorList, panelBufferEditor, panelLayerEditor, panelRefreshPropertyLists,
        exportXml, exportCompressedXml, exportBinary, exportCompressedBinary,
        exportCompressedBinaryResources, exportInstance, exportRestrictedInstance, regenerateUid,
        searchForProperty, panelMidiSettings, midiInputFromHost, midiInputFromHostCompare,
        midiOutputToHost, snapshotOnLoad, snapshotOnProgramChange, midiThruD2D, midiThruD2H,
        midiThruH2D, midiThruH2H, midiThruH2HChannelize, midiThruH2DChannelize, midiThruD2DChannelize,
        midiThruD2HChannelize, programSnapshot, showMemoryInfo, registerFileExtensions,
        showKeyGenerator, showProgramWizard, quit
    };
    // The reference outlives the call because the array is static, and const keeps callers from
    // changing the list that all of them share.
    return ids;
}
