/*
 * Represents one ValueTree node as a tree row and reports mouse presses and renames to listeners.
 * Child items exist only while the row is open: itemOpennessChanged builds them and clears them
 * again. The row component is made on demand by createItemComponent and handed to the tree view,
 * so the item keeps only a pointer that can become null and works without a label. An edited name
 * arrives in labelTextChanged, where nameListener decides whether the node takes it.
 */
#include "editors/VorelModulatorTreeViewItem.h"
#include "editors/VorelModulatorTreeLabel.h"
#include "core/VorelIds.h"

VorelModulatorTreeViewItem::VorelModulatorTreeViewItem (juce::ValueTree nodeToShow, VorelTreeViewItemListener* listener)
    : node (std::move (nodeToShow)), nameListener (listener)
{
    addListener (listener);
    node.addListener (this);
}

VorelModulatorTreeViewItem::~VorelModulatorTreeViewItem()
{
    node.removeListener (this);
}

// Null and repeated listeners are ignored, so a listener is told once per event.
void VorelModulatorTreeViewItem::addListener (VorelTreeViewItemListener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

VorelModulatorTreeLabel* VorelModulatorTreeViewItem::getRowLabel() const
{
    return dynamic_cast<VorelModulatorTreeLabel*> (rowLabel.getComponent());
}

bool VorelModulatorTreeViewItem::mightContainSubItems()
{
    return node.getNumChildren() > 0;
}

juce::String VorelModulatorTreeViewItem::getUniqueName() const
{
    if (nameListener != nullptr)
    {
        // The method is const, and the copy is a second handle to the same node, not a clone.
        auto copy = node;
        const auto given = nameListener->getTreeItemName (copy);

        if (given.isNotEmpty())
            return given;
    }

    // Without a name from the listener, a node of type modulator called cutoff reads
    // modulator/cutoff, and one with no name property just modulator.
    if (node.hasProperty (Ids::name))
        return node.getType().toString() + "/" + node.getProperty (Ids::name).toString();

    return node.getType().toString();
}

void VorelModulatorTreeViewItem::itemOpennessChanged (bool isNowOpen)
{
    if (isNowOpen)
    {
        // The check keeps a repeated open call from adding the children twice. Children get
        // nameListener alone, not listeners added later.
        if (getNumSubItems() == 0)
            for (const auto& child : node)
                addSubItem (new VorelModulatorTreeViewItem (child, nameListener));
    }
    else
    {
        clearSubItems();
    }
}

int VorelModulatorTreeViewItem::getItemWidth() const
{
    // The label starts 24 pixels in, so the 48 added cover the icon and leave some spare width.
    return (int) std::ceil (font.getStringWidthFloat (getUniqueName())) + 48;
}

std::unique_ptr<juce::Component> VorelModulatorTreeViewItem::createItemComponent()
{
    auto label = std::make_unique<VorelModulatorTreeLabel> (*this, node);
    // The true includes child components, so presses on the inner label also reach this item's
    // mouse methods.
    label->addMouseListener (this, true);
    label->getInnerLabel().addListener (this);
    rowLabel = label.get();

    // The item may have been selected before it had a component, when itemSelectionChanged found
    // no label to colour.
    if (isSelected())
        label->getInnerLabel().setColour (juce::Label::backgroundColourId, VorelModulatorTreeLabel::selectedColour);

    return label;
}

void VorelModulatorTreeViewItem::itemSelectionChanged (bool isNowSelected)
{
    if (auto* label = getRowLabel())
        label->getInnerLabel().setColour (juce::Label::backgroundColourId,
                                          isNowSelected ? VorelModulatorTreeLabel::selectedColour
                                                        : juce::Colours::transparentBlack);
}

juce::var VorelModulatorTreeViewItem::getDragSourceDescription()
{
    // A node without a uuid gives a void var, which makes the row undraggable.
    return node.getProperty (Ids::uuid);
}

void VorelModulatorTreeViewItem::itemsChanged()
{
    if (auto* view = getOwnerView())
        view->repaint();
}

void VorelModulatorTreeViewItem::selectOnly()
{
    if (auto* view = getOwnerView())
        view->clearSelectedItems();

    setSelected (true, true);
}

void VorelModulatorTreeViewItem::mouseDown (const juce::MouseEvent& e)
{
    // A right press on a selected row keeps the whole selection, so a multiple selection survives
    // it.
    if (e.mods.isRightButtonDown())
    {
        if (! isSelected())
            selectOnly();
    }
    else
    {
        // Read before the clearing below, which deselects this item too. A left press on a
        // selected row therefore leaves it unselected.
        const bool wasSelected = isSelected();

        if (auto* view = getOwnerView())
            view->clearSelectedItems();

        if (! wasSelected)
            setSelected (true, true);

        // Counting down keeps the index valid if the current listener is removed during the call.
        // A left press sends treeItemClicked and then treeItemMouseDown, a right press only the
        // latter.
        for (int i = listeners.size(); --i >= 0;)
            listeners.getUnchecked (i)->treeItemClicked (node);
    }

    for (int i = listeners.size(); --i >= 0;)
        listeners.getUnchecked (i)->treeItemMouseDown (e, node);
}

void VorelModulatorTreeViewItem::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;

    // The two presses of a double-click can toggle the row off again in mouseDown, so it is
    // selected here before the listeners run.
    if (! isSelected())
        selectOnly();

    for (int i = listeners.size(); --i >= 0;)
        listeners.getUnchecked (i)->treeItemDoubleClicked (e, node);
}

void VorelModulatorTreeViewItem::labelTextChanged (juce::Label* label)
{
    const auto text = label->getText();
    // With no nameListener, an edit is refused.
    const bool accepted = nameListener != nullptr && nameListener->acceptTreeItemName (node, text);

    if (accepted)
    {
        // The null undo manager means that this write adds no undo step of its own.
        node.setProperty (Ids::name, text, nullptr);
        itemsChanged();
    }
    else
    {
        // A refused name goes back at once, so the row never shows a name the node does not have.
        label->setText (getUniqueName(), juce::dontSendNotification);
    }

    // Brings back the colour that the row label's keyPressed cleared when F2 opened the editor.
    if (isSelected())
        label->setColour (juce::Label::backgroundColourId, VorelModulatorTreeLabel::selectedColour);
}
