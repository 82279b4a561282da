// The method editor's side of the script debugger: where its output goes and how it waits.
#include "editors/lua/VorelLuaMethodEditor.h"
#include "editors/lua/VorelLuaMethodEditArea.h"
#include "editors/lua/VorelLuaMethodEditorTabs.h"
#include "editors/lua/VorelLuaMethodCodeEditor.h"
#include "editors/lua/VorelLuaMethodDebuggerPrompt.h"
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaDebugger.h"
#include "panel/VorelPanel.h"

VorelLuaDebugger* VorelLuaMethodEditor::getDebugger() const
{
    auto* lua = owner.getLuaManager();
    return lua != nullptr ? lua->getDebugger() : nullptr;
}

void VorelLuaMethodEditor::showDebuggerOutput (const juce::String& text)
{
    if (editArea == nullptr)
        return;

    if (auto* prompt = editArea->getDebuggerPrompt (true))
        prompt->processDebuggerOutput (text);
}

int VorelLuaMethodEditor::waitForDebuggerCommand()
{
    // The editor's window (the editor itself when it has none): everything in it stays live, the
    // panel's windows wait.
    auto* window = getTopLevelComponent();
    const juce::Component::SafePointer<VorelLuaMethodEditor> self (this);

    if (window == nullptr || debuggerWaiting)
        return 0;

    debuggerWaitComponent = window;
    debuggerWaiting = true;
    const int result = window->runModalLoop();

    // The window may have been closed, and this editor deleted with it, meanwhile.
    if (self == nullptr)
        return 0;

    // A loop ended by the program quitting leaves the window modal: nothing waits in it any more.
    if (auto* still = debuggerWaitComponent.getComponent(); still != nullptr && still->isCurrentlyModal (false))
        still->exitModalState (0);

    debuggerWaiting = false;
    debuggerWaitComponent = nullptr;
    return result;
}

void VorelLuaMethodEditor::endDebuggerWait (int result)
{
    if (! debuggerWaiting)
        return;

    // The loop ends with the next message: a second command before that waits for the next pause.
    debuggerWaiting = false;

    if (auto* window = debuggerWaitComponent.getComponent(); window != nullptr && window->isCurrentlyModal (false))
        window->exitModalState (result);
}

juce::String VorelLuaMethodEditor::takeDebuggerCommand()
{
    auto* prompt = editArea != nullptr ? editArea->getDebuggerPrompt (false) : nullptr;
    return prompt != nullptr ? prompt->popCommand() : juce::String();
}

void VorelLuaMethodEditor::debuggerBreakpointsChanged()
{
    if (auto* tabs = getTabs())
        for (int i = 0; i < tabs->getNumTabs(); ++i)
            if (auto* codeEditor = getCodeEditorAt (i))
                codeEditor->breakpointsChanged();
}
