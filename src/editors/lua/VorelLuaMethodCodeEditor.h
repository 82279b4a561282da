#pragma once

#include "core/VorelFramework.h"
#include "editors/lua/VorelCodeEditorOwner.h"
#include "editors/lua/VorelCodeDocumentSearch.h"
#include "editors/lua/VorelLuaCodeTokeniser.h"
#include "lua/VorelLuaMethodCodeView.h"

class VorelLuaMethod;
class VorelLuaMethodEditor;
class GenericCodeEditorComponent;

// One method tab of the method editor: the method's code in a code document, shown coloured in a
// generic code editor, with the save, compile, go-to, find and replace commands, the tab's keys,
// and the searches that list their matches in the Output. Every change is its own undo step.
// Message thread.
class VorelLuaMethodCodeEditor : public juce::Component,
                                 public juce::KeyListener,
                                 public juce::CodeDocument::Listener,
                                 public juce::AsyncUpdater,
                                 public VorelCodeEditorOwner,
                                 public VorelLuaMethodCodeView
{
public:
    VorelLuaMethodCodeEditor (VorelLuaMethodEditor& owner, VorelLuaMethod* method);
    ~VorelLuaMethodCodeEditor() override;

    juce::CodeDocument& getCodeDocument()                   { return document; }
    VorelLuaMethod* getMethod() const                       { return method.get(); }
    GenericCodeEditorComponent& getEditorComponent() const  { return *editorComponent; }
    int getLastFoundPosition() const                        { return documentSearch.getLastFoundPosition(); }

    // The text differs from what was last saved (a failed save leaves it so).
    bool hasUnsavedChanges() const;

    // Saves the text to the method (with a compile); false when the method's file could not be
    // written, and then the tab stays marked changed.
    bool saveDocument();
    bool saveAndCompileDocument();

    void selectLine (int line);
    // The next match after the last one found, selected; after the last match none is found and
    // the next search starts at the beginning again.
    void findNextMatch (const juce::String& search, bool matchCase);

    // Whether the word at the position is a web link ("http://..."), which it then gives.
    bool isLink (const juce::CodeDocument::Position& position, juce::String* link = nullptr) const;

    void refreshTab (bool saved, bool compiled);

    // Sets or removes the debugger's breakpoint on a line (counted from 1) of this tab's method
    // (F9 at the caret, or a click on the line's number).
    void toggleBreakpoint (int line);

    // The debugger's breakpoints of the method changed: the tab marks their lines anew, so that
    // they follow the lines as text is inserted or removed above them.
    void breakpointsChanged();

    // VorelCodeEditorOwner
    void findInOpenedMethods (const juce::String& search) override;
    void findInAllMethods (const juce::String& search) override;
    void replaceNextMatch (const juce::String& search, const juce::String& replacement, bool matchCase) override;
    void replaceAllMatches (const juce::String& search, const juce::String& replacement, bool matchCase) override
    {
        replaceEveryMatch (search, replacement, matchCase);
    }

    // Each match of the text as it is replaced once, as one undo step; the number replaced.
    int replaceEveryMatch (const juce::String& search, const juce::String& replacement, bool matchCase);
    void gotoLine (int line, bool select) override;
    VorelCodeEditorFindState& getFindState() override;

    // VorelLuaMethodCodeView
    juce::String getEditedCode() override                   { return document.getAllContent(); }
    void methodRenamed() override                           { triggerAsyncUpdate(); }

    bool keyPressed (const juce::KeyPress& key, juce::Component* originator) override;
    bool keyStateChanged (bool, juce::Component*) override  { return false; }
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void codeDocumentTextInserted (const juce::String& text, int index) override;
    void codeDocumentTextDeleted (int start, int end) override;
    void handleAsyncUpdate() override;
    void resized() override;
    void paintOverChildren (juce::Graphics& g) override;

private:
    bool save (bool compile);
    void textChanged();
    void followBreakpoints();
    bool replacing = false;
    VorelLuaCodeTokeniser tokeniser;
    juce::WeakReference<VorelLuaMethod> method;
    juce::CodeDocument document;
    VorelCodeDocumentSearch documentSearch { document };
    // Where the breakpoints' lines are: positions the document moves with its edits (made after
    // the document, so gone before it).
    std::vector<std::unique_ptr<juce::CodeDocument::Position>> breakpointMarks;
    std::unique_ptr<GenericCodeEditorComponent> editorComponent;
    VorelLuaMethodEditor& owner;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VorelLuaMethodCodeEditor)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLuaMethodCodeEditor)
};
