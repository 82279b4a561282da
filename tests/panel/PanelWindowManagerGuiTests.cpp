/*
 * Checks how a panel's window manager creates, names, closes and restores tool windows, using real
 * windows on a display. PanelWindows sets up a panel called "Synth" with stub contents.
 * getWindow() creates a window on the first request and returns the same one until it is closed.
 * Closing by the close button writes bounds and content state to the uiWindowManager node of the
 * panel tree, and the next opening reads them back. Restoring a saved node opens no window; its
 * values apply once the window is asked for.
 */
#include "application/ProcessorFixture.h"
#include "editors/VorelChildWindow.h"
#include "panel/VorelPanelWindowManager.h"
#include "support/VorelTestHelpers.h"
#include "support/XWindowDriver.h"
#include <gtest/gtest.h>

namespace
{
    // A tool content that keeps one number in its state tree.
    struct ToolContent : public VorelChildWindowContent
    {
        ToolContent (int typeToUse, const juce::String& nameToUse) : type (typeToUse), name (nameToUse)
        {
            setSize (300, 200);
        }

        int getType() override                          { return type; }
        juce::String getContentName() override          { return name; }
        void restoreState (const juce::ValueTree& saved) override
        {
            restoredFrom = saved.getProperty ("counter", -1);
        }

        int type;
        juce::String name;
        // -2 means that restoreState() was never called and -1 that it got a tree without a
        // counter, so the 7 expected later can only come from stored state.
        int restoredFrom = -2;
    };

    // A panel whose manager has contents for the console, the method editor and the modulator list.
    struct PanelWindows
    {
        PanelWindows()
        {
            fixture.manager().setPanelToolContentMaker ({ LuaConsole, LuaMethodEditor, ModulatorList, MIDILibrary },
                [] (VorelPanel&, int type) -> std::unique_ptr<VorelChildWindowContent>
                {
                    // Indexed by window type, so the order has to follow the enum's values and a
                    // type must be from 0 to 4.
                    const char* names[] = { "LUA Console", "LUA Editor", "Panel modulator list", "", "" };
                    return std::make_unique<ToolContent> (type, names[type]);
                });
            panel = &fixture.addPanel();
            // The panel's name becomes the first half of each window title, as in "Synth/LUA
            // Console".
            panel->setProperty (Ids::name, "Synth", false);
        }

        VorelPanelWindowManager& windows()   { return panel->getWindowManager(); }

        // Declared before the fixture, so it is constructed first and destroyed after the fixture
        // and its windows.
        VorelTest::XWindowDriver x;
        VorelTest::ProcessorFixture fixture;
        VorelPanel* panel = nullptr;
    };
}

TEST (PanelWindowManagerGui, OneWindowPerTypeNamedAfterThePanelAndNoneWithoutContent)
{
    PanelWindows p;
    VOREL_REQUIRE_DISPLAY (p.x);
    auto& windows = p.windows();

    struct Case { VorelPanelWindowType type; const char* name; const char* title; };
    const Case cases[] = { { LuaConsole, "LuaConsole", "Synth/LUA Console" },
                           { LuaMethodEditor, "LuaMethodEditor", "Synth/LUA Editor" },
                           { ModulatorList, "ModulatorList", "Synth/Panel modulator list" },
                           // The MIDI settings dialog is the program's own content, named by its default.
                           { MidiSettings, "MIDISettings", "Synth/Unknown" } };

    for (const auto& c : cases)
    {
        EXPECT_EQ (VorelPanelWindowManager::getWindowName (c.type), c.name);
        EXPECT_TRUE (windows.canCreate (c.type));
        auto* window = windows.getWindow (c.type);
        // An assertion that ends the test, because the next line dereferences the window.
        ASSERT_NE (window, nullptr) << c.name;
        EXPECT_EQ (window->getName(), c.title);
        EXPECT_EQ (windows.getWindow (c.type), window) << "asked twice, one window";
        EXPECT_EQ (windows.getContent (c.type)->getType(), (int) c.type);
    }

    // No content for these: no window, so their commands stay disabled.
    for (auto type : { LayerEditor, MIDILibrary })
    {
        EXPECT_FALSE (windows.canCreate (type)) << type;
        EXPECT_EQ (windows.getWindow (type), nullptr) << type;
    }

    // Plain numbers are taken as well: 4 and 5 map to their types, while 17, which is out of
    // range, falls back to the console's name.
    EXPECT_EQ (VorelPanelWindowManager::getWindowName (5), "MIDISettings");
    EXPECT_EQ (VorelPanelWindowManager::getWindowName (4), "MIDILibrary");
    EXPECT_EQ (VorelPanelWindowManager::getWindowName (17), "LuaConsole");
    // One window for each of the four cases; asking for the refused types left no entry behind.
    EXPECT_EQ (windows.getNumWindows(), 4);

    // Toggling a visible window closes it without storing its place; toggling again shows it.
    windows.toggleWindow (LuaConsole, false);
    EXPECT_TRUE (windows.getFrameworkWindow (LuaConsole)->isVisible());
    // With true, the window that is already visible stays open. With false, the same call closes
    // it and the manager no longer lists it.
    windows.toggleWindow (LuaConsole, true);
    EXPECT_TRUE (windows.isCreated (LuaConsole));
    windows.toggleWindow (LuaConsole, false);
    EXPECT_FALSE (windows.isCreated (LuaConsole));
}

TEST (PanelWindowManagerGui, AClosedWindowIsStoredInThePanelTreeAndReopensWhereItWas)
{
    PanelWindows p;
    VOREL_REQUIRE_DISPLAY (p.x);
    auto& windows = p.windows();

    auto* window = windows.getWindow (ModulatorList);
    ASSERT_NE (window, nullptr);
    auto* frame = windows.getFrameworkWindow (ModulatorList);
    const auto display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    // Two pixels of tolerance allow for the rounding when odd sizes are halved.
    EXPECT_LE (frame->getBounds().getCentre().getDistanceFrom (display.getCentre()), 2) << "first opened: centred";

    frame->setVisible (true);
    frame->setBounds (111, 133, 420, 300);
    // Gives the window system time to apply the move. The bounds are then read back instead of
    // assumed, since a window manager may adjust what was asked for.
    VorelTest::runMessageLoopUntilIdle (300);
    const auto movedTo = frame->getBounds();
    // Written to the live content state before closing, so the value has to travel through the
    // stored record to be found again.
    windows.getContent (ModulatorList)->getContentState().setProperty ("counter", 7, nullptr);
    // Takes the route of a user's click on the close button. The manager gives the window up here,
    // so neither window nor frame may be used afterwards.
    window->closeButtonPressed();
    EXPECT_FALSE (windows.isCreated (ModulatorList));

    // The record is under the panel tree's uiWindowManager node, with the content's state.
    const auto tree = p.panel->getPanelTree().getChildWithName (Ids::uiWindowManager);
    // A ValueTree is a handle to shared data, so this one also sees what the manager writes to the
    // node later on.
    ASSERT_TRUE (tree.isValid());
    ASSERT_EQ (tree.getNumChildren(), 1);
    const auto node = tree.getChild (0);
    EXPECT_EQ (node.getProperty (Ids::uiChildWindowName).toString(), "ModulatorList");
    EXPECT_TRUE (node.getProperty (Ids::uiChildWindowState).toString().isNotEmpty());
    EXPECT_EQ ((int) node.getChildWithName (Ids::uiChildWindowContentState).getProperty ("counter"), 7);

    // Called for its effect: it creates the window anew from the stored record.
    windows.getWindow (ModulatorList);
    EXPECT_EQ (windows.getFrameworkWindow (ModulatorList)->getBounds(), movedTo);
    auto* content = dynamic_cast<ToolContent*> (windows.getContent (ModulatorList));
    ASSERT_NE (content, nullptr);
    // The stub's restoreState() received the 7 set before closing.
    EXPECT_EQ (content->restoredFrom, 7);

    // The node now holds the live content state: its changes are saved with the panel.
    content->getContentState().setProperty ("counter", 8, nullptr);
    EXPECT_EQ ((int) tree.getChild (0).getChildWithName (Ids::uiChildWindowContentState).getProperty ("counter"), 8);
}

TEST (PanelWindowManagerGui, ARestoredStateOpensNothingAndPlacesTheWindowLater)
{
    PanelWindows p;
    VOREL_REQUIRE_DISPLAY (p.x);
    auto& windows = p.windows();

    // Built by hand in the shape that closing a window produces: a child holding the window's name
    // and its state, here x, y, width and height.
    juce::ValueTree saved (Ids::uiWindowManager);
    juce::ValueTree node (Ids::uiChildWindow);
    node.setProperty (Ids::uiChildWindowName, "LuaConsole", nullptr);
    node.setProperty (Ids::uiChildWindowState, "150 160 500 320", nullptr);
    saved.appendChild (node, nullptr);
    // The manager has no use for this property; it shows that the restored tree is kept whole.
    saved.setProperty ("extra", 1, nullptr);

    windows.restoreState (saved);
    // An invalid tree must not wipe the state restored just before. The "extra" value read below
    // proves that it is still there.
    windows.restoreState ({});
    EXPECT_EQ (windows.getNumWindows(), 0) << "restoring opens nothing";
    EXPECT_EQ ((int) windows.getManagerTree().getProperty ("extra"), 1);

    windows.getWindow (LuaConsole);
    auto* frame = windows.getFrameworkWindow (LuaConsole);
    ASSERT_NE (frame, nullptr);
    EXPECT_EQ (frame->getBounds(), juce::Rectangle<int> (150, 160, 500, 320));
    frame->setVisible (true);
    EXPECT_EQ (windows.getManagerTree().getChild (0).getProperty (Ids::uiChildWindowState).toString(), "150 160 500 320")
        << "placing a hidden window stores nothing";

    // A state given to the open call wins over the stored one.
    windows.windowClosed (windows.getWindow (LuaConsole));
    // The window was closed just above, so this call creates it again and has to choose between
    // the stored 150 160 500 320 and the state passed in.
    windows.openWindow (LuaConsole, "170 180 400 300");
    EXPECT_EQ (windows.getFrameworkWindow (LuaConsole)->getBounds(), juce::Rectangle<int> (170, 180, 400, 300));
}
