#pragma once

#include "core/VorelFramework.h"
#include "core/VorelChildWindowContent.h"

class VorelWindowManager;

// Shows one tool's content below a menu bar that the content feeds; a content without menus gets a
// "File" menu with "Close". Message thread.
class VorelChildWindowContainer : public juce::Component,
                                  public juce::MenuBarModel
{
public:
    VorelChildWindowContainer (VorelWindowManager& owner, std::function<void()> closeWindow);
    ~VorelChildWindowContainer() override;

    void setContent (VorelChildWindowContent* content);
    void resized() override;

    juce::StringArray getMenuBarNames() override;
    juce::PopupMenu getMenuForIndex (int topLevelMenuIndex, const juce::String& menuName) override;
    void menuItemSelected (int menuItemID, int topLevelMenuIndex) override;

    juce::MenuBarComponent& getMenuBar()        { return menuBar; }

private:
    bool contentHasMenus() const;

    VorelWindowManager& owner;
    std::function<void()> closeWindow;
    VorelChildWindowContent* content = nullptr;
    juce::MenuBarComponent menuBar;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelChildWindowContainer)
};

// A tool window: a document window that hosts one content and tells its window manager when it
// moves, is resized or is closed. The window manager owns it. Message thread.
class VorelChildWindow : public juce::DocumentWindow,
                         public juce::KeyListener
{
public:
    explicit VorelChildWindow (VorelWindowManager& owner);
    ~VorelChildWindow() override;

    // Takes ownership of the content and shows it.
    void setContent (VorelChildWindowContent* newContent);
    VorelChildWindowContent* getContent() const     { return content.get(); }

    // The content's type; 0 without content.
    int getType() const;

    VorelChildWindowContainer& getContainer()       { return *container; }

    void closeButtonPressed() override;
    void moved() override;
    void resized() override;
    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;
    using juce::DocumentWindow::keyPressed;

private:
    VorelWindowManager& owner;
    std::unique_ptr<VorelChildWindowContent> content;
    VorelChildWindowContainer* container = nullptr;     // the window's content component, owned by it
    juce::TooltipWindow tooltipWindow { nullptr, 700 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelChildWindow)
};
