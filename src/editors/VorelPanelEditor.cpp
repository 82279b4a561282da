#include "editors/VorelPanelEditor.h"
#include "panel/VorelPanel.h"
#include "application/VorelManager.h"
#include "core/VorelIds.h"

VorelPanelEditor::VorelPanelEditor (VorelPanel& ownerPanel, VorelManager& managerToUse, const juce::String& title)
    : owner (&ownerPanel), manager (managerToUse), editorTree (Ids::uiPanelEditor)
{
    setName (title);
    canvas = std::make_unique<VorelPanelCanvas> (*this);
    addAndMakeVisible (*canvas);
    setSize (600, 400);
}

VorelPanelEditor::~VorelPanelEditor()
{
    masterReference.clear();
}

void VorelPanelEditor::setProperty (const juce::Identifier& name, const juce::var& value, bool)
{
    editorTree.setProperty (name, value, nullptr);
}

const juce::var& VorelPanelEditor::getProperty (const juce::Identifier& name) const
{
    return editorTree.getProperty (name);
}

void VorelPanelEditor::restoreState (const juce::ValueTree& savedPanelTree)
{
    const auto saved = savedPanelTree.getChildWithName (Ids::uiPanelEditor);

    for (int i = 0; i < saved.getNumProperties(); ++i)
    {
        const auto name = saved.getPropertyName (i);
        editorTree.setProperty (name, saved.getProperty (name), nullptr);
    }

    const auto mode = manager.getInstanceMode();

    if (mode == InstanceSingle || mode == InstanceSingleRestriced)
        editorTree.setProperty (Ids::uiPanelEditMode, false, nullptr);
}

void VorelPanelEditor::resized()
{
    if (canvas != nullptr)
        canvas->setBounds (getLocalBounds());
}
