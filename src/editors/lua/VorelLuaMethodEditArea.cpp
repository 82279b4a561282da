/*
 * Builds the method tabs, the resizer bar and the lower tabs, and divides the height among them
 * through one layout manager. Log messages and the editor's own results are appended to the
 * output, and a double click there is parsed back into a method and a line or range to open. A
 * change of the lower tab runs through lowerTabChanged(), which enlarges the lower area for the
 * debugger tab and restores it for the others. If the area has no height yet, the enlargement
 * waits for resized(). The lower tabs own their contents, so the plain pointers kept here are
 * valid until those tabs are cleared.
 */
#include "editors/lua/VorelLuaMethodEditArea.h"
#include "editors/lua/VorelKeyboardFocus.h"
#include "editors/lua/VorelLuaMethodEditor.h"
#include "editors/lua/VorelLuaMethodEditorTabs.h"
#include "editors/lua/VorelLuaMethodCodeEditor.h"
#include "editors/lua/VorelLuaMethodOutputLine.h"
#include "editors/lua/VorelLuaMethodFind.h"
#include "editors/lua/VorelLuaConsole.h"
#include "editors/lua/VorelLuaMethodDebuggerPrompt.h"
#include "core/VorelIds.h"
#include "lua/VorelLuaMethod.h"
#include "lua/VorelLuaMethodManager.h"
#include "panel/VorelPanel.h"

namespace
{
    const juce::Colour lowerTabColour (0xffd3d3d3);

    // The log this area listens to: the one that existed when it was made, while it still exists.
    VorelLog* currentLog()
    {
        return VorelLog::instance.load();
    }
}

VorelLuaMethodEditArea::VorelLuaMethodEditArea (VorelLuaMethodEditor& ownerEditor)
    : owner (ownerEditor)
{
    addAndMakeVisible (lowerTabs);

    // Both tab bars share this depth, which is at least 8: a property of 0 gives 8, one of 30
    // stays 30.
    const int tabDepth = juce::jmax (8, (int) owner.getOwner().getOwner().getProperty (Ids::vorelTabBarDepth));
    methodTabs = std::make_unique<VorelLuaMethodEditorTabs> (owner);
    methodTabs->setTabBarDepth (tabDepth);
    addAndMakeVisible (*methodTabs);

    if (auto* log = currentLog())
        log->addListener (this);

    monoFontName = juce::Font::findAllTypefaceNames().contains ("Courier New") ? juce::String ("Courier New")
                                                                                : juce::Font::getDefaultMonospacedFontName();
    // The plain pointer is kept for later use while release() hands the editor to the lower tabs,
    // which delete it. The other three tabs are passed on in the same way.
    auto outputEditor = std::make_unique<VorelTextEditor> ("Output");
    output = outputEditor.get();
    output->setFont (getOutputFont());
    output->setMultiLine (true, true);
    output->setReadOnly (true);
    output->setColour (juce::TextEditor::outlineColourId, juce::Colour (0x00000000));
    output->setColour (juce::TextEditor::shadowColourId, juce::Colour (0x00000000));
    output->setColour (juce::TextEditor::textColourId, juce::Colours::black);
    output->setColour (juce::TextEditor::backgroundColourId, juce::Colours::white);
    // With true the events of nested components arrive as well; clicks on the text land on a
    // component inside the editor, not on the editor itself.
    output->addMouseListener (this, true);

    resizerBar = std::make_unique<juce::StretchableLayoutResizerBar> (&layout, 1, false);
    addAndMakeVisible (*resizerBar);

    lowerTabs.addTab ("Output", lowerTabColour, outputEditor.release(), true);

    auto find = std::make_unique<VorelLuaMethodFind> (owner);
    findTab = find.get();
    lowerTabs.addTab ("Find and replace", lowerTabColour, find.release(), true);

    auto prompt = std::make_unique<VorelLuaMethodDebuggerPrompt> (owner);
    debuggerPrompt = prompt.get();
    lowerTabs.addTab ("Debugger output", lowerTabColour, prompt.release(), true);

    auto consoleTab = std::make_unique<VorelLuaConsole> (owner.getOwner());
    console = consoleTab.get();
    lowerTabs.addTab ("Console", lowerTabColour, consoleTab.release(), true);
    lowerTabs.setTabBarDepth (tabDepth);
    // Connected after all the tabs are added, because adding the first one already makes it
    // current and would run lowerTabChanged() on a half-built area.
    lowerTabs.onChange = [this] { lowerTabChanged(); };

    // Negative values are shares of the total height, in the order minimum, maximum, preferred. At
    // a height of 400 the code prefers 316, the bar 4 and the lower tabs 76.
    // giveBackDebuggerRoom() repeats these minimums and maximums, so change both places together.
    layout.setItemLayout (0, -0.001, -1.0, -0.79);
    layout.setItemLayout (1, -0.001, -0.01, -0.01);
    layout.setItemLayout (2, -0.001, -1.0, -0.19);

    setSize (600, 400);
}

VorelLuaMethodEditArea::~VorelLuaMethodEditArea()
{
    // The listeners go first, while the output still exists, so that no log message or click
    // reaches a deleted editor.
    if (auto* log = currentLog())
        log->removeListener (this);

    output->removeMouseListener (this);
    // Clearing the tabs changes the current tab, which would otherwise call lowerTabChanged() in
    // the middle of the teardown.
    lowerTabs.onChange = nullptr;
    resizerBar.reset();
    lowerTabs.clearTabs();
    debuggerPrompt = nullptr;
    methodTabs.reset();
    layout.clearAllItems();
}

juce::Font VorelLuaMethodEditArea::getOutputFont (bool bold) const
{
    return juce::Font (monoFontName, 16.0f, bold ? juce::Font::bold : juce::Font::plain);
}

void VorelLuaMethodEditArea::insertOutput (const juce::String& text, juce::Colour colour)
{
    // A click may have left the caret inside older text, so it is moved to the end before new text
    // goes in.
    output->moveCaretToEnd();
    VorelTextEditor::insertText (*output, text, getOutputFont(), colour);
}

void VorelLuaMethodEditArea::insertOutput (const juce::AttributedString& text)
{
    VorelTextEditor::insertAttributedText (*output, text);
}

void VorelLuaMethodEditArea::clearOutput()
{
    output->clear();
}

void VorelLuaMethodEditArea::showOutputTab()
{
    // The constructor adds "Output" first, hence index 0. The find and console tabs are looked up
    // by name, so their names here and in the constructor must stay the same.
    lowerTabs.setCurrentTabIndex (0, true);
}

void VorelLuaMethodEditArea::showFindTab()
{
    lowerTabs.setCurrentTabIndex (lowerTabs.getTabNames().indexOf ("Find and replace"), true);
    // Comes after the tab change, since a component that isn't showing can't take the keyboard
    // focus.
    findTab->focusSearchField();
}

void VorelLuaMethodEditArea::showConsoleTab()
{
    lowerTabs.setCurrentTabIndex (lowerTabs.getTabNames().indexOf ("Console"), true);
}

void VorelLuaMethodEditArea::findNext()
{
    findTab->findNext();
}

void VorelLuaMethodEditArea::replaceNext()
{
    findTab->replaceNext();
}

VorelLuaMethodDebuggerPrompt* VorelLuaMethodEditArea::getDebuggerPrompt (bool show)
{
    if (show)
        showDebuggerTab();

    return debuggerPrompt;
}

void VorelLuaMethodEditArea::showDebuggerTab()
{
    // Found by its content, wherever the other tabs put it.
    for (int i = 0; i < lowerTabs.getNumTabs(); ++i)
        if (lowerTabs.getTabContentComponent (i) == debuggerPrompt)
        {
            if (lowerTabs.getCurrentTabIndex() != i)
                lowerTabs.setCurrentTabIndex (i, true);

            return;
        }
}

bool VorelLuaMethodEditArea::selectNextMethodTab()
{
    const int count = methodTabs->getNumTabs();
    const int current = methodTabs->getCurrentTabIndex();

    if (count > 0 && current < 0)
        return false;

    // Wraps round: with three tabs, index 2 leads to 3 % 3 = 0. The test on count avoids a
    // division by zero; without tabs nothing is selected, yet the result is true.
    methodTabs->setCurrentTabIndex (count > 0 ? (current + 1) % count : 0, true);
    return true;
}

void VorelLuaMethodEditArea::closeMethodTab (const juce::ValueTree& methodTree)
{
    const juce::Uuid uuid (methodTree.getProperty (Ids::uuid).toString());

    for (int i = 0; i < methodTabs->getNumTabs(); ++i)
    {
        auto* codeEditor = owner.getCodeEditorAt (i);
        auto* method = codeEditor != nullptr ? codeEditor->getMethod() : nullptr;

        // Tabs are matched by the method's uuid, not by its name; a tab without an editor or a
        // method is passed over.
        if (method == nullptr || method->getUuid() != uuid)
            continue;

        methodTabs->removeTab (i);
        // The left neighbour becomes current. Closing tab 2 of four selects 1, closing tab 0
        // selects the one that moved into its place, and closing the last remaining tab gives -1,
        // no tab. The loop ends here because the later indices have shifted.
        methodTabs->setCurrentTabIndex (juce::jmin (juce::jmax (0, i - 1), methodTabs->getNumTabs() - 1), true);
        return;
    }
}

void VorelLuaMethodEditArea::messageLogged (const VorelLogMessage& message)
{
    // Messages of other levels are not shown in the output.
    if (message.level == VorelLogLevel::Lua)
    {
        output->moveCaretToEnd();
        VorelTextEditor::insertText (*output, "LUA>> " + message.message + "\n", getOutputFont(), juce::Colour (0xff000000));
    }
    else if (message.level == VorelLogLevel::LuaRuntimeError)
    {
        output->moveCaretToEnd();
        VorelTextEditor::insertText (*output, "RUNTIME ERROR>> " + message.message + "\n", getOutputFont (true),
                                     juce::Colour (0xffff0000));
        // A runtime error also has the editor refresh the colours of its tabs.
        owner.updateTabColours();
    }
}

void VorelLuaMethodEditArea::followOutputLine (const juce::String& line)
{
    const auto parsed = VorelLuaMethodOutputLine::parse (line.trim());

    if (parsed.kind == VorelLuaMethodOutputLine::Kind::error)
    {
        if (parsed.line < 1)
            return;

        // The method the error names, when there is one of that name; else the current tab.
        auto* manager = owner.getMethodManager();

        if (manager != nullptr && manager->getMethodByName (parsed.methodName) != nullptr)
            owner.setCurrentMethod (parsed.methodName);

        if (auto* codeEditor = owner.getCurrentCodeEditor())
            codeEditor->selectLine (parsed.line);
    }
    else if (parsed.kind == VorelLuaMethodOutputLine::Kind::searchResult)
    {
        owner.selectMethodRange (parsed.methodName, parsed.start, parsed.end);
    }
}

void VorelLuaMethodEditArea::mouseDoubleClick (const juce::MouseEvent& e)
{
    // The area also receives double clicks of its own, outside the output; those are ignored.
    if (e.eventComponent != output && ! output->isParentOf (e.eventComponent))
        return;

    // The event's position is relative to the component that was clicked, so it is converted to
    // the output's coordinates before the text index is looked up.
    const auto at = e.getEventRelativeTo (output).getPosition();
    const int index = output->getTextIndexAt (at.x, at.y);
    followOutputLine (VorelTextEditor::getLineAtPosition (*output, index));
}

void VorelLuaMethodEditArea::resized()
{
    // The order has to match the item numbers of the layout: 0 the code, 1 the bar, 2 the lower
    // tabs.
    juce::Component* items[] = { methodTabs.get(), resizerBar.get(), &lowerTabs };
    layout.layOutComponents (items, 3, 0, 0, getWidth(), getHeight(), true, true);

    if (lowerTabs.getBottom() < getHeight())
        lowerTabs.setBounds (lowerTabs.getX(), lowerTabs.getY(), getWidth(), getHeight() - lowerTabs.getY());

    // The debugger tab made current before the area had its size gets its room now (once: the
    // bar dragged later stays where the user puts it).
    if (debuggerRoomPending && ! makingRoom && lowerTabs.getCurrentContentComponent() == debuggerPrompt)
        makeRoomForDebugger();
}

//==============================================================================
void VorelLuaMethodEditArea::lowerTabChanged()
{
    // The keys go where the user looks: into the console's input once its tab is chosen.
    if (lowerTabs.getCurrentContentComponent() == console)
        VorelKeyboardFocus::give (console->getInput());

    // Set before makeRoomForDebugger(), which clears it once the area has a height. At height 0 it
    // returns early, the flag stays set and resized() tries again.
    debuggerRoomPending = lowerTabs.getCurrentContentComponent() == debuggerPrompt;

    if (debuggerRoomPending)
        makeRoomForDebugger();
    else
        giveBackDebuggerRoom();
}

void VorelLuaMethodEditArea::makeRoomForDebugger()
{
    // The lower area's usual fifth of the height leaves the debugger tab no room for its stack and
    // variables below the buttons. It grows to what the tab needs, but never past two thirds of the
    // area, so that the paused line above stays in view.
    if (debuggerPrompt == nullptr || getHeight() <= 0 || makingRoom)
        return;

    debuggerRoomPending = false;

    // Beside the tab itself: the tab bar and the tabs' outline.
    const int around = debuggerPrompt->getHeight() > 0 ? lowerTabs.getHeight() - debuggerPrompt->getHeight()
                                                        : lowerTabs.getTabBarDepth() + 2;     // the framework's outline of 1
    const int needed = around + debuggerPrompt->getNeededHeight();
    // With a height of 600 and a need of 452 the limit of 400 applies; with a height of 900 the
    // limit is 600 and the need of 452 is met in full.
    const int target = juce::jmin (needed, getHeight() * 2 / 3);

    // Already tall enough: no layout is saved, so giveBackDebuggerRoom() will have nothing to
    // undo.
    if (lowerTabs.getHeight() >= target)
        return;

    // Holds until the method returns and keeps the resized() call below from starting another
    // enlargement.
    const juce::ScopedValueSetter<bool> busy (makingRoom, true);

    if (! layoutBeforeDebugger.has_value())
    {
        // Saved before the bar is moved, because setItemPosition() rewrites the preferred sizes to
        // match the new position. A layout already held is kept, so enlarged sizes never replace
        // the original ones.
        SavedLayout saved;
        double minimum = 0.0, maximum = 0.0;
        layout.getItemLayout (0, minimum, maximum, saved.code);
        layout.getItemLayout (1, minimum, maximum, saved.bar);
        layout.getItemLayout (2, minimum, maximum, saved.lower);
        layoutBeforeDebugger = saved;
    }

    // The bar goes directly above the target height: at a height of 600, a target of 400 and a bar
    // of 6 it starts at 194, and the lower tabs begin at 200.
    layout.setItemPosition (1, getHeight() - target - layout.getItemCurrentAbsoluteSize (1));
    resized();
    // Read back after the layout instead of reusing the requested value, since the manager may
    // have limited it. giveBackDebuggerRoom() compares against it exactly.
    layoutBeforeDebugger->grownBarPosition = layout.getItemCurrentPosition (1);
}

void VorelLuaMethodEditArea::giveBackDebuggerRoom()
{
    if (! layoutBeforeDebugger.has_value())
        return;

    const auto saved = *layoutBeforeDebugger;
    // Forgotten whether or not the sizes are restored, so that the next visit to the debugger tab
    // saves the layout of that moment.
    layoutBeforeDebugger.reset();

    // A bar the user moved since stays where the user put it.
    if (layout.getItemCurrentPosition (1) != saved.grownBarPosition)
        return;

    // setItemLayout() replaces all three values, so the limits are passed again along with the
    // saved preferred size. The resized() that follows puts them into effect.
    layout.setItemLayout (0, -0.001, -1.0, saved.code);
    layout.setItemLayout (1, -0.001, -0.01, saved.bar);
    layout.setItemLayout (2, -0.001, -1.0, saved.lower);
    resized();
}
