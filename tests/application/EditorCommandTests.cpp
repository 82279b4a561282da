/*
 * Drives the editor as a command target and checks which commands are enabled or ticked, which
 * keys they own and what performing them changes. A helper sets up one of four situations (no
 * panel, stand-alone, plug-in, restricted), and a table states for each command where it is
 * enabled. Commands are performed directly on the editor, which drops one that follows another
 * within 20 ms, so tests that perform several wait in between. Later tests cover the editor's
 * colour schemes, its stored bounds and its look-up of typefaces. The fixture's manager is the
 * shared state: the editor reads its settings from there and writes its bounds back.
 */
#include "application/ProcessorFixture.h"
#include "application/VorelEditor.h"
#include "application/VorelCommandIDs.h"
#include "application/VorelCommandTable.h"
#include "application/VorelFontManager.h"
#include "editors/VorelPanelEditor.h"
#include "support/AnsweringDialogs.h"
#include "support/VorelTestHelpers.h"
#include <gtest/gtest.h>
#include <map>

namespace
{
    // The situations a command's rules tell apart.
    enum Situation { noPanel, panelStandalone, panelPlugin, restrictedPanel, numSituations };

    // Sets up fixture, panel and editor in the order they depend on each other, and takes them
    // down the other way round.
    struct EditorSituation
    {
        explicit EditorSituation (Situation s)
        {
            // The mode is set before a panel is added and the editor is built, so both come into
            // being under the restricted rules.
            if (s == restrictedPanel)
                fixture.manager().setInstanceMode (InstanceSingleRestriced);

            if (s != noPanel)
            {
                panel = &fixture.addPanel();
                VorelTest::runMessageLoopUntilIdle();
            }

            // The panel is in place and its messages are handled before this point, so the new
            // editor has an active panel editor that the tests can ask for.
            editor = std::make_unique<VorelEditor> (*fixture.processor, fixture.manager());
            // Only panelPlugin counts as hosted. The situations noPanel and restrictedPanel start
            // as stand-alone unless a test changes that.
            editor->setRunsStandalone (s != panelPlugin);
        }

        ~EditorSituation()
        {
            // The editor holds on to the fixture's processor and manager, so it has to go before
            // them.
            editor.reset();
        }

        VorelTest::ProcessorFixture fixture;
        // Stays null in the noPanel situation.
        VorelPanel* panel = nullptr;
        std::unique_ptr<VorelEditor> editor;
    };

    struct CommandCase
    {
        int id;
        // Indexed by Situation, so the columns have to keep the order of that enum, as do the
        // names in situationName.
        bool enabled[numSituations];     // no panel, panel (stand-alone), panel (plug-in), restricted
    };

    using namespace VorelCommandIDs;

    // Every registered command: which situations enable it. The commands whose windows or tools this
    // program has not got yet (most of the panel's tool windows, the property pane, the inert ones)
    // are disabled everywhere rather than doing nothing.
    const CommandCase commandCases[] =
    {
        { saveVorelState,            { true,  true,  true,  false } },
        { openPanel,                 { true,  true,  true,  false } },
        { newPanel,                  { true,  true,  true,  false } },
        { showGlobalSettings,        { true,  true,  true,  true  } },
        { showMidiMonitor,           { true,  true,  true,  true  } },
        { showLogViewer,             { true,  true,  true,  true  } },
        { showMidiCalculator,        { true,  true,  true,  true  } },
        { showAboutDialog,           { true,  true,  true,  true  } },
        { showKeyboardMappingDialog, { true,  true,  true,  true  } },
        { panelPropertyDisplayIDs,   { false, true,  true,  false } },
        { panelZoomIn,               { false, true,  true,  true  } },
        { panelZoomOut,              { false, true,  true,  true  } },
        { panelCopy,                 { false, true,  true,  false } },
        { panelCut,                  { false, true,  true,  false } },
        { panelPaste,                { false, true,  true,  false } },
        { panelUndo,                 { false, true,  true,  false } },
        { panelRedo,                 { false, true,  true,  false } },
        { panelSave,                 { false, true,  true,  false } },
        { panelClose,                { false, true,  true,  false } },
        { panelSaveAs,               { false, true,  true,  false } },
        { panelSaveVersioned,        { false, true,  true,  false } },
        { panelMode,                 { false, true,  true,  false } },
        { panelLock,                 { false, true,  true,  false } },
        { panelDisableCombosOnEdit,  { false, true,  true,  false } },
        { panelSendSnapshot,         { false, true,  true,  true  } },
        { refreshDevices,            { true,  true,  true,  true  } },
        { panelLuaEditor,            { false, true,  true,  false } },
        { panelLuaConsole,           { false, true,  true,  false } },
        { panelComparatorTables,     { false, true,  true,  true  } },
        { panelModulatorList,        { false, true,  true,  false } },
        { panelBufferEditor,         { false, false, false, false } },
        { panelLayerEditor,          { false, true,  true,  false } },
        { panelRefreshPropertyLists, { false, true,  true,  false } },
        { exportXml,                 { false, true,  true,  false } },
        { exportCompressedXml,       { false, true,  true,  false } },
        { exportBinary,              { false, true,  true,  false } },
        { exportCompressedBinary,    { false, true,  true,  false } },
        { exportCompressedBinaryResources, { false, true, true, false } },
        { exportInstance,            { false, true,  true,  false } },
        { exportRestrictedInstance,  { false, true,  true,  false } },
        { regenerateUid,             { false, true,  true,  false } },
        { searchForProperty,         { false, true,  true,  false } },
        { panelMidiSettings,         { false, true,  true,  false } },
        { midiInputFromHost,         { true,  false, true,  false } },
        { midiInputFromHostCompare,  { true,  false, true,  false } },
        { midiOutputToHost,          { true,  false, true,  false } },
        { snapshotOnLoad,            { false, true,  true,  true  } },
        { snapshotOnProgramChange,   { false, true,  true,  true  } },
        { midiThruD2D,               { false, true,  true,  true  } },
        { midiThruD2H,               { false, false, true,  false } },
        { midiThruH2D,               { false, false, true,  false } },
        { midiThruH2H,               { false, false, true,  false } },
        { midiThruH2HChannelize,     { false, false, true,  false } },
        { midiThruH2DChannelize,     { false, false, true,  false } },
        { midiThruD2DChannelize,     { false, false, true,  false } },
        { midiThruD2HChannelize,     { false, false, true,  false } },
        { programSnapshot,           { false, false, false, false } },
        { showMemoryInfo,            { false, false, false, false } },
        { registerFileExtensions,    { true,  true,  true,  false } },
        { showKeyGenerator,          { false, false, false, false } },
        { showProgramWizard,         { false, false, false, false } },
        { quit,                      { true,  true,  false, true  } },
    };

    const char* situationName (int s)
    {
        static const char* names[] = { "no panel", "panel, stand-alone", "panel, plug-in", "restricted" };
        return names[s];
    }
}

TEST (ApplicationEditorCommands, EveryRegisteredCommandIsEnabledByItsRuleInEverySituation)
{
    // Stops the test when a command is registered without a row or a row is left over, since the
    // loops below walk the table and would not notice a missing command.
    ASSERT_EQ ((size_t) VorelCommandTable::getRegisteredIds().size(), std::size (commandCases))
        << "every registered command has a row";

    for (int s = 0; s < numSituations; ++s)
    {
        // A new editor for each situation keeps panels and modes from carrying over to the next
        // column.
        EditorSituation situation ((Situation) s);
        // The first column is checked as a plug-in without a panel: midiInputFromHost is true
        // there but false for a stand-alone panel.
        if (s == noPanel)
            situation.editor->setRunsStandalone (false);    // the host options show only in the plug-in

        for (const auto& c : commandCases)
        {
            // The quit command is the exception in that column. It is enabled only when
            // stand-alone, as its false under plug-in shows, so the editor is switched for this
            // one row and switched back after it.
            if (s == noPanel && c.id == quit)
                situation.editor->setRunsStandalone (true);

            juce::ApplicationCommandInfo info (c.id);
            situation.editor->getCommandInfo (c.id, info);
            // The flag says disabled while the table says enabled, hence the comparison with 0.
            EXPECT_EQ ((info.flags & juce::ApplicationCommandInfo::isDisabled) == 0, c.enabled[s])
                << juce::String::toHexString (c.id) << " " << info.shortName << " in " << situationName (s);

            if (s == noPanel && c.id == quit)
                situation.editor->setRunsStandalone (false);
        }
    }
}

// A key press reaches one command only: the first registered one would take it and the other could
// not be reached by key. The stand-alone program adds the framework's own quit command (Ctrl+Q).
TEST (ApplicationEditorCommands, NoTwoCommandsOfAModeShareAKey)
{
    // Six modes times two ways of running make twelve editors, because the set of active keys may
    // differ between them.
    for (auto mode : { InstanceSingle, InstanceMulti, InstanceSingleRestriced, InstanceSingleEngine,
                       InstanceMultiEngine, InstanceSingleRestrictedEngine })
    {
        for (bool standalone : { true, false })
        {
            VorelTest::ProcessorFixture fixture;
            fixture.manager().setInstanceMode (mode);
            fixture.addPanel();
            VorelTest::runMessageLoopUntilIdle();
            VorelEditor editor (*fixture.processor, fixture.manager());
            editor.setRunsStandalone (standalone);

            auto& commands = fixture.manager().getCommandManager();
            auto& mappings = *commands.getKeyMappings();
            // Maps the text of a key to the first command that owns it.
            std::map<juce::String, juce::String> owners;

            // Entered beforehand, so a command that also claims this key is reported as a clash,
            // but only where the framework's command exists.
            if (standalone)
                owners[juce::KeyPress ('q', juce::ModifierKeys::commandModifier, 0).getTextDescription()] = "the framework's Quit";

            // Guards against a test that passes because no commands were registered and nothing
            // was compared.
            ASSERT_GE (commands.getNumCommands(), VorelCommandTable::getRegisteredIds().size());

            for (int i = 0; i < commands.getNumCommands(); ++i)
            {
                const auto* command = commands.getCommandForIndex (i);

                for (const auto& key : mappings.getKeyPressesAssignedToCommand (command->commandID))
                {
                    // emplace does not overwrite. For a key already in the map it returns the
                    // existing entry and false, so the message can name both commands.
                    const auto [owner, added] = owners.emplace (key.getTextDescription(), command->shortName);
                    EXPECT_TRUE (added) << key.getTextDescription() << " is the key of both \"" << owner->second
                                        << "\" and \"" << command->shortName << "\" in mode " << (int) mode
                                        << (standalone ? ", stand-alone" : ", plug-in");
                }
            }

            // Each of the two that shared Ctrl+L is reached by a key of its own.
            EXPECT_EQ (mappings.findCommandForKeyPress (juce::KeyPress ('l', juce::ModifierKeys::commandModifier, 0)),
                       (int) showLogViewer);
            EXPECT_EQ (mappings.findCommandForKeyPress (juce::KeyPress ('l', juce::ModifierKeys::commandModifier
                                                                              | juce::ModifierKeys::shiftModifier, 0)),
                       (int) panelLock);
        }
    }
}

TEST (ApplicationEditorCommands, TicksFollowThePanelAndItsEditor)
{
    // The plug-in situation is the one with a panel in which every command in this list is
    // enabled, midiOutputToHost included.
    EditorSituation situation (panelPlugin);
    auto& editor = *situation.editor;
    auto* panelEditor = editor.getActivePanelEditor();
    ASSERT_NE (panelEditor, nullptr);

    struct TickCase { int id; std::function<void()> set; };
    // The first two settings belong to the panel's editor and the others to the panel. They are
    // changed as properties, not through the command, so the tick has to come from the current
    // state.
    const TickCase cases[] =
    {
        { panelLock, [&] { panelEditor->setProperty (Ids::uiPanelLock, true, false); } },
        { panelDisableCombosOnEdit, [&] { panelEditor->setProperty (Ids::uiPanelDisableCombosOnEdit, true, false); } },
        { panelPropertyDisplayIDs, [&] { situation.panel->setProperty (Ids::panelPropertyDisplayIDs, true, true); } },
        { snapshotOnLoad, [&] { situation.panel->setProperty (Ids::panelMidiSnapshotAfterLoad, true, true); } },
        { midiThruD2D, [&] { situation.panel->setProperty (Ids::panelMidiThruD2D, true, true); } },
        { midiOutputToHost, [&] { situation.panel->setProperty (Ids::panelMidiOutputToHost, true, true); } },
    };

    for (const auto& c : cases)
    {
        // Checked before the change as well, since a tick that was already there would make the
        // second check meaningless.
        EXPECT_FALSE (editor.isCommandTicked (c.id)) << juce::String::toHexString (c.id);
        c.set();
        EXPECT_TRUE (editor.isCommandTicked (c.id)) << juce::String::toHexString (c.id);
    }
}

TEST (ApplicationEditorCommands, ThePanelsUidIsPartOfTheRegenerateName)
{
    EditorSituation situation (panelStandalone);
    situation.panel->setProperty (Ids::panelUID, "abc123", false);
    juce::ApplicationCommandInfo info (regenerateUid);
    situation.editor->getCommandInfo (regenerateUid, info);
    EXPECT_EQ (info.shortName, "Re-generate UID [abc123]");

    EditorSituation none (noPanel);
    // The same info object is filled again, so the name from the first panel must be overwritten.
    // Without a panel the brackets remain, empty.
    none.editor->getCommandInfo (regenerateUid, info);
    EXPECT_EQ (info.shortName, "Re-generate UID []");
}

TEST (ApplicationEditorCommands, ZoomStepsStayWithinTheirRange)
{
    EditorSituation situation (panelStandalone);
    auto* panelEditor = situation.editor->getActivePanelEditor();
    ASSERT_NE (panelEditor, nullptr);

    struct ZoomCase { double before; int id; double after; };
    // One step is 0.1, and a step that would leave the range is dropped, not shortened. From 9.95
    // a step in would reach 10.05, so the zoom stays 9.95; from 0.05 a step out would reach -0.05,
    // so it stays 0.05.
    const ZoomCase cases[] = { { 1.0, panelZoomOut, 0.9 }, { 9.95, panelZoomIn, 9.95 },
                               { 0.05, panelZoomOut, 0.05 }, { 1.0, panelZoomIn, 1.1 } };

    for (const auto& c : cases)
    {
        panelEditor->setProperty (Ids::uiPanelZoom, c.before, false);
        juce::Thread::sleep (25);   // commands closer than 20 ms count once
        situation.editor->perform (juce::ApplicationCommandTarget::InvocationInfo (c.id));
        // Compared with a tolerance because steps of 0.1 are not exact in binary floating point.
        EXPECT_NEAR ((double) panelEditor->getProperty (Ids::uiPanelZoom), c.after, 1e-9);
    }
}

TEST (ApplicationEditorCommands, ASecondCommandWithin20msIsIgnored)
{
    EditorSituation situation (panelStandalone);
    auto* panelEditor = situation.editor->getActivePanelEditor();
    // A known start makes the outcome readable: one toggle gives true, two would give false again.
    panelEditor->setProperty (Ids::uiPanelLock, false, false);

    situation.editor->perform (juce::ApplicationCommandTarget::InvocationInfo (panelLock));
    situation.editor->perform (juce::ApplicationCommandTarget::InvocationInfo (panelLock));
    EXPECT_TRUE ((bool) panelEditor->getProperty (Ids::uiPanelLock)) << "the second toggle came too soon";

    // Once the interval has passed the same command works again and takes the lock back to false.
    juce::Thread::sleep (25);
    situation.editor->perform (juce::ApplicationCommandTarget::InvocationInfo (panelLock));
    EXPECT_FALSE ((bool) panelEditor->getProperty (Ids::uiPanelLock));
}

TEST (ApplicationEditorCommands, TheRestrictedInstanceRunsNoHiddenCommandEvenWhenInvoked)
{
    EditorSituation situation (restrictedPanel);
    // The state is noted first and compared afterwards, so the test does not depend on how many
    // panels or which lock setting a restricted instance starts with.
    const int panelsBefore = situation.fixture.manager().getNumPanels();
    auto* panelEditor = situation.editor->getActivePanelEditor();
    const bool lockBefore = (bool) panelEditor->getProperty (Ids::uiPanelLock);

    for (int id : { (int) newPanel, (int) panelLock })
    {
        // The wait rules out the 20 ms limit as the reason nothing happens: each command must be
        // refused for being hidden.
        juce::Thread::sleep (25);
        situation.editor->perform (juce::ApplicationCommandTarget::InvocationInfo (id));
    }

    EXPECT_EQ (situation.fixture.manager().getNumPanels(), panelsBefore);
    EXPECT_EQ ((bool) panelEditor->getProperty (Ids::uiPanelLock), lockBefore);
}

TEST (ApplicationEditorCommands, AFailedSaveIsToldAndLeavesThePanelUnsaved)
{
    EditorSituation situation (panelStandalone);
    // Records the dialogs of the save that follows, so that the failure message can be looked for.
    auto& dialogs = VorelTest::installAnsweringDialogs();
    // The panel's file lies in a folder that does not exist and the save chooser is cancelled.
    situation.panel->setProperty (Ids::panelFilePath, "/nonexistent-folder/x.panel", false);
    // Set to true beforehand, because a save that wrongly counted as successful would be seen by
    // this flag being cleared.
    situation.panel->setProperty (Ids::panelIsDirty, true, false);

    situation.editor->perform (juce::ApplicationCommandTarget::InvocationInfo (panelSave));

    bool told = false;
    // Other questions, such as the file chooser, may be recorded too, so the list is searched for
    // the message instead of being compared as a whole.
    for (auto& a : dialogs.asked)
        told = told || (a.kind == "message" && a.title == "Panel save");
    EXPECT_TRUE (told);
    EXPECT_TRUE ((bool) situation.panel->getProperty (Ids::panelIsDirty));
}

TEST (ApplicationEditorLook, ColourSchemesByExactName)
{
    struct SchemeCase { const char* name; juce::uint32 windowBackground, menuBackground, menuText; };
    // Names are matched with their case: "Grey" has a scheme of its own, while "grey" and the
    // empty name get the same colours as "Light". In the three colours checked here "Midnight" and
    // "Grey" agree. The values are alpha, red, green and blue, one byte each.
    const SchemeCase cases[] =
    {
        { "Dark",     0xff323e44, 0xff323e44, 0xffffffff },
        { "Midnight", 0xff2f2f3a, 0xffd0d0d0, 0xff000000 },
        { "Grey",     0xff2f2f3a, 0xffd0d0d0, 0xff000000 },
        { "grey",     0xffefefef, 0xffffffff, 0xff000000 },
        { "Light",    0xffefefef, 0xffffffff, 0xff000000 },
        { "",         0xffefefef, 0xffffffff, 0xff000000 },
    };

    using Scheme = juce::LookAndFeel_V4::ColourScheme;
    for (const auto& c : cases)
    {
        const auto scheme = VorelEditor::getColourScheme (c.name);
        EXPECT_EQ (scheme.getUIColour (Scheme::windowBackground).getARGB(), c.windowBackground) << c.name;
        EXPECT_EQ (scheme.getUIColour (Scheme::menuBackground).getARGB(), c.menuBackground) << c.name;
        EXPECT_EQ (scheme.getUIColour (Scheme::menuText).getARGB(), c.menuText) << c.name;
    }
}

TEST (ApplicationEditorLook, StoredBoundsAreKeptInTheMultiPanelMode)
{
    VorelTest::ProcessorFixture fixture;
    // The text is x, y, width and height. It is stored before the editor is built, because the
    // constructor takes its bounds from it.
    fixture.manager().setProperty (Ids::vorelEditorBounds, "10 20 1000 700");
    VorelEditor editor (*fixture.processor, fixture.manager());
    EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (10, 20, 1000, 700));

    // Moving or resizing writes the new bounds straight back to the manager, without a separate
    // save step.
    editor.setBounds (5, 5, 900, 640);
    EXPECT_EQ (fixture.manager().getProperty (Ids::vorelEditorBounds).toString(), "5 5 900 640");
}

TEST (ApplicationEditorLook, EmptyBoundsGiveTheDefaultSize)
{
    VorelTest::ProcessorFixture fixture;
    // Empty text cannot be read as bounds, so the editor falls back to 800 by 600 and stores the
    // result, leaving a usable value for the next start.
    fixture.manager().setProperty (Ids::vorelEditorBounds, "");
    VorelEditor editor (*fixture.processor, fixture.manager());
    EXPECT_EQ (editor.getWidth(), 800);
    EXPECT_EQ (editor.getHeight(), 600);
    EXPECT_EQ (fixture.manager().getProperty (Ids::vorelEditorBounds).toString(), editor.getBounds().toString());
}

TEST (ApplicationEditorLook, ABoldOrItalicBuiltInFontKeepsItsTypeface)
{
    VorelTest::ProcessorFixture fixture;
    VorelEditor editor (*fixture.processor, fixture.manager());
    auto& fonts = fixture.manager().getFontManager();

    // A style the file does not have drops the font's typeface; the desktop's look-and-feel finds it again.
    for (const auto* text : { "ZX81;14;1;0;0;0;1;2", "Warenhaus Typenhebel;14;0;1;0;0;1;2" })
    {
        const auto font = fonts.getFontFromString (text);
        // Makes sure the style was read from the text: the third field makes the first font bold,
        // and the fourth makes the second italic. A plain font would keep its typeface anyway and
        // prove nothing below.
        EXPECT_TRUE (font.isBold() || font.isItalic()) << text;
        const auto typeface = font.getTypefacePtr();
        ASSERT_NE (typeface, nullptr) << text;
        // Equal names show that the built-in typeface was found and not replaced by a fallback
        // font.
        EXPECT_EQ (typeface->getName(), font.getTypefaceName()) << text;
    }

    // Asks the editor itself, with a font made from name, height and style instead of the stored
    // text form.
    EXPECT_EQ (editor.getTypefaceForFont (juce::Font ("ZX81", 14.0f, juce::Font::bold))->getName(), "ZX81");
}
