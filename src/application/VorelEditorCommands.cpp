/*
 * Describes the commands to the command manager and carries out the chosen one. Names, keys and
 * rules come from the command table; isCommandEnabled() and isCommandTicked() apply the rules to
 * the current panel and instance, and getCommandInfo() passes the results on. perform() tests the
 * enabled state again before performCommand() runs the program-wide actions and leaves the others
 * to performPanelCommand(). A new command thus needs a table entry and a case in one of these two
 * switches, and one that opens a window also needs a line in the matching window type function.
 */
#include "application/VorelEditor.h"
#include "application/VorelCommandIDs.h"
#include "application/VorelCommandTable.h"
#include "application/VorelManager.h"
#include "application/VorelAbout.h"
#include "application/VorelSettings.h"
#include "application/VorelProcessor.h"
#include "core/VorelWindowManager.h"
#include "core/VorelDialogs.h"
#include "core/VorelIds.h"
#include "editors/VorelPanelEditor.h"
#include "editors/VorelPanelProperties.h"
#include "editors/VorelPanelFindProperty.h"
#include "native/VorelNative.h"
#include "panel/VorelPanel.h"
#include "panel/VorelPanelUndoManager.h"

// The command target: the table's rules evaluated against the active panel, and each action.
// Message thread.

namespace
{
    // Commands the restricted single-panel instance leaves out of its menus: no shortcut may reach
    // them there either.
    bool isHiddenWhenRestricted (int id)
    {
        using namespace VorelCommandIDs;
        // isCommandEnabled() asks this besides the table's rule, so an id listed here is off in
        // the restricted instance even if its rule is E::always.
        switch (id)
        {
            case saveVorelState: case openPanel: case newPanel: case registerFileExtensions:
            case showKeyGenerator: case panelRefreshPropertyLists: case panelPropertyDisplayIDs:
                return true;
            default:
                return false;
        }
    }

    // The result -1 tells hasAction() that the command opens no panel window.
    // performPanelCommand() casts the result without testing it, so the window commands it groups
    // together must all be listed here.
    int panelWindowTypeOf (int id)
    {
        using namespace VorelCommandIDs;
        switch (id)
        {
            case panelMidiSettings:  return MidiSettings;
            case panelLuaEditor:     return LuaMethodEditor;
            case panelModulatorList: return ModulatorList;
            case panelLayerEditor:   return LayerEditor;
            case panelLuaConsole:    return LuaConsole;
            default:                 return -1;
        }
    }

    // The counterpart for windows owned by the manager. The ids that performCommand() sends to
    // showManagerWindow() must be listed here too, or -1 would be passed on as a window type.
    int managerWindowTypeOf (int id)
    {
        using namespace VorelCommandIDs;
        switch (id)
        {
            case showMidiMonitor:    return VorelManagerWindowManager::MidiMonWindow;
            case showLogViewer:      return VorelManagerWindowManager::LogViewer;
            case showMidiCalculator: return VorelManagerWindowManager::MIDICalculator;
            default:                 return -1;
        }
    }
}

// Commands this editor does not list are offered to the nearest parent component that is a command
// target.
juce::ApplicationCommandTarget* VorelEditor::getNextCommandTarget()
{
    return findFirstTargetParentComponent();
}

void VorelEditor::getAllCommands (juce::Array<juce::CommandID>& commands)
{
    commands.addArray (VorelCommandTable::getRegisteredIds());
}

// Tells whether choosing the command could lead to anything, whatever its table rule says. Window
// commands depend on whether their window can be created; ids that match nothing here count as
// having an action.
bool VorelEditor::hasAction (int id)
{
    using namespace VorelCommandIDs;

    // A command whose window or tool this program does not have yet is shown disabled rather than
    // doing nothing when chosen.
    switch (id)
    {
        case showMemoryInfo: case showKeyGenerator: case showProgramWizard: case panelMidiLibrary:
        case panelBufferEditor: case programSnapshot:
            return false;
        default:
            break;
    }

    // isPanelActive() has to come first in this condition, since getActivePanel() is dereferenced
    // without a test.
    if (const int type = panelWindowTypeOf (id); type >= 0)
        return isPanelActive() && getActivePanel()->getWindowManager().canCreate ((VorelPanelWindowType) type);

    if (const int type = managerWindowTypeOf (id); type >= 0)
        return VorelManagerWindowManager::canCreate (type);

    return true;
}

// Three conditions must all hold: the table's rule, not being hidden in a restricted instance, and
// having an action. For example, showProgramWizard stays disabled even under the rule E::always,
// because hasAction() returns false for it. An id missing from the table is disabled.
bool VorelEditor::isCommandEnabled (int id)
{
    const auto* command = VorelCommandTable::find (id);

    if (command == nullptr)
        return false;

    using E = VorelCommandTable::Enabled;
    // Starting from false leaves a command disabled when its rule matches no case below.
    bool enabled = false;

    switch (command->enabled)
    {
        case E::always:             enabled = true; break;
        case E::panel:              enabled = isPanelActive (false); break;
        // The argument true makes this fail in the restricted instance even with a panel open,
        // which is the one difference from E::panel.
        case E::panelUnrestricted:  enabled = isPanelActive (true); break;
        case E::plugin:             enabled = ! standalone; break;
        case E::panelPlugin:        enabled = isPanelActive (false) && ! standalone; break;
        case E::standalone:         enabled = standalone; break;
    }

    if (isRestrictedInstance() && isHiddenWhenRestricted (id))
        return false;

    return enabled && hasAction (id);
}

bool VorelEditor::isCommandTicked (int id)
{
    const auto* command = VorelCommandTable::find (id);

    if (command == nullptr)
        return false;

    using T = VorelCommandTable::Ticked;
    // This may be null, so the cases that read from the panel test it and show no tick without
    // one.
    auto* panel = getActivePanel();

    switch (command->ticked)
    {
        case T::no:
            return false;
        case T::editorProperty:
        {
            // An editor property keeps its value while its command is unavailable, so the tick is
            // shown only for an enabled command.
            if (! isCommandEnabled (id))
                return false;
            auto* editor = getActivePanelEditor();
            return editor != nullptr && (bool) editor->getProperty (juce::Identifier (command->tickProperty));
        }
        case T::panelProperty:
            return panel != nullptr && (bool) panel->getProperty (juce::Identifier (command->tickProperty));
        case T::midiOption:
            // A MIDI option's id is the base plus the option's own bit, so the subtraction gives
            // the mask: base + 0x10 tests bit 0x10 of the panel's options.
            return panel != nullptr && (panel->getMidiOptions() & (id - VorelCommandIDs::midiOptionBase)) != 0;
    }

    return false;
}

// For an id missing from the table the result is left untouched.
void VorelEditor::getCommandInfo (juce::CommandID id, juce::ApplicationCommandInfo& result)
{
    const auto* command = VorelCommandTable::find (id);

    if (command == nullptr)
        return;

    juce::String name (command->name);

    // The name is completed with the active panel's UID and a closing bracket, so it differs from
    // panel to panel. Without a panel only the bracket is added.
    if (id == VorelCommandIDs::regenerateUid)
    {
        auto* panel = getActivePanel();
        name << (panel != nullptr ? panel->getProperty (Ids::panelUID).toString() : juce::String()) << "]";
    }

    result.setInfo (name, command->description, command->category, 0);

    // A key code of 0 marks a command without a default shortcut.
    if (command->keys[0].keyCode != 0)
        result.addDefaultKeypress (command->keys[0].keyCode, juce::ModifierKeys (command->keys[0].modifiers));

    result.setActive (isCommandEnabled (id));
    result.setTicked (isCommandTicked (id));
}

// Returns true for ignored and disabled commands as well, so JUCE takes them as handled and does
// not offer them to the next target.
bool VorelEditor::perform (const InvocationInfo& info)
{
    // With the last command at 1000 ms, one at 1019 is dropped and one at 1020 runs. A dropped
    // command does not move the stored time, so a held key cannot block commands for longer than
    // the interval.
    const auto now = juce::Time::currentTimeMillis();

    // A second command within 20 ms is the same key press seen twice.
    if (now - lastCommandTime < 20)
        return true;

    // Stored before the command runs, so the interval counts from its start and the time spent in
    // a modal dialog is not added. A disabled command starts the interval too.
    lastCommandTime = now;

    // Keys and direct invocations reach only what the menus would offer now.
    if (isCommandEnabled (info.commandID))
        performCommand (info.commandID);

    return true;
}

void VorelEditor::showManagerWindow (int type)
{
    manager.getWindowManager().showAndBringToFront (type, true);
}

// Callers pass components that live on their own stack, so they count on the dialog being finished
// when this returns.
void VorelEditor::showModalComponent (juce::Component& content, const juce::String& title, bool resizable)
{
    VorelWindowManager::showModalDialog (title, &content, resizable, this);
}

// The dialog edits the live mapping set, so changes apply at once and are stored however the
// dialog is closed.
void VorelEditor::showKeyMappingDialog()
{
    auto& commands = manager.getCommandManager();
    juce::KeyMappingEditorComponent mappingEditor (*commands.getKeyMappings(), true);
    showModalComponent (mappingEditor, "Keyboard mapping", true);

    // The argument true writes only the differences from the default keys. The constructor
    // restores this text after registering the commands, so keys the user never changed follow the
    // defaults in the table.
    if (auto xml = commands.getKeyMappings()->createXml (true))
        manager.setProperty (Ids::vorelKeyboardMapping, xml->toString());
}

// Reached from perform() once the command is known to be enabled, so availability is not tested
// again here.
void VorelEditor::performCommand (int id)
{
    using namespace VorelCommandIDs;
    auto& dialogs = VorelDialogs::get();

    switch (id)
    {
        case registerFileExtensions:
        {
            // Without a native layer the result is a failure, so the user gets the same warning as
            // for a failed registration.
            auto* native = manager.getNative();
            lastRegistrationResult = native != nullptr ? native->registerFileHandler()
                                                       : juce::Result::fail ("the native layer is not available");

            if (lastRegistrationResult.failed())
                dialogs.showMessage (VorelDialogs::Icon::warning, "WARNING", "Registration failed", "OK");
            else
                dialogs.showMessage (VorelDialogs::Icon::info, "Register file handler", "Registration successful", "OK");
            return;
        }

        case saveVorelState:      manager.saveStateToDisk(); return;
        case openPanel:           manager.openPanelFromDialog(); return;
        case newPanel:            manager.addPanel (juce::ValueTree()); return;
        case showMidiMonitor:
        case showLogViewer:
        case showMidiCalculator:  showManagerWindow (managerWindowTypeOf (id)); return;
        case showGlobalSettings:
        {
            VorelSettings settings (manager);
            showModalComponent (settings, "Vorel/Settings", true);
            return;
        }
        case showAboutDialog:
        {
            VorelAbout about (manager);
            showModalComponent (about, "Vorel/About", false);
            return;
        }
        case showKeyboardMappingDialog: showKeyMappingDialog(); return;
        case refreshDevices:      refreshMidiDevices(); return;
        case quit:
            // When the manager refuses, the program simply goes on. The qualified name is needed
            // because plain quit means the command id here.
            if (manager.canCloseWindow())
                juce::JUCEApplicationBase::quit();
            return;
        default:
            performPanelCommand (id);
            return;
    }
}

// A property that was never set reads as false, so its first toggle turns it on. Without a panel
// nothing happens.
void VorelEditor::togglePanelProperty (const juce::Identifier& name)
{
    if (auto* panel = getActivePanel())
        panel->setProperty (name, ! (bool) panel->getProperty (name), true);
}

void VorelEditor::toggleEditorProperty (const juce::Identifier& name)
{
    if (auto* editor = getActivePanelEditor())
        editor->setProperty (name, ! (bool) editor->getProperty (name), false);
}

// The kind is the command id itself, handed on to savePanelAs(). An empty file in return is passed
// over without a message; the warning appears when a file was named but is not there afterwards.
void VorelEditor::runExport (int kind)
{
    auto* panel = getActivePanel();

    if (panel == nullptr)
        return;

    const auto file = panel->savePanelAs (kind);

    // The panel logs a failed write; the user who asked for it is told as well.
    if (file != juce::File() && ! file.existsAsFile())
        VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, "Panel save",
                                         "The panel could not be written to " + file.getFullPathName(), "OK");
}

void VorelEditor::performPanelCommand (int id)
{
    using namespace VorelCommandIDs;
    auto* panel = getActivePanel();

    // This one test covers the cases below, which use the panel directly. The panel's editor can
    // still be null and is tested where it is needed.
    if (panel == nullptr)
        return;

    switch (id)
    {
        case panelCopy:
        case panelCut:
        case panelPaste:
            if (auto* editor = getActivePanelEditor())
            {
                if (auto* canvas = editor->getCanvas())
                {
                    if (id == panelPaste)
                    {
                        canvas->paste();
                    }
                    else
                    {
                        // Cutting is copying followed by deleting; the copy must come first, while
                        // the selected components still exist.
                        canvas->copy();

                        if (id == panelCut)
                            canvas->deleteSelected();
                    }
                }
            }
            return;

        case panelZoomIn:
        case panelZoomOut:
        {
            if (auto* editor = getActivePanelEditor())
            {
                // Each step adds or takes away 0.1, so 1.0 becomes 1.1 or 0.9. A step that would
                // leave the range is dropped rather than clamped: at 10.0 zooming in does nothing,
                // and at 0.1 zooming out would give about 0 and is ignored too.
                const double zoom = (double) editor->getProperty (Ids::uiPanelZoom) + (id == panelZoomIn ? 0.1 : -0.1);

                if (zoom >= 0.01 && zoom <= 10.0)
                    editor->setProperty (Ids::uiPanelZoom, zoom, false);
            }
            return;
        }

        case panelSave:
        {
            const auto result = panel->savePanel();

            if (result.failed())
                VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, "Panel save",
                                                 "The panel was not saved: " + result.getErrorMessage(), "OK");
            return;
        }

        // Saving under a new name is the plain XML export, so it shares the file check and the
        // warning in runExport().
        case panelSaveAs:               runExport (exportXml); return;
        case panelSaveVersioned:        panel->savePanelVersioned(); return;
        case panelMode:                 toggleEditorProperty (Ids::uiPanelEditMode); return;
        case panelLock:                 toggleEditorProperty (Ids::uiPanelLock); return;
        case panelDisableCombosOnEdit:  toggleEditorProperty (Ids::uiPanelDisableCombosOnEdit); return;
        case panelSendSnapshot:         panel->sendSnapshot(); return;

        case panelMidiSettings:
        case panelLuaEditor:
        case panelModulatorList:
        case panelLayerEditor:
        case panelLuaConsole:
            panel->getWindowManager().showAndBringToFront ((VorelPanelWindowType) panelWindowTypeOf (id), true);
            return;

        case panelClose:
            // canClose() may refuse, and the panel then stays open. Once removePanel() has been
            // called, the local panel pointer must not be used again.
            if (panel->canClose (true))
                manager.removePanel (panel->getEditor (false));
            return;

        case panelComparatorTables:     panel->dumpComparatorTables(); return;

        case panelRefreshPropertyLists:
            if (auto* editor = getActivePanelEditor())
                editor->getPropertyPane()->refreshAll();
            return;

        case searchForProperty:
            // The filter is in the property pane, which shows in edit mode.
            if (auto* editor = getActivePanelEditor())
            {
                // Edit mode is switched on before the focus is requested, because a component that
                // is not showing cannot take the keyboard focus. It is set rather than toggled, so
                // a panel already in edit mode stays there.
                if (! (bool) editor->getProperty (Ids::uiPanelEditMode))
                    editor->setProperty (Ids::uiPanelEditMode, true, false);

                editor->getPropertyPane()->getFindProperty().getFilterInput().grabKeyboardFocus();
            }
            return;
        case panelPropertyDisplayIDs:   togglePanelProperty (Ids::panelPropertyDisplayIDs); return;

        case panelUndo:
        case panelRedo:
            // A panel may have no undo manager; both commands then do nothing.
            if (auto* undo = panel->getUndoManager())
            {
                if (id == panelUndo)
                    undo->undo();
                else
                    undo->redo();
            }
            return;

        // These ids double as the export kinds, so runExport() gets the id unchanged. Regenerating
        // the UID takes the same path and so also goes through savePanelAs().
        case exportXml: case exportCompressedXml: case exportBinary: case exportCompressedBinary:
        case exportCompressedBinaryResources: case exportInstance: case exportRestrictedInstance:
        case regenerateUid:
            runExport (id);
            return;

        case snapshotOnLoad:            togglePanelProperty (Ids::panelMidiSnapshotAfterLoad); return;
        case snapshotOnProgramChange:   togglePanelProperty (Ids::panelMidiSnapshotAfterProgramChange); return;
        case midiInputFromHost:         togglePanelProperty (Ids::panelMidiInputFromHost); return;
        case midiInputFromHostCompare:  togglePanelProperty (Ids::panelMidiInputFromHostCompare); return;
        case midiOutputToHost:          togglePanelProperty (Ids::panelMidiOutputToHost); return;

        default:
            // MIDI options have no cases of their own: the id minus the base is the option, which
            // is turned into a property name and toggled, so base + 0x2 toggles the property of
            // option 0x2. The base itself is excluded because it would give an option of 0, and an
            // id outside the range is ignored.
            if (id > midiOptionBase && id <= midiOptionBase + 0x800)
                togglePanelProperty (VorelPanel::midiOptionToProperty ((VorelPanelMidiOption) (id - midiOptionBase)));
            return;
    }
}
