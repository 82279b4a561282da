/*
 * Builds an editor for a given instance mode, with or without a panel, flattens its menus into
 * plain strings and compares them with the expected wording. The fixture sets the mode, adds and
 * prepares the panel, and then creates the editor, so the menus are read from a finished state.
 * Later tests go past the wording: they pass menu item ids straight to the editor's handlers and
 * check the panel properties, the undo step or the number of open panels that result.
 */
#include "application/ProcessorFixture.h"
#include "application/VorelEditor.h"
#include "application/VorelCommandIDs.h"
#include "midi/VorelLoopbackMidiBackend.h"
#include "support/VorelTestHelpers.h"
#include <gtest/gtest.h>

namespace
{
    // The texts of a menu's items as a user reads them: "---" for a separator, "[x]" for a tick,
    // "(off)" for a disabled item, "> " for a sub-menu and "## " for a section header.
    juce::StringArray readMenu (const juce::PopupMenu& menu, juce::ApplicationCommandManager& commands)
    {
        juce::StringArray items;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            juce::String text = item.text;

            // An item tied to a command may carry no text of its own, so its name is looked up by
            // command id. Without this a row would read as an empty string and the comparison
            // would say little.
            if (item.commandManager != nullptr && text.isEmpty())
                text = commands.getNameOfCommand (item.itemID);

            // The order matters: a separator replaces whatever text was there, and the other two
            // kinds only put a prefix before it. Ticks and the disabled mark are appended
            // afterwards, so a disabled sub-menu reads "> Device (off)".
            if (item.isSeparator)          text = "---";
            else if (item.isSectionHeader) text = "## " + text;
            else if (item.subMenu != nullptr) text = "> " + text;

            if (item.isTicked)   text << " [x]";
            if (! item.isEnabled && ! item.isSeparator && ! item.isSectionHeader) text << " (off)";
            items.add (text);
        }

        return items;
    }

    // Holds everything a menu test needs, in the order it has to be built. A prepare callback runs
    // only when a panel is requested; without one, panel stays null and must not be dereferenced.
    struct MenuFixture
    {
        explicit MenuFixture (VorelInstanceMode mode, bool withPanel, std::function<void (VorelPanel&)> prepare = {})
        {
            // The mode is set before the panel and the editor exist, so both are created under it.
            fixture.manager().setInstanceMode (mode);
            if (withPanel)
            {
                panel = &fixture.addPanel();
                if (prepare != nullptr)
                    prepare (*panel);
                // Messages posted while the panel was added or prepared are handled here, before
                // the editor is built on top of it.
                VorelTest::runMessageLoopUntilIdle();
            }
            editor = std::make_unique<VorelEditor> (*fixture.processor, fixture.manager());
            editor->setRunsStandalone (true);
        }

        juce::StringArray menu (const juce::String& name)
        {
            // The index is looked up by name because positions shift with the mode: "MIDI" is at 4
            // when the bar contains "Panel" and at 3 when it does not.
            const int index = editor->getMenuBarNames().indexOf (name);
            return readMenu (editor->getMenuForIndex (index, name), fixture.manager().getCommandManager());
        }

        // Declared first and therefore destroyed last: the editor is constructed from this
        // fixture's processor and manager and has to go before them. The panel pointer does not
        // own its panel.
        VorelTest::ProcessorFixture fixture;
        VorelPanel* panel = nullptr;
        std::unique_ptr<VorelEditor> editor;
    };
}

TEST (ApplicationEditorMenus, TheMenuBarPerInstanceMode)
{
    MenuFixture multi (InstanceMulti, false);
    EXPECT_EQ (multi.editor->getMenuBarNames().joinIntoString (","), "File,Edit,View,Panel,MIDI,Programs,Tools,Help");

    // A restricted instance loses the "Panel" menu even though a panel is loaded, while the multi
    // instance above shows it with none.
    MenuFixture restricted (InstanceSingleRestriced, true);
    EXPECT_EQ (restricted.editor->getMenuBarNames().joinIntoString (","), "File,Edit,View,MIDI,Programs,Tools,Help");

    MenuFixture hidden (InstanceSingleRestriced, true, [] (VorelPanel& panel)
    {
        panel.getEditor (true)->setProperty (Ids::uiPanelProgramsMenuHideOnExport, true, false);
    });
    EXPECT_EQ (hidden.editor->getMenuBarNames().joinIntoString (","), "File,Edit,View,MIDI,Tools,Help");
}

TEST (ApplicationEditorMenus, MenuContentsPerMode)
{
    // hidden: the panel editor asks a restricted instance to hide the Programs menu, the MIDI
    // controller section, the MIDI Thru menu and the channel menus.
    struct MenuCase { VorelInstanceMode mode; bool panel; const char* menu; const char* items; bool hidden = false; };
    // Items are joined with "|", so a trailing "---" is a real separator at the end of a menu.
    // Spaces count too: the output header ends in a space and the device suffix begins with one,
    // which gives the two spaces in "## Output  (-- None / CH:1)". With the channel menus hidden,
    // the suffix shrinks to " (-- None)".
    const MenuCase cases[] =
    {
        { InstanceMulti, false, "File",
          "New Panel|---|Open Panel|> Open recent (off)|---|Save (off)|Save As (off)|Save versioned (off)|> Export|Close (off)|---|Save VOREL state|---|Quit" },
        { InstanceSingleRestriced, true, "File", "Quit" },
        { InstanceMulti, true, "Edit",
          "Copy|Cut|Paste|---|Undo|Redo|---|Keyboard mapping|Preferences|---|Search for property" },
        { InstanceMulti, true, "View", "Zoom In|Zoom Out|---|Refresh property lists|Property IDs/Names" },
        { InstanceSingleRestriced, true, "View", "Zoom In|Zoom Out|---" },
        { InstanceMulti, true, "Panel",
          "Panel mode|Panel lock|Disable combos on edit|---|Modulator list|---|Layer editor|LUA Editor|LUA Console" },
        { InstanceMulti, false, "MIDI",
          "Settings (off)|Refresh devices|---|## Input|> Device (off)|> Channel (off)|## Controller|> Device (off)|> Channel (off)|## Output |> Device (off)|> Channel (off)|---|> MIDI Thru" },
        { InstanceMulti, false, "Programs",
          "## Snapshots|Program snapshot (off)|Send Snapshot (off)|Snapshot on load (off)|Snapshot on program change (off)" },
        { InstanceMulti, false, "Tools",
          "MIDI Monitor|MIDI Calculator|Log viewer|Comparator tables (off)|Register file extensions|Key Generator (off)" },
        { InstanceSingleRestriced, true, "Tools", "MIDI Monitor|MIDI Calculator|Log viewer|Comparator tables" },
        { InstanceMulti, false, "Help", "About|---" },
        { InstanceSingleRestriced, true, "Edit",
          "Copy (off)|Cut (off)|Paste (off)|---|Undo (off)|Redo (off)|---|Keyboard mapping|Preferences|---|Search for property (off)" },
        { InstanceSingleRestriced, true, "MIDI",
          "Refresh devices|---|## Input (-- None / CH:1)|> Device|> Channel|## Controller (-- None / CH:1)|> Device|> Channel"
          "|## Output  (-- None / CH:1)|> Device|> Channel|---|> MIDI Thru" },
        { InstanceSingleRestriced, true, "MIDI",
          "Refresh devices|---|## Input (-- None)|> Device|## Output  (-- None)|> Device|---", true },
        { InstanceSingleRestriced, true, "File", "Quit", true },
        { InstanceSingleRestriced, true, "Tools", "MIDI Monitor|MIDI Calculator|Log viewer|Comparator tables", true },
        { InstanceSingleRestriced, true, "Help", "About|---", true },
    };

    // Each row gets a fresh fixture, so no mode, panel or property carries over to the next. A
    // mismatch is reported with its menu and mode, and the remaining rows still run.
    for (const auto& c : cases)
    {
        MenuFixture f (c.mode, c.panel, [&c] (VorelPanel& panel)
        {
            if (! c.hidden)
                return;

            auto* editor = panel.getEditor (true);
            for (auto* flag : { &Ids::uiPanelProgramsMenuHideOnExport, &Ids::uiPanelMidiControllerMenuHideOnExport,
                                &Ids::uiPanelMidiThruMenuHideOnExport, &Ids::uiPanelMidiChannelMenuHideOnExport })
                editor->setProperty (*flag, true, false);
        });
        EXPECT_EQ (f.menu (c.menu).joinIntoString ("|"), c.items) << c.menu << " in mode " << (int) c.mode
                                                                  << (c.hidden ? ", menus hidden" : "");
    }
}

TEST (ApplicationEditorMenus, SectionHeadersNameTheDeviceAndChannel)
{
    MenuFixture f (InstanceMulti, true, [] (VorelPanel& panel)
    {
        panel.setProperty (Ids::panelMidiOutputDevice, "-- None", false);
        panel.setProperty (Ids::panelMidiOutputChannelDevice, 1, false);
    });
    // The suffix starts with a space, so it can be appended directly to a header text.
    EXPECT_EQ (f.editor->getMidiSectionSuffix (outputDevice), " (-- None / CH:1)");
}

TEST (ApplicationEditorMenus, ChannelMenusAndTheirChoicesAreUndoable)
{
    MenuFixture f (InstanceMulti, true);
    auto& commands = f.fixture.manager().getCommandManager();

    const auto output = readMenu (f.editor->getMidiChannelMenu (0), commands);
    const auto input = readMenu (f.editor->getMidiChannelMenu (1), commands);
    // Outputs offer the 16 MIDI channels; inputs have one more entry, "All channels", in front of
    // them.
    EXPECT_EQ (output.size(), 16);
    // Cutting at " [" drops a possible tick, so the check holds whether or not channel 1 is the
    // selected one.
    EXPECT_EQ (output[0].upToFirstOccurrenceOf (" [", false, false), "Channel: 1");
    EXPECT_EQ (input.size(), 17);
    EXPECT_TRUE (input[0].startsWith ("All channels"));

    // The item id is a base plus the channel number: 0x6500 + 16 writes 16 to the host output
    // channel, and 0x6200 + 5 writes 5 to the device output channel.
    f.editor->selectMidiChannel (0x6500 + 16);
    EXPECT_EQ ((int) f.panel->getProperty (Ids::panelMidiOutputChannelHost), 16);
    f.editor->selectMidiChannel (0x6200 + 5);
    EXPECT_EQ ((int) f.panel->getProperty (Ids::panelMidiOutputChannelDevice), 5);
    // The output list starts at channel 1, so channel 5 is at index 4. The menu is built again to
    // pick up the new tick.
    EXPECT_TRUE (readMenu (f.editor->getMidiChannelMenu (0), commands)[4].endsWith ("[x]"));

    f.panel->getUndoManager()->undo();
    EXPECT_NE ((int) f.panel->getProperty (Ids::panelMidiOutputChannelDevice), 5);
}

TEST (ApplicationEditorMenus, RecentFilesAreListedAndOpenedWhenTheyExist)
{
    MenuFixture f (InstanceMulti, false);
    const auto panelFile = f.fixture.folder.folder.getChildFile ("Recent.panel");
    ASSERT_TRUE (VorelTest::getFixture ("SmallSavedPanel.panel").copyFileTo (panelFile));
    // The stored list is one string with paths separated by semicolons. The second path does not
    // exist, yet it is still listed; existence matters only on opening.
    f.fixture.manager().setProperty (Ids::vorelRecenetOpenedPanelFiles,
                                     panelFile.getFullPathName() + ";/no/such/file.panel");

    auto& commands = f.fixture.manager().getCommandManager();
    EXPECT_EQ (readMenu (f.editor->getRecentFilesMenu(), commands).joinIntoString ("|"),
               panelFile.getFullPathName() + "|/no/such/file.panel");

    // Ids count up from 0x9000 in list order, so 0x9001 is the missing file. It is tried first,
    // while the panel count is still zero, so an unwanted panel would show.
    f.editor->openRecentFile (0x9001);
    EXPECT_EQ (f.fixture.manager().getNumPanels(), 0) << "a missing file is ignored";
    f.editor->openRecentFile (0x9000);
    EXPECT_EQ (f.fixture.manager().getNumPanels(), 1);
}
