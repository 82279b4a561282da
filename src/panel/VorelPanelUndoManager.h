#pragma once

#include "core/VorelFramework.h"

class VorelPanel;

// The undo history of one panel. Besides undo and redo it keeps the panel's change count, from which
// the panel knows whether it has unsaved changes: every change message that is not caused by an
// undo, a redo, clearing or a running change group counts one change. Message thread.
class VorelPanelUndoManager : public juce::UndoManager,
                              public juce::ChangeListener
{
public:
    explicit VorelPanelUndoManager (VorelPanel& owner);
    ~VorelPanelUndoManager() override;

    bool undo();
    bool redo();

    // Clears the history and makes the panel clean.
    void markClean();

    // The changes made between these two count as one.
    void beginChangeGroup()                         { grouping = true; }
    void endChangeGroup();

    // The canvas sets this directly while it changes the layout.
    void setGrouping (bool isGrouping)              { grouping = isGrouping; }
    bool isGrouping() const                         { return grouping; }

    // The next change message is not a user change (the history is about to be cleared).
    void setClearing (bool isClearing)              { clearing = isClearing; }

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

private:
    void changeCountBy (int delta);

    VorelPanel& panel;
    bool grouping = false;
    bool undoing = false;
    bool redoing = false;
    bool clearing = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelPanelUndoManager)
};
