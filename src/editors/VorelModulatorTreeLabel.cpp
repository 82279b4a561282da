/*
 * Draws a tree row's icon and name, and starts the editing of the name. The name comes from the
 * tree item when the row is made; an edited name goes out through the label's own listeners, not
 * through this class.
 */
#include "editors/VorelModulatorTreeLabel.h"
#include "editors/VorelModulatorTreeViewItem.h"
#include "editors/VorelTreeNodeIcon.h"

VorelModulatorTreeLabel::VorelModulatorTreeLabel (VorelModulatorTreeViewItem& owner, juce::ValueTree nodeToShow)
    : item (owner), node (std::move (nodeToShow))
{
    label.setText (item.getUniqueName(), juce::dontSendNotification);
    // Lets mouseEnter and mouseExit hear the label, the only part that shows the hand cursor.
    label.addMouseListener (this, false);
    addAndMakeVisible (label);
    addKeyListener (this);
    setWantsKeyboardFocus (true);
}

VorelModulatorTreeLabel::~VorelModulatorTreeLabel()
{
    removeKeyListener (this);
}

void VorelModulatorTreeLabel::paint (juce::Graphics& g)
{
    drawTreeNodeIcon (g, node);
}

void VorelModulatorTreeLabel::resized()
{
    label.setBounds (24, 0, getWidth() - 24, 24);
}

void VorelModulatorTreeLabel::mouseEnter (const juce::MouseEvent& e)
{
    if (e.eventComponent == &label)
        label.setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void VorelModulatorTreeLabel::mouseExit (const juce::MouseEvent& e)
{
    if (e.eventComponent == &label)
        label.setMouseCursor (juce::MouseCursor::NormalCursor);
}

bool VorelModulatorTreeLabel::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    if (key.getKeyCode() == juce::KeyPress::F2Key && item.isSelected())
    {
        // The selection colour is removed for the editor; the item's labelTextChanged restores it
        // after a change if the row is still selected.
        label.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
        label.showEditor();
    }

    // F2 is not consumed either, so other key handlers can still get it.
    return false;
}
