// Layout of every panel component: the name label, the rectangle written to the tree, size snapping
// and the selection frame.
#include "components/VorelComponent.h"
#include "components/VorelComponentResizableBorder.h"
#include "core/VorelIds.h"

void VorelComponent::resized()
{
    layoutBase();
}

void VorelComponent::moved()
{
    if (getTransform().isIdentity())
        writeRectangle();
}

void VorelComponent::writeRectangle()
{
    // Only the user's own moves are undoable; restore and layout would otherwise fill the history.
    const bool undoable = ! restoring && userGestures > 0;
    setProperty (Ids::componentRectangle, getBounds().toString(), undoable);
}

void VorelComponent::layoutBase()
{
    if (! getTransform().isIdentity())
        return;

    const int w = getWidth();
    const int h = getHeight();

    if ((bool) componentTree.getProperty (Ids::componentLabelVisible))
    {
        const int labelHeight = (int) componentTree.getProperty (Ids::componentLabelHeight);
        const int labelWidth = (int) componentTree.getProperty (Ids::componentLabelWidth);
        const int lh = labelHeight != 0 ? labelHeight : h;
        const int lw = labelWidth != 0 ? labelWidth : w;
        const auto position = componentTree.getProperty (Ids::componentLabelPosition).toString();

        if (position == Ids::top.toString())
            nameLabel.setBounds (0, 0, lw, lh);
        else if (position == Ids::bottom.toString())
            nameLabel.setBounds (0, h - lh, lw, lh);
        else if (position == Ids::left.toString())
            nameLabel.setBounds (0, h / 2 - labelHeight / 2, lw, lh);
        else if (position == Ids::right.toString())
            nameLabel.setBounds (w - lw, h / 2 - labelHeight / 2, lw, lh);
    }

    writeRectangle();

    const int s = snapSize;

    if (s > 0)
    {
        // Each side to the nearest multiple of the step, halves up; the offset keeps the integer
        // division exact for small negative sizes. In 64 bits, so a huge step from a file cannot overflow.
        const auto snap = [s] (int side)
        {
            const juce::int64 step = s;
            const juce::int64 snapped = step * ((side + step * 1024 + step / 2) / step - 1024);
            return (int) juce::jlimit ((juce::int64) 0, (juce::int64) std::numeric_limits<int>::max(), snapped);
        };
        setSize (snap (w), snap (h));
    }

    // The frame covers the component as it is now, also after snapping changed its size.
    if (! restoring && resizableBorder != nullptr)
        resizableBorder->setBounds (getLocalBounds());
}

juce::Rectangle<int> VorelComponent::getUsableRect() const
{
    const int w = getWidth();
    const int h = getHeight();

    if (! (bool) componentTree.getProperty (Ids::componentLabelVisible))
        return { 0, 0, w, h };

    const int lw = nameLabel.getWidth();
    const int lh = nameLabel.getHeight();
    const auto position = componentTree.getProperty (Ids::componentLabelPosition).toString();

    if (position == Ids::top.toString())
        return { 0, lh, w, juce::jmax (0, h - lh) };

    if (position == Ids::bottom.toString())
        return { 0, 0, w, juce::jmax (0, h - lh) };

    if (position == Ids::left.toString())
        return { lw, 0, juce::jmax (0, w - lw), h };

    if (position == Ids::right.toString())
        return { 0, 0, w - juce::jmin (w, lw), h };

    return { 0, 0, w, h };
}
