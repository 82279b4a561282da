#pragma once

#include "core/VorelFramework.h"

// The pop-up menu scripts build ("PopupMenu"): the framework's menu, shown through the dialog
// service with display options given as plain numbers, so that the chosen item's id is the result
// of the script's call. Showing it does not use it up. Message thread.
class LPopupMenu : public juce::PopupMenu
{
public:
    LPopupMenu() = default;

    // At the mouse, or next to a component or screen area; each returns the chosen item's id, or 0
    // when the menu was dismissed. A standard item height of 0 is the look-and-feel's.
    int show (int itemThatMustBeVisible, int minimumWidth, int maximumNumColumns, int standardItemHeight);
    int show (int standardItemHeight);
    int showAt (juce::Component* target, int standardItemHeight);
    int showAt (juce::Rectangle<int> targetArea, int standardItemHeight);

    // Adds a copy of the sub-menu, so that later changes to the script's menu do not reach this one;
    // a valid image becomes the item's icon.
    void addSubMenu (const juce::String& name, const juce::PopupMenu& subMenu, bool enabled,
                     const juce::Image& icon, bool ticked, int itemResultId);

    // The most items a menu holds with all its sub-menus.
    static constexpr int maximumItems = 10000;

    // The options of a show: the numbers a script gave, brought within what a screen can show.
    static juce::PopupMenu::Options makeOptions (int itemThatMustBeVisible, int minimumWidth,
                                                 int maximumNumColumns, int standardItemHeight);

private:
    int showWith (const juce::PopupMenu::Options& options);

    JUCE_LEAK_DETECTOR (LPopupMenu)
};
