/*
 * Shows one layer in a row of controls and writes edits back to it. setLayer() copies the layer's
 * properties into the controls, and the listener callbacks carry changes the other way, each
 * checking first that a layer is set and which control is calling. The list reuses these items, so
 * the row number and the layer have to be set together whenever an item is given another place.
 */
#include "components/VorelPanelLayerListItem.h"
#include "components/VorelPanelLayerList.h"
#include "components/VorelPanelCanvasLayer.h"
#include "core/VorelIds.h"

VorelPanelLayerListItem::VorelPanelLayerListItem (VorelPanelLayerList& listToUse)
    : list (listToUse), colourEditor (this)
{
    for (auto* label : { &nameLabel, &indexLabel })
    {
        label->setFont (juce::Font (12.0f, juce::Font::plain));
        label->setColour (juce::TextEditor::textColourId, juce::Colours::black);
        label->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
        addAndMakeVisible (label);
    }

    nameLabel.setText ("Layer Name", juce::dontSendNotification);
    nameLabel.setJustificationType (juce::Justification::centredLeft);
    // A single or a double click starts editing, and text typed so far is kept when the focus
    // moves elsewhere.
    nameLabel.setEditable (true, true, false);
    nameLabel.addListener (this);

    visibilityButton.addListener (this);
    visibilityButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    addAndMakeVisible (visibilityButton);
    addAndMakeVisible (colourEditor);

    indexLabel.setName ("layerIndex");
    indexLabel.setText ("2", juce::dontSendNotification);
    indexLabel.setJustificationType (juce::Justification::centred);
    indexLabel.setEditable (false, false, false);
    // The label is 14 pixels wide: the framework's default insets would leave room for an ellipsis only.
    indexLabel.setBorderSize ({});
    // Longer numbers are squeezed to as little as half their width before they are cut off.
    indexLabel.setMinimumHorizontalScale (0.5f);

    // A click anywhere on the row selects it.
    for (auto* child : { (juce::Component*) &nameLabel, (juce::Component*) &visibilityButton,
                         (juce::Component*) &colourEditor, (juce::Component*) &indexLabel })
        child->addMouseListener (this, true);

    setSize (355, 40);
}

VorelPanelLayerListItem::~VorelPanelLayerListItem()
{
    nameLabel.removeListener (this);
    visibilityButton.removeListener (this);
}

void VorelPanelLayerListItem::setLayer (VorelPanelCanvasLayer* newLayer)
{
    if (newLayer == nullptr)
        return;

    // Stored before the controls are filled: a toggle state that changes below notifies
    // buttonClicked(), which writes to this pointer. With the previous layer still in place, that
    // layer would take on the new one's visibility.
    layer = newLayer;
    nameLabel.setText (layer->getProperty (Ids::uiPanelCanvasLayerName).toString(), juce::dontSendNotification);
    visibilityButton.setToggleState ((bool) layer->getProperty (Ids::uiPanelCanvasLayerVisibility), juce::sendNotification);
    colourEditor.setColour (VorelColourEditorComponent::parseColourText (layer->getProperty (Ids::uiPanelCanvasLayerColour).toString()), false);
    indexLabel.setText (layer->getProperty (Ids::uiPanelCanvasLayerIndex).toString(), juce::dontSendNotification);
}

void VorelPanelLayerListItem::labelTextChanged (juce::Label* label)
{
    if (layer != nullptr && label == &nameLabel)
        layer->setProperty (Ids::uiPanelCanvasLayerName, nameLabel.getText(), false);
}

void VorelPanelLayerListItem::buttonClicked (juce::Button* button)
{
    if (layer != nullptr && button == &visibilityButton)
        layer->setProperty (Ids::uiPanelCanvasLayerVisibility, visibilityButton.getToggleState(), false);
}

void VorelPanelLayerListItem::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // Without a layer there is nowhere to store the colour, so the change is dropped.
    if (layer == nullptr || source != &colourEditor)
        return;

    layer->setProperty (Ids::uiPanelCanvasLayerColour, VorelColourEditorComponent::toPropertyText (colourEditor.getColour()), false);
    colourEditor.updateLabel();
}

// Also receives clicks on the child controls, through the mouse listeners added in the
// constructor. It selects the number last given to setRow().
void VorelPanelLayerListItem::mouseDown (const juce::MouseEvent&)
{
    if (layer != nullptr)
        list.getListBox().selectRow (row);
}

void VorelPanelLayerListItem::resized()
{
    // At the initial width of 355 the name is 184 wide, the colour editor spans 48 to 259 and the
    // index 272 to 286. Name and colour grow with the row, while the index keeps its distance from
    // the right edge.
    const int w = getWidth();
    nameLabel.setBounds (48, 4, juce::roundToInt (w * 0.5183), 12);
    visibilityButton.setBounds (8, 4, 32, 32);
    colourEditor.setBounds (48, 16, w - 144, 16);
    indexLabel.setBounds (w - 83, getHeight() - 16, 14, 16);
}

void VorelPanelLayerListItem::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::black);
    // The line is centred on the bottom edge, so only its upper half falls within the row.
    g.drawLine (0.0f, (float) getHeight(), (float) getWidth(), (float) getHeight(), 1.0f);
}
