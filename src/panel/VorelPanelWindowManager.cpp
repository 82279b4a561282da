/*
 * Makes, finds, places and removes a panel's tool windows and records their state in managerTree.
 * A window counts as existing only while it is in the windows list: createWindow adds it once it
 * is complete, and removal takes it out before destroying it, so reports from a window outside
 * that span are ignored. The public calls name a window by type, the notifications by handle, and
 * the two find methods turn either into the list entry. Stored states are keyed by the text from
 * getWindowName.
 */
#include "panel/VorelPanelWindowManager.h"
#include "core/VorelTreeHelpers.h"
#include "panel/VorelPanel.h"
#include "panel/VorelPanelOwner.h"
#include "core/VorelIds.h"

VorelPanelWindowManager::VorelPanelWindowManager (VorelPanel& owner)
    : panel (owner), managerTree (Ids::uiWindowManager)
{
}

VorelPanelWindowManager::~VorelPanelWindowManager()
{
    // The last made goes first; a window closing now must not report to a half-gone manager.
    while (! windows.empty())
    {
        // Moved out and popped before it is destroyed, so a report sent during destruction finds
        // no entry.
        auto last = std::move (windows.back());
        windows.pop_back();
        last.window.reset();
    }
}

// These texts are the keys of the stored states, so changing one cuts off the states saved under
// it. Any type without a case gives the name of type 0.
juce::String VorelPanelWindowManager::getWindowName (int type)
{
    switch (type)
    {
        case LuaMethodEditor: return "LuaMethodEditor";
        case ModulatorList:   return "ModulatorList";
        case LayerEditor:     return "LayerEditor";
        case MIDILibrary:     return "MIDILibrary";
        case MidiSettings:    return "MIDISettings";
        default:              return "LuaConsole";
    }
}

// The pointer leads into the vector, so it is valid only until a window is added or removed.
const VorelPanelToolWindow* VorelPanelWindowManager::find (int type) const
{
    for (const auto& w : windows)
        if ((w.content != nullptr ? w.content->getType() : 0) == type)
            return &w;

    return nullptr;
}

const VorelPanelToolWindow* VorelPanelWindowManager::find (VorelChildWindow* handle) const
{
    for (const auto& w : windows)
        if (handle != nullptr && w.handle == handle)
            return &w;

    return nullptr;
}

bool VorelPanelWindowManager::canCreate (VorelPanelWindowType type) const
{
    // The MIDI library has a name but no content.
    return type != MIDILibrary && panel.getOwner().hasPanelToolWindow (type);
}

bool VorelPanelWindowManager::isCreated (VorelPanelWindowType type) const
{
    return find (type) != nullptr;
}

VorelChildWindow* VorelPanelWindowManager::createWindow (VorelPanelWindowType type)
{
    // An existing window also gives null, so null does not mean failure; getWindow is the call
    // that returns an open one.
    if (isCreated (type) || ! canCreate (type))
        return nullptr;

    // The window gets this manager while it is being built, and may report to it before it is
    // listed.
    auto made = panel.getOwner().createPanelToolWindow (panel, *this, type);

    // All three parts are required, so the other methods can use a listed window without checking
    // it. An incomplete one is destroyed on return.
    if (made.window == nullptr || made.handle == nullptr || made.content == nullptr)
        return nullptr;

    // A panel named "Bass" with a content named "Console" gives "Bass/Console".
    made.window->setName (panel.getProperty (Ids::name).toString() + "/" + made.content->getContentName());
    windows.push_back (std::move (made));
    return windows.back().handle;
}

void VorelPanelWindowManager::openWindow (VorelPanelWindowType type, const juce::String& givenState)
{
    // A window that is already open is left as it is: the given state is not applied to it.
    if (createWindow (type) == nullptr)
        return;

    // A reference into the vector, so nothing in the rest of this method may add or remove a
    // window.
    const auto& made = *find (type);
    auto saved = findSavedWindow (managerTree, getWindowName (type));
    placeWindow (*made.window, givenState, saved);

    if (saved.isValid())
    {
        // Must run before the children are removed, because the content's saved state is one of
        // them.
        made.content->restoreState (saved.getChildWithName (Ids::uiChildWindowContentState));

        // From now on the node holds the live content state, so its changes are saved with the panel.
        saved.removeAllChildren (nullptr);
        // Without a stored node this step is skipped, and the content's state first reaches the
        // tree through windowChanged.
        moveContentStateInto (saved, *made.content);
    }
}

VorelChildWindow* VorelPanelWindowManager::getWindow (VorelPanelWindowType type)
{
    if (! isCreated (type))
        openWindow (type, {});

    // Looked up again because openWindow reports nothing; null here means that no window could be
    // made.
    const auto* made = find (type);
    return made != nullptr ? made->handle : nullptr;
}

juce::ResizableWindow* VorelPanelWindowManager::getFrameworkWindow (VorelPanelWindowType type) const
{
    const auto* made = find (type);
    return made != nullptr ? made->window.get() : nullptr;
}

VorelChildWindowContent* VorelPanelWindowManager::getContent (VorelPanelWindowType type) const
{
    const auto* made = find (type);
    return made != nullptr ? made->content : nullptr;
}

void VorelPanelWindowManager::toggleWindow (VorelPanelWindowType type, bool alwaysShow)
{
    auto* handle = getWindow (type);

    if (handle == nullptr)
        return;

    // Not checked for null: getWindow has just returned the handle of a listed window.
    auto* window = find (handle)->window.get();

    if (window->isVisible() && ! alwaysShow)
    {
        removeWindow (handle);
        return;
    }

    window->setVisible (true);
    window->toFront (true);
}

void VorelPanelWindowManager::showAndBringToFront (VorelPanelWindowType type, bool show)
{
    // Called for its effect of opening the window; with show false, its visibility is not touched
    // here.
    getWindow (type);

    if (show)
        if (auto* window = getFrameworkWindow (type))
        {
            window->setVisible (true);
            window->toFront (true);
        }
}

void VorelPanelWindowManager::windowChanged (VorelChildWindow* handle)
{
    // Windows report their size while they are being built and placed; only listed windows that
    // show count (a hidden window's state text is not where it will appear).
    const auto* made = find (handle);

    if (made == nullptr || made->content == nullptr || ! made->window->isVisible())
        return;

    saveWindowState (managerTree, getWindowName (made->content->getType()), made->window->getWindowStateAsString(),
                     *made->content);
}

void VorelPanelWindowManager::windowClosed (VorelChildWindow* handle)
{
    // Has to come before the removal, since windowChanged ignores a window that is no longer
    // listed. A hidden window is removed without storing anything.
    windowChanged (handle);
    removeWindow (handle);
}

int VorelPanelWindowManager::getMenuBarHeight() const
{
    // Read from the owner on each call, so a changed setting applies at once; a void property
    // gives 0.
    return (int) panel.getOwner().getProperty (Ids::vorelMenuBarHeight);
}

void VorelPanelWindowManager::removeWindow (VorelChildWindow* handle)
{
    for (auto it = windows.begin(); it != windows.end(); ++it)
    {
        if (it->handle == handle)
        {
            // Taken out of the list first, so that what the window reports while it goes is ignored.
            auto gone = std::move (*it);
            // Invalidates the iterator, so the method returns without going on with the loop.
            windows.erase (it);
            gone.window.reset();
            return;
        }
    }
}

void VorelPanelWindowManager::restoreState (const juce::ValueTree& savedState)
{
    // Merged rather than assigned: an assignment would make managerTree refer to another node than
    // the one getManagerTree has handed out.
    mergeSavedValueTree (savedState, managerTree);
}
