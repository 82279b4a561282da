#pragma once

#include "core/VorelFramework.h"
#include "core/VorelChildWindowContent.h"
#include "editors/VorelValueTreeEditorLookProvider.h"
#include "editors/lua/VorelCodeEditorFindState.h"
#include "lua/VorelLuaMethodOutputListener.h"
#include "lua/VorelLuaDebuggerView.h"

class VorelPanel;
class VorelLuaMethod;
class VorelLuaMethodManager;
class VorelLuaMethodCodeEditor;
class VorelLuaMethodEditArea;
class VorelLuaMethodEditorTabs;
class VorelCodeEditorFonts;
class VorelValueTreeEditorTree;
class VorelValueTreeEditorItem;
class VorelLuaDebugger;

// The "LUA Editor" tool window of a panel: the tree of the panel's methods and groups on the left,
// on the right one code tab per open method above the Output. It answers the tree's looks, menus and
// drops, keeps its open tabs and the tree's openness in its content state (saved with the panel), and
// receives the errors of failed method calls. At most one per panel. Message thread.
class VorelLuaMethodEditor : public VorelChildWindowContent,
                             public VorelValueTreeEditorLookProvider,
                             public juce::KeyListener,
                             public juce::DragAndDropContainer,
                             public juce::ValueTree::Listener,
                             public VorelLuaMethodOutputListener,
                             public VorelLuaDebuggerView
{
public:
    explicit VorelLuaMethodEditor (VorelPanel& owner, VorelCodeEditorFonts* fontsForSettings = nullptr);
    ~VorelLuaMethodEditor() override;

    //==============================================================================
    VorelLuaMethod* openMethodTab (const juce::Uuid& uuid);
    VorelLuaMethod* setCurrentMethod (const juce::String& methodName);
    void gotoMethodLine (const juce::String& methodName, int line);
    void selectMethodRange (const juce::String& methodName, int start, int end);
    VorelLuaMethodCodeEditor* getCodeEditorForMethod (VorelLuaMethod* method);
    void selectTabForMethod (VorelLuaMethod* method);
    void addTabForMethod (VorelLuaMethod* method);
    VorelLuaMethodCodeEditor* getCurrentCodeEditor();
    VorelLuaMethodCodeEditor* getCodeEditorAt (int tabIndex);

    // Told by a code tab after each change (false, false), after a save (true, false) and after a
    // save with compile (true, true).
    void updateTab (VorelLuaMethodCodeEditor* codeEditor, bool saved, bool compiled);
    void updateTabColours();

    bool closeTab (int tabIndex);
    bool closeCurrentTab();
    void closeAllTabs();
    void saveAndCompileAll();

    void saveSettings();
    void restoreState (const juce::ValueTree& savedState) override;
    void updateRootItem();

    VorelLuaMethodManager* getMethodManager() const;
    VorelPanel& getOwner() const                            { return owner; }
    VorelLuaMethodEditArea* getEditArea() const             { return editArea.get(); }
    VorelLuaMethodEditorTabs* getTabs() const;
    VorelValueTreeEditorTree& getMethodTree() const         { return *methodTree; }
    VorelCodeEditorFindState& getFindState()                { return findState; }

    // The key routine of the window, its own key listener and every method tab's.
    bool handleKey (const juce::KeyPress& key, juce::Component* originator);

    //==============================================================================
    // The tree's actions (the right-click menus).
    void addNewMethod (juce::ValueTree group);
    void addMethodsFromFiles (juce::ValueTree group);
    void addNewGroup (juce::ValueTree group);
    void renameGroup (juce::ValueTree group);
    void removeGroup (juce::ValueTree group);
    void removeMethod (juce::ValueTree method);
    void convertToFiles();
    void sortMethods (bool byName);

    // The right-click menu of a node, and acting on its chosen id.
    juce::PopupMenu getMenuForNode (const juce::ValueTree& node);
    void nodeMenuItemChosen (juce::ValueTree node, int itemId);

    // Whether a group name can become one folder name of the method files.
    static bool isSafeGroupName (const juce::String& name);

    // The method name an added file gives: its name without the extension.
    static juce::String methodNameForFile (const juce::File& file);

    //==============================================================================
    // VorelChildWindowContent
    juce::String getContentName() override                  { return "LUA Editor"; }
    int getType() override                                  { return 1; }
    bool canCloseWindow() override;
    juce::StringArray getMenuBarNames() override            { return { "File", "Edit" }; }
    juce::PopupMenu getMenuForIndex (int index, const juce::String& name) override;
    void menuItemSelected (int itemId, int menuIndex) override;
    bool keyPressed (const juce::KeyPress& key) override    { return handleKey (key, this); }
    bool keyPressed (const juce::KeyPress& key, juce::Component* originator) override { return handleKey (key, originator); }

    // VorelValueTreeEditorLookProvider
    juce::String getItemUniqueName (const juce::ValueTree& node) override;
    juce::AttributedString getItemText (const juce::ValueTree& node) override;
    juce::Font getItemFont (const juce::ValueTree& node) override;
    int getItemHeight (const juce::ValueTree&) override     { return 32; }
    bool canItemBeSelected (const juce::ValueTree&) override { return true; }
    std::unique_ptr<juce::Drawable> getItemIcon (const juce::ValueTree& node) override;
    void itemClicked (const juce::MouseEvent& e, juce::ValueTree& node) override;
    void itemDoubleClicked (const juce::MouseEvent& e, juce::ValueTree& node) override;
    bool canItemBeRenamed (const juce::ValueTree& node) override;
    bool renameItem (juce::ValueTree& node, const juce::String& newName) override;
    bool isInterestedInDragSource (const juce::ValueTree& node, const juce::DragAndDropTarget::SourceDetails&) override;
    void itemDropped (juce::ValueTree& target, const juce::DragAndDropTarget::SourceDetails& details, int insertIndex) override;
    void itemOpennessChanged (bool) override                { saveSettings(); }
    juce::var getDragSourceDescription (juce::Array<juce::ValueTree>& selectedTrees) override;

    // The drop itself: the description's items moved to the end of the target node.
    void moveItems (juce::ValueTree target, const juce::String& description, int insertIndex);

    // VorelLuaMethodOutputListener: the error goes to the Output in red.
    void methodCallFailed (const juce::String& errorText) override;

    //==============================================================================
    // The script debugger: its output goes to the "Debugger output" tab; it waits for the user's
    // command in a modal loop of this editor's window, which the tab's sendCommand ends.
    void showDebuggerOutput (const juce::String& text) override;
    int waitForDebuggerCommand() override;
    void endDebuggerWait (int result) override;
    juce::String takeDebuggerCommand() override;
    void debuggerBreakpointsChanged() override;
    bool isWaitingForDebuggerCommand() const                { return debuggerWaiting; }

    // The panel's debugger engine; null while scripting is off.
    VorelLuaDebugger* getDebugger() const;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void handleAsyncUpdate() override                       { updateRootItem(); }
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void applyLookToTabs();
    void showSettingsDialog();
    void closeFromMenu();
    void removeTabAt (int index, int newCurrentIndex);
    std::unique_ptr<VorelValueTreeEditorItem> makeRootItem();

    VorelCodeEditorFindState findState;
    juce::String lastBrowseDirectory;
    VorelPanel& owner;
    VorelCodeEditorFonts* fonts;
    std::unique_ptr<VorelValueTreeEditorTree> methodTree;
    juce::StretchableLayoutManager layout;
    std::unique_ptr<juce::StretchableLayoutResizerBar> resizerBar;
    std::unique_ptr<VorelLuaMethodEditArea> editArea;
    bool debuggerWaiting = false;
    juce::Component::SafePointer<juce::Component> debuggerWaitComponent;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VorelLuaMethodEditor)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLuaMethodEditor)
};
