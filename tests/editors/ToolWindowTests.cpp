/*
 * Drives a number converter, a log viewer with its tokeniser, and a MIDI monitor directly, without
 * their real windows. The converter is fed one field at a time from a table. The viewer and the
 * monitor take lines through messageLogged, and the tests read back the documents those lines end
 * up in; a line sent while the component is hidden is lost, so showing comes before logging. The
 * monitor tests share a settings tree with their monitor and change it both directly and through
 * menu ids.
 */
#include "editors/VorelMIDICalculator.h"
#include "editors/VorelLogViewer.h"
#include "editors/VorelLogViewerTokeniser.h"
#include "editors/VorelMIDIMon.h"
#include "core/VorelIds.h"
#include "support/VorelTestHelpers.h"
#include <gtest/gtest.h>

TEST (EditorsMidiCalculator, ConvertsBetweenTheThreeFields)
{
    // source names the field the text is typed into. format is the id selected in formatCombo,
    // where 0 leaves nothing selected, and the last three members are the full texts expected in
    // the fields.
    struct Case { const char* text; VorelMIDICalculator::Source source; int format; bool sixteen;
                  const char* hex; const char* binary; const char* decimal; };
    using S = VorelMIDICalculator::Source;
    // A space separates numbers, so the trailing one in "F0 " adds a second number that converts
    // to 0. Nine binary digits are cut to eight bits: 111100001 is 481, and 481 - 256 gives the
    // expected 225, or 0e1. Nine bits that come from hex are kept, so 1FF is 511. An empty input
    // in format 2 still gets its braces.
    const Case cases[] =
    {
        { "F0", S::hexadecimal, 0, false, "F0", "11110000", "240" },
        { "F0", S::hexadecimal, 0, true, "F0", "0000000011110000", "240" },
        { "240", S::decimal, 0, false, "0f0", "11110000", "240" },
        { "11110000 00000001", S::binary, 2, false, "{0xf0, 0x01}", "11110000 00000001", "240 001" },
        { "11110000 00000001", S::binary, 3, false, "f0 01", "11110000 00000001", "240 001" },
        { "F0 ", S::hexadecimal, 0, false, "F0 ", "11110000 00000000", "240 000" },
        { "111100001", S::binary, 0, false, "0e1", "111100001", "225" },
        { "1FF", S::hexadecimal, 0, false, "1FF", "111111111", "511" },
        { "-1", S::decimal, 0, false, "ffffffff", "-00000001", "-1" },
        { "", S::binary, 2, false, "{}", "", "" },
    };

    for (const auto& c : cases)
    {
        VorelMIDICalculator calculator (juce::Font::getDefaultMonospacedFontName());
        calculator.formatCombo.setSelectedId (c.format, juce::dontSendNotification);
        calculator.sixteenBitToggle.setToggleState (c.sixteen, juce::dontSendNotification);
        auto& source = c.source == S::hexadecimal ? calculator.hexEditor
                     : c.source == S::decimal ? calculator.decimalEditor : calculator.binaryEditor;
        // No change message is sent, so the explicit call to convert is what fills the other
        // fields. The source field is checked as well and must keep its text as typed: "F0" stays
        // in upper case, while derived hex is in lower case.
        source.setText (c.text, false);
        calculator.convert (c.text, c.source);

        EXPECT_EQ (calculator.hexEditor.getText(), c.hex) << c.text;
        EXPECT_EQ (calculator.binaryEditor.getText(), c.binary) << c.text;
        EXPECT_EQ (calculator.decimalEditor.getText(), c.decimal) << c.text;
    }
}

namespace
{
    VorelLogMessage line (const juce::String& text, VorelLogLevel level = VorelLogLevel::Info)
    {
        VorelLogMessage m;
        m.message = text;
        m.level = level;
        m.time = 0;
        return m;
    }

    // A visible stand-in for the tool window the content sits in.
    struct ShownIn
    {
        // The content is not owned; it is a local of the test, declared before this object, and so
        // outlives the window. The window is not added to the desktop, so no native window is
        // made.
        explicit ShownIn (juce::Component& content)
        {
            window.addAndMakeVisible (content);
            window.setVisible (true);
        }
        juce::Component window;
    };
}

TEST (EditorsLogViewer, AppendsLinesInOrderAtTheEndWhateverTheCaretDoes)
{
    VorelLogViewer viewer (nullptr, juce::Font::getDefaultMonospacedFontName(), {});
    ShownIn shown (viewer);

    viewer.messageLogged (line ("first"));
    viewer.messageLogged (line ("second", VorelLogLevel::Warn));
    viewer.getEditor().moveCaretToTop (false);      // the user clicks into the first line
    // The caret now stands at the top. A viewer that inserted at the caret would put this line
    // first, and the check on line index 2 would fail.
    viewer.messageLogged (line ("third", VorelLogLevel::Error));
    viewer.messageLogged (line ("script output", VorelLogLevel::Lua));
    viewer.messageLogged (line ("midi", VorelLogLevel::MidiIn));

    auto& doc = viewer.getDocument();
    // Five messages went in, but the Lua and MidiIn lines are left out. That leaves three lines of
    // text and the empty one after the last break.
    ASSERT_EQ (doc.getNumLines(), 4);
    EXPECT_TRUE (doc.getLine (0).startsWith ("[INFO    ]") && doc.getLine (0).contains ("first"));
    EXPECT_TRUE (doc.getLine (1).contains ("second"));
    EXPECT_TRUE (doc.getLine (2).startsWith ("[ERROR   ]") && doc.getLine (2).contains ("third"));
}

TEST (EditorsLogViewer, KeepsABoundedTextDroppingTheOldestLines)
{
    VorelLogViewer viewer (nullptr, juce::Font::getDefaultMonospacedFontName(), {}, 3);
    ShownIn shown (viewer);

    for (int i = 0; i < 10; ++i)
        viewer.messageLogged (line ("line " + juce::String (i)));

    auto& doc = viewer.getDocument();
    EXPECT_EQ (doc.getNumLines(), 4) << "three lines and the empty one after the last break";
    EXPECT_TRUE (doc.getLine (0).contains ("line 7"));
    EXPECT_TRUE (doc.getLine (2).contains ("line 9"));
}

TEST (EditorsLogViewer, LinesLoggedWhileHiddenAreNotShown)
{
    VorelLogViewer viewer (nullptr, juce::Font::getDefaultMonospacedFontName(), {});
    viewer.messageLogged (line ("before it is in a window"));
    EXPECT_EQ (viewer.getDocument().getNumCharacters(), 0);

    ShownIn shown (viewer);
    // Hiding the parent must be enough: the viewer's own visible flag stays set, so the viewer has
    // to look beyond itself.
    shown.window.setVisible (false);
    viewer.messageLogged (line ("nobody sees this"));
    EXPECT_EQ (viewer.getDocument().getNumCharacters(), 0) << "its window is hidden";

    shown.window.setVisible (true);
    viewer.messageLogged (line ("shown again"));
    EXPECT_TRUE (viewer.getDocument().getAllContent().contains ("shown again"));
    EXPECT_FALSE (viewer.getDocument().getAllContent().contains ("nobody sees this"));
}

TEST (EditorsLogViewer, TheTokeniserColoursByTheLevelTag)
{
    struct Case { const char* text; int type; };
    // A level tag has eight characters between its brackets, padded with spaces. An unknown level
    // of that width gets type 10, while a line with no tag or with a shorter one, such as the five
    // characters of [short], gets the plain type 0.
    const Case cases[] = { { "[ERROR   ] 10:00: x\n", 2 }, { "[MIDI OUT] y\n", 6 }, { "[NOLEVEL ] z\n", 10 },
                           { "plain\n", 0 }, { "[short] q\n", 0 } };

    for (const auto& c : cases)
    {
        juce::CodeDocument doc;
        doc.replaceAllContent (c.text);
        juce::CodeDocument::Iterator it (doc);
        VorelLogViewerTokeniser tokeniser;
        EXPECT_EQ (tokeniser.readNextToken (it), c.type) << c.text;
    }
}

TEST (EditorsMidiMonitor, ShowsSentAndReceivedLinesApartWithinTheirBufferSize)
{
    juce::ValueTree settings (Ids::manager);
    settings.setProperty (Ids::vorelMidiMonInputBufferSize, 100, nullptr);
    settings.setProperty (Ids::vorelMidiMonOutputBufferSize, 8192, nullptr);
    settings.setProperty (Ids::vorelLogOptions, 32, nullptr);

    VorelMIDIMon monitor (nullptr, settings, juce::Font::getDefaultMonospacedFontName(), {});
    monitor.messageLogged (line ("dropped while hidden", VorelLogLevel::MidiIn));
    EXPECT_EQ (monitor.getInputDocument().getNumCharacters(), 0);

    monitor.setVisible (true);
    // Each message has 32 characters, so five make 160 before any line break is counted, well over
    // the input limit of 100.
    for (int i = 0; i < 5; ++i)
        monitor.messageLogged (line ("in " + juce::String (i) + " 90 3c 7f  some padding text", VorelLogLevel::MidiIn));
    monitor.messageLogged (line ("out 80 3c 00", VorelLogLevel::MidiOut));
    monitor.messageLogged (line ("info", VorelLogLevel::Info));

    // The slack of 60 lets the pane overrun its limit by less than two messages. The next two
    // checks fix which end is cut: the newest line stays and the oldest goes.
    EXPECT_LE (monitor.getInputDocument().getNumCharacters(), 100 + 60);
    EXPECT_TRUE (monitor.getInputDocument().getAllContent().contains ("in 4"));
    EXPECT_FALSE (monitor.getInputDocument().getAllContent().contains ("in 0"));
    EXPECT_TRUE (monitor.getOutputDocument().getAllContent().contains ("out 80 3c 00"));
    EXPECT_FALSE (monitor.getOutputDocument().getAllContent().contains ("in "));
}

TEST (EditorsMidiMonitor, ViewMenuSwitchesTheLogOptions)
{
    juce::ValueTree settings (Ids::manager);
    settings.setProperty (Ids::vorelLogOptions, 32, nullptr);
    VorelMIDIMon monitor (nullptr, settings, juce::Font::getDefaultMonospacedFontName(), {});

    // Asks for the View menu afresh on each call, so the ticks reflect the settings at that
    // moment.
    const auto ticked = [&]
    {
        juce::StringArray names;
        const auto menu = monitor.getMenuForIndex (1, "View");
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (it.getItem().isTicked)
                names.add (it.getItem().text);
        return names.joinIntoString (",");
    };

    EXPECT_EQ (ticked(), "Show RAW data");
    // The item's id is its option bit plus 10. Choosing it flips that bit in the settings: 32
    // becomes 32 | 0x100, which is 288, and a second choice brings back 32.
    monitor.menuItemSelected (VorelLog::monitorInput + 10, 1);
    EXPECT_EQ ((int) settings.getProperty (Ids::vorelLogOptions), 32 | 0x100);
    EXPECT_EQ (ticked(), "Show RAW data,Monitor input");
    monitor.menuItemSelected (VorelLog::monitorInput + 10, 1);
    EXPECT_EQ ((int) settings.getProperty (Ids::vorelLogOptions), 32);
}

TEST (EditorsMidiMonitor, EachPaneSaysWhatItShowsAndHowToTurnItOn)
{
    juce::ValueTree settings (Ids::manager);
    settings.setProperty (Ids::vorelLogOptions, 32, nullptr);
    VorelMIDIMon monitor (nullptr, settings, juce::Font::getDefaultMonospacedFontName(), {});

    // sent and received hold the hint expected in each heading; null means that the pane is
    // monitored and must not carry one.
    struct Case { int options; const char* sent; const char* received; };
    const Case cases[] =
    {
        { 32, "turn on View > Monitor output", "turn on View > Monitor input" },
        { 32 | VorelLog::monitorInput, "turn on View > Monitor output", nullptr },
        { 32 | VorelLog::monitorOutput | VorelLog::monitorInput, nullptr, nullptr },
    };

    for (const auto& c : cases)
    {
        // The monitor already exists and shares this tree's data, so its headings must follow the
        // new value without a rebuild.
        settings.setProperty (Ids::vorelLogOptions, c.options, nullptr);
        EXPECT_TRUE (monitor.getOutputHeading().startsWith ("Sent: MIDI the panels send")) << monitor.getOutputHeading();
        EXPECT_TRUE (monitor.getInputHeading().startsWith ("Received: MIDI the panels get")) << monitor.getInputHeading();
        EXPECT_EQ (monitor.getOutputHeading().contains ("not monitored"), c.sent != nullptr) << c.options;
        EXPECT_EQ (monitor.getInputHeading().contains ("not monitored"), c.received != nullptr) << c.options;

        if (c.sent != nullptr)
            EXPECT_TRUE (monitor.getOutputHeading().contains (c.sent));
        if (c.received != nullptr)
            EXPECT_TRUE (monitor.getInputHeading().contains (c.received));
    }
}

TEST (EditorsMidiMonitor, FileCloseClosesItsWindowAndTheFilterMenuIsShown)
{
    juce::ValueTree settings (Ids::manager);
    settings.setProperty (Ids::vorelLogOptions, 32, nullptr);
    // Declared before the monitor because the close callback holds a reference to it.
    int closed = 0;
    VorelMIDIMon monitor (nullptr, settings, juce::Font::getDefaultMonospacedFontName(), [&] { ++closed; });

    EXPECT_EQ (monitor.getMenuBarNames(), juce::StringArray ("File", "View", "Filter"));

    const auto texts = [&] (int index)
    {
        juce::StringArray items;
        const auto menu = monitor.getMenuForIndex (index, monitor.getMenuBarNames()[index]);
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            items.add (it.getItem().text + (it.getItem().isEnabled ? "" : " (off)"));
        return items.joinIntoString ("|");
    };

    EXPECT_EQ (texts (0), "Close");
    EXPECT_EQ (texts (2), "Create new (off)|Active filters");

    // A choice from the Filter menu must neither run the close callback nor touch the options.
    monitor.menuItemSelected (8192, 2);
    EXPECT_EQ (closed, 0);
    EXPECT_EQ ((int) settings.getProperty (Ids::vorelLogOptions), 32);

    monitor.menuItemSelected (1, 0);
    EXPECT_EQ (closed, 1);
}
