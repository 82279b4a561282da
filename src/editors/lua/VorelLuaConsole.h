#pragma once

#include "core/VorelFramework.h"
#include "core/VorelChildWindowContent.h"
#include "core/VorelLog.h"
#include "editors/lua/VorelLuaConsoleHistory.h"

class VorelPanel;

// The "LUA Console" of a panel: Lua typed into the input runs in the panel's main state with Return,
// and the output shows what ran and the script output and errors that the log receives, always
// appended at its end. The input walks through the code it ran with Ctrl+Up and Ctrl+Down; the
// File menu keeps code as snippets in the panel (uiLuaConsoleSnips) and runs them. It is the content
// of the panel's console window and the "Console" tab of the method editor. Message thread.
class VorelLuaConsole : public VorelChildWindowContent,
                        public VorelLog::Listener,
                        public juce::KeyListener
{
public:
    explicit VorelLuaConsole (VorelPanel& owner);
    ~VorelLuaConsole() override;

    // Echoes ">>> " and the code in the output, keeps it in the history and runs it in the panel's
    // main Lua state under the chunk name "_runtime".
    void runCode (const juce::String& code);

    // The input's text run with Return: runCode, then the input emptied when the panel says so.
    void runInput();

    // One step through the history with Ctrl+Up (back) or Ctrl+Down; false when there was none.
    bool showHistory (bool back);

    // The snippets kept in the panel; adding takes the input's text (none when it is blank).
    juce::StringArray getSnips() const;
    void addInputToSnips();
    void runSnip (int index);
    void removeSnip (int index);

    // Whether the input is emptied after each run: the panel's setting, else the program's.
    bool removesInputAfterRun() const;

    juce::CodeDocument& getOutputDocument()                 { return outputDocument; }
    juce::CodeDocument& getInputDocument()                  { return inputDocument; }
    juce::CodeEditorComponent& getOutput()                  { return *output; }
    juce::CodeEditorComponent& getInput()                   { return *input; }
    const VorelLuaConsoleHistory& getHistory() const        { return history; }

    // Menu ids.
    enum
    {
        closeItem = 1, addInputItem = 2, toggleInputRemovalItem = 3,
        runSnipBase = 1024, removeSnipBase = 4096
    };

    // VorelChildWindowContent
    juce::String getContentName() override                  { return "LUA Console"; }
    int getType() override                                  { return 0; }
    juce::StringArray getMenuBarNames() override            { return { "File", "View" }; }
    juce::PopupMenu getMenuForIndex (int index, const juce::String& name) override;
    void menuItemSelected (int itemId, int menuIndex) override;
    bool keyPressed (const juce::KeyPress& key) override    { return keyPressed (key, this); }
    bool keyPressed (const juce::KeyPress& key, juce::Component* originator) override;

    void messageLogged (const VorelLogMessage& message) override;

    void focusGained (FocusChangeType) override;
    void paint (juce::Graphics&) override                   {}
    void resized() override;

private:
    void appendOutput (const juce::String& text);
    void setInput (const juce::String& text);
    void storeSnips (const juce::StringArray& snips);
    void closeWindow();

    VorelPanel& owner;
    juce::CodeDocument outputDocument, inputDocument;
    juce::StretchableLayoutManager layout;
    VorelLuaConsoleHistory history;
    std::unique_ptr<juce::CodeEditorComponent> output, input;
    std::unique_ptr<juce::StretchableLayoutResizerBar> resizerBar;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLuaConsole)
};
