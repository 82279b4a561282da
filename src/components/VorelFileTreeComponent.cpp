/*
 * Draws the box's background and outline from the owner's properties, in place of the base class's
 * own painting; the rows come from the child viewport on top.
 */
#include "components/VorelFileTreeComponent.h"
#include "components/VorelFileListBox.h"
#include "core/VorelIds.h"

VorelFileTreeComponent::VorelFileTreeComponent (juce::DirectoryContentsList& listToShow, VorelFileListBox& ownerToUse)
    : juce::FileTreeComponent (listToShow), owner (ownerToUse)
{
}

void VorelFileTreeComponent::paint (juce::Graphics& g)
{
    // The same thickness insetTree uses, so the viewport begins exactly where the border ends.
    const int t = owner.getOutlineThickness();
    const auto colourOf = [this] (const juce::Identifier& id)
    {
        return VorelComponent::colourFromText (owner.getProperty (id).toString());
    };

    g.setColour (colourOf (Ids::uiFileListBoxBgColour));
    g.fillRect (t, t, getWidth() - 2 * t, getHeight() - 2 * t);

    if (t > 0)
    {
        g.setColour (colourOf (Ids::uiFileListBoxOutlineColour));
        g.drawRect (0, 0, getWidth(), getHeight(), t);
    }
}
