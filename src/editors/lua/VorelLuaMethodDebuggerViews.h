#pragma once

#include "core/VorelFramework.h"
#include "editors/lua/VorelLuaDebuggerText.h"

class VorelLuaMethodEditor;

// The stack trace of a paused script, in the debugger tab's "Realtime information": one row per
// frame (level, script, method, line), the paused frame in bold. A double click opens the frame's
// method at its line. Message thread.
class VorelLuaMethodDebuggerStackTrace : public juce::Component,
                                         public juce::TableListBoxModel
{
public:
    explicit VorelLuaMethodDebuggerStackTrace (VorelLuaMethodEditor& owner);
    ~VorelLuaMethodDebuggerStackTrace() override;

    // Replaces the rows with the frames of the trace text (one frame a line).
    void setTrace (const juce::String& text);
    void clear();

    const std::vector<VorelLuaDebuggerText::Frame>& getRows() const     { return rows; }
    juce::TableListBox& getTable()                                      { return table; }

    int getNumRows() override                                           { return (int) rows.size(); }
    void paintRowBackground (juce::Graphics&, int row, int width, int height, bool selected) override;
    void paintCell (juce::Graphics&, int row, int column, int width, int height, bool selected) override;
    void cellDoubleClicked (int row, int column, const juce::MouseEvent&) override;

    void paint (juce::Graphics& g) override                             { g.fillAll (juce::Colours::white); }
    void resized() override                                             { table.setBounds (getLocalBounds()); }

private:
    VorelLuaMethodEditor& owner;
    juce::StringArray traceLines;
    std::vector<VorelLuaDebuggerText::Frame> rows;
    juce::TableListBox table;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLuaMethodDebuggerStackTrace)
};

// The variables of a paused script: name, type and value of each, read from the debugger's dump.
// A dump that cannot be read leaves no rows, and the view says so. Message thread.
class VorelLuaMethodDebuggerVars : public juce::Component,
                                   public juce::TableListBoxModel
{
public:
    explicit VorelLuaMethodDebuggerVars (VorelLuaMethodEditor& owner);
    ~VorelLuaMethodDebuggerVars() override;

    // Replaces the rows with the variables of the dump; a dump that does not read empties them and
    // keeps the reason, which the view shows.
    juce::Result setVariables (const juce::String& text);
    void clear();

    const std::vector<VorelLuaDebuggerText::Variable>& getRows() const  { return rows; }
    const juce::String& getReadError() const                            { return readError; }
    juce::TableListBox& getTable()                                      { return table; }

    int getNumRows() override                                           { return (int) rows.size(); }
    void paintRowBackground (juce::Graphics&, int row, int width, int height, bool selected) override;
    void paintCell (juce::Graphics&, int row, int column, int width, int height, bool selected) override;

    void paint (juce::Graphics& g) override                             { g.fillAll (juce::Colours::white); }
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override                                             { table.setBounds (getLocalBounds()); }

private:
    VorelLuaMethodEditor& owner;
    std::vector<VorelLuaDebuggerText::Variable> rows;
    juce::String readError;
    juce::TableListBox table;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLuaMethodDebuggerVars)
};
