/*
 * Mirrors one tree node as a row and passes questions of looks, clicks and drops to the provider.
 * Child rows exist only while the row is open, so anything that walks the rows sees just the
 * opened part of the tree. The item listens to its node for repaints, and a rename runs from key
 * press through dialog and provider to the node's name property.
 */
#include "editors/VorelValueTreeEditorItem.h"
#include "editors/VorelValueTreeEditorLookProvider.h"
#include "editors/VorelSelectionBackground.h"
#include "core/VorelDialogs.h"

VorelValueTreeEditorItem::VorelValueTreeEditorItem (VorelValueTreeEditorLookProvider& providerToUse,
                                                    juce::ValueTree treeToShow,
                                                    const juce::Identifier& nameToUse)
    : tree (std::move (treeToShow)), provider (providerToUse), nameProperty (nameToUse)
{
    // JUCE ties listeners to this very ValueTree object, not to the data it shares, so the
    // destructor has to remove the listener from the same member.
    tree.addListener (this);
}

VorelValueTreeEditorItem::~VorelValueTreeEditorItem()
{
    tree.removeListener (this);
}

bool VorelValueTreeEditorItem::mightContainSubItems()
{
    // Asks the node and not the rows, since a closed row has no child rows yet but must still
    // offer to open.
    return tree.getNumChildren() > 0;
}

juce::String VorelValueTreeEditorItem::getUniqueName() const
{
    return provider.getItemUniqueName (tree);
}

void VorelValueTreeEditorItem::itemOpennessChanged (bool isNowOpen)
{
    if (isNowOpen)
    {
        // Builds rows only when there are none, so a repeated opening does not double them. Each
        // new row belongs to this item, which deletes it in clearSubItems().
        if (getNumSubItems() == 0)
            for (const auto& child : tree)
                addSubItem (new VorelValueTreeEditorItem (provider, child, nameProperty));
    }
    else
    {
        // Closing is how the rows follow the tree's children: the next opening builds them anew.
        clearSubItems();
    }

    provider.itemOpennessChanged (isNowOpen);
}

int VorelValueTreeEditorItem::getItemWidth() const
{
    const auto font = provider.getItemFont (tree);
    // Rounds the text width up and adds 48 for icon and margins: 100.5 gives 149, while 60.2 gives
    // 109 and is raised to the minimum of 128.
    const auto width = (int) std::ceil (font.getStringWidthFloat (provider.getItemUniqueName (tree))) + 48;
    return juce::jmax (128, width);
}

int VorelValueTreeEditorItem::getItemHeight() const
{
    return provider.getItemHeight (tree);
}

bool VorelValueTreeEditorItem::canBeSelected() const
{
    return provider.canItemBeSelected (tree);
}

void VorelValueTreeEditorItem::paintItem (juce::Graphics& g, int width, int height)
{
    auto icon = provider.getItemIcon (tree);

    // The background goes first, as it would otherwise cover text and icon. The text starts at 24,
    // clear of the icon's span from 4 to 20.
    if (isSelected())
        drawSelectionBackground (g, width, height);

    g.setColour (juce::Colours::black);
    auto text = provider.getItemText (tree);
    text.setJustification (juce::Justification::centredLeft);
    text.draw (g, juce::Rectangle<float> (24.0f, 0.0f, (float) (width - 24), (float) height));

    if (icon != nullptr)
        icon->drawWithin (g, juce::Rectangle<float> (4.0f, 0.0f, 16.0f, (float) height),
                          juce::RectanglePlacement::centred, 1.0f);
}

void VorelValueTreeEditorItem::itemClicked (const juce::MouseEvent& e)
{
    provider.itemClicked (e, tree);
}

void VorelValueTreeEditorItem::itemDoubleClicked (const juce::MouseEvent& e)
{
    provider.itemDoubleClicked (e, tree);
}

// Adds a row before its children, so the nodes come out in the order shown from top to bottom.
void VorelValueTreeEditorItem::collectSelected (juce::TreeViewItem& item, juce::Array<juce::ValueTree>& found)
{
    if (item.isSelected())
        if (auto* editorItem = dynamic_cast<VorelValueTreeEditorItem*> (&item))
            found.add (editorItem->getTree());

    for (int i = 0; i < item.getNumSubItems(); ++i)
        collectSelected (*item.getSubItem (i), found);
}

// Prefers the provider's description, taken as text. When that is empty, the types of the selected
// nodes are joined, each followed by a semicolon: nodes of types a and b give "a;b;". The provider
// gets the array by reference, so the fallback lists whatever it leaves there.
juce::var VorelValueTreeEditorItem::getDragSourceDescription()
{
    juce::Array<juce::ValueTree> selected;

    if (auto* view = getOwnerView())
        if (auto* root = view->getRootItem())
            collectSelected (*root, selected);

    const auto described = provider.getDragSourceDescription (selected).toString();

    if (described.isNotEmpty())
        return described;

    juce::String types;

    for (const auto& t : selected)
        types << t.getType().toString() << ";";

    return types;
}

bool VorelValueTreeEditorItem::isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details)
{
    return provider.isInterestedInDragSource (tree, details);
}

void VorelValueTreeEditorItem::itemDropped (const juce::DragAndDropTarget::SourceDetails& details, int insertIndex)
{
    provider.itemDropped (tree, details, insertIndex);
}

// ValueTree also reports changes in nodes below this one, so those repaint the row too. A row
// without a view, or under a closed ancestor, is not on show and is skipped.
void VorelValueTreeEditorItem::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&)
{
    if (getOwnerView() == nullptr)
        return;

    for (auto* parent = getParentItem(); parent != nullptr; parent = parent->getParentItem())
        if (! parent->isOpen())
            return;

    repaintItem();
}

void VorelValueTreeEditorItem::renameOnKey (const juce::KeyPress& key)
{
    if (key.getKeyCode() != juce::KeyPress::F2Key || ! provider.canItemBeRenamed (tree))
        return;

    // The dialog starts from the current name, and the same variable is read afterwards as the new
    // one.
    juce::String newName = tree.getProperty (nameProperty).toString();
    VorelDialogs::TextInputOptions options;
    options.icon = VorelDialogs::Icon::question;
    options.fieldLabel = "Name:";

    if (! VorelDialogs::get().askTextInput ("Rename item", "Rename current item type: " + tree.getType().toString(),
                                            newName, options))
        return;

    // The name goes where this tree keeps its names (a method's luaMethodName), so an accepted rename
    // renames the node instead of adding a stray property beside its real name.
    if (provider.renameItem (tree, newName))
        tree.setProperty (nameProperty, newName, nullptr);

    // Runs even when the provider refuses the name, but not after a cancelled dialog. Being
    // asynchronous, it lets this method return before the provider reacts, so a provider that
    // rebuilds its rows then does not delete this item while it is running.
    provider.triggerAsyncUpdate();
}
