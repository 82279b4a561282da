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

    // Real pointer and key events through the display, aimed at components of the window.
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

        void type (const juce::String& text) const
        {
            x.typeText (text);
            VorelTest::runMessageLoopUntilIdle (200);
        }

        // Types the text into a text field after selecting what it holds, and confirms it with Return.
        // A field shown as a label gets its text editor on the click.
        void enter (juce::Component& field, const juce::String& text) const
        {
            click (field);

            if (auto* label = dynamic_cast<juce::Label*> (&field))
                VorelTest::runMessageLoopUntil ([label] { return label->isBeingEdited(); });

            key (XK_a, true);
            type (text);
            key (XK_Return);
        }
    };

    template <typename Child>
    Child* findChild (juce::Component& parent)
    {
        if (auto* found = dynamic_cast<Child*> (&parent))
            return found;

        for (auto* child : parent.getChildren())
            if (auto* found = findChild<Child> (*child))
                return found;

        return nullptr;
    }

    int ccNumberOf (VorelModulator& modulator)
    {
        auto* message = modulator.getMidiMessage();
        return message != nullptr ? (int) message->getMessageTree().getProperty (Ids::midiMessageVorelNumber) : -1;
    }
}

// A click selects a slider and the pane shows its properties; a new CC number typed into its MIDI
// row reaches the next drag's MIDI; Ctrl+Z takes it back; an image added on the Resources tab
// becomes the canvas background; saved and opened again, the panel keeps it.
TEST (EditorsPanelEditorGui, APaneEditChangesTheMidiUndoesAndTheResourcesTabAddsABackground)
{
    VorelTest::XWindowDriver x;
    ASSERT_TRUE (x.hasDisplay()) << "the display tests run under a display (xvfb-run)";

    auto& dialogs = VorelTest::installAnsweringDialogs();
    VorelTest::TemporaryFolder temp;
    const auto panelFile = temp.folder.getChildFile ("Property Pane Panel.panel");
    ASSERT_TRUE (VorelTest::getFixture ("editors/PropertyPanePanel.panel").copyFileTo (panelFile));

    juce::Image picture (juce::Image::RGB, 420, 240, false);
    picture.clear (picture.getBounds(), juce::Colour (0xffc08020));
    const auto pictureFile = temp.folder.getChildFile ("background.png");
    {
        juce::FileOutputStream out (pictureFile);
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (picture, out));
    }

    {
        VorelTest::LoopbackProgramWindow program (loopName);
        ASSERT_NE (nullptr, program.manager);
        program.window->setBounds (0, 0, 1000, 560);
        auto& loopback = program.loopback;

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

        // The click selects the slider; the pane shows its modulator, MIDI and component.
        user.click (*slider);
        ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return general.getCurrentTree() == cutoff->getObjectTree(); }));
        EXPECT_EQ (juce::StringArray ({ "Modulator", "MIDI", "Component generic", "Component" }), general.getSectionNames());
        user.x.moveMouse (user.window, { 1, 1 });
        CanvasTest::expectScreenShows (x, editor, expected ("PropertyPane-selected.png"));

        // The filter brings the MIDI number's row into view; a new number typed there and confirmed.
        user.enter (pane.getFindProperty().getFilterInput(), "VorelNumber");
        auto* row = general.findRow (Ids::midiMessageVorelNumber);
        ASSERT_NE (nullptr, row);
        juce::Component* field = findChild<juce::TextEditor> (*row);

        if (field == nullptr)
            field = findChild<juce::Label> (*row);

        ASSERT_NE (nullptr, field);
        user.enter (*field, "33");
        EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] { return ccNumberOf (*cutoff) == 33; }));

        // Out of edit mode the next drag sends the new controller number.
        user.key (XK_e, true);
        ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return ! pane.isVisible(); }));
        loopback->clearSentEvents();
        user.drag (*slider, { -140, 0 }, { 280, 0 });
        loopback->waitUntilDelivered();
        const auto sent = loopback->getSentEvents (loopName);
        ASSERT_FALSE (sent.isEmpty());
        EXPECT_TRUE (sent.getReference (sent.size() - 1).message.isControllerOfType (33));

        // Ctrl+Z takes the number back.
        user.key (XK_z, true);
        EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] { return ccNumberOf (*cutoff) == 7; }));

        // Back in edit mode, the Resources tab adds the picture.
        user.key (XK_e, true);
        ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return pane.isShowing(); }));
        user.click (*pane.getTabs().getTabbedButtonBar().getTabButton (1));
        auto& resources = *pane.getResourceEditor();
        ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return resources.isShowing(); }));
        auto* add = findChild<juce::TextButton> (resources);
        ASSERT_NE (nullptr, add);
        ASSERT_EQ (juce::String ("Add"), add->getButtonText());
        dialogs.files = { pictureFile };
        user.click (*add);
        ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return resources.getNumRows() == 1; }));
        EXPECT_EQ (juce::String ("background"), resources.getCellText (0, 1));

        // Nothing selected, the "General" tab shows the editor's image row; the picture is chosen there.
        editor.getSelection()->deselectAll();
        user.click (*pane.getTabs().getTabbedButtonBar().getTabButton (0));
        user.enter (pane.getFindProperty().getFilterInput(), "uiPanelImageResource");
        ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return general.getCurrentTree() == panel.getPanelTree(); }));
        auto* imageRow = general.findRow (Ids::uiPanelImageResource);
        ASSERT_NE (nullptr, imageRow);
        auto* choice = findChild<juce::ComboBox> (*imageRow);
        ASSERT_NE (nullptr, choice);
        user.click (*choice);
        juce::Thread::sleep (300);
        user.key (XK_Down);
        user.key (XK_Down);
        user.key (XK_Return);
        EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] {
            return editor.getProperty (Ids::uiPanelImageResource).toString() == "background"; }));

        auto* canvas = editor.getCanvas();
        EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] { return canvas->getBackgroundImage().isValid(); }));
        user.x.moveMouse (user.window, { 1, 1 });
        CanvasTest::expectScreenShows (x, *canvas, expected ("PropertyPane-background.png"));

        // Saved with Ctrl+S.
        user.key (XK_s, true);
        EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] { return ! panel.hasChangedSinceSaved(); }));
    }

    // Opened again, the panel has the picture as its background and the old controller number.
    VorelTest::LoopbackProgramWindow again (loopName);
    ASSERT_NE (nullptr, again.openPanel (panelFile));
    auto& reopened = *again.panel;
    auto& editor = dynamic_cast<VorelPanelEditor&> (*reopened.getEditor (false));
    EXPECT_EQ (juce::String ("background"), editor.getProperty (Ids::uiPanelImageResource).toString());
    EXPECT_NE (nullptr, reopened.getResourceManager().getResource ("background"));
    EXPECT_EQ (7, ccNumberOf (*reopened.getModulatorByName ("cutoff")));
    EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] { return editor.getCanvas()->getBackgroundImage().isValid(); }));

    VorelDialogs::set (nullptr);
}
