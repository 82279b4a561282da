#pragma once

#include "core/VorelFramework.h"
#include "core/VorelLog.h"
#include "editors/lua/VorelTextEditor.h"
#include <functional>
#include <optional>

class VorelLuaMethodEditor;
class VorelLuaMethodEditorTabs;
class VorelLuaMethodFind;
class VorelLuaConsole;
class VorelLuaMethodDebuggerPrompt;

// The right side of the method editor: the method tabs above, a resizer bar, and the lower tabs
// with the "Output", where script log lines, call errors, save and compile results and search
// results are written in colour; a double click on an error or a search result jumps to its place
// in the code. Message thread.
class VorelLuaMethodEditArea : public juce::Component,
                               public VorelLog::Listener
{
public:
    explicit VorelLuaMethodEditArea (VorelLuaMethodEditor& owner);
    ~VorelLuaMethodEditArea() override;

    // Appends the text at the end of the Output in the monospaced font at height 16, in the colour.
    void insertOutput (const juce::String& text, juce::Colour colour);

    // Appends the attributed text at the end of the Output, on a line of its own.
    void insertOutput (const juce::AttributedString& text);

    void clearOutput();
    void showOutputTab();

    // The "Find and replace" tab made current, its search field given the keys; the "Console" tab
    // made current.
    void showFindTab();
    void showConsoleTab();

    // F3 and Ctrl+H without a method tab: the find tab's steps.
    void findNext();
    void replaceNext();

    // The "Debugger output" tab; with show it becomes the current lower tab first.
    VorelLuaMethodDebuggerPrompt* getDebuggerPrompt (bool show);
    void showDebuggerTab();

    // Ctrl+Tab: the next method tab, after the last the first; false when tabs exist and none is current.
    bool selectNextMethodTab();

    // Closes the tab of the method (given as its tree) without asking; used when it is deleted.
    void closeMethodTab (const juce::ValueTree& methodTree);

    // Follows a line of the Output: an error line goes to its line in the method it names (the
    // current tab when it names none that exists), a search result to its characters.
    void followOutputLine (const juce::String& line);

    juce::TabbedComponent& getLowerTabs()                   { return lowerTabs; }
    juce::StretchableLayoutManager& getLayout()             { return layout; }
    VorelLuaMethodEditorTabs& getMethodTabs() const         { return *methodTabs; }
    juce::TextEditor& getOutput()                           { return *output; }
    VorelLuaMethodFind& getFindTab() const                  { return *findTab; }
    VorelLuaConsole& getConsole() const                     { return *console; }
    juce::Font getOutputFont (bool bold = false) const;

    void messageLogged (const VorelLogMessage& message) override;

    void resized() override;
    void paint (juce::Graphics&) override                   {}
    void mouseDoubleClick (const juce::MouseEvent& e) override;

private:
    // The lower tabs, which tell the area when another tab becomes current.
    struct LowerTabs : public juce::TabbedComponent
    {
        LowerTabs() : juce::TabbedComponent (juce::TabbedButtonBar::TabsAtBottom) {}
        void currentTabChanged (int, const juce::String&) override    { if (onChange) onChange(); }
        std::function<void()> onChange;
    };

    void lowerTabChanged();
    void makeRoomForDebugger();
    void giveBackDebuggerRoom();

    VorelLuaMethodEditor& owner;
    juce::StretchableLayoutManager layout;
    std::unique_ptr<juce::StretchableLayoutResizerBar> resizerBar;
    VorelTextEditor* output = nullptr;          // owned by the lower tabs
    VorelLuaMethodFind* findTab = nullptr;      // owned by the lower tabs
    VorelLuaConsole* console = nullptr;         // owned by the lower tabs
    VorelLuaMethodDebuggerPrompt* debuggerPrompt = nullptr;    // owned by the lower tabs
    LowerTabs lowerTabs;
    std::unique_ptr<VorelLuaMethodEditorTabs> methodTabs;
    juce::String monoFontName;

    // While the debugger tab is current the lower area is at least as tall as the tab needs (see
    // makeRoomForDebugger); the preferred sizes it had before come back with another tab, unless
    // the user moved the bar meanwhile.
    struct SavedLayout { double code = 0.0, bar = 0.0, lower = 0.0; int grownBarPosition = -1; };
    std::optional<SavedLayout> layoutBeforeDebugger;
    bool makingRoom = false;
    bool debuggerRoomPending = false;     // the debugger tab became current before the area had a size

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLuaMethodEditArea)
};
