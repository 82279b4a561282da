#include "editors/VorelPanelEditor.h"
#include "components/VorelComponent.h"
#include "panel/VorelPanel.h"
#include "midi/VorelModulator.h"
#include "core/VorelIds.h"
#include <cmath>

VorelPanelEditor::VorelPanelEditor (VorelPanel& ownerPanel, const juce::String& title)
    : owner (&ownerPanel), manager (ownerPanel.getOwner())
{
    // An editor made again for a living panel continues with the state the last one left.
    editorTree = ownerPanel.getPanelTree().getChildWithName (Ids::uiPanelEditor);

    if (! editorTree.isValid())
        editorTree = juce::ValueTree (Ids::uiPanelEditor);

    setName (title);
    setDefaults();

    selection = std::make_unique<VorelComponentSelection> (*this);
    // The canvas asks for the panel each time: this editor may outlive it.
    auto canvas = std::make_unique<VorelPanelCanvas> (editorTree, selection.get(),
                                                      [this]() -> VorelCanvasOwner* { return owner.get(); });
    viewport = std::make_unique<VorelPanelViewport> (*this, std::move (canvas));
    addAndMakeVisible (*viewport);

    editorTree.addListener (this);
    setSize (600, 400);
}

VorelPanelEditor::~VorelPanelEditor()
{
    editorTree.removeListener (this);

    // The canvas goes first: its components leave the selection and their listeners before it does.
    if (selection != nullptr)
        selection->clearSelection();

    viewport.reset();
    selection.reset();
    masterReference.clear();
}

void VorelPanelEditor::setDefaults()
{
    const auto set = [this] (const juce::Identifier& name, const juce::var& value)
    {
        if (! editorTree.hasProperty (name))
            editorTree.setProperty (name, value, nullptr);
    };

    set (Ids::uiPanelCanvasRectangle, "0 0 600 400");
    set (Ids::uiPanelBackgroundGradientType, 1);
    set (Ids::uiPanelBackgroundColour, "0xffffffff");
    set (Ids::uiPanelBackgroundColour1, "0xffffffff");
    set (Ids::uiPanelBackgroundColour2, "0xffffffff");
    set (Ids::uiPanelImageResource, "-- None");
    set (Ids::uiPanelImageLayout, 64);
    set (Ids::uiPanelImageAlpha, 255);
    set (Ids::uiPanelEditMode, true);
    set (Ids::uiPanelLock, false);
    set (Ids::uiPanelSnapSize, 8);
    set (Ids::uiPanelSnapActive, true);
    set (Ids::uiPanelZoom, 1.0);
    set (Ids::uiPanelInvisibleComponentAlpha, 0.5);
    set (Ids::uiPanelDisabledOnEdit, false);
    set (Ids::uiPanelMenuBarVisible, true);
    set (Ids::uiPanelMenuBarHideOnExport, false);
    set (Ids::uiPanelProgramsMenuHideOnExport, false);
    set (Ids::uiPanelMidiControllerMenuHideOnExport, false);
    set (Ids::uiPanelMidiThruMenuHideOnExport, false);
    set (Ids::uiPanelMidiChannelMenuHideOnExport, false);
    set (Ids::luaPanelPaintBackground, "-- None");
    set (Ids::luaPanelResized, "-- None");
    set (Ids::luaPanelFileDragDropHandler, "-- None");
    set (Ids::luaPanelFileDragEnterHandler, "-- None");
    set (Ids::luaPanelFileDragExitHandler, "-- None");
    set (Ids::lastBrowsedComponentDir, "");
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

    if (auto* canvas = getCanvas())
        canvas->restoreState (savedPanelTree);
}

juce::AffineTransform VorelPanelEditor::getSelectionMoveTransform (int x, int y) const
{
    if (selection == nullptr || selection->getNumSelected() == 0)
        return {};

    juce::Rectangle<int> box;
    bool first = true;

    for (auto* component : *selection)
    {
        if (component == nullptr)
            continue;

        box = first ? component->getBounds() : box.getUnion (component->getBounds());
        first = false;
    }

    return juce::AffineTransform::translation ((float) (x - box.getX()), (float) (y - box.getY()));
}

void VorelPanelEditor::resourcesChanged (const juce::Array<VorelPanelResource*>& changed)
{
    if (auto* panel = getOwner())
        for (int i = 0; i < panel->getNumModulators(); ++i)
            if (auto* modulator = panel->getModulatorByIndex (i))
                if (auto* component = modulator->getComponent())
                    component->resourcesChanged (changed);

    resized();
}

void VorelPanelEditor::resized()
{
    if (viewport != nullptr)
        viewport->setBounds (getLocalBounds());
}

void VorelPanelEditor::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree != editorTree)
        return;

    if (property == Ids::uiPanelEditMode)
    {
        if (selection != nullptr)
            selection->clearSelection();

        if (auto* panel = getOwner())
            panel->editModeChanged ((bool) tree.getProperty (property));
    }
    else if (property == Ids::uiPanelZoom)
    {
        if (viewport != nullptr)
            viewport->setZoom ((double) tree.getProperty (property), viewport->getBounds().getCentre());
    }
    else if (property == Ids::uiPanelSnapSize || property == Ids::uiPanelBackgroundColour
             || property == Ids::uiPanelBackgroundColour1 || property == Ids::uiPanelBackgroundColour2
             || property == Ids::uiPanelBackgroundGradientType)
    {
        repaint();

        // The canvas is what shows them; it is behind the viewport, so it is told directly.
        if (auto* canvas = getCanvas())
            canvas->repaint();
    }
}
