/*
 * Gives each application command a fixed number that the rows of the command table and its
 * registration list both use as their key. The numbers are written out and leave gaps, so an entry
 * can be added or removed without moving the others. They must stay unique: the table lookup
 * returns the first row with a matching id, so a second row with the same number would never be
 * found.
 */
#pragma once

// The ids of the application commands of the top-level editor. The MIDI thru and host options are
// 0x10000 plus the panel's MIDI option bit (VorelPanelMidiOption).
namespace VorelCommandIDs
{
    // Unscoped, so the ids convert to int by themselves, and a using-directive for the namespace
    // brings them in as bare names, as the command table does.
    enum
    {
        showMemoryInfo          = 0x21,
        registerFileExtensions  = 0x22,
        showKeyGenerator        = 0x23,
        showProgramWizard       = 0x24,

        saveVorelState          = 0x2000,
        openPanel               = 0x2001,
        newPanel                = 0x2002,
        showGlobalSettings      = 0x2003,
        showMidiMonitor         = 0x2005,
        showLogViewer           = 0x2006,
        showMidiCalculator      = 0x2007,
        showAboutDialog         = 0x2008,
        showKeyboardMappingDialog = 0x200a,
        refreshDevices          = 0x200b,

        panelZoomIn             = 0x3001,
        panelZoomOut            = 0x3002,
        panelCopy               = 0x3003,
        panelCut                = 0x3004,
        panelPaste              = 0x3005,
        panelSave               = 0x3006,
        panelSaveAs             = 0x3007,
        panelSaveVersioned      = 0x3008,
        panelMode               = 0x300a,
        panelLock               = 0x300b,
        panelSendSnapshot       = 0x300c,
        panelMidiSettings       = 0x3010,
        panelLuaEditor          = 0x3011,
        panelMidiLibrary        = 0x3012,
        panelModulatorList      = 0x3013,
        panelClose              = 0x3015,
        panelLayerEditor        = 0x3016,
        panelLuaConsole         = 0x3017,
        panelComparatorTables   = 0x3018,
        panelRefreshPropertyLists = 0x3019,
        panelPropertyDisplayIDs = 0x3020,
        panelUndo               = 0x3024,
        panelRedo               = 0x3025,
        panelDisableCombosOnEdit = 0x3027,
        panelBufferEditor       = 0x3028,

        exportXml               = 0x4001,
        exportCompressedXml     = 0x4002,
        exportBinary            = 0x4003,
        exportCompressedBinary  = 0x4004,
        exportCompressedBinaryResources = 0x4005,
        exportInstance          = 0x4006,
        regenerateUid           = 0x4007,
        exportRestrictedInstance = 0x4008,
        programSnapshot         = 0x4009,
        searchForProperty       = 0x4018,

        snapshotOnLoad          = 0x6003,
        snapshotOnProgramChange = 0x6004,

        // Has no row of its own in the command table. Subtracting it from an option's id leaves
        // that option's bit: midiThruD2D gives 0x10100 - 0x10000 = 0x100.
        midiOptionBase          = 0x10000,
        midiInputFromHost       = 0x10002,
        midiInputFromHostCompare = 0x10004,
        midiOutputToHost        = 0x10008,
        midiThruH2H             = 0x10010,
        midiThruH2HChannelize   = 0x10020,
        midiThruH2D             = 0x10040,
        midiThruH2DChannelize   = 0x10080,
        midiThruD2D             = 0x10100,
        midiThruD2DChannelize   = 0x10200,
        midiThruD2H             = 0x10400,
        midiThruD2HChannelize   = 0x10800,

        // Also lies above midiOptionBase, so a test for id >= 0x10000 alone would take it for a
        // MIDI option.
        quit                    = 0xfffffe
    };
}
