/*
 * Joins an input editor and a read-only output editor into a console that runs Lua code for a
 * panel. Code from the input or from a stored snippet goes through runCode(), which echoes it,
 * records it in the history and passes it to the panel's Lua manager. Script output returns
 * separately, as log messages that the console listens for. Running code or closing the window can
 * delete the console, so those paths touch no member afterwards unless they have checked that it
 * still exists.
 */
#include "editors/lua/VorelLuaConsole.h"
#include "editors/lua/VorelLuaConsoleSnips.h"
#include "core/VorelIds.h"
#include "lua/VorelLuaManager.h"
#include "panel/VorelPanel.h"
#include "panel/VorelPanelWindowManager.h"

VorelLuaConsole::VorelLuaConsole (VorelPanel& ownerPanel)
    : owner (ownerPanel)
{
    // Without a tokeniser the text is shown in a single colour.
    output = std::make_unique<juce::CodeEditorComponent> (outputDocument, nullptr);
    output->setName ("luaConsoleOutput");
    input = std::make_unique<juce::CodeEditorComponent> (inputDocument, nullptr);
    input->setName ("luaConsoleInput");

    // A missing setting converts to 0, so at least one pixel is enforced.
    const int scrollbarThickness = juce::jmax (1, (int) owner.getOwner().getProperty (Ids::vorelScrollbarThickness));
    const auto fontName = juce::Font::findAllTypefaceNames().contains ("Courier New") ? juce::String ("Courier New")
                                                                                      : juce::Font::getDefaultMonospacedFontName();

    for (auto* editor : { input.get(), output.get() })
    {
        addAndMakeVisible (*editor);
        editor->setScrollbarThickness (scrollbarThickness);
        editor->setFont (juce::Font (fontName, 15.0f, juce::Font::plain));
        editor->setColour (juce::CodeEditorComponent::backgroundColourId, juce::Colour (0xffffffff));
    }

    // The output shows what ran and what the scripts said; only the input is typed into.
    output->setReadOnly (true);

    // The 1 is the bar's own index in the layout, and false makes it a horizontal bar that is
    // dragged up and down.
    resizerBar = std::make_unique<juce::StretchableLayoutResizerBar> (&layout, 1, false);
    addAndMakeVisible (*resizerBar);
    // Minimum, maximum and preferred size; negative values are fractions of the total height. At a
    // height of 400 the output prefers 276 pixels, the bar 4 and the input 120.
    layout.setItemLayout (0, -0.001, -1.0, -0.69);
    layout.setItemLayout (1, -0.001, -0.01, -0.01);
    layout.setItemLayout (2, -0.001, -1.0, -0.30);

    // A listener sees a key before the editor handles it, so Return can run the code instead of
    // breaking the line.
    input->addKeyListener (this);

    if (auto* log = VorelLog::instance.load())
        log->addListener (this);

    // Comes last because it triggers resized(), which uses both editors and the bar.
    setSize (600, 400);
}

VorelLuaConsole::~VorelLuaConsole()
{
    // Leaves the log first, since messageLogged() writes to the output editor. The editors and the
    // bar are then deleted while the documents and the layout they refer to still exist.
    if (auto* log = VorelLog::instance.load())
        log->removeListener (this);

    input->removeKeyListener (this);
    resizerBar.reset();
    input.reset();
    output.reset();
    layout.clearAllItems();
}

//==============================================================================
void VorelLuaConsole::appendOutput (const juce::String& text)
{
    // At the end whatever the caret does: a click into the output must not split what arrives.
    outputDocument.insertText (outputDocument.getNumCharacters(), text);
    // Output is not meant to be undone, and its undo steps would otherwise pile up.
    outputDocument.clearUndoHistory();
    output->scrollToLine (juce::jmax (0, outputDocument.getNumLines() - output->getNumLinesOnScreen()));
}

void VorelLuaConsole::setInput (const juce::String& text)
{
    inputDocument.replaceAllContent (text);
    // Undo cannot bring back the input that was replaced.
    inputDocument.clearUndoHistory();
    input->moveCaretToEnd (false);
}

// Echo and history come before the run, so that script output follows its code and the entry is
// kept whatever the code does. Empty code is echoed but not recorded. The run must remain the last
// step, as it may delete this console.
void VorelLuaConsole::runCode (const juce::String& code)
{
    output->moveCaretToEnd (false);
    appendOutput ("\n>>> " + code + "\n");

    if (code.isNotEmpty())
        history.add (code);

    if (auto* lua = owner.getLuaManager())
        lua->runCode (code);
}

void VorelLuaConsole::runInput()
{
    // Becomes null if the console is deleted during the run. It has to be tested before
    // removesInputAfterRun(), which reads a member.
    const juce::Component::SafePointer<VorelLuaConsole> alive (this);
    runCode (inputDocument.getAllContent());

    // The code may have closed the window that holds this console.
    if (alive != nullptr && removesInputAfterRun())
        setInput ({});
}

bool VorelLuaConsole::showHistory (bool back)
{
    const auto shown = back ? history.back (inputDocument.getAllContent()) : history.forward();

    // Nothing further in that direction: the input stays as it is.
    if (! shown.has_value())
        return false;

    setInput (*shown);
    return true;
}

bool VorelLuaConsole::removesInputAfterRun() const
{
    // The panel's own value wins once it is set, even when it is false; only an unset one falls
    // back to the setting of the panel's owner.
    const auto& own = owner.getProperty (Ids::uiLuaConsoleInputRemoveAfterRun);
    return own.isVoid() ? (bool) owner.getOwner().getProperty (Ids::uiLuaConsoleInputRemoveAfterRun) : (bool) own;
}

//==============================================================================
// The snippets are read from the panel each time, so that the console window and the method
// editor's console tab never write back a list the other has changed.
juce::StringArray VorelLuaConsole::getSnips() const
{
    return VorelLuaConsoleSnips::read (owner.getProperty (Ids::uiLuaConsoleSnips).toString());
}

void VorelLuaConsole::storeSnips (const juce::StringArray& snips)
{
    owner.setProperty (Ids::uiLuaConsoleSnips, VorelLuaConsoleSnips::write (snips), false);
}

void VorelLuaConsole::addInputToSnips()
{
    const auto text = inputDocument.getAllContent();

    // Trimming serves only this test; the snippet is stored exactly as typed.
    if (text.trim().isEmpty())
        return;

    auto snips = getSnips();
    snips.add (text);
    storeSnips (snips);
}

void VorelLuaConsole::runSnip (int index)
{
    // This local copy keeps the code's text alive during the run, even if the code changes the
    // stored snippets.
    const auto snips = getSnips();

    if (juce::isPositiveAndBelow (index, snips.size()))
        runCode (snips[index]);
}

void VorelLuaConsole::removeSnip (int index)
{
    auto snips = getSnips();

    // The list may have become shorter since the menu was built.
    if (! juce::isPositiveAndBelow (index, snips.size()))
        return;

    snips.remove (index);
    storeSnips (snips);
}

//==============================================================================
juce::PopupMenu VorelLuaConsole::getMenuForIndex (int index, const juce::String&)
{
    juce::PopupMenu menu;

    if (index == 0)
    {
        const auto snips = getSnips();
        juce::PopupMenu run, remove;

        for (int i = 0; i < snips.size(); ++i)
        {
            // The item id carries the snippet's index, and menuItemSelected() subtracts the base
            // again.
            run.addItem (runSnipBase + i, snips[i]);
            remove.addItem (removeSnipBase + i, snips[i]);
        }

        menu.addItem (addInputItem, "Add input to snips");
        menu.addSubMenu ("Run snip", run);
        menu.addSubMenu ("Remove snip", remove);
        menu.addSeparator();
        menu.addItem (closeItem, "Close");
    }
    else if (index == 1)
    {
        menu.addItem (toggleInputRemovalItem, "Toggle input removal after run", true, removesInputAfterRun());
    }

    return menu;
}

void VorelLuaConsole::menuItemSelected (int itemId, int menuIndex)
{
    if (menuIndex == 0)
    {
        // The fixed ids are matched first, then the ranges from the higher base down. Run ids have
        // to stay below removeSnipBase, or choosing one would remove a snippet.
        if (itemId == closeItem)
            closeWindow();     // may delete this console
        else if (itemId == addInputItem)
            addInputToSnips();
        else if (itemId >= removeSnipBase)
            removeSnip (itemId - removeSnipBase);
        else if (itemId >= runSnipBase)
            runSnip (itemId - runSnipBase);
    }
    else if (menuIndex == 1 && itemId == toggleInputRemovalItem)
    {
        // Inverts the value in effect, inherited or not, and stores it on the panel, which from
        // then on has its own.
        owner.setProperty (Ids::uiLuaConsoleInputRemoveAfterRun, ! removesInputAfterRun(), false);
    }
}

// Acts on the panel's console window, which need not be the one showing this console. A visible
// window is closed, a hidden one is shown and brought to the front, and without a window nothing
// happens.
void VorelLuaConsole::closeWindow()
{
    auto& windows = owner.getWindowManager();
    auto* frame = windows.getFrameworkWindow (LuaConsole);

    if (frame == nullptr)
        return;

    if (frame->isVisible())
    {
        windows.windowClosed (windows.getWindow (LuaConsole));     // deletes the window and its console
        return;
    }

    frame->setVisible (true);
    frame->toFront (true);
}

//==============================================================================
bool VorelLuaConsole::keyPressed (const juce::KeyPress& key, juce::Component* originator)
{
    if (originator != input.get())
        return false;

    const auto code = key.getKeyCode();
    // Ctrl on Windows and Linux, Command on macOS.
    const bool ctrl = key.getModifiers().isCommandDown();

    if (code == juce::KeyPress::returnKey)
    {
        // Since plain Return runs the code, a line break needs the modifier. After runInput() the
        // console may be gone, so only a constant is returned.
        if (ctrl)
            input->insertTextAtCaret ("\n");
        else
            runInput();

        return true;
    }

    if (ctrl && (code == juce::KeyPress::upKey || code == juce::KeyPress::downKey))
    {
        showHistory (code == juce::KeyPress::upKey);
        // Consumed even when the history had nothing to show, so that the editor does not act on
        // the key as well.
        return true;
    }

    return false;
}

void VorelLuaConsole::messageLogged (const VorelLogMessage& message)
{
    // Other log levels are left out, so the console shows only what comes from Lua.
    if (message.level == VorelLogLevel::Lua || message.level == VorelLogLevel::LuaError)
        appendOutput (message.message + "\n");
}

void VorelLuaConsole::focusGained (FocusChangeType)
{
    input->grabKeyboardFocus();
}

void VorelLuaConsole::resized()
{
    // The order must match the layout indexes set in the constructor: output 0, bar 1, input 2.
    juce::Component* items[] = { output.get(), resizerBar.get(), input.get() };
    layout.layOutComponents (items, 3, 0, 0, getWidth(), getHeight(), true, true);
}
