/*
 * Builds a tool window from three layers: the document window, a container with the menu bar, and
 * the tool's content. The window owns both the container and the content, while the container only
 * shows the content and passes menu calls on to it. Moves, resizes and agreed closings go to the
 * window manager, which deletes the window when it is closed. On destruction the container has to
 * let go of the content before either is deleted.
 */
#include "editors/VorelChildWindow.h"
#include "core/VorelWindowManager.h"

namespace
{
    // Not 0, which JUCE menus use for "nothing chosen".
    constexpr int closeItemId = 1;
}

VorelChildWindowContainer::VorelChildWindowContainer (VorelWindowManager& ownerToUse, std::function<void()> close)
    : owner (ownerToUse), closeWindow (std::move (close)), menuBar (this)
{
    addAndMakeVisible (menuBar);
    // Runs resized() at once, while there is no content yet.
    setSize (600, 400);
}

VorelChildWindowContainer::~VorelChildWindowContainer()
{
    // Detached while the container is still whole, so the bar cannot call a model that is being
    // destroyed.
    menuBar.setModel (nullptr);
}

void VorelChildWindowContainer::setContent (VorelChildWindowContent* newContent)
{
    content = newContent;

    // The content takes the window's size, not the other way round: a tool opens at the window's
    // first size (or where it was saved).
    if (content != nullptr)
        addAndMakeVisible (content);

    // The menu names come from the content, so the bar must reread them; the layout is then redone
    // because the new content has no bounds yet.
    menuItemsChanged();
    resized();
}

void VorelChildWindowContainer::resized()
{
    // A negative setting would overlap the content; a zero one hides the bar.
    const int menuBarHeight = juce::jmax (0, owner.getMenuBarHeight());
    menuBar.setBounds (0, 0, getWidth(), menuBarHeight);

    if (content != nullptr)
        content->setBounds (0, menuBarHeight, getWidth(), getHeight() - menuBarHeight);
}

bool VorelChildWindowContainer::contentHasMenus() const
{
    // The three menu methods all test this, so names, items and selections come from the same
    // side, either the content or the built-in "File" menu.
    return content != nullptr && ! content->getMenuBarNames().isEmpty();
}

juce::StringArray VorelChildWindowContainer::getMenuBarNames()
{
    if (contentHasMenus())
        return content->getMenuBarNames();

    return { "File" };
}

juce::PopupMenu VorelChildWindowContainer::getMenuForIndex (int index, const juce::String& name)
{
    if (contentHasMenus())
        return content->getMenuForIndex (index, name);

    juce::PopupMenu menu;
    if (index == 0)
        menu.addItem (closeItemId, "Close");
    return menu;
}

void VorelChildWindowContainer::menuItemSelected (int id, int index)
{
    if (contentHasMenus())
    {
        content->menuItemSelected (id, index);
        return;
    }

    // Closing can delete this container, so nothing may follow the call.
    if (index == 0 && id == closeItemId && closeWindow != nullptr)
        closeWindow();
}

//==============================================================================
VorelChildWindow::VorelChildWindow (VorelWindowManager& ownerToUse)
    : juce::DocumentWindow ("Child window", juce::Colour (0xffd3d3d3), juce::DocumentWindow::allButtons, true),
      owner (ownerToUse)
{
    setUsingNativeTitleBar (true);
    setResizable (true, false);

    // The menu's "Close" takes the same way as the title bar button, so the content is asked in
    // both cases.
    auto* newContainer = new VorelChildWindowContainer (owner, [this] { closeButtonPressed(); });
    container = newContainer;
    // The window owns the container from here and first fits itself to its 600 x 400; the size set
    // at the end replaces that.
    setContentOwned (newContainer, true);

    // In a host the tool windows would vanish behind the host's own windows.
    if (! juce::JUCEApplicationBase::isStandaloneApp())
        setAlwaysOnTop (true);

    addKeyListener (this);
    // Reaches the manager's windowChanged through resized() while the constructor is still
    // running, when getContent() is null and getType() is 0.
    setSize (800, 500);
}

VorelChildWindow::~VorelChildWindow()
{
    removeKeyListener (this);

    // The container shows the content but does not own it.
    if (container != nullptr)
        container->setContent (nullptr);

    // Deletes the container, so its pointer must not be used after this; the content goes last.
    clearContentComponent();
    content.reset();
}

void VorelChildWindow::setContent (VorelChildWindowContent* newContent)
{
    // Deletes any earlier content, which leaves its parent component as it is destroyed; the
    // container's own pointer is replaced on the next line.
    content.reset (newContent);
    container->setContent (newContent);
}

int VorelChildWindow::getType() const
{
    return content != nullptr ? content->getType() : 0;
}

void VorelChildWindow::closeButtonPressed()
{
    // A window without content closes without asking.
    if (content == nullptr || content->canCloseWindow())
        owner.windowClosed (this);    // deletes this window
}

void VorelChildWindow::moved()
{
    juce::DocumentWindow::moved();
    owner.windowChanged (this);
}

void VorelChildWindow::resized()
{
    // The base class lays out the window first, so the manager is told about the finished size.
    juce::DocumentWindow::resized();
    owner.windowChanged (this);
}

bool VorelChildWindow::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    // False lets the key go on to other handlers.
    return content != nullptr && content->keyPressed (key);
}
