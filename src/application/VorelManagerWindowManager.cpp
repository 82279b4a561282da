/*
 * Makes the manager's tool windows on demand and keeps their places and content states in a tree
 * that outlives them. Opening builds the window, lists it, places it and then restores its content
 * from the saved node. While a window is listed, windowChanged writes its state back to that node;
 * closing deletes only the window.
 */
#include "application/VorelManagerWindowManager.h"
#include "core/VorelTreeHelpers.h"
#include "application/VorelManager.h"
#include "core/VorelIds.h"
#include "editors/VorelChildWindow.h"
#include "editors/VorelLogViewer.h"
#include "editors/VorelMIDIMon.h"
#include "editors/VorelMIDICalculator.h"

VorelManagerWindowManager::VorelManagerWindowManager (VorelManager& ownerToUse)
    : owner (ownerToUse), managerTree (Ids::uiWindowManager)
{
}

VorelManagerWindowManager::~VorelManagerWindowManager()
{
    // Members are destroyed in reverse order of declaration, so managerTree would go before
    // windows. Clearing here deletes the windows while the tree is still there for any call they
    // make back.
    windows.clear();
}

juce::String VorelManagerWindowManager::getWindowName (int type)
{
    switch (type)
    {
        // These names are the keys under which states are saved and looked up in the tree, so
        // renaming one cuts off the states already saved under it.
        case Repository:     return "Repository";
        case MidiMonWindow:  return "MidiMonWindow";
        case LogViewer:      return "LogViewer";
        case MIDICalculator: return "MIDICalculator";
        default:             return "Unknown";
    }
}

VorelChildWindow* VorelManagerWindowManager::findWindow (int type) const
{
    for (auto* window : windows)
        if (window->getType() == type)
            return window;

    return nullptr;
}

bool VorelManagerWindowManager::isCreated (int type) const
{
    return findWindow (type) != nullptr;
}

std::unique_ptr<VorelChildWindowContent> VorelManagerWindowManager::createContent (int type)
{
    const auto monoFont = owner.getFontManager().getDefaultMonoFontName();

    switch (type)
    {
        case MidiMonWindow:  return std::make_unique<VorelMIDIMon> (owner.getLog(), owner.getManagerTree(), monoFont,
                                                                    [this] { closeLater (MidiMonWindow); });
        case LogViewer:      return std::make_unique<VorelLogViewer> (owner.getLog(), monoFont, [this] { closeLater (LogViewer); });
        case MIDICalculator: return std::make_unique<VorelMIDICalculator> (monoFont);
        default:             return nullptr;
    }
}

VorelChildWindow* VorelManagerWindowManager::createWindow (int type)
{
    // The content is used below without a null check, so canCreate must refuse each type
    // createContent has no case for: Repository (0) stops here.
    if (isCreated (type) || ! canCreate (type))
        return nullptr;

    auto window = std::make_unique<VorelChildWindow> (*this);
    auto content = createContent (type);
    // Read before release() empties the pointer.
    const auto name = content->getContentName();
    window->setContent (content.release());
    window->setName ("Vorel/" + name);
    return windows.add (window.release());
}

void VorelManagerWindowManager::openWindow (int type, const juce::String& givenState)
{
    auto* window = createWindow (type);

    if (window == nullptr)
        return;

    const auto saved = findSavedWindow (managerTree, getWindowName (type));
    placeWindow (*window, givenState, saved);

    if (saved.isValid() && window->getContent() != nullptr)
        window->getContent()->restoreState (saved.getChildWithName (Ids::uiChildWindowContentState));
}

VorelChildWindow* VorelManagerWindowManager::getWindow (int type)
{
    if (! isCreated (type))
        openWindow (type, {});

    return findWindow (type);
}

void VorelManagerWindowManager::showAndBringToFront (int type, bool show)
{
    // The window is made even when show is false; only showing and raising it depend on the flag.
    auto* window = getWindow (type);

    if (show && window != nullptr)
    {
        window->setVisible (true);
        window->toFront (true);
    }
}

void VorelManagerWindowManager::windowChanged (VorelChildWindow* window)
{
    // Windows report their size while they are being built; only listed windows count.
    if (window == nullptr || window->getContent() == nullptr || ! windows.contains (window))
        return;

    auto* content = window->getContent();
    saveWindowState (managerTree, getWindowName (content->getType()), window->getWindowStateAsString(), *content);
}

void VorelManagerWindowManager::windowClosed (VorelChildWindow* window)
{
    // The window's node stays in the state tree, so it reopens where it was.
    windows.removeObject (window, true);
}

int VorelManagerWindowManager::getMenuBarHeight() const
{
    return (int) owner.getProperty (Ids::vorelMenuBarHeight);
}

void VorelManagerWindowManager::closeLater (int type)
{
    // Called from the window's own menu: the window goes once that menu call has returned.
    juce::Component::SafePointer<VorelChildWindow> window (findWindow (type));
    // The safe pointer turns null if the window is deleted before the message runs, so a second
    // queued close does nothing. The destructor also deletes the windows, so a message that
    // arrives after it finds null and never touches this.
    juce::MessageManager::callAsync ([this, window]
    {
        if (window != nullptr)
            windowClosed (window.getComponent());
    });
}

void VorelManagerWindowManager::restoreState (const juce::ValueTree& savedState)
{
    // Merged into the existing tree, not assigned over it, because the manager tree holds this
    // same node as its child.
    mergeSavedValueTree (savedState, managerTree);
}
