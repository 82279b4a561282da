// The panel editor with its property pane as a user meets it: the program's window opens a saved
// panel in edit mode and is driven by real pointer and key events on the display.
#include "components/ComponentTestSupport.h"
#include "components/VorelComponentSelection.h"
#include "editors/VorelPanelProperties.h"
#include "editors/VorelPanelComponentProperties.h"
#include "editors/VorelPanelResourceEditor.h"
#include "editors/VorelPanelFindProperty.h"
#include "midi/VorelMidiMessage.h"
#include "support/AnsweringDialogs.h"
#include "support/LoopbackProgramWindow.h"
#include "support/XWindowDriver.h"
#include <X11/keysym.h>

namespace
{
    const char* const loopName = "Mirovo Pane Loop";

    juce::File expected (const juce::String& name)
    {
        return VorelTest::getFixture ("editors/" + name);
    }

    // Real pointer and key events through the display, aimed at components of the window. Each step
    // waits for the state it leads to, since the display and the program answer in their own time.
    struct User
    {
        VorelTest::XWindowDriver& x;
        unsigned long window;

        juce::Point<int> inWindow (juce::Component& c, juce::Point<int> offset = {}) const
        {
            return c.getScreenBounds().getCentre() + offset - x.getScreenBounds (window).getPosition();
        }

        void click (juce::Component& c, juce::Point<int> offset = {}) const
        {
            x.moveMouse (window, inWindow (c, offset));
            VorelTest::runMessageLoopUntilIdle (100);
            x.setButton (true);
            VorelTest::runMessageLoopUntilIdle (100);
            x.setButton (false);
            VorelTest::runMessageLoopUntilIdle (200);
        }

        void drag (juce::Component& c, juce::Point<int> from, juce::Point<int> by) const
        {
            x.drag (window, inWindow (c, from), inWindow (c, from + by));
            VorelTest::runMessageLoopUntilIdle (200);
        }

        void key (unsigned long symbol, bool control = false) const
        {
            x.pressKey (symbol, control);
            VorelTest::runMessageLoopUntilIdle (200);
        }

        // Clicks the text field (a label gets its text editor on the click), waits until it has the
        // keyboard, replaces what it holds with the text and confirms it with Return.
        ::testing::AssertionResult enter (juce::Component& field, const juce::String& text) const
        {
            click (field);
            auto* editor = dynamic_cast<juce::TextEditor*> (&field);

            if (auto* label = dynamic_cast<juce::Label*> (&field))
            {
                if (! VorelTest::runMessageLoopUntil ([label] { return label->isBeingEdited(); }))
                    return ::testing::AssertionFailure() << "the label " << label->getText() << " was not edited";

                editor = label->getCurrentTextEditor();
            }

            if (editor == nullptr || ! VorelTest::runMessageLoopUntil ([editor] { return editor->hasKeyboardFocus (false); }))
                return ::testing::AssertionFailure() << "the field never had the keyboard";

            key (XK_a, true);

            if (! VorelTest::runMessageLoopUntil ([editor] { return editor->getHighlightedRegion().getLength()
                                                                       == editor->getTotalNumChars(); }))
                return ::testing::AssertionFailure() << "Ctrl+A did not select " << editor->getText();

            x.typeText (text);

            if (! VorelTest::runMessageLoopUntil ([editor, text] { return editor->getText() == text; }))
                return ::testing::AssertionFailure() << "the field shows " << editor->getText() << ", not " << text;

            key (XK_Return);
            return ::testing::AssertionSuccess();
        }

        // Opens the combo box's list with a click, waits for it, moves down by steps and takes the item.
        ::testing::AssertionResult choose (juce::ComboBox& combo, int steps) const
        {
            click (combo);

            if (! VorelTest::runMessageLoopUntil ([] {
                    auto* modal = juce::ModalComponentManager::getInstance()->getModalComponent (0);
                    return modal != nullptr && modal->isShowing(); }))
                return ::testing::AssertionFailure() << "the list never opened";

            VorelTest::runMessageLoopUntilIdle (200);

            for (int i = 0; i < steps; ++i)
                key (XK_Down);

            key (XK_Return);

            if (! VorelTest::runMessageLoopUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }))
                return ::testing::AssertionFailure() << "the list did not close";

            return ::testing::AssertionSuccess();
        }
    };

    bool sentController (VorelLoopbackMidiBackend& loopback, int number)
    {
        loopback.waitUntilDelivered();

        for (const auto& event : loopback.getSentEvents (loopName))
            if (event.message.isControllerOfType (number))
                return true;

        return false;
    }

    int ccNumberOf (VorelModulator& modulator)
    {
        auto* message = modulator.getMidiMessage();
        return message != nullptr ? (int) message->getMessageTree().getProperty (Ids::midiMessageVorelNumber) : -1;
    }
}

// A click selects a slider and the pane shows its properties; a new CC number typed into its MIDI
// row reaches the next drag's MIDI; Ctrl+Z takes it back; an image added on the Resources tab
// becomes the canvas background; saved, the program started again on the same settings opens the
// panel with it.
TEST (EditorsPanelEditorGui, APaneEditChangesTheMidiUndoesAndTheResourcesTabAddsABackground)
{
    VorelTest::XWindowDriver x;
    VOREL_REQUIRE_DISPLAY (x);

    auto& dialogs = VorelTest::installAnsweringDialogs();
    struct DialogsBack { ~DialogsBack() { VorelDialogs::set (nullptr); } } dialogsBack;
    VorelTest::TemporaryFolder temp, settings;
    const auto panelFile = temp.folder.getChildFile ("Property Pane Panel.panel");
    ASSERT_TRUE (VorelTest::getFixture ("editors/PropertyPanePanel.panel").copyFileTo (panelFile));

    juce::Image picture (juce::Image::RGB, 420, 240, false);
    picture.clear (picture.getBounds(), juce::Colour (0xffc08020));
    picture.clear ({ 0, 0, 210, 120 }, juce::Colour (0xff2080c0));
    const auto pictureFile = temp.folder.getChildFile ("background.png");
    {
        juce::FileOutputStream out (pictureFile);
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (picture, out));
    }

    {
        VorelTest::LoopbackProgramWindow program (loopName, settings.folder);
        ASSERT_NE (nullptr, program.manager);
        program.window->setBounds (0, 0, 1000, 560);
        auto& loopback = *program.loopback;

        ASSERT_NE (nullptr, program.openPanel (panelFile));
        auto& panel = *program.panel;
        auto& editor = dynamic_cast<VorelPanelEditor&> (*panel.getEditor (false));
        auto& pane = *editor.getPropertyPane();
        auto& general = *pane.getComponentProperties();
        auto* cutoff = panel.getModulatorByName ("cutoff");
        ASSERT_NE (nullptr, cutoff);
        auto* slider = cutoff->getComponent();
        ASSERT_NE (nullptr, slider);

        ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return slider->isShowing() && pane.isShowing(); }));
        auto* peer = program.window->getPeer();
        ASSERT_NE (nullptr, peer);
        const User user { x, (unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle() };

        // The click selects the slider and gives the just-mapped window the keyboard; the pane shows
        // the slider's modulator, MIDI and component.
        user.click (*slider);
        ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return general.getCurrentTree() == cutoff->getObjectTree(); }));
        ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return peer->isFocused(); })) << "the window never had the keyboard";
        EXPECT_EQ (juce::StringArray ({ "Modulator", "MIDI", "Component generic", "Component" }), general.getSectionNames());
        x.moveMouse (user.window, { 1, 1 });
        CanvasTest::expectScreenShows (x, editor, expected ("PropertyPane-selected.png"));

        // The filter brings the MIDI number's row into view; a new number typed there and confirmed.
        ASSERT_TRUE (user.enter (pane.getFindProperty().getFilterInput(), "VorelNumber"));
        ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return general.findRow (Ids::midiMessageVorelNumber) != nullptr
                                                                   && general.findRow (Ids::name) == nullptr; }));
        auto* row = general.findRow (Ids::midiMessageVorelNumber);
        juce::Component* field = VorelTest::findChild<juce::TextEditor> (*row);

        if (field == nullptr)
            field = VorelTest::findChild<juce::Label> (*row);

        ASSERT_NE (nullptr, field);
        ASSERT_TRUE (user.enter (*field, "33"));
        ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return ccNumberOf (*cutoff) == 33; }));
        x.moveMouse (user.window, { 1, 1 });
        CanvasTest::expectScreenShows (x, editor, expected ("PropertyPane-filtered.png"));

        // Out of edit mode the next drag sends the new controller number.
        user.key (XK_e, true);
        ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return ! pane.isVisible(); }));
        loopback.clearSentEvents();
        user.drag (*slider, { -140, 0 }, { 280, 0 });
        EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] { return sentController (loopback, 33); }));
        EXPECT_FALSE (sentController (loopback, 7));

        // Ctrl+Z takes the number back.
        user.key (XK_z, true);
        EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] { return ccNumberOf (*cutoff) == 7; }));

        // Back in edit mode, the Resources tab adds the picture.
        user.key (XK_e, true);
        ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return pane.isShowing(); }));
        user.click (*pane.getTabs().getTabbedButtonBar().getTabButton (1));
        auto& resources = *pane.getResourceEditor();
        ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return resources.isShowing(); }));
        auto* add = VorelTest::findChild<juce::TextButton> (resources);
        ASSERT_NE (nullptr, add);
        ASSERT_EQ (juce::String ("Add"), add->getButtonText());
        dialogs.files = { pictureFile };
        user.click (*add);
        ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return resources.getNumRows() == 1; }));
        EXPECT_EQ (juce::String ("background"), resources.getCellText (0, 1));

        // Nothing selected, the "General" tab shows the editor's image row; the picture is chosen
        // there, the item after "-- None".
        editor.getSelection()->deselectAll();
        user.click (*pane.getTabs().getTabbedButtonBar().getTabButton (0));
        ASSERT_TRUE (user.enter (pane.getFindProperty().getFilterInput(), "uiPanelImageResource"));
        ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return general.getCurrentTree() == panel.getPanelTree()
                                                                   && general.findRow (Ids::uiPanelImageResource) != nullptr; }));
        auto* choice = VorelTest::findChild<juce::ComboBox> (*general.findRow (Ids::uiPanelImageResource));
        ASSERT_NE (nullptr, choice);
        ASSERT_EQ (juce::String ("-- None"), choice->getText());
        ASSERT_TRUE (user.choose (*choice, 1));
        EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] {
            return editor.getProperty (Ids::uiPanelImageResource).toString() == "background"; }));

        auto* canvas = editor.getCanvas();
        EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] { return canvas->getBackgroundImage().isValid(); }));
        x.moveMouse (user.window, { 1, 1 });
        CanvasTest::expectScreenShows (x, editor, expected ("PropertyPane-background.png"));

        // Saved with Ctrl+S.
        user.key (XK_s, true);
        EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] { return ! panel.hasChangedSinceSaved(); }));
    }

    // Started again on the same settings, the panel has the picture as its background and the old
    // controller number.
    VorelTest::LoopbackProgramWindow again (loopName, settings.folder);
    ASSERT_NE (nullptr, again.openPanel (panelFile));
    auto& reopened = *again.panel;
    auto& editor = dynamic_cast<VorelPanelEditor&> (*reopened.getEditor (false));
    EXPECT_EQ (juce::String ("background"), editor.getProperty (Ids::uiPanelImageResource).toString());
    EXPECT_NE (nullptr, reopened.getResourceManager().getResource ("background"));
    EXPECT_EQ (7, ccNumberOf (*reopened.getModulatorByName ("cutoff")));
    EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] { return editor.getCanvas()->getBackgroundImage().isValid(); }));
}
