/*
 * Shows one node twice, as editable property rows above an XML editor, with a draggable bar
 * between them. setTree gives both halves the same node. The rows are a snapshot of the property
 * names at that call: a property added later gets its row at the next setTree.
 */
#include "editors/VorelModulatorTreePropertyPanel.h"
#include "editors/VorelPropertyValueSource.h"
#include "editors/VorelPanelModulatorListTree.h"

VorelModulatorTreePropertyPanel::VorelModulatorTreePropertyPanel (VorelPanelModulatorListTree& ownerTree,
                                                                  juce::UndoManager* undoManagerToUse)
    : owner (ownerTree), undoManager (undoManagerToUse), xmlEditor (undoManagerToUse)
{
    addAndMakeVisible (properties);
    addAndMakeVisible (xmlEditor);
    // The 1 is the bar's index in the parts array of resized; false makes it a horizontal bar.
    bar = std::make_unique<juce::StretchableLayoutResizerBar> (&layout, 1, false);
    addAndMakeVisible (*bar);
    VorelPanelModulatorListTree::setSplitLayout (layout);
}

VorelModulatorTreePropertyPanel::~VorelModulatorTreePropertyPanel()
{
    // The bar points at layout, so it goes first.
    bar.reset();
}

void VorelModulatorTreePropertyPanel::setTree (const juce::ValueTree& node)
{
    xmlEditor.setTree (node);
    showProperties (node);
}

void VorelModulatorTreePropertyPanel::showProperties (const juce::ValueTree& node)
{
    properties.clear();
    // A ValueTree is a handle, so shown refers to the caller's node and the rows edit that node,
    // not a copy.
    shown = node;
    juce::Array<juce::PropertyComponent*> rows;

    for (int i = 0; i < node.getNumProperties(); ++i)
    {
        const auto name = node.getPropertyName (i);
        // Each row writes through the panel's history; a row whose property went does not bring
        // it back as an empty text.
        rows.add (new juce::TextPropertyComponent (VorelPropertyValueSource::makeValue (shown, name, undoManager),
                                                   name.toString(), 4096, false));
    }

    // The property panel takes over the rows and deletes them on clear.
    properties.addProperties (rows);
}

void VorelModulatorTreePropertyPanel::resized()
{
    juce::Component* parts[] = { &properties, bar.get(), &xmlEditor };
    layout.layOutComponents (parts, 3, 0, 0, getWidth(), getHeight(), true, true);
}
