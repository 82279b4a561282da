#include "application/VorelEditor.h"
#include "application/VorelManager.h"
#include "application/VorelProcessor.h"

VorelEditor::VorelEditor (VorelProcessor& processorToUse, VorelManager& managerToUse)
    : juce::AudioProcessorEditor (processorToUse), manager (managerToUse), vorelProcessor (processorToUse)
{
    addAndMakeVisible (manager.getDocumentArea());
    setSize (800, 600);
    manager.setEditor (this);
}

VorelEditor::~VorelEditor()
{
    // The document area belongs to the manager and outlives this editor.
    removeChildComponent (&manager.getDocumentArea());

    if (manager.getEditor() == this)
        manager.setEditor (nullptr);
}

void VorelEditor::activePanelChanged()
{
    vorelProcessor.sendChangeMessage();
}

void VorelEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xffd3d3d3));
}

void VorelEditor::resized()
{
    manager.getDocumentArea().setBounds (getLocalBounds());
}
