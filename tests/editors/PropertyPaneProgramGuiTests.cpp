// The property pane as a user meets it in the program, at the window's first size: a rotary slider
// clicked in edit mode, each of its rows found with the property filter, changed, undone with
// Ctrl+Z and changed again; the rows of a script method and a SysEx formula fit the pane; digits
// typed into a colour field stand out from it; View > "Property IDs/Names" relabels the rows at once;
// and the saved file holds what the gestures chose. Every gesture is a real X event and every step
// waits for what it must show; where the pointer goes is measured on the same panel laid out in a
// window of the same size in this process.
#include "components/ComponentTestSupport.h"
#include "components/VorelComponent.h"
#include "components/VorelComponentSelection.h"
#include "components/VorelColourEditorComponent.h"
#include "editors/VorelBooleanPropertyComponent.h"
#include "editors/VorelChoicePropertyComponent.h"
#include "editors/VorelColourPropertyComponent.h"
#include "editors/VorelExpressionProperty.h"
#include "editors/VorelLuaMethodProperty.h"
#include "editors/VorelMultiMidiAlert.h"
#include "editors/VorelMultiMidiPropertyComponent.h"
#include "editors/VorelPanelComponentProperties.h"
#include "editors/VorelPanelEditor.h"
#include "editors/VorelPanelFindProperty.h"
#include "editors/VorelPanelProperties.h"
#include "editors/VorelPropertyComponent.h"
#include "editors/VorelSliderPropertyComponent.h"
#include "editors/VorelSysExPropertyComponent.h"
#include "application/VorelManager.h"
#include "midi/VorelModulator.h"
#include "panel/VorelPanel.h"
#include "editors/ProgramMirror.h"
#include "support/AnsweringDialogs.h"
#include "support/EditorMenuBar.h"
#include "support/ExpectedPicture.h"
#include "support/ProgramGuiTest.h"
#include "support/ProgramWindowInProcess.h"
#include "support/ScreenWaits.h"
#include "core/VorelIds.h"
#include <X11/keysym.h>
#include <functional>

namespace
{
    const juce::Colour panelBackground (0xffc0d0e0);
    constexpr int stepTimeoutMs = 15000;

    juce::File expectedPicture (const juce::String& name)
    {
        return VorelTest::getFixture ("editors/pane/" + name);
    }

    // One row left alone by the filter: the row and its editor, in window coordinates.
    struct RowPlace
    {
        juce::Rectangle<int> row, editor, label;
    };

    // Where things are in the program's window, as the same panel lays itself out in a window of the
    // same size in this process.
    struct Layout
    {
        bool measured = false;
        juce::String failure;

        juce::Rectangle<int> knob, filterInput, pane, window;
        juce::Point<int> emptyCanvas;
        std::map<juce::String, RowPlace> rows;
        juce::Rectangle<int> methodCombo, sysexPaste, sysexEdit, formulaLabel, multiAdd, expression;
        // The multi-message composer's buttons, in its own window.
        juce::Rectangle<int> composerOk, composerCancel;
    };

    Layout measure (const juce::File& panelFile, juce::Point<int> windowSize, const juce::String& modulatorName,
                    const juce::StringArray& properties)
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
        auto* knob = panel.getModulatorByName (modulatorName);

        if (knob == nullptr || knob->getComponent() == nullptr || editor.getPropertyPane() == nullptr)
        {
            l.failure = "the panel lacks its slider or its pane";
            return l;
        }

        l.window = window.getLocalBounds();
        l.knob = in (*knob->getComponent());
        l.pane = in (*editor.getPropertyPane());
        l.emptyCanvas = window.getLocalPoint (editor.getCanvas(), juce::Point<int> (250, 250));

        auto& pane = *editor.getPropertyPane();
        auto& general = *pane.getComponentProperties();
        auto& filter = pane.getFindProperty().getFilterInput();
        l.filterInput = in (filter);
        editor.getSelection()->selectOnly (knob->getComponent());

        if (! VorelTest::runMessageLoopUntil ([&] { return general.getCurrentTree() == knob->getObjectTree(); }))
        {
            l.failure = "the pane did not show the slider";
            return l;
        }

        for (const auto& name : properties)
        {
            const juce::Identifier property (name);
            filter.setText (name, true);
            pane.getFindProperty().textEditorReturnKeyPressed (filter);
            VorelTest::runMessageLoopUntil ([&] { return general.findRow (property) != nullptr; });
            VorelTest::runMessageLoopUntilIdle();
            auto* row = dynamic_cast<VorelPropertyComponent*> (general.findRow (property));

            if (row == nullptr || row->getEditor() == nullptr)
            {
                l.failure = "no row for " + name;
                return l;
            }

            const auto rowArea = in (*row);
            const auto editorArea = in (*row->getEditor());
            l.rows[name] = { rowArea, editorArea, rowArea.withRight (editorArea.getX()) };

            if (auto* method = dynamic_cast<VorelLuaMethodProperty*> (row->getEditor()))
                l.methodCombo = in (method->getMethodSelector());

            if (auto* sysex = dynamic_cast<VorelSysExPropertyComponent*> (row->getEditor()))
            {
                l.sysexPaste = in (sysex->getPasteButton());
                l.sysexEdit = in (sysex->getEditButton());
                l.formulaLabel = in (sysex->getFormulaLabel());
            }

            if (auto* multi = dynamic_cast<VorelMultiMidiPropertyComponent*> (row->getEditor()))
            {
                l.multiAdd = in (multi->getButton ("Add"));

                // The composer as the Add button sizes it; its buttons in its own window.
                auto& composer = multi->getComposer();

                if (composer.getWidth() == 0)
                    composer.setSize (400, composer.getHeight());

                for (auto* child : composer.getChildren())
                    if (auto* button = dynamic_cast<juce::TextButton*> (child))
                        (button->getName() == "OK" ? l.composerOk : l.composerCancel) = button->getBounds();
            }

            if (auto* expression = dynamic_cast<VorelExpressionProperty*> (row->getEditor()))
                l.expression = in (expression->getTextEditor());

            if (auto* colour = dynamic_cast<VorelColourPropertyComponent*> (row->getEditor()))
                l.rows[name].editor = in (colour->getColourEditor());
        }

        l.measured = true;
        return l;
    }

    struct EditorsPropertyPaneProgramGui : public VorelTest::ProgramGuiTest
    {
        VorelTest::RunningProgram program;
        unsigned long window = 0;
        juce::File panelFile;
        Layout layout;

        int pid() const                                         { return program.pid; }
        juce::Point<int> origin() const                         { return x.getScreenBounds (window).getPosition(); }
        juce::Rectangle<int> onScreen (juce::Rectangle<int> inWindow) const    { return inWindow + origin(); }
        juce::Image grab (juce::Rectangle<int> inWindow) const  { return VorelTest::grabArea (x, onScreen (inWindow)); }

        bool waitFor (const std::function<bool()>& condition) const
        {
            return VorelTest::waitFor (condition, stepTimeoutMs);
        }

        // Waits until the area of the window looks like the expected picture.
        ::testing::AssertionResult waitForPicture (juce::Rectangle<int> inWindow, const juce::String& name,
                                                   double share = 0.99) const
        {
            return VorelTest::waitForPicture (x, onScreen (inWindow), expectedPicture (name), share, stepTimeoutMs);
        }

        // The keys go to the window that has the keyboard: wait until one of the program's has it.
        ::testing::AssertionResult programHasKeyboard() const
        {
            if (waitFor ([this] { return x.getProcessId (x.getFocusedWindow()) == pid(); }))
                return ::testing::AssertionSuccess();

            return ::testing::AssertionFailure() << "the program has no keyboard focus";
        }

        ::testing::AssertionResult controlKey (unsigned long keySymbol) const
        {
            auto has = programHasKeyboard();

            if (has)
                x.pressKey (keySymbol, true);

            return has;
        }

        bool isBackground (const juce::Image& screen, juce::Point<int> inWindow) const
        {
            const auto p = inWindow + origin();
            int plain = 0;

            for (int dy = -4; dy <= 4; ++dy)
                for (int dx = -4; dx <= 4; ++dx)
                    plain += CanvasTest::near (screen.getPixelAt (p.x + dx, p.y + dy), panelBackground, 3) ? 1 : 0;

            return plain > 81 / 2;
        }

        // Starts the program on a copy of the fixture (its file named after the panel), in edit mode
        // at its first size, and measures the modulator's rows.
        ::testing::AssertionResult open (const juce::String& fixture, const juce::String& panelTitle,
                                         const juce::String& modulator, const juce::StringArray& properties)
        {
            panelFile = copyFixture ("editors/pane/" + fixture, panelTitle + ".panel");
            auto started = startAndWaitForWindow (program, { panelFile.getFullPathName() }, panelTitle, window);

            if (! started)
                return started;

            juce::Rectangle<int> bounds;

            if (auto settled = EditorsTest::settleAtTopLeft (x, window, bounds, stepTimeoutMs); ! settled)
                return settled;

            layout = measure (copyFixture ("editors/pane/" + fixture, "Measured.panel"),
                              { bounds.getWidth(), bounds.getHeight() }, modulator, properties);

            if (! layout.measured)
                return ::testing::AssertionFailure() << layout.failure;

            if (! waitFor ([this] { return isBackground (x.grabScreen(), layout.emptyCanvas); }))
                return ::testing::AssertionFailure() << "the panel never showed at " << layout.emptyCanvas.toString();

            return ::testing::AssertionSuccess();
        }

        // A click that gives the window the keyboard: after a window of the program's own closed,
        // no window manager hands the keyboard back, and the first click may only take it; a user
        // clicks again then.
        ::testing::AssertionResult clickForKeyboard (juce::Point<int> inWindow) const
        {
            for (int attempt = 0; attempt < 3; ++attempt)
            {
                x.click (window, inWindow);

                if (x.waitForKeyboardFocus (window, 2000))
                    return ::testing::AssertionSuccess();
            }

            return ::testing::AssertionFailure() << "the panel's window did not take the keyboard";
        }

        // The property's name typed into the filter and Return leave its row alone in the pane.
        ::testing::AssertionResult filterFor (const juce::String& property)
        {
            if (auto clicked = clickForKeyboard (layout.filterInput.getCentre()); ! clicked)
                return clicked;

            x.pressKey (XK_a, true);
            x.typeText (property);
            x.pressKey (XK_Return, false);
            return ::testing::AssertionSuccess();
        }

        // A click on a combo box opens its list on the current choice; the arrow keys move from
        // there and Return chooses.
        ::testing::AssertionResult chooseInCombo (juce::Rectangle<int> combo, unsigned long arrow, int presses)
        {
            x.click (window, combo.getCentre());

            if (! x.waitForPopup (pid(), true, stepTimeoutMs))
                return ::testing::AssertionFailure() << "the combo box opened no list";

            for (int i = 0; i < presses; ++i)
                x.pressKey (arrow, false);

            x.pressKey (XK_Return, false);

            if (! x.waitForPopup (pid(), false, stepTimeoutMs))
                return ::testing::AssertionFailure() << "the list stayed open";

            return ::testing::AssertionSuccess();
        }

        // The View menu's fourth entry, after the two zooms and "Refresh property lists".
        ::testing::AssertionResult viewPropertyIdsOrNames()
        {
            x.click (window, VorelTest::EditorMenuBar::itemCentre (2));

            if (! x.waitForPopup (pid(), true, stepTimeoutMs))
                return ::testing::AssertionFailure() << "the View menu did not open";

            for (int i = 0; i < 4; ++i)
                x.pressKey (XK_Down, false);

            x.pressKey (XK_Return, false);

            if (! x.waitForPopup (pid(), false, stepTimeoutMs))
                return ::testing::AssertionFailure() << "the View menu stayed open";

            return ::testing::AssertionSuccess();
        }

        // A click on the empty canvas gives it the keys; Ctrl+S saves into the panel's file, which is
        // read back once it changed (null when it did not).
        std::unique_ptr<juce::XmlElement> save()
        {
            const auto savedBefore = panelFile.loadFileAsString();
            x.click (window, layout.emptyCanvas);

            if (! x.waitForKeyboardFocus (window, stepTimeoutMs) || ! controlKey (XK_s)
                || ! waitFor ([&] { return panelFile.loadFileAsString() != savedBefore; }))
                return {};

            return juce::parseXML (panelFile);
        }

        // Waits until no window of the program with that title is on the screen.
        bool waitForNoWindow (const juce::String& title) const
        {
            return waitFor ([&]
            {
                const auto w = x.findWindow (title, pid());
                return w == 0 || ! x.isShown (w);
            });
        }

        // The number of pixels of the area that stand out from its most common colour by at least
        // the difference in brightness: the strokes of text drawn on it.
        int strokesOn (const juce::Image& shot, float difference) const
        {
            std::map<juce::uint32, int> counts;

            for (int py = 0; py < shot.getHeight(); ++py)
                for (int px = 0; px < shot.getWidth(); ++px)
                    ++counts[shot.getPixelAt (px, py).getARGB()];

            juce::uint32 common = 0;
            int most = 0;

            for (const auto& [argb, n] : counts)
                if (n > most)
                    std::tie (common, most) = std::tie (argb, n);

            const auto paper = juce::Colour (common).getPerceivedBrightness();
            int strokes = 0;

            for (int py = 0; py < shot.getHeight(); ++py)
                for (int px = 0; px < shot.getWidth(); ++px)
                    strokes += std::abs (shot.getPixelAt (px, py).getPerceivedBrightness() - paper) >= difference ? 1 : 0;

            return strokes;
        }

        // A click on the colour field opens its digits; all of them replaced by the typed ones, the
        // digits must stand out from the field before Return confirms them.
        ::testing::AssertionResult typeColourDigits (const juce::String& digits)
        {
            const auto field = layout.rows["uiSliderTrackColour"].editor;
            const auto before = grab (field);
            x.click (window, field.getCentre());

            if (auto has = programHasKeyboard(); ! has)
                return has;

            x.pressKey (XK_a, true);
            x.typeText (digits);
            x.moveMouse (window, layout.emptyCanvas);

            // The field's inner part, away from its outline, with the eight typed digits on it.
            const auto inner = field.reduced (3, 3);
            juce::Image shot;

            if (! waitFor ([&] { shot = grab (inner); return strokesOn (shot, 0.5f) >= 30 && VorelTest::matchingShare (grab (field), before, 8) < 0.98; }))
                return ::testing::AssertionFailure() << "the digits " << digits << " do not stand out: "
                                                     << strokesOn (shot, 0.5f) << " pixels do";

            x.pressKey (XK_Return, false);
            return ::testing::AssertionSuccess();
        }
    };
}

TEST_F (EditorsPropertyPaneProgramGui, RowsFollowUndoFitThePaneAndTheSavedFileHoldsTheChoices)
{
    ASSERT_TRUE (open ("PaneFollowsPanel.panel", "Pane Follows", "knob",
                       { "uiSliderStyle", "modulatorMute", "modulatorLinkedToComponent", "luaModulatorValueChange",
                         "midiMessageSysExFormula", "midiMessageChannel", "uiSliderTrackColour" }));

    // The pane at the window's first size leaves the canvas most of the window, and is wide enough
    // for the script method's name beside its buttons and the SysEx row's paste icon.
    EXPECT_TRUE (layout.window.contains (layout.sysexPaste)) << "the paste icon is off the window: " << layout.sysexPaste.toString();
    EXPECT_TRUE (layout.pane.contains (layout.sysexPaste));
    EXPECT_GE (layout.methodCombo.getWidth(), 120) << "window " << layout.window.toString();
    EXPECT_GE (layout.rows["uiSliderStyle"].label.getWidth(), 80);

    x.click (window, layout.knob.getCentre());
    // Each row: changed, undone with Ctrl+Z (the row shows the old state again, as the canvas does),
    // and changed again, which is stored again. Rotary is the fourth style, LinearBar the one above
    // it; "Component" is the link below "Modulator".
    const struct
    {
        const char* property;
        const char* before;
        const char* after;
        std::function<::testing::AssertionResult (juce::Rectangle<int>)> change;
    } edits[] = {
        { "uiSliderStyle", "style-rotary.png", "style-linearbar.png",
          [this] (juce::Rectangle<int> editor) { return chooseInCombo (editor, XK_Up, 1); } },
        { "modulatorMute", "mute-off.png", "mute-on.png",
          [this] (juce::Rectangle<int> editor) { x.click (window, editor.getCentre()); return ::testing::AssertionSuccess(); } },
        { "modulatorLinkedToComponent", "linked-modulator.png", "linked-component.png",
          [this] (juce::Rectangle<int> editor) { return chooseInCombo (editor, XK_Down, 1); } },
    };

    for (const auto& e : edits)
    {
        ASSERT_TRUE (filterFor (e.property));
        const auto place = layout.rows[e.property];
        ASSERT_TRUE (waitForPicture (place.row, e.before)) << e.property;
        ASSERT_TRUE (e.change (place.editor)) << e.property;
        ASSERT_TRUE (waitForPicture (place.row, e.after)) << e.property;
        ASSERT_TRUE (controlKey (XK_z));
        ASSERT_TRUE (waitForPicture (place.row, e.before)) << e.property << ": the row did not follow the undo";
        ASSERT_TRUE (e.change (place.editor)) << e.property;
        ASSERT_TRUE (waitForPicture (place.row, e.after)) << e.property;
    }

    // The script method's row shows the method's name; the SysEx row its formula and its icons.
    ASSERT_TRUE (filterFor ("luaModulatorValueChange"));
    EXPECT_TRUE (waitForPicture (layout.rows["luaModulatorValueChange"].row, "method-row.png"));
    ASSERT_TRUE (filterFor ("midiMessageSysExFormula"));
    EXPECT_TRUE (waitForPicture (layout.rows["midiMessageSysExFormula"].row, "sysex-row.png"));

    // The channel's bar dragged from its left part to its right part: a whole channel is stored.
    ASSERT_TRUE (filterFor ("midiMessageChannel"));
    const auto channel = layout.rows["midiMessageChannel"].editor;
    const auto channelBefore = grab (channel);
    x.drag (window, { channel.getX() + channel.getWidth() / 5, channel.getCentreY() },
            { channel.getX() + channel.getWidth() * 3 / 5, channel.getCentreY() }, 8);
    ASSERT_TRUE (waitFor ([&] { return VorelTest::matchingShare (grab (channel), channelBefore, 8) < 0.97; }))
        << "the channel bar did not move";

    // The track colour, black: white digits typed on it stand out, and so do black ones on white.
    ASSERT_TRUE (filterFor ("uiSliderTrackColour"));
    const auto colourRow = layout.rows["uiSliderTrackColour"];
    ASSERT_TRUE (waitForPicture (colourRow.row, "colour-black.png"));
    ASSERT_TRUE (typeColourDigits ("FFFFFFFF"));
    ASSERT_TRUE (waitForPicture (colourRow.row, "colour-white.png"));
    ASSERT_TRUE (typeColourDigits ("FF000000"));
    ASSERT_TRUE (waitForPicture (colourRow.row, "colour-black.png"));

    // View > "Property IDs/Names": the shown row is labelled with its identifier at once, with no
    // other selection, refresh or tab.
    ASSERT_TRUE (viewPropertyIdsOrNames());
    EXPECT_TRUE (waitForPicture (colourRow.label, "colour-label-id.png")) << "the label did not change";

    auto saved = save();
    ASSERT_NE (nullptr, saved);
    auto* modulator = saved->getChildByName ("modulator");
    ASSERT_NE (nullptr, modulator);
    auto* component = modulator->getChildByName ("component");
    auto* midi = modulator->getChildByName ("midi");
    ASSERT_TRUE (component != nullptr && midi != nullptr);

    EXPECT_EQ (juce::String ("LinearBar"), component->getStringAttribute ("uiSliderStyle"));
    EXPECT_TRUE (modulator->getBoolAttribute ("modulatorMute"));
    EXPECT_EQ (1, modulator->getIntAttribute ("modulatorLinkedToComponent"));
    EXPECT_EQ (juce::String ("ff000000"), component->getStringAttribute ("uiSliderTrackColour"));
    EXPECT_EQ (juce::String ("onKnobChange"), modulator->getStringAttribute ("luaModulatorValueChange"));

    const auto channelText = midi->getStringAttribute ("midiMessageChannel");
    EXPECT_TRUE (channelText.containsOnly ("0123456789") && channelText.getIntValue() > 1)
        << "a whole channel, moved from 1: " << channelText;

    ASSERT_TRUE (x.requestClose (window));
    EXPECT_NE (-1, program.waitForExit (30000));
}

// The editors' own windows: the multi-message composer leaves the screen on OK, Escape and Cancel;
// an expression that does not parse warns once, and the editor takes the keys to mend it; a formula
// typed into the SysEx row after its editor was closed is stored as typed, as one step; the MIDI
// settings say "No device selected" for a stored "-- None"; an exported list that no program can
// show says where it was written.
TEST_F (EditorsPropertyPaneProgramGui, TheEditorsWindowsCloseWarnOnceAndKeepWhatWasTyped)
{
    ASSERT_TRUE (open ("DialogsPanel.panel", "Dialogs Panel", "multi",
                       { "midiMessageMultiList", "modulatorValueExpression", "midiMessageSysExFormula" }));
    x.click (window, layout.knob.getCentre());

    // Add, three times: OK adds the item, Escape and Cancel add nothing; the window goes each time.
    ASSERT_TRUE (filterFor ("midiMessageMultiList"));

    for (const auto* close : { "OK", "Escape", "Cancel" })
    {
        x.click (window, layout.multiAdd.getCentre());
        unsigned long composer = 0;
        ASSERT_TRUE (x.waitForWindow ("Add MIDI message", stepTimeoutMs, composer, pid())) << close;
        ASSERT_TRUE (x.waitForShown (composer, true, stepTimeoutMs)) << close;

        if (juce::String (close) == "Escape")
        {
            // A click on its message gives it the keys, should the pointer have left them elsewhere.
            x.click (composer, { 20, 12 });
            ASSERT_TRUE (x.waitForKeyboardFocus (composer, stepTimeoutMs));
            x.pressKey (XK_Escape, false);
        }
        else
        {
            x.click (composer, (juce::String (close) == "OK" ? layout.composerOk : layout.composerCancel).getCentre());
        }

        EXPECT_TRUE (waitForNoWindow ("Add MIDI message")) << "the composer stayed on the screen after " << close;
    }

    // "(1+" and Return: one warning; Return closes it and no other comes; the keys typed next reach
    // the expression, which then parses.
    ASSERT_TRUE (clickForKeyboard (layout.knob.getCentre()));
    ASSERT_TRUE (filterFor ("modulatorValueExpression"));
    x.click (window, layout.expression.getCentre());
    ASSERT_TRUE (programHasKeyboard());
    x.pressKey (XK_a, true);
    x.typeText ("(1+");
    x.pressKey (XK_Return, false);
    unsigned long warning = 0;
    ASSERT_TRUE (x.waitForWindow ("Expression validation", stepTimeoutMs, warning, pid()));
    ASSERT_TRUE (x.waitForShown (warning, true, stepTimeoutMs));
    x.moveMouse (warning, { 12, 12 });
    ASSERT_TRUE (x.waitForKeyboardFocus (warning, stepTimeoutMs));
    x.pressKey (XK_Return, false);
    ASSERT_TRUE (waitForNoWindow ("Expression validation")) << "a second warning stayed";

    // A click back into the expression (no window manager gives the keyboard back by itself):
    // it takes the keys, with no second warning.
    ASSERT_TRUE (clickForKeyboard (layout.expression.getCentre()));
    x.pressKey (XK_End, false);
    x.typeText ("1)");
    x.pressKey (XK_Return, false);

    // The SysEx editor opened and closed; then the formula typed into the row itself.
    ASSERT_TRUE (filterFor ("midiMessageSysExFormula"));
    EXPECT_FALSE (x.findWindow ("Expression validation", pid()) != 0
                  && x.isShown (x.findWindow ("Expression validation", pid()))) << "the mended expression warned";
    x.click (window, layout.sysexEdit.getCentre());
    unsigned long sysexEditor = 0;
    ASSERT_TRUE (x.waitForWindow ("Dialogs Panel/multi/midiMessageSysExFormula", stepTimeoutMs, sysexEditor, pid()));
    ASSERT_TRUE (x.waitForShown (sysexEditor, true, stepTimeoutMs));
    ASSERT_TRUE (x.requestClose (sysexEditor));
    ASSERT_TRUE (x.waitForShown (sysexEditor, false, stepTimeoutMs));
    const auto typeFormula = [this]
    {
        EXPECT_TRUE (clickForKeyboard (layout.formulaLabel.getCentre()));
        x.pressKey (XK_a, true);
        x.typeText ("f0 00:f7");
        x.pressKey (XK_Return, false);
        x.moveMouse (window, layout.emptyCanvas);
    };

    // Typed, it shows as typed; one undo brings the old formula back (none: a Multi message keeps
    // no formula); typed again, it is saved so.
    typeFormula();
    ASSERT_TRUE (waitForPicture (layout.formulaLabel, "formula-typed.png"));
    ASSERT_TRUE (controlKey (XK_z));
    ASSERT_TRUE (waitForPicture (layout.formulaLabel, "formula-before.png")) << "one undo did not take the typed formula back";
    typeFormula();
    ASSERT_TRUE (waitForPicture (layout.formulaLabel, "formula-typed.png"));

    {
        auto saved = save();
        ASSERT_NE (nullptr, saved);
        auto* modulator = saved->getChildByName ("modulator");
        ASSERT_NE (nullptr, modulator);
        auto* midi = modulator->getChildByName ("midi");
        ASSERT_NE (nullptr, midi);
        EXPECT_EQ (juce::String ("CC,ByteValue,ByteValue,-1,-1,F0 00 F7"), midi->getStringAttribute ("midiMessageMultiList"));
        EXPECT_EQ (juce::String ("(1+1)"), modulator->getStringAttribute ("modulatorValueExpression"));
        EXPECT_EQ (juce::String ("f0 00:f7"), midi->getStringAttribute ("midiMessageSysExFormula"));
    }

    // MIDI > "MIDI Settings": the stored "-- None" devices show "No device selected".
    x.click (window, VorelTest::EditorMenuBar::itemCentre (4));
    ASSERT_TRUE (x.waitForPopup (pid(), true, stepTimeoutMs));
    x.pressKey (XK_Down, false);
    x.pressKey (XK_Return, false);
    unsigned long settings = 0;
    ASSERT_TRUE (x.waitForWindow ("Dialogs Panel/Unknown", stepTimeoutMs, settings, pid()));
    ASSERT_TRUE (x.waitForShown (settings, true, stepTimeoutMs));
    x.moveWindow (settings, { 0, 0 });
    EXPECT_TRUE (VorelTest::waitForPicture (x, x.getScreenBounds (settings).withHeight (200),
                                            expectedPicture ("midi-settings-none.png"), 0.99, stepTimeoutMs));
    ASSERT_TRUE (x.requestClose (settings));
    ASSERT_TRUE (x.waitForShown (settings, false, stepTimeoutMs));

    // Panel > "Modulator list", its File > "Export as HTML": with no program to open the page, the
    // user is told where it was written.
    const auto exported = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("dialogs0fixture.modlist.html");
    exported.deleteFile();
    x.click (window, VorelTest::EditorMenuBar::itemCentre (3));
    ASSERT_TRUE (x.waitForPopup (pid(), true, stepTimeoutMs));
    for (int i = 0; i < 4; ++i)
        x.pressKey (XK_Down, false);
    x.pressKey (XK_Return, false);
    unsigned long list = 0;
    ASSERT_TRUE (x.waitForWindow ("Dialogs Panel/Panel modulator list", stepTimeoutMs, list, pid()));
    ASSERT_TRUE (x.waitForShown (list, true, stepTimeoutMs));
    x.click (list, VorelTest::EditorMenuBar::itemCentre (0));
    ASSERT_TRUE (x.waitForPopup (pid(), true, stepTimeoutMs));
    x.pressKey (XK_Down, false);
    x.pressKey (XK_Down, false);
    x.pressKey (XK_Return, false);
    unsigned long told = 0;
    ASSERT_TRUE (x.waitForWindow ("Export list", stepTimeoutMs, told, pid())) << "the user was not told";
    EXPECT_TRUE (exported.existsAsFile());
    ASSERT_TRUE (x.waitForShown (told, true, stepTimeoutMs));
    x.moveMouse (told, { 12, 12 });
    ASSERT_TRUE (x.waitForKeyboardFocus (told, stepTimeoutMs));
    EXPECT_TRUE (VorelTest::waitForPicture (x, x.getScreenBounds (told), expectedPicture ("export-told.png"), 0.97, stepTimeoutMs));
    x.pressKey (XK_Return, false);
    EXPECT_TRUE (waitForNoWindow ("Export list"));
    exported.deleteFile();

    ASSERT_TRUE (x.requestClose (list));
    ASSERT_TRUE (x.requestClose (window));
    EXPECT_NE (-1, program.waitForExit (30000));
}
