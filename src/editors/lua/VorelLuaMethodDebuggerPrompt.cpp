/*
 * Runs the debugger's console beside its stack trace and variables. Typed lines and button
 * commands go through sendCommand(), which takes them only while the owner waits for one, lists
 * them and ends that wait; popCommand() takes them out again. Debugger text enters at
 * processDebuggerOutput() and is shown, then read: lines between a start and an end marker collect
 * in blockText for one of the views, while a pause report outside a block clears both views and
 * leads the code editor to its line. blockType and blockText last between calls, so a block may
 * arrive in pieces.
 */
#include "editors/lua/VorelLuaMethodDebuggerPrompt.h"
#include "editors/lua/VorelKeyboardFocus.h"
#include "editors/lua/VorelLuaMethodDebuggerViews.h"
#include "editors/lua/VorelLuaMethodEditor.h"
#include "editors/lua/VorelLuaMethodCodeEditor.h"
#include "editors/lua/VorelLuaDebuggerText.h"
#include "lua/VorelLuaDebugger.h"
#include "lua/VorelLuaMethod.h"
#include "lua/VorelLuaMethodManager.h"
#include "core/VorelLog.h"

namespace
{
    const juce::Colour outputColour (0xff5c5c5c);

    // The header of a section of the information panel: the framework's concertina panel's own.
    constexpr int sectionHeaderHeight = 20;

    // One row for each button. The constructor makes the buttons in table order, and resized() and
    // buttonClicked() use a button's index to find its row, so the two must keep the same order.
    struct ButtonDefinition
    {
        // Serves as the component's name, which getButton() looks up, and as the tooltip.
        const char* name;
        int x;
        const char* svgPath;        // in a 24 by 24 view
        const char* command;        // null: no command of its own
    };

    // Step over, into and out and restart have pictures of our own; the others are the usual shapes.
    const ButtonDefinition buttonDefinitions[] = {
        { "Continue",  0,   "M8 5v14l11-7z", "run" },
        { "Step Over", 40,  "M3 11h13V7l5 5-5 5v-4H3z M10 19h4v2h-4z", "over" },
        { "Step Into", 80,  "M11 2h2v9h3l-4 5-4-5h3z M10 19h4v2h-4z", "step" },
        { "Step Out",  120, "M11 16h2V8h3l-4-5-4 5h3z M10 19h4v2h-4z", "out" },
        { "Restart",   160, "M12 3v3l4-4-4-4v3a9 9 0 1 0 9 9h-2a7 7 0 1 1-7-7z", "exit" },
        { "Stop",      200, "M6 6h12v12H6z", "exit" },
        { "Clear",     240, "M14 3l7 7-7 7-3-3 4-4-4-4z M3 21l5-9 4 4z", nullptr },
    };

    // The same black shape serves the three button states, told apart only by opacity.
    std::unique_ptr<juce::Drawable> makeIcon (const char* svgPath, float opacity)
    {
        auto icon = std::make_unique<juce::DrawablePath>();
        icon->setPath (juce::Drawable::parseSVGPath (svgPath));
        icon->setFill (juce::Colours::black.withAlpha (opacity));
        return icon;
    }

    // The header of a section of "Realtime information": the section's name over a grey band (the
    // framework's own header draws no name). The panel drags and folds the section through it.
    struct SectionHeader : public juce::Component
    {
        explicit SectionHeader (const juce::String& name)     { setName (name); }

        void paint (juce::Graphics& g) override
        {
            g.fillAll (juce::Colour (isMouseOver (true) ? 0xffc4c4c4 : 0xffd3d3d3));
            g.setColour (juce::Colour (0x40000000));
            g.drawHorizontalLine (getHeight() - 1, 0.0f, (float) getWidth());
            g.setColour (juce::Colours::black);
            g.setFont (juce::Font (13.0f, juce::Font::bold));
            g.drawFittedText (getName(), getLocalBounds().reduced (4, 0), juce::Justification::centredLeft, 1);
        }
    };

    juce::Font monospaced()
    {
        return juce::Font (juce::Font::getDefaultMonospacedFontName(), 14.0f, juce::Font::plain);
    }
}

VorelLuaMethodDebuggerPrompt::VorelLuaMethodDebuggerPrompt (VorelLuaMethodEditor& ownerEditor)
    : owner (ownerEditor)
{
    output = std::make_unique<juce::TextEditor> ("Debugger output");
    output->setMultiLine (true, true);
    output->setReadOnly (true);
    output->setScrollbarsShown (true);
    output->setCaretVisible (false);
    output->setPopupMenuEnabled (true);
    output->setColour (juce::TextEditor::textColourId, outputColour);
    output->setColour (juce::TextEditor::outlineColourId, juce::Colour (0x00000000));
    output->setColour (juce::TextEditor::shadowColourId, juce::Colour (0x00000000));
    output->setFont (monospaced());
    addAndMakeVisible (*output);

    input = std::make_unique<juce::TextEditor> ("Debugger input");
    input->setMultiLine (false);
    input->setScrollbarsShown (false);
    input->setCaretVisible (true);
    input->setPopupMenuEnabled (true);
    input->setColour (juce::TextEditor::highlightColourId, juce::Colour (0x5b247c8d));
    input->setColour (juce::TextEditor::outlineColourId, juce::Colour (0x8a000000));
    input->setColour (juce::TextEditor::shadowColourId, juce::Colour (0x00000000));
    input->setFont (monospaced());
    input->addListener (this);
    addAndMakeVisible (*input);

    for (const auto& definition : buttonDefinitions)
    {
        auto* button = buttons.add (std::make_unique<juce::DrawableButton> (definition.name, juce::DrawableButton::ImageFitted));
        const auto normal = makeIcon (definition.svgPath, 0.55f);
        const auto over = makeIcon (definition.svgPath, 0.85f);
        const auto down = makeIcon (definition.svgPath, 1.0f);
        // The button copies the drawables it is given, so these three may go at the end of the
        // loop's turn.
        button->setImages (normal.get(), over.get(), down.get());
        button->setTooltip (definition.name);
        button->setMouseCursor (juce::MouseCursor::PointingHandCursor);
        button->addListener (this);
        addAndMakeVisible (button);
    }

    infoPanel = std::make_unique<juce::ConcertinaPanel>();
    infoPanel->setName ("Realtime information");
    // The information panel owns both views (the true passed to addPanel), so these plain pointers
    // are valid only as long as infoPanel is.
    stackTrace = new VorelLuaMethodDebuggerStackTrace (owner);
    variables = new VorelLuaMethodDebuggerVars (owner);
    infoPanel->addPanel (0, stackTrace, true);
    infoPanel->addPanel (1, variables, true);

    for (auto* view : { (juce::Component*) stackTrace, (juce::Component*) variables })
    {
        auto header = std::make_unique<SectionHeader> (view->getName());
        // paint() picks its grey by whether the mouse is over the header, so the header has to
        // repaint as the mouse enters and leaves.
        header->setRepaintsOnMouseActivity (true);
        infoPanel->setCustomPanelHeader (view, header.release(), true);
    }
    addAndMakeVisible (*infoPanel);

    resizerBar = std::make_unique<juce::StretchableLayoutResizerBar> (&layout, 1, true);
    addAndMakeVisible (*resizerBar);

    // Negative sizes are shares of the whole width, positive ones pixels. In a width of 600 the
    // output asks for 354 and the information panel for 234, with a fixed 8 for the bar between
    // them.
    layout.setItemLayout (0, -0.001, -1.0, -0.59);
    layout.setItemLayout (1, 8, 8, 8);
    layout.setItemLayout (2, -0.001, -1.0, -0.39);

    // Comes last because it calls resized(), which uses all the children and the layout made
    // above.
    setSize (600, 400);
}

VorelLuaMethodDebuggerPrompt::~VorelLuaMethodDebuggerPrompt()
{
    input->removeListener (this);

    for (auto* button : buttons)
        button->removeListener (this);

    // The children go while the layout the resizer bar points to still exists. Resetting infoPanel
    // deletes the stack trace and variables views with it.
    output.reset();
    input.reset();
    buttons.clear();
    infoPanel.reset();
    resizerBar.reset();
}

juce::Button* VorelLuaMethodDebuggerPrompt::getButton (const juce::String& name) const
{
    for (auto* button : buttons)
        if (button->getName() == name)
            return button;

    return nullptr;
}

void VorelLuaMethodDebuggerPrompt::resized()
{
    // The share of the information panel the stack trace had, as the user may have dragged it (a
    // panel squeezed below what both need says nothing of it).
    const int openHeight = infoPanel->getHeight() - 2 * sectionHeaderHeight;

    // Has to be read before the new layout changes the panel's height. The holder includes the
    // section's header: in a panel 350 high, 310 is open, and a holder of 175 gives (175 - 20) /
    // 310 = 0.5.
    if (sectionsShared && openHeight > 0)
        if (auto* holder = stackTrace->getParentComponent())
            stackShare = juce::jlimit (0.0, 1.0, (holder->getHeight() - sectionHeaderHeight) / (double) openHeight);

    input->setBounds (0, getHeight() - 18, getWidth(), 18);

    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setBounds (buttonDefinitions[i].x, 0, 32, 32);

    // The order must match the item indices given to the layout: output 0, bar 1, information
    // panel 2.
    juce::Component* items[] = { output.get(), resizerBar.get(), infoPanel.get() };
    // 50 is the button row's 32 and the input line's 18: at a height of 400 the band is 350 high
    // and ends at 382, where the input begins.
    const int bandHeight = juce::jmax (0, getHeight() - 50);
    layout.layOutComponents (items, 3, 0, 32, getWidth(), bandHeight, false, true);

    // Closes any gap the layout's shares leave at the right edge.
    if (infoPanel->getRight() < getWidth())
        infoPanel->setBounds (infoPanel->getX(), 32, getWidth() - infoPanel->getX(), bandHeight);

    // A section starts folded to its header, and the panel would take any height it loses from
    // the last one: once both fit, the two keep their shares of it (halves at first).
    const int headers = sectionHeaderHeight + stackTrace->getTable().getHeaderHeight();
    // Both sections need their headers and one row. With a table header of 28 and rows of 22 that
    // is 2 * (20 + 28 + 22) = 140; below it the share is neither applied here nor read at the next
    // resize.
    sectionsShared = infoPanel->getHeight() >= 2 * (headers + stackTrace->getTable().getRowHeight());

    if (sectionsShared)
    {
        const int open = infoPanel->getHeight() - 2 * sectionHeaderHeight;
        // The size given is that of the open part, without the section's header, as in the share
        // worked out above.
        infoPanel->setPanelSize (stackTrace, juce::roundToInt (stackShare * open), false);
    }
}

int VorelLuaMethodDebuggerPrompt::sectionHeight (const juce::TableListBox& table)
{
    return sectionHeaderHeight + table.getHeaderHeight() + 2 * table.getRowHeight();
}

// The height at which each section shows two rows, with the buttons and the input. With a table
// header of 28 and rows of 22, a section needs 92 and the whole 50 + 184 = 234.
int VorelLuaMethodDebuggerPrompt::getNeededHeight() const
{
    return 32 + 18 + sectionHeight (stackTrace->getTable()) + sectionHeight (variables->getTable());
}

void VorelLuaMethodDebuggerPrompt::visibilityChanged()
{
    // isShowing() also asks that the parents are visible, so a prompt inside a hidden parent
    // doesn't take the focus.
    if (isShowing())
        VorelKeyboardFocus::give (*input);
}

//==============================================================================
void VorelLuaMethodDebuggerPrompt::appendOutput (const juce::String& text, juce::Colour colour)
{
    // The text colour applies to text inserted from now on, and earlier text keeps its own.
    // Putting the previous colour back keeps this one from spreading to later insertions.
    const auto previous = output->findColour (juce::TextEditor::textColourId);
    output->moveCaretToEnd();
    output->setColour (juce::TextEditor::textColourId, colour);
    output->insertTextAtCaret (text);
    output->setColour (juce::TextEditor::textColourId, previous);
}

void VorelLuaMethodDebuggerPrompt::sendCommand (const juce::String& text)
{
    if (! owner.isWaitingForDebuggerCommand())
    {
        if (VorelLog::instance.load() != nullptr)
            VorelLog::log ("VorelLuaMethodDebuggerPrompt::sendCommand debugger is not active", VorelLogLevel::Warn);

        return;
    }

    // Listed before the wait ends, so that popCommand() finds it once the debugger goes on. The
    // command is kept as typed; only its echo is trimmed.
    commands.add (text);
    appendOutput (text.trim() + "\n", juce::Colour (0xff000000));
    owner.endDebuggerWait (1);
}

juce::String VorelLuaMethodDebuggerPrompt::popCommand()
{
    if (commands.isEmpty())
        return {};

    // The newest command comes out first: after "step" and "out" this gives "out", then "step". An
    // empty list gives an empty string.
    const auto last = commands[commands.size() - 1];
    commands.remove (commands.size() - 1);
    return last;
}

void VorelLuaMethodDebuggerPrompt::textEditorReturnKeyPressed (juce::TextEditor& editor)
{
    if (&editor != input.get())
        return;

    sendCommand (input->getText());
    input->clear();
}

void VorelLuaMethodDebuggerPrompt::buttonClicked (juce::Button* button)
{
    // A button that isn't one of the row's gives -1, and so does a failed cast.
    const int index = buttons.indexOf (dynamic_cast<juce::DrawableButton*> (button));

    if (index < 0)
        return;

    // Clear is the row without a command: it empties the output whether or not the debugger is
    // waiting.
    if (const auto* command = buttonDefinitions[index].command)
        sendCommand (command);
    else
        output->clear();
}

//==============================================================================
void VorelLuaMethodDebuggerPrompt::processDebuggerOutput (const juce::String& text)
{
    // Shown first, markers included, so that a message endBlock() adds comes after the text it is
    // about.
    appendOutput (text, outputColour);

    // The markers are lines of their own, so that a value in a dump that holds one ends nothing.
    if (! text.contains ("::start ") && ! text.contains ("::end"))
    {
        // Without a marker the piece needs no splitting: it belongs whole to the open block, or
        // may be a pause report. A marker must arrive in one piece to be seen.
        if (blockType != 0)
            blockText += text;
        else if (VorelLuaDebugger::isPauseReport (text))
            followPause (text);

        return;
    }

    auto lines = juce::StringArray::fromLines (text);

    // fromLines gives a last empty line for text that ends with a line break.
    const bool endsWithBreak = text.endsWithChar ('\n');

    for (int i = 0; i < lines.size(); ++i)
    {
        const bool last = i == lines.size() - 1;

        if (last && endsWithBreak && lines[i].isEmpty())
            break;

        // A last line without a break stays open, so the next piece continues it: "ab" followed by
        // "c\n" collects as "abc\n".
        processLine (lines[i] + (last && ! endsWithBreak ? "" : "\n"));
    }
}

void VorelLuaMethodDebuggerPrompt::processLine (const juce::String& line)
{
    const auto marker = line.trim();

    if (marker == "::start trace" || marker == "::start dumpvar")
    {
        // A start marker inside an open block drops what was collected and begins anew.
        blockType = marker == "::start trace" ? 1 : 2;
        blockText.clear();
    }
    else if (marker == "::end")
    {
        endBlock();
    }
    else if (blockType != 0)
    {
        // Tested before the pause report, so a line in a dump that looks like one doesn't move the
        // editor.
        blockText += line;
    }
    else if (VorelLuaDebugger::isPauseReport (line))
    {
        followPause (line);
    }
}

void VorelLuaMethodDebuggerPrompt::endBlock()
{
    // An end marker without an open block matches neither type and only resets the state.
    if (blockType == 1)
    {
        stackTrace->setTrace (blockText);
    }
    else if (blockType == 2)
    {
        const auto result = variables->setVariables (blockText);

        if (result.failed())
            appendOutput ("The variables could not be read (" + result.getErrorMessage() + ")\n", juce::Colour (0xffb00000));
    }

    // Reset even when the variables could not be read, or all later output would be collected as
    // part of this block.
    blockType = 0;
    blockText.clear();
}

void VorelLuaMethodDebuggerPrompt::followPause (const juce::String& text)
{
    VorelLuaDebuggerText::PauseReport report;

    // Text that can't be read as a report leaves the views and the editor as they are.
    if (! VorelLuaDebuggerText::readPauseReport (text, report))
        return;

    // What the views show belongs to the pause before: they wait for this one's.
    stackTrace->clear();
    variables->clear();

    auto* manager = owner.getMethodManager();
    auto* method = manager != nullptr ? manager->getMethodByName (report.file) : nullptr;

    // The tab is opened first, so that there is a code editor to ask for below. For an unknown
    // method the views stay empty and the focus stays where it is.
    if (method == nullptr || owner.openMethodTab (method->getUuid()) == nullptr)
        return;

    if (auto* codeEditor = owner.getCodeEditorForMethod (method))
        codeEditor->gotoLine (report.line, true);

    // The next command is typed here, not in the code.
    if (input->isShowing())
        VorelKeyboardFocus::give (*input);
}
