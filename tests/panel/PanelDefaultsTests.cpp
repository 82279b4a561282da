/*
 * Pins down the state of a newly made panel: its properties with their order, types and values,
 * its child trees, its undo history and its identifiers. A table lists the expected properties,
 * and the first test walks it side by side with the panel's tree. The other tests start from the
 * same fresh panel and change one thing at a time: restoring, listeners, the editor, the version
 * text and notices. Most of them make the panel directly on the fixture's manager, so the fixture
 * must be declared before the panel in each.
 */
#include "application/VorelManagerFixture.h"
#include "editors/VorelPanelEditor.h"
#include "lua/VorelLuaManager.h"
#include "core/VorelIds.h"

namespace
{
    // The type is checked apart from the text because text alone can't tell them apart: the
    // integer 1 and the boolean true both read as "1".
    enum class Kind { text, integer, boolean };

    struct Default
    {
        // Refers to the identifier itself and not to a copy, so an entry can only name an
        // identifier that lives as long as the table.
        const juce::Identifier& name;
        Kind kind;
        const char* value;     // as text; null where the value is generated
    };

    // The order matters: entry i is compared with property i of the tree. A new default goes here
    // at the position where the panel sets it, and the count of 94 in the test below goes up with
    // it.
    const Default panelDefaults[] =
    {
        { Ids::name, Kind::text, "Defaults" },
        { Ids::panelScheme, Kind::integer, "4" },
        { Ids::panelShowDialogs, Kind::boolean, "1" },
        { Ids::panelMessageTime, Kind::integer, "10000" },
        { Ids::panelAuthorName, Kind::text, "" },
        { Ids::panelAuthorEmail, Kind::text, "" },
        { Ids::panelAuthorDonateUrl, Kind::text, "" },
        { Ids::panelAuthorUrl, Kind::text, "" },
        { Ids::panelAuthorDesc, Kind::text, "" },
        { Ids::panelVersionMajor, Kind::integer, "1" },
        { Ids::panelVersionMinor, Kind::integer, "0" },
        { Ids::panelVersionName, Kind::text, "Hell-O-Kitty" },
        { Ids::panelVendor, Kind::text, "" },
        { Ids::panelDevice, Kind::text, "" },
        { Ids::panelMidiSnapshotAfterLoad, Kind::boolean, "0" },
        { Ids::panelMidiSnapshotAfterProgramChange, Kind::boolean, "0" },
        { Ids::panelMidiSnapshotDelay, Kind::integer, "10" },
        { Ids::panelMidiSnapshotShowProgress, Kind::boolean, "0" },
        { Ids::panelMidiInputChannelDevice, Kind::integer, "1" },
        { Ids::panelMidiInputDevice, Kind::text, "-- None" },
        { Ids::panelMidiControllerChannelDevice, Kind::integer, "1" },
        { Ids::panelMidiControllerDevice, Kind::text, "-- None" },
        { Ids::panelMidiOutputChannelDevice, Kind::integer, "1" },
        { Ids::panelMidiOutputDevice, Kind::text, "-- None" },
        { Ids::panelMidiInputFromHost, Kind::boolean, "0" },
        { Ids::panelMidiInputChannelHost, Kind::integer, "1" },
        { Ids::panelMidiOutputToHost, Kind::boolean, "0" },
        { Ids::panelMidiOutputChannelHost, Kind::integer, "1" },
        { Ids::panelMidiThruH2H, Kind::boolean, "0" },
        { Ids::panelMidiThruH2HChannelize, Kind::boolean, "0" },
        { Ids::panelMidiThruH2D, Kind::boolean, "0" },
        { Ids::panelMidiThruH2DChannelize, Kind::boolean, "0" },
        { Ids::panelMidiThruD2D, Kind::boolean, "0" },
        { Ids::panelMidiThruD2DChannelize, Kind::boolean, "0" },
        { Ids::panelMidiThruD2H, Kind::boolean, "0" },
        { Ids::panelMidiThruD2HChannelize, Kind::boolean, "0" },
        { Ids::panelMidiRealtimeIgnore, Kind::boolean, "1" },
        { Ids::panelMidiInputThreadPriority, Kind::integer, "7" },
        { Ids::panelMidiProgram, Kind::integer, "0" },
        { Ids::panelMidiBankLsb, Kind::integer, "0" },
        { Ids::panelMidiBankMsb, Kind::integer, "0" },
        { Ids::panelMidiSendProgramChangeOnLoad, Kind::boolean, "0" },
        { Ids::panelMidiProgramCalloutOnprogramChange, Kind::boolean, "0" },
        { Ids::panelMidiMatchCacheSize, Kind::integer, "32" },
        { Ids::panelMidiGlobalDelay, Kind::integer, "0" },
        { Ids::panelMidiPauseOut, Kind::boolean, "0" },
        { Ids::panelMidiPauseIn, Kind::boolean, "0" },
        { Ids::panelOSCEnabled, Kind::boolean, "0" },
        { Ids::panelOSCPort, Kind::integer, "-1" },
        { Ids::panelOSCProtocol, Kind::integer, "0" },
        { Ids::luaPanelMidiChannelChanged, Kind::text, "-- None" },
        { Ids::luaPanelMidiReceived, Kind::text, "-- None" },
        { Ids::luaPanelMidiMultiReceived, Kind::text, "-- None" },
        { Ids::luaPanelLoaded, Kind::text, "-- None" },
        { Ids::luaPanelBeforeLoad, Kind::text, "-- None" },
        { Ids::luaPanelSaved, Kind::text, "-- None" },
        { Ids::luaPanelResourcesLoaded, Kind::text, "-- None" },
        { Ids::luaPanelProgramChanged, Kind::text, "-- None" },
        { Ids::luaPanelGlobalChanged, Kind::text, "-- None" },
        { Ids::luaPanelMessageHandler, Kind::text, "-- None" },
        { Ids::luaPanelModulatorValueChanged, Kind::text, "-- None" },
        { Ids::luaPanelSaveState, Kind::text, "-- None" },
        { Ids::luaPanelRestoreState, Kind::text, "-- None" },
        { Ids::luaPanelMidiSnapshotPost, Kind::text, "-- None" },
        { Ids::luaPanelMidiSnapshotPre, Kind::text, "-- None" },
        { Ids::luaAudioProcessBlock, Kind::text, "-- None" },
        { Ids::luaPanelOSCReceived, Kind::text, "-- None" },
        { Ids::panelFilePath, Kind::text, "" },
        { Ids::panelLastSaveDir, Kind::text, "" },
        { Ids::panelUID, Kind::text, nullptr },
        { Ids::panelInstanceUID, Kind::text, nullptr },
        { Ids::panelInstanceManufacturerID, Kind::text, nullptr },
        { Ids::panelModulatorListColumns, Kind::text, "-- None" },
        { Ids::panelModulatorListCsvDelimiter, Kind::text, "," },
        { Ids::panelModulatorListXmlRoot, Kind::text, "vorelModulatorList" },
        { Ids::panelModulatorListXmlModulator, Kind::text, "vorelModulator" },
        { Ids::panelModulatorListSortOption, Kind::boolean, "1" },
        { Ids::panelGlobalVariables, Kind::text, nullptr },
        { Ids::panelResources, Kind::text, "-- None" },
        { Ids::panelPropertyDisplayIDs, Kind::boolean, "0" },
        { Ids::vorelMenuItemBackgroundColour, Kind::text, "ffffffff" },
        { Ids::vorelMenuItemTextColour, Kind::text, "ff000000" },
        { Ids::vorelMenuItemHighlightedTextColour, Kind::text, "ffffffff" },
        { Ids::vorelMenuItemHighlightColour, Kind::text, "ff4364ff" },
        { Ids::vorelMenuItemFont, Kind::text, "<Sans-Serif>;18;0;0;0;0;1;3" },
        { Ids::vorelMenuItemSeparatorColour, Kind::text, "44000000" },
        { Ids::vorelMenuItemHeaderColour, Kind::text, "ff000000" },
        { Ids::vorelMenuBarBackgroundColour1, Kind::text, "fff7f7f7" },
        { Ids::vorelMenuBarBackgroundColour2, Kind::text, "ffcccccc" },
        { Ids::vorelMenuBarTextColour, Kind::text, "ff000000" },
        { Ids::vorelMenuBarHighlightedTextColour, Kind::text, "ffffffff" },
        { Ids::vorelMenuBarHighlightColour, Kind::text, "ff4364ff" },
        { Ids::vorelMenuBarFont, Kind::text, "<Sans-Serif>;18;0;0;0;0;1;3" },
        { Ids::vorelUseEditorWrapper, Kind::boolean, "0" }
    };

    // Asks for the exact stored type and converts nothing, so the text "1" is neither an integer
    // nor a boolean here.
    bool hasKind (const juce::var& v, Kind kind)
    {
        switch (kind)
        {
            case Kind::text:    return v.isString();
            case Kind::integer: return v.isInt();
            case Kind::boolean: return v.isBool();
        }

        // Reached only by a value that is none of the three kinds.
        return false;
    }

    // Counts calls of the one callback it overrides; the tests tell from the number how often it
    // is registered.
    struct CountingListener : public VorelPanel::Listener
    {
        int added = 0;
        void modulatorAdded (VorelModulator*) override   { ++added; }
    };
}

TEST (PanelDefaults, NewPanelTreeHasEveryDefaultInOrder)
{
    VorelTest::ManagerFixture fixture;
    // The name given here is the value the table expects for its first entry.
    VorelPanel panel (*fixture.manager, "Defaults");
    const auto tree = panel.getPanelTree();

    // Both counts are asserted before the loop, so that index i is valid in the table and in the
    // tree, and so that an added or missing property stops the test at once and doesn't fail every
    // later position.
    ASSERT_EQ (94, (int) juce::numElementsInArray (panelDefaults));
    ASSERT_EQ (94, tree.getNumProperties());

    for (int i = 0; i < 94; ++i)
    {
        const auto& expected = panelDefaults[i];
        // Looked up by name while the next line checks the position, so a default that has only
        // moved fails on its position and not on its value.
        const auto& value = tree.getProperty (expected.name);
        EXPECT_EQ (expected.name, tree.getPropertyName (i)) << "position " << i + 1;
        EXPECT_TRUE (hasKind (value, expected.kind)) << expected.name.toString();

        // Generated values differ from panel to panel, so for those entries only the position and
        // the type are checked.
        if (expected.value != nullptr)
        {
            EXPECT_EQ (juce::String (expected.value), value.toString()) << expected.name.toString();
        }
    }

    // The order of the children is fixed too, because the checks below find them by index.
    ASSERT_EQ (3, tree.getNumChildren());
    EXPECT_TRUE (tree.getChild (0).hasType (Ids::luaManager));
    EXPECT_TRUE (tree.getChild (1).hasType (Ids::uiWindowManager));
    EXPECT_TRUE (tree.getChild (2).hasType (Ids::panelResources));
    // The methods tree must be the Lua manager's first child, already there before a method is
    // added.
    EXPECT_TRUE (tree.getChild (0).getChild (0).hasType (Ids::luaManagerMethods));
}

TEST (PanelDefaults, GlobalVariablesStartAsSixtyFourMinusOnes)
{
    VorelTest::ManagerFixture fixture;
    VorelPanel panel (*fixture.manager, "Globals");
    const auto text = panel.getProperty (Ids::panelGlobalVariables).toString();

    juce::StringArray entries;
    // Splits at each colon; the empty last argument means that no character is taken as a quote.
    entries.addTokens (text, ":", "");
    EXPECT_EQ (64, entries.size());

    for (const auto& entry : entries)
        EXPECT_EQ (juce::String ("-1"), entry);

    // With 64 entries there are 63 colons, all of them between entries and none at the ends.
    EXPECT_FALSE (text.startsWith (":") || text.endsWith (":"));
}

TEST (PanelDefaults, DefaultsAreOneUndoTransaction)
{
    VorelTest::ManagerFixture fixture;
    VorelPanel panel (*fixture.manager, "Undo");

    auto* undo = panel.getUndoManager();
    ASSERT_NE (nullptr, undo);
    // The description belongs to the newest transaction, which shows that nothing was recorded
    // under another name after the defaults.
    EXPECT_EQ (juce::String ("Panel::ctor"), undo->getUndoDescription());

    // Undoing it takes every default away at once.
    EXPECT_TRUE (panel.undo());
    // A tree without properties proves that all the defaults were in the transaction just undone,
    // the name included.
    EXPECT_EQ (0, panel.getPanelTree().getNumProperties());
    // Nothing is left to undo, so construction recorded that single transaction and no other
    // before it.
    EXPECT_FALSE (undo->canUndo());
}

TEST (PanelDefaults, InstanceIdentifiersAreFreshPerPanel)
{
    VorelTest::ManagerFixture fixture;
    VorelPanel first (*fixture.manager, "A");
    VorelPanel second (*fixture.manager, "B");

    for (auto* panel : { &first, &second })
    {
        // Both codes have four characters, the length that the getter tested further down also
        // gives when it makes a new one.
        EXPECT_EQ (4, panel->getProperty (Ids::panelInstanceUID).toString().length());
        EXPECT_EQ (4, panel->getProperty (Ids::panelInstanceManufacturerID).toString().length());
        EXPECT_TRUE (panel->getProperty (Ids::panelUID).toString().isNotEmpty());
    }

    EXPECT_NE (first.getProperty (Ids::panelUID), second.getProperty (Ids::panelUID));
    // The two codes are joined and compared as a pair: two panels may share one half, as long as
    // the whole differs.
    EXPECT_NE (first.getProperty (Ids::panelInstanceUID).toString() + first.getProperty (Ids::panelInstanceManufacturerID).toString(),
               second.getProperty (Ids::panelInstanceUID).toString() + second.getProperty (Ids::panelInstanceManufacturerID).toString());
}

TEST (PanelDefaults, InstanceUIDIsMadeWhenTooShort)
{
    VorelTest::ManagerFixture fixture;
    VorelPanel panel (*fixture.manager, "Uid");

    // Three characters are one too few, so reading the identifier through getPanelInstanceUID
    // gives a new one of four.
    panel.setProperty (Ids::panelInstanceUID, "abc", false);
    const auto made = panel.getPanelInstanceUID();
    EXPECT_EQ (4, made.length());
    EXPECT_NE (juce::String ("abc"), made);

    // Longer text is left alone: six characters come back as six and aren't cut to four.
    panel.setProperty (Ids::panelInstanceUID, "abcdef", false);
    EXPECT_EQ (juce::String ("abcdef"), panel.getPanelInstanceUID());
}

TEST (PanelDefaults, NewPanelIsRestoringUntilRestored)
{
    VorelTest::ManagerFixture fixture;
    VorelPanel panel (*fixture.manager, "Fresh");
    // The constructor leaves the panel in the restoring state, and it stays there until
    // restoreState has run, even when there is nothing to restore.
    EXPECT_TRUE (panel.getRestoreState());
    EXPECT_FALSE (panel.getBootstrapState());
    EXPECT_FALSE (panel.getProgramState());

    // An invalid tree counts as a restore: it ends the restoring state, and the result holds no
    // defaults.
    panel.restoreState ({});
    EXPECT_FALSE (panel.getRestoreState());
    // The scheme was 4 in the new panel. It is gone now, so the defaults aren't filled in again
    // for a tree that lacks them.
    EXPECT_FALSE (panel.getPanelTree().hasProperty (Ids::panelScheme));
    EXPECT_FALSE (panel.getUndoManager()->canUndo()) << "restoring clears the history";
    EXPECT_FALSE (panel.hasChangedSinceSaved());
}

TEST (PanelDefaults, MissingPropertyIsVoid)
{
    VorelTest::ManagerFixture fixture;
    VorelPanel panel (*fixture.manager, "Void");
    // Neither property is among the defaults, so reading it gives a void value and not 0, false or
    // empty text. Callers can tell "never set" from "set to zero".
    EXPECT_TRUE (panel.getProperty (Ids::panelIndex).isVoid());
    EXPECT_TRUE (panel.getProperty (Ids::panelIsDirty).isVoid());
}

TEST (PanelDefaults, ListenersRegisterOnce)
{
    VorelTest::ManagerFixture fixture;
    auto* panel = fixture.manager->addPanel ({});
    CountingListener listener;

    panel->addPanelListener (&listener);
    // The second registration must change nothing, or the single modulator below would be counted
    // twice.
    panel->addPanelListener (&listener);
    // A null listener must be ignored when it is added; if it were kept, the next notice would be
    // sent through it.
    panel->addPanelListener (nullptr);
    panel->createNewModulator (Ids::uiSlider);
    EXPECT_EQ (1, listener.added);

    // One removal has to be enough after two additions. The count staying at 1 after another
    // modulator shows that no second entry was left behind.
    panel->removePanelListener (&listener);
    panel->createNewModulator (Ids::uiSlider);
    EXPECT_EQ (1, listener.added);
}

TEST (PanelDefaults, EditorIsMadeOnlyWhenAsked)
{
    VorelTest::ManagerFixture fixture;
    VorelPanel panel (*fixture.manager, "Editor");

    // Asking with false makes nothing, neither an editor nor its child tree in the panel.
    EXPECT_EQ (nullptr, panel.getEditor (false));
    EXPECT_FALSE (panel.getPanelTree().getChildWithName (Ids::uiPanelEditor).isValid());

    auto* editor = panel.getEditor (true);
    ASSERT_NE (nullptr, editor);
    EXPECT_EQ (editor, panel.getEditor (false));
    // Comparing value trees asks whether both refer to the same node, so this shows that the
    // editor's tree is the panel's own child and not an equal copy.
    EXPECT_EQ (editor->getObjectTree(), panel.getPanelTree().getChildWithName (Ids::uiPanelEditor));
    EXPECT_EQ (1, fixture.manager->getDocumentArea().getNumDocuments()) << "the document area owns it";
    EXPECT_NE (nullptr, panel.getCanvas());
}

TEST (PanelDefaults, VersionString)
{
    VorelTest::ManagerFixture fixture;
    VorelPanel panel (*fixture.manager, "Version");

    // The first flag adds the version name and the second the time. An empty separator falls back
    // to an underscore.
    EXPECT_EQ (juce::String ("1_0"), panel.getVersionString (false, false, {}));
    EXPECT_EQ (juce::String ("1.0.Hell-O-Kitty"), panel.getVersionString (true, false, "."));
    // The major number is worth 65536 and the minor number is 0, so version 1.0 gives 65536.
    EXPECT_EQ (65536 * 1, panel.getVersionInt());

    panel.setProperty (Ids::panelVersionName, "", false);
    // The name is asked for but empty, so its separator is left out as well: "1-0", not "1-0-".
    EXPECT_EQ (juce::String ("1-0"), panel.getVersionString (true, false, "-"));

    const auto withTime = panel.getVersionString (false, true, "_");
    EXPECT_TRUE (withTime.startsWith ("1_0_"));
    // The time itself can't be known here, so only the length is compared: 4 characters for
    // "1_0_", 10 for the date, 1 between them and 5 for the time make 20.
    EXPECT_EQ (juce::String ("1_0_2000-01-01_00-00").length(), withTime.length());
}

TEST (PanelDefaults, NotifyReachesTheLogWithoutAHandler)
{
    // Made before the panel and the call, so that the line is caught when it is delivered.
    VorelTest::LogCapture capture;
    VorelTest::ManagerFixture fixture;
    VorelPanel panel (*fixture.manager, "Notify");

    // A new panel names no message handler method, so the notice has no Lua method to go to and
    // must turn up in the log.
    panel.notify ("hello from the panel", NotifyInformation);
    EXPECT_TRUE (capture.deliveredLines().contains ("hello from the panel"));
}
