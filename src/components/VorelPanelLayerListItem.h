/*
 * Declares a reusable list row that is pointed at a layer by setRow() and setLayer(), after which
 * the callbacks of its controls pass edits on to that layer.
 */
#pragma once

#include "core/VorelFramework.h"
#include "components/VorelColourEditorComponent.h"

class VorelPanelCanvasLayer;
class VorelPanelLayerList;

// One row of the layer list: the layer's name (editable), its visibility, its colour and its stored
// index. Every edit goes straight into the layer's tree, not undoable. Message thread.
class VorelPanelLayerListItem : public juce::Component,
                                public juce::ChangeListener,
                                public juce::Label::Listener,
                                public juce::Button::Listener
{
public:
    explicit VorelPanelLayerListItem (VorelPanelLayerList& list);
    ~VorelPanelLayerListItem() override;

    void setRow (int newRow)                            { row = newRow; }
    int getRow() const                                  { return row; }
    // Null is ignored: the item then keeps its former layer and what it shows.
    void setLayer (VorelPanelCanvasLayer* layer);
    VorelPanelCanvasLayer* getLayer() const             { return layer; }

    juce::Label& getNameLabel()                         { return nameLabel; }
    juce::ToggleButton& getVisibilityButton()           { return visibilityButton; }
    VorelColourEditorComponent& getColourEditor()       { return colourEditor; }
    juce::Label& getIndexLabel()                        { return indexLabel; }

    void labelTextChanged (juce::Label* label) override;
    void buttonClicked (juce::Button* button) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void resized() override;
    void paint (juce::Graphics& g) override;

private:
    // Not owned. Null until the first setLayer() with a layer, and until then edits and clicks
    // have no effect.
    VorelPanelCanvasLayer* layer = nullptr;
    // Used to select the row on a click, so the list has to outlive its items.
    VorelPanelLayerList& list;
    // Position in the list box, counted from 0; it is separate from the layer's stored index,
    // which indexLabel shows.
    int row = 0;
    juce::Label nameLabel;
    juce::ToggleButton visibilityButton;
    VorelColourEditorComponent colourEditor;
    // Read-only, filled from the layer's property by setLayer().
    juce::Label indexLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelPanelLayerListItem)
};
