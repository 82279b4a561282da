#pragma once

#include "core/VorelFramework.h"

class VorelChildWindow;
class VorelChildWindowContent;

// What a tool window tells the window manager that made it: it moved or was resized, or the user
// closed it and its content agreed. The manager-level and the panel-level window managers implement
// it; it lives here so that the child windows need not know them. Message thread.
class VorelWindowManager
{
public:
    virtual ~VorelWindowManager() = default;

    virtual void windowChanged (VorelChildWindow* window) = 0;
    virtual void windowClosed (VorelChildWindow* window) = 0;

    // The height of the tool windows' menu bars: the application's menu bar height setting.
    virtual int getMenuBarHeight() const = 0;

    // Runs a modal dialog with the content (400 x 500 for a missing width or height) centred on the
    // component, and returns its result. The caller keeps the content.
    static int showModalDialog (const juce::String& title, juce::Component* content, bool resizable,
                                juce::Component* centreAround);

protected:
    // The saved places of the tools: one uiChildWindow node a window name in the manager's tree,
    // holding the window's state text and sharing its content's state.

    // The node saved under the name, or an invalid tree.
    static juce::ValueTree findSavedWindow (const juce::ValueTree& managerTree, const juce::String& name);

    // Puts the window where the given state text says, else where the saved node says; centred
    // when neither gives a place it takes.
    static void placeWindow (juce::ResizableWindow& window, const juce::String& givenState, const juce::ValueTree& saved);

    // Keeps the window's state text under the name; the first time, the node is made with the
    // content's state in it and then added to the manager's tree.
    static void saveWindowState (juce::ValueTree& managerTree, const juce::String& name, const juce::String& windowState,
                                 VorelChildWindowContent& content);

    // Moves the content's own state tree into the node (shared, so its later changes show there
    // without further calls).
    static void moveContentStateInto (juce::ValueTree& node, VorelChildWindowContent& content);
};
