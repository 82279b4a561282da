#pragma once

#include "core/VorelFramework.h"
#include "lua/VorelLuaMethodCodeView.h"

class VorelLuaMethod;

// The code editor tab of one script method: it shows the method's code in a code document and hands
// its text back to the method when saved. Message thread.
class VorelLuaMethodCodeEditor : public juce::Component,
                                 public juce::AsyncUpdater,
                                 public VorelLuaMethodCodeView
{
public:
    explicit VorelLuaMethodCodeEditor (VorelLuaMethod& method);
    ~VorelLuaMethodCodeEditor() override;

    juce::CodeDocument& getCodeDocument()       { return document; }
    VorelLuaMethod* getMethod() const           { return method.get(); }

    // The save commands: with compile (true) or without.
    void saveDocument (bool compileAfterSaving);

    void resized() override;

    // VorelLuaMethodCodeView
    juce::String getEditedCode() override       { return document.getAllContent(); }
    void methodRenamed() override               { triggerAsyncUpdate(); }

private:
    // The method was renamed: the method editor refreshes its tabs and shows the method's status.
    void handleAsyncUpdate() override;

    juce::WeakReference<VorelLuaMethod> method;
    juce::CodeDocument document;
    juce::CodeEditorComponent editor;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VorelLuaMethodCodeEditor)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLuaMethodCodeEditor)
};
