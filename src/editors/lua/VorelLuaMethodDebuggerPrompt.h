#pragma once

#include "core/VorelFramework.h"

class VorelLuaMethodEditor;
class VorelLuaMethodDebuggerStackTrace;
class VorelLuaMethodDebuggerVars;

// The "Debugger output" tab of the method editor: the user's side of the script debugger. It shows
// what the debugger script writes, follows its pause reports into the method tabs, collects the
// marked blocks of its output (the stack trace between "::start trace" and "::end", the variable
// dump between "::start dumpvar" and "::end", each marker a line of its own) for the two views of
// its "Realtime information" panel, and hands the user's commands (typed, or the buttons') to the
// debugger waiting in the method editor's window. Message thread.
class VorelLuaMethodDebuggerPrompt : public juce::Component,
                                     public juce::TextEditor::Listener,
                                     public juce::Button::Listener
{
public:
    explicit VorelLuaMethodDebuggerPrompt (VorelLuaMethodEditor& owner);
    ~VorelLuaMethodDebuggerPrompt() override;

    // Appends the text at the end of the output in the colour.
    void appendOutput (const juce::String& text, juce::Colour colour);

    // Keeps the command for the waiting debugger, echoes it in black and ends the wait; while no
    // debugger waits only logs that it is not active.
    void sendCommand (const juce::String& text);

    // The last command kept and not yet taken; empty when there is none.
    juce::String popCommand();

    // One chunk of the debugger script's output.
    void processDebuggerOutput (const juce::String& text);

    juce::TextEditor& getOutput()                           { return *output; }
    juce::TextEditor& getInput()                            { return *input; }
    VorelLuaMethodDebuggerStackTrace& getStackTrace()       { return *stackTrace; }
    VorelLuaMethodDebuggerVars& getVariables()              { return *variables; }
    juce::Button* getButton (const juce::String& name) const;
    int getBlockType() const                                { return blockType; }
    const juce::StringArray& getCommands() const            { return commands; }

    // The height at which the buttons, the input line and, in the band between them, both views
    // of "Realtime information" with their headers and two rows each are shown.
    int getNeededHeight() const;

    juce::ConcertinaPanel& getInfoPanel()                   { return *infoPanel; }

    void resized() override;
    void paint (juce::Graphics&) override                   {}
    void visibilityChanged() override;

    void textEditorReturnKeyPressed (juce::TextEditor& editor) override;
    void buttonClicked (juce::Button* button) override;

private:
    static int sectionHeight (const juce::TableListBox& table);
    void processLine (const juce::String& line);
    void followPause (const juce::String& text);
    void endBlock();

    VorelLuaMethodEditor& owner;
    juce::StringArray commands;
    juce::StretchableLayoutManager layout;
    std::unique_ptr<juce::StretchableLayoutResizerBar> resizerBar;
    bool sectionsShared = false;    // at the last layout both views had room, and their shares of it
    double stackShare = 0.5;        // the stack trace's share of the open height of the information panel
    int blockType = 0;      // 0 none, 1 stack trace, 2 variable dump
    juce::String blockText;
    VorelLuaMethodDebuggerStackTrace* stackTrace = nullptr;    // owned by infoPanel
    VorelLuaMethodDebuggerVars* variables = nullptr;           // owned by infoPanel
    std::unique_ptr<juce::TextEditor> output;
    std::unique_ptr<juce::TextEditor> input;
    juce::OwnedArray<juce::DrawableButton> buttons;
    std::unique_ptr<juce::ConcertinaPanel> infoPanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLuaMethodDebuggerPrompt)
};
