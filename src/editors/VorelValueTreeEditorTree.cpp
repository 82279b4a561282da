/*
 * Offers each key press to the selected row when exactly one is selected.
 */
#include "editors/VorelValueTreeEditorTree.h"
#include "editors/VorelValueTreeEditorItem.h"

VorelValueTreeEditorTree::VorelValueTreeEditorTree (const juce::String& componentName, VorelPanel& ownerPanel)
    : juce::TreeView (componentName), owner (ownerPanel)
{
}

bool VorelValueTreeEditorTree::keyPressed (const juce::KeyPress& key)
{
    if (getRootItem() != nullptr && getNumSelectedItems() == 1)
        if (auto* item = dynamic_cast<VorelValueTreeEditorItem*> (getSelectedItem (0)))
            item->renameOnKey (key);

    // The base class gets the key in every case, so navigation keys keep working.
    return juce::TreeView::keyPressed (key);
}
