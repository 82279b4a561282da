/*
 * Keeps a panel's change count in step with its undo history by listening to its own change
 * messages. Undo and redo count at once and raise a flag; the message they cause arrives later,
 * and changeListenerCallback uses it to lower the flag instead of counting again.
 */
#include "panel/VorelPanelUndoManager.h"
#include "panel/VorelPanel.h"

// Keeps about 30000 units of history, but at least 30 transactions even when those take more.
VorelPanelUndoManager::VorelPanelUndoManager (VorelPanel& owner)
    : juce::UndoManager (30000, 30), panel (owner)
{
    addChangeListener (this);
}

VorelPanelUndoManager::~VorelPanelUndoManager()
{
    removeChangeListener (this);
}

void VorelPanelUndoManager::changeCountBy (int delta)
{
    panel.setChangeCount (panel.getChangeCount() + delta);
    panel.updatePanelWindowTitle();
}

bool VorelPanelUndoManager::undo()
{
    undoing = true;
    const bool done = juce::UndoManager::undo();

    // A failed undo sends no message to lower the flag, so it is lowered here; otherwise the next
    // real change would go uncounted.
    if (done)
        changeCountBy (-1);     // undoing stays set until the change message has been handled
    else
        undoing = false;

    return done;
}

bool VorelPanelUndoManager::redo()
{
    redoing = true;
    const bool done = juce::UndoManager::redo();

    if (done)
        changeCountBy (1);
    else
        redoing = false;

    return done;
}

void VorelPanelUndoManager::markClean()
{
    clearing = true;
    clearUndoHistory();
    // The count is not reset: at 7, the saved count becomes 7 too.
    panel.setSavedChangeCount (panel.getChangeCount());
}

void VorelPanelUndoManager::endChangeGroup()
{
    if (grouping)
    {
        // Empty when the framework is at the start of a new transaction.
        juce::Array<const juce::UndoableAction*> actions;
        getActionsInCurrentTransaction (actions);

        if (! actions.isEmpty())
            changeCountBy (1);
    }

    grouping = false;
}

void VorelPanelUndoManager::changeListenerCallback (juce::ChangeBroadcaster*)
{
    if (grouping || undoing || redoing || clearing)
    {
        // Grouping stays set, since one group can span several messages.
        undoing = redoing = clearing = false;
        return;
    }

    changeCountBy (1);
}
