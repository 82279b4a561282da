#pragma once

#include "lua/VorelLuaBinding.h"
#include "lua/VorelLuaMethodCodeView.h"
#include <atomic>

class VorelLuaMethodManager;
class VorelLuaManagerOwner;

// One script method of a panel: a named piece of code kept in a luaMethod tree (its code in the
// tree, or in a file in the panel's method folder). Compiling runs the code in the panel's main state
// and keeps the global function of the method's name, which the method calls invoke. It is valid once
// its code compiled and stops being valid after a compile or run-time error; callers hold it by weak
// reference and call it only through the method manager.
// Message thread, except that calls (also on the host's audio thread) read the valid flag, the name
// and the compiled function under the state lock.
class VorelLuaMethod : public juce::ValueTree::Listener,
                       private juce::AsyncUpdater
{
public:
    VorelLuaMethod (VorelLuaMethodManager& owner, const juce::ValueTree& methodTree);
    ~VorelLuaMethod() override;

    VorelLuaMethodManager& getOwner() const     { return owner; }
    juce::ValueTree getMethodTree() const       { return methodTree; }

    // luaMethodName as text.
    juce::String getName() const;

    // The name as last seen on the message thread; read under the state lock from any thread.
    const juce::String& getNameForCalls() const { return nameForCalls; }

    juce::Uuid getUuid() const;

    // luaMethodSource 1: the code lives in a file.
    bool isSourceFile() const;

    // The file of a file method: luaMethodSourcePath taken inside the panel's method folder (relative
    // to it, or absolute and inside it). Any path that leads elsewhere gives no file (a missing file).
    juce::File getSourceFile() const;

    // The folder of the panel's method files: "lua" in the panel folder; none for an unsaved panel.
    static juce::File getMethodsDirectory (const VorelLuaManagerOwner& panel);

    // The code: for a file method the whole text of its file (read on every call), else luaMethodCode,
    // else the default code for the method's name and linked property.
    juce::String getCode() const;

    // Compiles the code; true on success. Leaves the validity as it was while scripting is disabled.
    bool compile (const juce::String& code);

    // Writes the attached code view's text to the method's source, then compiles it or notes the save.
    // A method file that could not be written fails (the status says why) and is not compiled.
    juce::Result saveCodeFromEditor (bool compileAfterSaving);

    bool isValid() const                        { return valid.load(); }

    // Stores the validity in the member and in the tree's luaMethodValid (message thread).
    void setValid (bool isNowValid);

    // From another thread: the member at once, the tree later on the message thread.
    void setValidLater (bool isNowValid);

    // The compiled function (the global of the method's name after the last successful compile).
    const luabind::object& getFunction() const  { return function; }

    // The chunk name of the code that runs: the method's name at its last successful compile (empty
    // before one). A renamed method runs under its old name until it is compiled again.
    const juce::String& getCompiledName() const { return compiledName; }

    // The view that edits the code, if any (held weakly).
    void setCodeEditor (VorelLuaMethodCodeView* editor);
    VorelLuaMethodCodeView* getCodeEditor() const;

    // The result of the last compile or save, for the method editor.
    const juce::AttributedString& getStatus() const { return status; }

    // Before the tree goes: invalid, its global set to 0, no longer listening, function released.
    void detach();

    // A number no other method object of the process had, so that one at the same address is told apart.
    juce::uint32 getSerial() const noexcept     { return serial; }

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void handleAsyncUpdate() override;

    // The destructor's last step: calls of the method still running let go of it, and the compiled
    // function is released while the state is open.
    void releaseFunction();

    juce::Font font;
    luabind::object function;                       // guarded by the state lock
    std::atomic<bool> valid { false };
    juce::ValueTree methodTree;
    VorelLuaMethodManager& owner;
    juce::WeakReference<VorelLuaMethodCodeView> codeEditor;
    juce::AttributedString status;
    juce::String nameForCalls;                      // guarded by the state lock
    juce::String compiledName;
    bool attached = true;
    const juce::uint32 serial;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VorelLuaMethod)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLuaMethod)
};
