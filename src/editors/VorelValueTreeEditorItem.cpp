#include "editors/VorelValueTreeEditorItem.h"
#include "editors/VorelValueTreeEditorLookProvider.h"

VorelValueTreeEditorItem::VorelValueTreeEditorItem (VorelValueTreeEditorLookProvider& providerToAsk,
                                                    const juce::ValueTree& treeToShow, const juce::Identifier& name)
    : provider (providerToAsk), tree (treeToShow), nameProperty (name)
{
}

juce::String VorelValueTreeEditorItem::getUniqueName() const
{
    return provider.getItemUniqueName (tree);
}

int VorelValueTreeEditorItem::getItemHeight() const
{
    return provider.getItemHeight (tree);
}

bool VorelValueTreeEditorItem::canBeSelected() const
{
    return provider.canItemBeSelected (tree);
}

void VorelValueTreeEditorItem::itemOpennessChanged (bool isNowOpen)
{
    if (! isNowOpen)
        return;

    if (getNumSubItems() == tree.getNumChildren())
        return;

    clearSubItems();

    for (const auto& child : tree)
        addSubItem (new VorelValueTreeEditorItem (provider, child, nameProperty));
}

void VorelValueTreeEditorItem::paintItem (juce::Graphics& g, int width, int height)
{
    if (isSelected())
        g.fillAll (juce::Colour (0xff4a90d9).withAlpha (0.3f));

    int textLeft = 2;

    if (auto icon = provider.getItemIcon (tree))
    {
        const auto size = (float) juce::jmin (height - 4, 24);
        icon->drawWithin (g, { 2.0f, (height - size) / 2.0f, size, size }, juce::RectanglePlacement::centred, 1.0f);
        textLeft = (int) size + 6;
    }

    provider.getItemText (tree).draw (g, juce::Rectangle<int> (textLeft, 0, juce::jmax (0, width - textLeft), height)
                                              .toFloat().reduced (0.0f, 1.0f));
}

void VorelValueTreeEditorItem::itemClicked (const juce::MouseEvent& e)
{
    provider.itemClicked (e, tree);
}

void VorelValueTreeEditorItem::itemDoubleClicked (const juce::MouseEvent& e)
{
    provider.itemDoubleClicked (e, tree);
}

juce::var VorelValueTreeEditorItem::getDragSourceDescription()
{
    return provider.getDragSourceDescription();
}

bool VorelValueTreeEditorItem::isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details)
{
    return provider.isInterestedInDragSource (tree, details);
}

void VorelValueTreeEditorItem::itemDropped (const juce::DragAndDropTarget::SourceDetails& details, int insertIndex)
{
    provider.itemDropped (tree, details, insertIndex);
}
