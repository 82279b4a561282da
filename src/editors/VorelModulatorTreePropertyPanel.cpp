#include "editors/VorelModulatorTreePropertyPanel.h"

VorelModulatorTreePropertyPanel::VorelModulatorTreePropertyPanel (VorelPanelModulatorListTree& ownerTree,
                                                                  juce::UndoManager* undoManagerToUse)
    : owner (ownerTree), undoManager (undoManagerToUse), xmlEditor (undoManagerToUse)
{
    addAndMakeVisible (properties);
    addAndMakeVisible (xmlEditor);
    bar = std::make_unique<juce::StretchableLayoutResizerBar> (&layout, 1, false);
    addAndMakeVisible (*bar);
    layout.setItemLayout (0, -0.001, -1.0, -0.5);
    layout.setItemLayout (1, 8, 8, 8);
    layout.setItemLayout (2, -0.001, -1.0, -0.5);
}

VorelModulatorTreePropertyPanel::~VorelModulatorTreePropertyPanel()
{
    bar.reset();
}

void VorelModulatorTreePropertyPanel::setTree (const juce::ValueTree& node)
{
    xmlEditor.setTree (node);
    properties.clear();

    juce::Array<juce::PropertyComponent*> rows;
    auto shown = node;

    for (int i = 0; i < node.getNumProperties(); ++i)
    {
        const auto name = node.getPropertyName (i);
        rows.add (new juce::TextPropertyComponent (shown.getPropertyAsValue (name, undoManager), name.toString(), 4096, false));
    }

    properties.addProperties (rows);
}

void VorelModulatorTreePropertyPanel::resized()
{
    juce::Component* parts[] = { &properties, bar.get(), &xmlEditor };
    layout.layOutComponents (parts, 3, 0, 0, getWidth(), getHeight(), true, true);
}
