/*
 * Shows a script's menu through the dialog service and limits how large the menu can grow. The
 * show variants differ only in the options they begin with: each passes its numbers through
 * makeOptions, which clamps them, and then through showWith, where the call to VorelDialogs is
 * made. addSubMenu counts the items of both menus before it adds anything.
 */
#include "lua/framework/LPopupMenu.h"
#include "core/VorelDialogs.h"
#include "lua/framework/VorelScriptError.h"

namespace
{
    // The items of a menu and of all its sub-menus, counted up to the limit.
    int countItems (const juce::PopupMenu& menu, int limit)
    {
        int n = 0;

        // The true makes the iterator descend into sub-menus. Stopping at the limit bounds the
        // work, however large the menu is.
        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next() && n < limit;)
            ++n;

        return n;
    }
}

// The lower limit of -1 lets the -1 that the shorter overloads pass go through unchanged. A width
// of 10000 becomes 4096 and one of -20 becomes -1; the item id is passed on as given.
juce::PopupMenu::Options LPopupMenu::makeOptions (int itemThatMustBeVisible, int minimumWidth,
                                                  int maximumNumColumns, int standardItemHeight)
{
    // A menu window wider or taller than any screen would only cost memory to paint.
    return juce::PopupMenu::Options()
               .withItemThatMustBeVisible (itemThatMustBeVisible)
               .withMinimumWidth (juce::jlimit (-1, 4096, minimumWidth))
               .withMaximumNumColumns (juce::jlimit (-1, 64, maximumNumColumns))
               .withStandardItemHeight (juce::jlimit (0, 512, standardItemHeight));
}

int LPopupMenu::showWith (const juce::PopupMenu::Options& options)
{
    JUCE_ASSERT_MESSAGE_THREAD
    return VorelDialogs::get().showMenuWithOptions (*this, options);
}

int LPopupMenu::show (int itemThatMustBeVisible, int minimumWidth, int maximumNumColumns, int standardItemHeight)
{
    return showWith (makeOptions (itemThatMustBeVisible, minimumWidth, maximumNumColumns, standardItemHeight));
}

int LPopupMenu::show (int standardItemHeight)
{
    return showWith (makeOptions (-1, -1, -1, standardItemHeight));
}

int LPopupMenu::showAt (juce::Component* target, int standardItemHeight)
{
    const auto options = makeOptions (-1, -1, -1, standardItemHeight);
    // A null target leaves the options without one, so the call then behaves like show with the
    // same height.
    return showWith (target != nullptr ? options.withTargetComponent (target) : options);
}

int LPopupMenu::showAt (juce::Rectangle<int> targetArea, int standardItemHeight)
{
    return showWith (makeOptions (-1, -1, -1, standardItemHeight).withTargetScreenArea (targetArea));
}

// The item that carries the sub-menu counts too, hence the >= in the check: 6000 items accept a
// sub-menu of 3999, which makes exactly 10000, but not one of 4000.
void LPopupMenu::addSubMenu (const juce::String& name, const juce::PopupMenu& subMenu, bool enabled,
                             const juce::Image& icon, bool ticked, int itemResultId)
{
    // A menu added into itself again and again would double with each copy.
    if (countItems (*this, maximumItems) + countItems (subMenu, maximumItems) >= maximumItems)
        VorelGraphicsBinding::scriptError ("PopupMenu:addSubMenu: the menu would hold more than "
                                           + juce::String (maximumItems) + " items with its sub-menus");

    // Stays null for an invalid image, which gives an item without an icon.
    std::unique_ptr<juce::Drawable> drawable;

    if (icon.isValid())
    {
        auto image = std::make_unique<juce::DrawableImage>();
        image->setImage (icon);
        drawable = std::move (image);
    }

    // The qualified name is needed because this class's own addSubMenu hides the framework's
    // overloads.
    juce::PopupMenu::addSubMenu (name, juce::PopupMenu (subMenu), enabled, std::move (drawable), ticked, itemResultId);
}
