#pragma once

#include "core/VorelFramework.h"
#include "lua/VorelLuaObject.h"

class VorelPanelCanvas;

// What a panel needs of the editor that shows it: its state tree (as a script object), its canvas,
// the restore of a saved panel, and the component it is on screen. The panel editor implements it.
// Message thread.
class VorelPanelEditorView : public VorelLuaObject
{
public:
    ~VorelPanelEditorView() override = default;

    // The canvas of the panel's components; null while there is none.
    virtual VorelPanelCanvas* getCanvas() const = 0;

    // Takes the saved uiPanelEditor properties and has the canvas rebuild from the saved panel tree.
    virtual void restoreState (const juce::ValueTree& savedPanelTree) = 0;

    // The editor as a component (its name is the panel's window title).
    virtual juce::Component& getEditorComponent() = 0;

private:
    JUCE_DECLARE_WEAK_REFERENCEABLE (VorelPanelEditorView)
};
