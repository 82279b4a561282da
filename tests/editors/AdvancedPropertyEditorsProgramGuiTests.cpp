// The advanced property editors as a user meets them in the program: a panel opened in edit mode,
// a slider clicked, its row found with the property filter; a colour picked in the colour field's
// selector repaints the slider, a byte typed into the SysEx editor's grid is what the slider's next
// drag sends to the loopback port, and one SysEx row's Copy and another's Paste give the second
// slider the first one's message. Every gesture is a real X event and every step waits for what it
// must show; where the pointer goes is measured on the same panel laid out in this process.
#include "components/ComponentTestSupport.h"
#include "components/VorelColourEditorComponent.h"
#include "components/VorelColourSelectorComp.h"
#include "components/VorelComponent.h"
#include "components/VorelComponentSelection.h"
#include "components/VorelPanelCanvas.h"
#include "editors/VorelColourPropertyComponent.h"
#include "editors/VorelPanelComponentProperties.h"
#include "editors/VorelPanelEditor.h"
#include "editors/VorelPanelFindProperty.h"
#include "editors/VorelPanelProperties.h"
#include "editors/VorelPropertyComponent.h"
#include "editors/VorelSysExEditor.h"
#include "editors/VorelSysExPropertyComponent.h"
#include "application/VorelManager.h"
#include "midi/VorelModulator.h"
#include "panel/VorelPanel.h"
#include "editors/ProgramMirror.h"
#include "support/AnsweringDialogs.h"
#include "support/ExpectedPicture.h"
#include "support/ScreenWaits.h"
#include "support/StoredProgramState.h"
#include "support/ProgramGuiTest.h"
#include "support/ProgramWindowInProcess.h"
#include "core/VorelIds.h"
#include <X11/keysym.h>
#include <functional>

namespace
{
    const juce::Colour panelBackground (0xffc0d0e0);
    constexpr int stepTimeoutMs = 15000;
    const char* const panelTitle = "Special Editors Panel";

    juce::File expectedPicture (const juce::String& name)
    {
        return VorelTest::getFixture ("editors/advanced/" + name);
    }

    // Where things are in the program's windows, as the same panel lays itself out in a window of
    // the same size in this process. Window coordinates, except where a member says otherwise.
    struct Layout
    {
        bool measured = false;
        juce::String failure;

        // The sliders in edit mode and out of it, and a point of the empty canvas.
        juce::Rectangle<int> colourSlider, sysexA, sysexB, sysexARun, sysexBRun;
        juce::Point<int> emptyCanvas;

        // The property filter, and the one row it leaves (the same place for every row).
        juce::Rectangle<int> filterInput, colourRow, colourField, sysexRow, formulaLabel, editButton, copyButton, pasteButton;

        // The colour selector's red slider in its call-out box (box coordinates): where it shows
        // 0 and 255, and the content's area.
        juce::Point<int> redAtZero, redAtFull;
        juce::Rectangle<int> popupContent;

        // The SysEx editor's window: its size and the third byte cell (dialog coordinates).
        juce::Rectangle<int> dialog, thirdCell;
    };

    template <typename Child>
    Child* findChild (juce::Component& parent, const juce::String& name = {})
    {
        if (auto* found = dynamic_cast<Child*> (&parent))
            if (name.isEmpty() || parent.getName() == name)
                return found;

        for (auto* child : parent.getChildren())
            if (auto* found = findChild<Child> (*child, name))
                return found;

        return nullptr;
    }

    Layout measure (const juce::File& panelFile, juce::Point<int> windowSize)
    {
        Layout l;
        EditorsTest::ProgramMirror mirrored (panelFile, windowSize);

        if (mirrored.panel == nullptr || mirrored.editor == nullptr)
        {
            l.failure = "the panel did not open in this process";
            return l;
        }

        auto& panel = *mirrored.panel;
        auto& editor = *mirrored.editor;
        auto& window = *mirrored.mirror.window;
        const auto in = [&mirrored] (juce::Component& c) { return mirrored.in (c); };
        auto* colour = panel.getModulatorByName ("colour");
        auto* a = panel.getModulatorByName ("sysexA");
        auto* b = panel.getModulatorByName ("sysexB");

        if (colour == nullptr || a == nullptr || b == nullptr || editor.getPropertyPane() == nullptr)
        {
            l.failure = "the panel lacks its sliders or its pane";
            return l;
        }

        l.colourSlider = in (*colour->getComponent());
        l.sysexA = in (*a->getComponent());
        l.sysexB = in (*b->getComponent());
        l.emptyCanvas = window.getLocalPoint (editor.getCanvas(), juce::Point<int> (340, 225));

        auto& pane = *editor.getPropertyPane();
        auto& general = *pane.getComponentProperties();
        auto& filter = pane.getFindProperty().getFilterInput();
        l.filterInput = in (filter);

        // A click on the slider, the property's name in the filter and Return, as the user does.
        const auto rowOf = [&] (VorelModulator& modulator, const juce::Identifier& property) -> VorelPropertyComponent*
        {
            editor.getSelection()->selectOnly (modulator.getComponent());

            if (! VorelTest::runMessageLoopUntil ([&] { return general.getCurrentTree() == modulator.getObjectTree(); }))
                return nullptr;

            filter.setText (property.toString(), true);
            pane.getFindProperty().textEditorReturnKeyPressed (filter);
            VorelTest::runMessageLoopUntil ([&] { return general.findRow (property) != nullptr; });
            VorelTest::runMessageLoopUntilIdle();
            return dynamic_cast<VorelPropertyComponent*> (general.findRow (property));
        };

        auto* colourRow = rowOf (*colour, Ids::uiSliderTrackColour);
        auto* colourEditor = colourRow != nullptr ? dynamic_cast<VorelColourPropertyComponent*> (colourRow->getEditor()) : nullptr;

        if (colourEditor == nullptr)
        {
            l.failure = "no colour row for uiSliderTrackColour";
            return l;
        }

        l.colourRow = in (*colourRow);
        auto& field = colourEditor->getColourEditor();
        l.colourField = in (field);

        // The field's pop-up, opened as its right click opens it.
        const auto centre = field.getLocalBounds().getCentre().toFloat();
        const juce::MouseEvent rightClick (juce::Desktop::getInstance().getMainMouseSource(), centre,
                                           juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier
                                                               | juce::ModifierKeys::popupMenuClickModifier),
                                           0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &field, &field, juce::Time::getCurrentTime(),
                                           centre, juce::Time::getCurrentTime(), 1, false);
        field.mouseDown (rightClick);
        VorelTest::runMessageLoopUntil ([&field] { return field.getPopup() != nullptr
                                                          && field.getPopup()->findParentComponentOfClass<juce::CallOutBox>() != nullptr; });
        auto* popup = dynamic_cast<VorelColourSelectorComp*> (field.getPopup());
        auto* box = popup != nullptr ? popup->findParentComponentOfClass<juce::CallOutBox>() : nullptr;
        auto* red = popup != nullptr ? findChild<juce::Slider> (popup->getSelector(), "red") : nullptr;

        if (box == nullptr || red == nullptr)
        {
            l.failure = "the colour field's selector has no red slider in a call-out box";
            return l;
        }

        const auto along = [&] (double value)
        {
            return box->getLocalPoint (red, juce::Point<int> (juce::roundToInt (red->getPositionOfValue (value)), red->getHeight() / 2));
        };
        l.redAtZero = along (0.0);
        l.redAtFull = along (255.0);
        l.popupContent = box->getLocalArea (popup, popup->getLocalBounds());
        box->dismiss();
        VorelTest::runMessageLoopUntilIdle();

        auto* sysexRow = rowOf (*a, Ids::midiMessageSysExFormula);
        auto* sysex = sysexRow != nullptr ? dynamic_cast<VorelSysExPropertyComponent*> (sysexRow->getEditor()) : nullptr;

        if (sysex == nullptr)
        {
            l.failure = "no SysEx row for midiMessageSysExFormula";
            return l;
        }

        l.sysexRow = in (*sysexRow);
        l.formulaLabel = in (sysex->getFormulaLabel());
        l.editButton = in (sysex->getEditButton());
        l.copyButton = in (sysex->getCopyButton());
        l.pasteButton = in (sysex->getPasteButton());

        sysex->getEditButton().triggerClick();
        VorelTest::runMessageLoopUntil ([sysex] { return sysex->getOpenEditor() != nullptr; });

        if (auto* open = sysex->getDialog(); open != nullptr && sysex->getOpenEditor()->getNumCells() >= 3)
        {
            auto& cell = sysex->getOpenEditor()->getCell (2);
            l.dialog = open->getLocalBounds();
            l.thirdCell = open->getLocalArea (&cell, cell.getLocalBounds());
            open->setVisible (false);
        }
        else
        {
            l.failure = "the SysEx editor did not open with its cells";
            return l;
        }

        editor.setProperty (Ids::uiPanelEditMode, false, false);
        VorelTest::runMessageLoopUntilIdle();
        l.sysexARun = in (*a->getComponent());
        l.sysexBRun = in (*b->getComponent());
        l.measured = true;
        return l;
    }

    using VorelTest::LoopbackPorts;

    struct EditorsAdvancedPropertyEditorsProgramGui : public VorelTest::ProgramGuiTest
    {
        const LoopbackPorts ports { "Loop" };
        VorelTest::RunningProgram program;
        unsigned long window = 0;
        Layout layout;

        int pid() const                                         { return program.pid; }
        juce::Point<int> origin (unsigned long w) const         { return x.getScreenBounds (w).getPosition(); }

        juce::Image grab (juce::Rectangle<int> screenArea) const
        {
            return VorelTest::grabArea (x, screenArea);
        }

        // Kept in the temporary folder for a look when a comparison fails.
        static void keep (const juce::Image& image, const juce::String& name)
        {
            const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("actual-" + name);
            file.deleteFile();
            juce::FileOutputStream out (file);
            juce::PNGImageFormat().writeImageToStream (image, out);
        }

        bool waitFor (const std::function<bool()>& condition, int timeoutMs = stepTimeoutMs) const
        {
            return VorelTest::waitFor (condition, timeoutMs);
        }

        // Waits until the area of the screen looks like the expected picture.
        ::testing::AssertionResult waitForPicture (juce::Rectangle<int> screenArea, const juce::String& name,
                                                   double share = 0.97) const
        {
            return VorelTest::waitForPicture (x, screenArea, expectedPicture (name), share, stepTimeoutMs);
        }

        // The SysEx row's formula, which must show every byte: a byte more or less than the
        // picture's fails it.
        ::testing::AssertionResult waitForFormula (const juce::String& name) const
        {
            return waitForPicture (onScreen (layout.formulaLabel), name, 0.995);
        }

        // The keys go to the window that has the keyboard: wait until one of the program's has it.
        bool waitForProgramKeyboard() const
        {
            return waitFor ([this] { return x.getProcessId (x.getFocusedWindow()) == pid(); });
        }

        juce::Rectangle<int> onScreen (juce::Rectangle<int> inWindow) const    { return inWindow + origin (window); }

        // Whether the panel's background shows around the point: most of the pixels, since the edit
        // mode's grid crosses it.
        bool isBackground (const juce::Image& screen, juce::Point<int> inWindow) const
        {
            const auto p = inWindow + origin (window);
            int plain = 0;

            for (int dy = -4; dy <= 4; ++dy)
                for (int dx = -4; dx <= 4; ++dx)
                    plain += CanvasTest::near (screen.getPixelAt (p.x + dx, p.y + dy), panelBackground, 3) ? 1 : 0;

            return plain > 81 / 2;
        }

        // Starts the program on the fixture panel, in edit mode, waits for its window to settle and
        // measures it, and waits for the panel to be painted.
        ::testing::AssertionResult open()
        {
            auto started = startWithPanel (program, "editors/advanced/AdvancedEditorsPanel.panel",
                                           juce::String (panelTitle) + ".panel", panelTitle, window);

            if (! started)
                return started;

            juce::Rectangle<int> bounds;

            if (auto settled = EditorsTest::settleAtTopLeft (x, window, bounds, stepTimeoutMs); ! settled)
                return settled;

            // A copy of its own: the panel laid out here must not touch the program's file.
            layout = measure (copyFixture ("editors/advanced/AdvancedEditorsPanel.panel", "Measured.panel"),
                              { bounds.getWidth(), bounds.getHeight() });

            if (! layout.measured)
                return ::testing::AssertionFailure() << layout.failure;

            if (! waitFor ([this] { return isBackground (x.grabScreen(), layout.emptyCanvas); }))
            {
                keep (x.grabScreen(), "advanced-editors-start.png");
                return ::testing::AssertionFailure() << "the panel never showed at " << layout.emptyCanvas.toString()
                                                     << " of the window " << x.getScreenBounds (window).toString();
            }

            return ::testing::AssertionSuccess();
        }

        void clickAt (unsigned long w, juce::Point<int> inWindow) const
        {
            x.click (w, inWindow);
        }

        // A click on the slider selects it (edit mode); the property's name typed into the filter and
        // Return leave its row alone in the pane.
        ::testing::AssertionResult selectAndFilter (juce::Rectangle<int> slider, const juce::String& property)
        {
            clickAt (window, slider.getCentre());
            clickAt (window, layout.filterInput.getCentre());

            if (! waitForProgramKeyboard())
                return ::testing::AssertionFailure() << "the program has no keyboard focus";

            x.pressKey (XK_a, true);
            x.typeText (property);
            x.pressKey (XK_Return, false);
            return ::testing::AssertionSuccess();
        }

        juce::StringArray received() const
        {
            return juce::StringArray::fromLines (home.getChildFile ("received.txt").loadFileAsString().trim());
        }

        // Out of edit mode (Ctrl+E at the panel's window, once the pane has gone), a drag along the
        // slider from its left end to its right; waits for the message of its last value to come
        // back from the loopback port.
        ::testing::AssertionResult leaveEditModeAndDrag (juce::Rectangle<int> runSlider, const juce::String& lastMessage)
        {
            const auto filterShot = grab (onScreen (layout.filterInput));
            clickAt (window, layout.emptyCanvas);

            if (! x.waitForKeyboardFocus (window, stepTimeoutMs))
                return ::testing::AssertionFailure() << "the panel's window did not take the keyboard";

            x.pressKey (XK_e, true);

            if (! waitFor ([&] { return VorelTest::matchingShare (grab (onScreen (layout.filterInput)), filterShot, 24) < 0.5; }))
                return ::testing::AssertionFailure() << "the pane did not go with edit mode";

            x.drag (window, { runSlider.getX() + 4, runSlider.getCentreY() }, { runSlider.getRight() + 40, runSlider.getCentreY() }, 12);

            if (! waitFor ([&] { return received().contains (lastMessage); }))
                return ::testing::AssertionFailure() << "no " << lastMessage << " came back; received:\n"
                                                     << received().joinIntoString ("\n");

            return ::testing::AssertionSuccess();
        }
    };
}

// The slider's track colour picked in the colour field's selector: the red slider dragged to its
// left end turns magenta into blue, and the slider on the canvas repaints in it.
TEST_F (EditorsAdvancedPropertyEditorsProgramGui, AColourPickedInTheSelectorRepaintsTheSlider)
{
    ASSERT_TRUE (open());
    ASSERT_TRUE (selectAndFilter (layout.colourSlider, "uiSliderTrackColour"));
    ASSERT_TRUE (waitForPicture (onScreen (layout.colourRow), "colour-row-magenta.png"));

    const auto blueShows = [this]
    {
        const auto shot = grab (onScreen (layout.colourSlider));

        for (int py = 0; py < shot.getHeight(); ++py)
            for (int px = 0; px < shot.getWidth(); ++px)
                if (const auto c = shot.getPixelAt (px, py); c.getBlue() > 150 && c.getRed() < 40 && c.getGreen() < 40)
                    return true;

        return false;
    };
    ASSERT_FALSE (blueShows()) << "the track starts magenta";

    // The right click opens the selector in its call-out box, a pop-up window of its own.
    x.rightClick (window, layout.colourField.getCentre());
    ASSERT_TRUE (x.waitForPopup (pid(), true, stepTimeoutMs)) << "no selector opened";
    const auto box = x.findPopup (pid());
    ASSERT_TRUE (waitForPicture (layout.popupContent + origin (box), "colour-selector-magenta.png"));

    x.drag (box, layout.redAtFull, layout.redAtZero - juce::Point<int> (30, 0), 10);
    ASSERT_TRUE (waitFor (blueShows)) << "the slider did not repaint in the picked colour";
    EXPECT_TRUE (waitForPicture (layout.popupContent + origin (box), "colour-selector-blue.png"));

    // A click outside closes the selector (on the row's name, which keeps the slider selected);
    // the row and the slider show blue.
    clickAt (window, { layout.colourRow.getX() + 8, layout.colourRow.getCentreY() });
    ASSERT_TRUE (x.waitForPopup (pid(), false, stepTimeoutMs)) << "the selector stayed open";
    EXPECT_TRUE (waitForPicture (onScreen (layout.colourRow), "colour-row-blue.png"));
    EXPECT_TRUE (waitForPicture (onScreen (layout.colourSlider), "colour-slider-blue.png"));
    EXPECT_TRUE (program.isRunning());
}

// A byte typed into the third cell of the SysEx editor's grid reaches the slider's formula; out of
// edit mode its next drag sends the new bytes to the loopback port.
TEST_F (EditorsAdvancedPropertyEditorsProgramGui, AByteEditedInTheGridIsSentByTheNextDrag)
{
    ASSERT_TRUE (open());
    ASSERT_TRUE (selectAndFilter (layout.sysexA, "midiMessageSysExFormula"));
    ASSERT_TRUE (waitForFormula ("sysex-formula-a.png"));

    // Edit opens the grid in a window of its own, titled with the panel, the slider and the property.
    clickAt (window, layout.editButton.getCentre());
    unsigned long dialog = 0;
    ASSERT_TRUE (x.waitForWindow (juce::String (panelTitle) + "/sysexA/midiMessageSysExFormula", stepTimeoutMs, dialog, pid()));
    ASSERT_TRUE (x.waitForShown (dialog, true, stepTimeoutMs));

    // A click on its empty header gives it the keyboard, should it not have it yet.
    clickAt (dialog, { layout.dialog.getRight() - 40, 12 });
    ASSERT_TRUE (x.waitForKeyboardFocus (dialog, stepTimeoutMs)) << "the SysEx editor did not take the keyboard";
    ASSERT_TRUE (waitForPicture (x.getScreenBounds (dialog), "sysex-editor-opened.png"));

    // The third cell: "01" replaced by "42", confirmed with Return.
    clickAt (dialog, layout.thirdCell.getCentre());
    x.pressKey (XK_a, true);
    x.typeText ("42");
    x.pressKey (XK_Return, false);
    x.moveMouse (dialog, { layout.dialog.getRight() - 8, layout.dialog.getBottom() - 8 });
    ASSERT_TRUE (waitForPicture (x.getScreenBounds (dialog), "sysex-editor-edited.png"));

    // Closed, the editor uncovers the row, which shows the new formula.
    ASSERT_TRUE (x.requestClose (dialog));
    ASSERT_TRUE (x.waitForShown (dialog, false, stepTimeoutMs)) << "the SysEx editor stayed open";
    ASSERT_TRUE (waitForFormula ("sysex-formula-a-edited.png")) << "the row shows the new formula";

    ASSERT_TRUE (leaveEditModeAndDrag (layout.sysexARun, "f0 7d 42 7f f7"));

    for (const auto& line : received())
        EXPECT_FALSE (line.startsWith ("f0 7d 01")) << "the old formula was sent: " << line;

    EXPECT_TRUE (program.isRunning());
}

// The first slider's formula copied with its row's Copy icon and pasted into the second slider's
// row: the second slider's drag sends the first one's message.
TEST_F (EditorsAdvancedPropertyEditorsProgramGui, OneSysExRowIsCopiedAndPastedIntoAnother)
{
    ASSERT_TRUE (open());
    ASSERT_TRUE (selectAndFilter (layout.sysexA, "midiMessageSysExFormula"));
    ASSERT_TRUE (waitForFormula ("sysex-formula-a.png"));
    clickAt (window, layout.copyButton.getCentre());

    // The filter stays while another slider is selected: its row comes in the same place.
    clickAt (window, layout.sysexB.getCentre());
    ASSERT_TRUE (waitForFormula ("sysex-formula-b.png"));
    clickAt (window, layout.pasteButton.getCentre());
    x.moveMouse (window, layout.emptyCanvas);
    ASSERT_TRUE (waitForFormula ("sysex-formula-a.png")) << "the second row shows the first formula";

    ASSERT_TRUE (leaveEditModeAndDrag (layout.sysexBRun, "f0 7d 01 7f f7"));

    for (const auto& line : received())
        EXPECT_FALSE (line.startsWith ("f0 7d 02")) << "the second slider's old formula was sent: " << line;

    EXPECT_TRUE (program.isRunning());
}
