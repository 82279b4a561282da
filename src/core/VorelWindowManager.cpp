/*
 * Runs modal dialogs and keeps the places of the tool windows in the manager's tree. A window is
 * placed from a state text or its saved node, and each later save goes back to the node found by
 * the window's name. The content's state tree is moved into that node only on the first save and
 * is shared from then on.
 */
#include "core/VorelWindowManager.h"
#include "core/VorelTempDialogWindow.h"
#include "core/VorelChildWindowContent.h"
#include "core/VorelIds.h"

int VorelWindowManager::showModalDialog (const juce::String& title, juce::Component* content, bool resizable,
                                         juce::Component* centreAround)
{
    if (content == nullptr)
        return 0;

    // Only the missing dimension is replaced: a content of 0 x 300 opens at 400 x 300.
    content->setSize (content->getWidth() > 0 ? content->getWidth() : 400,
                      content->getHeight() > 0 ? content->getHeight() : 500);

    return VorelTempDialogWindow::showModalDialog (title, content, resizable, centreAround);
}

//==============================================================================
juce::ValueTree VorelWindowManager::findSavedWindow (const juce::ValueTree& managerTree, const juce::String& name)
{
    for (const auto& child : managerTree)
        if (child.hasType (Ids::uiChildWindow) && child.getProperty (Ids::uiChildWindowName).toString() == name)
            return child;

    return {};
}

void VorelWindowManager::placeWindow (juce::ResizableWindow& window, const juce::String& givenState,
                                      const juce::ValueTree& saved)
{
    auto state = givenState;

    // The saved node is read only when no state was given; a given state that cannot be restored
    // leads to centring, not to the saved place.
    if (state.isEmpty() && saved.isValid())
        state = saved.getProperty (Ids::uiChildWindowState).toString();

    if (state.isEmpty() || ! window.restoreWindowStateFromString (state))
        window.centreWithSize (window.getWidth(), window.getHeight());
}

void VorelWindowManager::saveWindowState (juce::ValueTree& managerTree, const juce::String& name,
                                          const juce::String& windowState, VorelChildWindowContent& content)
{
    auto saved = findSavedWindow (managerTree, name);

    if (saved.isValid())
    {
        // A ValueTree is a handle to shared data, so this changes the node inside the manager's
        // tree.
        saved.setProperty (Ids::uiChildWindowState, windowState, nullptr);
        return;
    }

    juce::ValueTree node (Ids::uiChildWindow);
    node.setProperty (Ids::uiChildWindowName, name, nullptr);
    node.setProperty (Ids::uiChildWindowState, windowState, nullptr);
    moveContentStateInto (node, content);
    // Added last, so listeners on the manager's tree hear of one complete node.
    managerTree.appendChild (node, nullptr);
}

void VorelWindowManager::moveContentStateInto (juce::ValueTree& node, VorelChildWindowContent& content)
{
    auto& contentState = content.getContentState();

    // A tree can have only one parent, and JUCE expects it to be detached before it is added
    // elsewhere.
    if (contentState.getParent().isValid())
        contentState.getParent().removeChild (contentState, nullptr);

    node.appendChild (contentState, nullptr);
}
