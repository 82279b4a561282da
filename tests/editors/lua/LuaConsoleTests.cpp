#include "application/ProcessorFixture.h"
#include "editors/VorelChildWindow.h"
#include "editors/lua/VorelLuaConsole.h"
#include "editors/lua/VorelLuaConsoleHistory.h"
#include "editors/lua/VorelLuaConsoleSnips.h"
#include "core/VorelIds.h"
#include "panel/VorelPanel.h"
#include "panel/VorelPanelWindowManager.h"
#include "support/XWindowDriver.h"

// The Lua console: code run in the panel's main state with what it logs shown at the output's end,
// the history walked with Ctrl+Up and Ctrl+Down, snippets kept whole in the panel whatever they
// hold, the menus, and the console window of the program.

namespace
{
    // A console on a panel of a headless program whose log delivers to its listeners.
    struct ConsoleFixture
    {
        ConsoleFixture()
        {
            panel.setProperty (Ids::name, "Synth", false);
            console = std::make_unique<VorelLuaConsole> (panel);
            console->setBounds (0, 0, 600, 400);
        }

        ~ConsoleFixture()
        {
            console.reset();
        }

        juce::String output()
        {
            VorelTest::runMessageLoopUntilIdle (200);
            return console->getOutputDocument().getAllContent();
        }

        void typeInput (const juce::String& text)
        {
            console->getInputDocument().replaceAllContent (text);
        }

        bool press (int keyCode, juce::ModifierKeys mods = {})
        {
            return console->keyPressed (juce::KeyPress (keyCode, mods, 0), &console->getInput());
        }

        VorelTest::ProcessorFixture fixture;
        VorelPanel& panel = fixture.addPanel();
        std::unique_ptr<VorelLuaConsole> console;
    };

    const auto ctrl = juce::ModifierKeys::ctrlModifier;
}

TEST (EditorsLuaConsole, HistoryKeepsEachTextOnceAndWalksBackToTheUsersInput)
{
    // Steps: "+X" runs X, "^" is Ctrl+Up, "v" Ctrl+Down; what the input shows after each walk step,
    // "-" where the step shows nothing new.
    struct Case { const char* steps; const char* typed; const char* shown; };
    const Case cases[] =
    {
        { "+A +B +C ^ ^ ^ ^ v v v v", "typed", "C|B|A|A|B|C|typed|-" },
        { "+C ^ v",                  "",      "C|" },
        { "+A +A +B ^ ^ ^",          "",      "B|A|A" },
        { "+A +B ^ +A ^",            "",      "B|B" },
        { "^ v",                     "typed", "-|-" },
        { "+ ^",                     "",      "-" },
    };

    for (const auto& c : cases)
    {
        VorelLuaConsoleHistory history;
        juce::StringArray shown;

        for (auto step : juce::StringArray::fromTokens (c.steps, " ", {}))
        {
            if (step.startsWith ("+"))
                history.add (step.substring (1));
            else
            {
                const auto text = step == "^" ? history.back (c.typed) : history.forward();
                shown.add (text.has_value() ? *text : juce::String ("-"));
            }
        }

        EXPECT_EQ (shown.joinIntoString ("|"), juce::String (c.shown)) << c.steps;
    }
}

TEST (EditorsLuaConsole, SnipsComeBackWholeWhateverTheyHold)
{
    const juce::StringArray lists[] =
    {
        { "print(1)" },
        { "x = 1 $ y = 2", "print(\"$F0\")" },                       // the old separator, outside and inside quotes
        { "-- it's here $ too", "print('a')" },                      // an unbalanced quotation mark
        { "a\nb\n", "print(\"\\\\\")", "[1]", "\"quoted\"" },        // lines, backslashes, brackets, quotes
        { juce::CharPointer_UTF8 ("print(\"\xc3\xa9t\xc3\xa9\")") },
        {},
    };

    for (const auto& snips : lists)
        EXPECT_EQ (VorelLuaConsoleSnips::read (VorelLuaConsoleSnips::write (snips)), snips) << snips.joinIntoString ("|");

    EXPECT_EQ (VorelLuaConsoleSnips::write ({}), "");

    // Texts saved in the older form: joined with "$", a "$" in quotation marks kept.
    struct Old { const char* text; juce::StringArray snips; };
    const Old olds[] =
    {
        { "a$b",                       { "a", "b" } },
        { "print(\"$\")$x = '$'",      { "print(\"$\")", "x = '$'" } },
        { "",                          {} },
        { "[not json$x",               { "[not json", "x" } },
    };

    for (const auto& old : olds)
        EXPECT_EQ (VorelLuaConsoleSnips::read (old.text), old.snips) << old.text;
}

TEST (EditorsLuaConsole, RunsInThePanelStateAndShowsItsLogLinesAtTheEnd)
{
    ConsoleFixture f;

    f.console->runCode ("consoleValue = 41 + 1");
    f.console->runCode ("console(\"value \" .. consoleValue)");
    EXPECT_EQ (f.output(), "\n>>> consoleValue = 41 + 1\n\n>>> console(\"value \" .. consoleValue)\nvalue 42\n");
    f.console->runCode ("");
    EXPECT_TRUE (f.output().endsWith ("value 42\n\n>>> \n"));
    EXPECT_EQ (f.console->getHistory().getEntries().size(), 2) << "an empty run is not kept";

    // A line arrives at the end, also after the user put the caret at the start of the output.
    f.console->getOutput().moveCaretToTop (false);
    f.console->getOutputDocument().replaceAllContent ("old\n");

    struct Line { VorelLogLevel level; const char* text; bool shown; };
    const Line lines[] =
    {
        { VorelLogLevel::Lua,             "script output",  true },
        { VorelLogLevel::LuaError,        "ERROR: broken",  true },
        { VorelLogLevel::Info,            "info",           false },
        { VorelLogLevel::LuaRuntimeError, "runtime",        false },
        { VorelLogLevel::MidiIn,          "midi",           false },
    };

    juce::String expected = "old\n";
    for (const auto& line : lines)
    {
        VorelLog::log (line.text, line.level);
        if (line.shown)
            expected << line.text << "\n";
    }
    EXPECT_EQ (f.output(), expected);

    // A script error comes back through the log.
    f.console->runCode ("error(\"boom\")");
    EXPECT_TRUE (f.output().contains ("ERROR: [string \"_runtime\"]:1: boom")) << f.output();

    // The output is only read: keys typed, pasted or deleting there change nothing of it.
    const auto shown = f.output();
    auto& output = f.console->getOutput();
    juce::SystemClipboard::copyTextToClipboard ("pasted");

    for (const auto& key : { juce::KeyPress ('x', {}, 'x'), juce::KeyPress (juce::KeyPress::returnKey),
                             juce::KeyPress (juce::KeyPress::backspaceKey), juce::KeyPress ('v', juce::ModifierKeys::commandModifier, 0) })
        output.keyPressed (key);

    output.insertTextAtCaret ("typed");
    EXPECT_EQ (f.output(), shown);
}

TEST (EditorsLuaConsole, KeysOfTheInputRunItBreakLinesAndWalkTheHistory)
{
    ConsoleFixture f;
    auto& input = f.console->getInputDocument();

    // Return runs the input and, as the program's setting says, empties it.
    f.typeInput ("console(\"first\")");
    EXPECT_TRUE (f.press (juce::KeyPress::returnKey));
    EXPECT_EQ (input.getAllContent(), "");
    EXPECT_TRUE (f.output().endsWith ("first\n"));

    // The panel's own setting keeps it; Ctrl+Return breaks the line and runs nothing.
    f.panel.setProperty (Ids::uiLuaConsoleInputRemoveAfterRun, false, false);
    f.typeInput ("console(\"second\")");
    EXPECT_TRUE (f.press (juce::KeyPress::returnKey));
    EXPECT_EQ (input.getAllContent(), "console(\"second\")");
    f.console->getInput().moveCaretToEnd (false);
    EXPECT_TRUE (f.press (juce::KeyPress::returnKey, ctrl));
    EXPECT_EQ (input.getAllContent(), "console(\"second\")\n");
    EXPECT_EQ (f.console->getHistory().getEntries().size(), 2);

    f.typeInput ("mine");
    EXPECT_TRUE (f.press (juce::KeyPress::upKey, ctrl));
    EXPECT_EQ (input.getAllContent(), "console(\"second\")");
    EXPECT_TRUE (f.press (juce::KeyPress::upKey, ctrl));
    EXPECT_EQ (input.getAllContent(), "console(\"first\")");
    EXPECT_TRUE (f.press (juce::KeyPress::downKey, ctrl));
    EXPECT_TRUE (f.press (juce::KeyPress::downKey, ctrl));
    EXPECT_EQ (input.getAllContent(), "mine");

    // Plain arrows are the editor's; keys of other components are not the console's.
    EXPECT_FALSE (f.press (juce::KeyPress::upKey));
    EXPECT_FALSE (f.console->keyPressed (juce::KeyPress (juce::KeyPress::returnKey), &f.console->getOutput()));
    EXPECT_FALSE (f.console->keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
}

TEST (EditorsLuaConsole, SnipsAreKeptInThePanelAndRunFromTheMenu)
{
    ConsoleFixture f;
    VorelLuaConsole other (f.panel);     // the method editor's console tab on the same panel

    const juce::String withSeparator = "console(\"a\" .. 'b') -- $ it's";
    f.typeInput (withSeparator);
    f.console->menuItemSelected (VorelLuaConsole::addInputItem, 0);
    f.typeInput ("   ");
    f.console->menuItemSelected (VorelLuaConsole::addInputItem, 0);     // a blank input is no snip
    other.getInputDocument().replaceAllContent ("console(\"c\")");
    other.menuItemSelected (VorelLuaConsole::addInputItem, 0);          // the other console adds to the same list

    const juce::StringArray both { withSeparator, "console(\"c\")" };
    EXPECT_EQ (f.console->getSnips(), both);
    EXPECT_EQ (VorelLuaConsoleSnips::read (f.panel.getProperty (Ids::uiLuaConsoleSnips).toString()), both);

    // A console made later finds them whole.
    VorelLuaConsole later (f.panel);
    EXPECT_EQ (later.getSnips(), both);

    // The File menu lists them to run and to remove.
    auto items = [] (const juce::PopupMenu& menu)
    {
        juce::StringArray texts;
        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
            texts.add (it.getItem().isSeparator ? juce::String ("-")
                                                : juce::String (it.getItem().itemID) + " " + it.getItem().text);
        return texts.joinIntoString ("|");
    };
    EXPECT_EQ (items (f.console->getMenuForIndex (0, "File")),
               "2 Add input to snips|0 Run snip|1024 " + withSeparator + "|1025 console(\"c\")|0 Remove snip|4096 "
                   + withSeparator + "|4097 console(\"c\")|-|1 Close");

    f.console->menuItemSelected (VorelLuaConsole::runSnipBase, 0);
    EXPECT_TRUE (f.output().endsWith (">>> " + withSeparator + "\nab\n")) << f.output();
    EXPECT_TRUE (f.console->getHistory().getEntries().contains (withSeparator));

    other.menuItemSelected (VorelLuaConsole::removeSnipBase + 1, 0);
    f.console->menuItemSelected (VorelLuaConsole::removeSnipBase + 5, 0);   // none there
    EXPECT_EQ (f.console->getSnips(), juce::StringArray { withSeparator });

    // The View menu's item shows and flips the setting.
    auto ticked = [&f]
    {
        const auto menu = f.console->getMenuForIndex (1, "View");
        juce::PopupMenu::MenuItemIterator it (menu);
        return it.next() && it.getItem().isTicked;
    };
    EXPECT_TRUE (ticked());
    f.console->menuItemSelected (VorelLuaConsole::toggleInputRemovalItem, 1);
    EXPECT_FALSE ((bool) f.panel.getProperty (Ids::uiLuaConsoleInputRemoveAfterRun));
    EXPECT_FALSE (ticked());
}

TEST (EditorsLuaConsoleGui, TheConsoleWindowOpensFromThePanelAndItsCloseItemClosesIt)
{
    VorelTest::XWindowDriver x;
    VOREL_REQUIRE_DISPLAY (x);
    ConsoleFixture f;
    auto& windows = f.panel.getWindowManager();

    ASSERT_TRUE (windows.canCreate (LuaConsole));
    windows.showAndBringToFront (LuaConsole, true);
    auto* console = dynamic_cast<VorelLuaConsole*> (windows.getContent (LuaConsole));
    ASSERT_NE (console, nullptr);
    EXPECT_EQ (console->getContentName(), "LUA Console");
    EXPECT_EQ (windows.getFrameworkWindow (LuaConsole)->getName(), "Synth/LUA Console");
    EXPECT_EQ (console->getMenuBarNames(), juce::StringArray ({ "File", "View" }));

    console->menuItemSelected (VorelLuaConsole::closeItem, 0);
    EXPECT_FALSE (windows.isCreated (LuaConsole));
}
