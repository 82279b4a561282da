/*
 * Fills a list box with the layers of a canvas and turns menu choices into calls on that canvas.
 * The canvas is fetched through the lookup each time it is needed, so no pointer to it is kept
 * here and each use copes with null. A command changes the canvas first and then calls
 * updateContent(), upon which the list box asks again for the number of rows and for the component
 * of each visible row. The menu builder and the menu handler must agree on the menu indexes 0 to 2
 * and on the item ids.
 */
#include "components/VorelPanelLayerList.h"
#include "components/VorelPanelLayerListItem.h"
#include "components/VorelPanelCanvas.h"
#include "components/VorelPanelCanvasLayer.h"

namespace
{
    // Ids start at 1 because a JUCE pop-up menu returns 0 when nothing was chosen.
    enum ItemIds { closeId = 1, addLayerId = 2, removeLayerId = 3, moveUpId = 4, moveDownId = 5, refreshId = 6 };
}

VorelPanelLayerList::VorelPanelLayerList (CanvasLookup lookup, std::function<void()> close)
    : canvasLookup (std::move (lookup)), closeWindow (std::move (close)), listBox ("Layer List", this)
{
    addAndMakeVisible (listBox);
    listBox.setRowHeight (40);
    listBox.updateContent();
    listBox.setMultipleSelectionEnabled (false);
    setSize (600, 400);
}

VorelPanelLayerList::~VorelPanelLayerList()
{
    // Detached while this object is still whole, so that the list box cannot call its model while
    // it is being destroyed itself.
    listBox.setModel (nullptr);
}

juce::PopupMenu VorelPanelLayerList::getMenuForIndex (int index, const juce::String&)
{
    juce::PopupMenu menu;

    if (index == 0)
    {
        menu.addItem (closeId, "Close");
    }
    else if (index == 1)
    {
        menu.addItem (addLayerId, "Add layer");
        menu.addItem (removeLayerId, "Remove layer");
        menu.addSectionHeader ("Reposition");
        menu.addItem (moveUpId, "Move up");
        menu.addItem (moveDownId, "Move down");
    }
    else if (index == 2)
    {
        menu.addItem (refreshId, "Refresh view");
    }

    return menu;
}

// With no selection the row is -1, for which the list box has no component; the cast of null then
// gives null as well.
VorelPanelCanvasLayer* VorelPanelLayerList::getSelectedLayer() const
{
    const int row = listBox.getSelectedRow();

    if (auto* item = dynamic_cast<VorelPanelLayerListItem*> (listBox.getComponentForRowNumber (row)))
        return item->getLayer();

    return nullptr;
}

void VorelPanelLayerList::menuItemSelected (int itemId, int menuIndex)
{
    auto* canvas = getCanvas();

    if (menuIndex == 0 && itemId == closeId)
    {
        if (closeWindow != nullptr)
            closeWindow();

        return;
    }

    if (menuIndex == 2 && itemId == refreshId)
    {
        listBox.updateContent();
        return;
    }

    // "Close" and "Refresh view" were handled above because they work without a canvas; the
    // commands below need one.
    if (menuIndex != 1 || canvas == nullptr)
        return;

    // Read before the canvas changes, since both moves work out the new selection from the old
    // position.
    const int row = listBox.getSelectedRow();

    switch (itemId)
    {
        case addLayerId:
            // Adding and sorting both come before updateContent(), as the rows are refilled from
            // the order the canvas has at that moment.
            canvas->addLayer ({});
            canvas->sortLayers();
            listBox.updateContent();
            break;

        case removeLayerId:
            if (auto* layer = getSelectedLayer())
                canvas->removeLayer (layer);

            listBox.updateContent();
            break;

        case moveUpId:
            // Stops the top row, and also the case without a selection, where row is -1.
            if (row - 1 < 0)
                return;

            if (auto* layer = getSelectedLayer())
                canvas->moveLayer (layer, true);

            listBox.updateContent();
            // The list box selects by row number, not by layer, so the selection has to follow the
            // layer: moved up from row 3, it is selected at row 2.
            listBox.selectRow (row - 1);
            break;

        case moveDownId:
            // The last row cannot go down: with 3 layers, row 2 gives 3 >= 3 and returns.
            if (row + 1 >= getNumRows())
                return;

            if (auto* layer = getSelectedLayer())
                canvas->moveLayer (layer, false);

            listBox.updateContent();
            listBox.selectRow (row + 1);
            break;

        default:
            break;
    }

    listBox.repaint();
}

int VorelPanelLayerList::getNumRows()
{
    // Without a canvas there are no layers to show.
    auto* canvas = getCanvas();
    return canvas != nullptr ? canvas->getNumLayers() : 0;
}

// Paints the highlight behind the row's item, which draws only a line of its own and so lets it
// show through.
void VorelPanelLayerList::paintListBoxItem (int, juce::Graphics& g, int width, int height, bool selected)
{
    if (! selected)
        return;

    const auto base = juce::Colour (0xff4364ff);
    const auto c = base.withMultipliedSaturation (0.9f).withMultipliedAlpha (0.9f);
    const auto area = juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height);

    g.setGradientFill (juce::ColourGradient (c.brighter (0.2f), 0.0f, 0.0f, c.darker (0.25f), 0.0f, (float) height, false));
    g.fillRect (area);

    const float brightness = c.getBrightness();
    // Brightness counts squared, so a darker base colour would get a much fainter light edge. Here
    // brightness is 1 and alpha about 0.9, which gives an alpha of about 0.36.
    g.setColour (juce::Colours::white.withAlpha (juce::jlimit (0.0f, 1.0f, 0.4f * c.getFloatAlpha() * brightness * brightness)));
    juce::Path outline;
    outline.addRectangle (area);
    // The light outline is moved down a pixel and squeezed: at height 40 the factor is 0.96, so
    // its top lies at 0.96 and its bottom at 39.36, just inside the dark outline drawn next. The
    // jmax keeps a height of 0 from dividing by zero.
    g.strokePath (outline, juce::PathStrokeType (1.0f),
                  juce::AffineTransform::translation (0.0f, 1.0f).scaled (1.0f, (height - 1.6f) / (float) juce::jmax (1, height)));

    g.setColour (juce::Colours::black.withAlpha (0.4f * c.getFloatAlpha()));
    g.strokePath (outline, juce::PathStrokeType (1.0f));
}

// The list box hands back a component it got from here earlier, perhaps for another row, so row
// and layer are set again on each call.
juce::Component* VorelPanelLayerList::refreshComponentForRow (int row, bool, juce::Component* existing)
{
    auto* item = dynamic_cast<VorelPanelLayerListItem*> (existing);

    if (item == nullptr)
    {
        // A component that is not reused must be deleted here; the one returned belongs to the
        // list box, hence the release() below.
        delete existing;
        item = std::make_unique<VorelPanelLayerListItem> (*this).release();
    }

    item->setRow (row);

    if (auto* canvas = getCanvas())
        item->setLayer (canvas->getLayerFromArray (row));

    return item;
}

void VorelPanelLayerList::resized()
{
    listBox.setBounds (getLocalBounds());
}
