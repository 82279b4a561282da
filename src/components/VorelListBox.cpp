/*
 * Joins a framework list to a modulator through the row number. A row picked by the user arrives
 * in selectedRowsChanged and goes through setComponentValue to the processor; a value from the
 * modulator enters setComponentValue directly and selects the row. Property changes of
 * componentTree are applied in valueTreePropertyChanged, which also fills valueMap, the source of
 * the row count and the texts. Row events go separately to script methods through callRowMethod.
 */
#include "components/VorelListBox.h"
#include "components/VorelComponentHelpers.h"
#include "components/VorelCanvasOwner.h"
#include "midi/VorelModulator.h"
#include "lua/VorelLuaMethodManager.h"
#include "core/VorelIds.h"
#include <cmath>

VorelListBox::VorelListBox (VorelModulator& ownerToUse, VorelCanvasOwner& canvasOwnerToUse)
    : VorelComponent (ownerToUse, canvasOwnerToUse)
{
    addAndMakeVisibleChild (&list);

    const auto set = [this] (const juce::Identifier& name, const juce::var& value)
    {
        componentTree.setProperty (name, value, nullptr);
    };

    const auto plainFont = canvasOwner.getCanvasFontText (juce::Font (14.0f));

    set (Ids::uiListBoxContent, "");
    set (Ids::uiListBoxRowHeight, 16);
    set (Ids::uiListBoxBackgroundColour, "0xffffffff");
    set (Ids::uiListBoxHighlightBgColour, "0xff0000ff");
    set (Ids::uiListBoxHighlightFgColour, "0xff000000");
    set (Ids::uiListBoxTextColour, "0xff000000");
    set (Ids::uiListBoxFont, plainFont);
    set (Ids::uiListBoxHighlightFont, plainFont);
    set (Ids::uiListBoxOutline, 0);
    set (Ids::uiListBoxOutlineColour, "0xff000000");
    set (Ids::uiListBoxVScrollBgColour, "0xffffffff");
    set (Ids::uiListBoxVScrollThumbColour, "0xffababab");
    set (Ids::uiListBoxVScrollTrackColour, "0xffff0000");
    set (Ids::uiListBoxHScrollBgColour, "0xffffffff");
    set (Ids::uiListBoxHScrollThumbColour, "0xffababab");
    set (Ids::uiListBoxHScrollTrackColour, "0xffff0000");
    set (Ids::uiListBoxJustification, "centred");
    set (Ids::uiListBoxMultipleSelection, false);
    set (Ids::uiListBoxItemClicked, "-- None");
    set (Ids::uiListBoxItemDoubleClicked, "-- None");
    set (Ids::uiListBoxItemDeleteKeyPressed, "-- None");
    set (Ids::uiListBoxItemReturnKeyPressed, "-- None");

    setSize (128, 256);
}

// Detaches both ways before the members go: tree changes no longer reach this object, and the list
// has no model left to ask for rows.
VorelListBox::~VorelListBox()
{
    componentTree.removeListener (this);
    list.setModel (nullptr);
}

//==============================================================================
void VorelListBox::setComponentValue (double newValue, bool sendChangeMessage)
{
    // NaN and infinity have no int value to convert to, so they leave the selection as it is.
    if (! std::isfinite (newValue))
        return;

    // The clamp keeps the cast within int; the fraction is dropped, so 2.7 selects row 2. A row
    // past the end clears the selection.
    const int row = (int) juce::jlimit (-1.0e9, 1.0e9, newValue);
    // A changed selection makes the list call selectedRowsChanged at once, which in single
    // selection comes back here with the same row and sendChangeMessage set. That inner call finds
    // the row already selected, so the recursion ends there.
    list.selectRow (row, false, true);

    // A value the modulator already holds (it showed it here) goes nowhere: nothing echoes back.
    if (sendChangeMessage && row != owner.getProcessor().getValue())
        owner.getProcessor().setValue (row, changedByGUI, false, false);
}

juce::String VorelListBox::getTextForValue (double value)
{
    // A value that is not finite asks for index -1, the same index the list gives when no row is
    // selected.
    return valueMap.getTextForIndex (std::isfinite (value) ? (int) juce::jlimit (-1.0e9, 1.0e9, value) : -1);
}

void VorelListBox::customLookAndFeelChanged (juce::LookAndFeel_V2* lookAndFeel)
{
    list.setLookAndFeel (lookAndFeel);
}

void VorelListBox::resized()
{
    list.setBounds (getUsableRect());
}

//==============================================================================
void VorelListBox::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool rowIsSelected)
{
    // Colours and fonts are read from the tree at each paint, so a changed one needs only the
    // repaint at the end of valueTreePropertyChanged.
    const auto colourOf = [this] (const juce::Identifier& id)
    {
        return colourFromText (componentTree.getProperty (id).toString());
    };

    if (rowIsSelected)
    {
        g.fillAll (colourOf (Ids::uiListBoxHighlightBgColour));
        g.setColour (colourOf (Ids::uiListBoxHighlightFgColour));
        g.setFont (canvasOwner.getCanvasFont (componentTree.getProperty (Ids::uiListBoxHighlightFont).toString()));
    }
    else
    {
        // No fill here: an unselected row shows the list's own background colour.
        g.setColour (colourOf (Ids::uiListBoxTextColour));
        g.setFont (canvasOwner.getCanvasFont (componentTree.getProperty (Ids::uiListBoxFont).toString()));
    }

    g.drawText (valueMap.getTextForIndex (row), 0, 0, width, height,
                justificationFromString (componentTree.getProperty (Ids::uiListBoxJustification)), true);
}

// The weak reference turns null when the method object is deleted, so a click after that does
// nothing. The script gets the modulator and the row.
void VorelListBox::callRowMethod (const juce::WeakReference<VorelLuaMethod>& method, int row)
{
    auto* target = method.get();

    if (target == nullptr || ! target->isValid())
        return;

    if (auto* methods = canvasOwner.getCanvasMethodManager())
        methods->call (target, &owner, row);
}

void VorelListBox::listBoxItemClicked (int row, const juce::MouseEvent&)        { callRowMethod (itemClickedMethod, row); }
void VorelListBox::listBoxItemDoubleClicked (int row, const juce::MouseEvent&)  { callRowMethod (itemDoubleClickedMethod, row); }
void VorelListBox::deleteKeyPressed (int lastRowSelected)                        { callRowMethod (deleteKeyMethod, lastRowSelected); }
void VorelListBox::returnKeyPressed (int lastRowSelected)                        { callRowMethod (returnKeyMethod, lastRowSelected); }

// A cleared selection comes as -1 and leaves the modulator's value alone. The test reads the
// property, not the list's own switch, which a script can set separately.
void VorelListBox::selectedRowsChanged (int lastRowSelected)
{
    // With several rows selectable the selection is the script's business, not the modulator's.
    if (! (bool) componentTree.getProperty (Ids::uiListBoxMultipleSelection) && lastRowSelected >= 0)
        setComponentValue (lastRowSelected, true);
}

//==============================================================================
void VorelListBox::applyScrollBarColours()
{
    setScrollBarColours (list.getVerticalScrollBar(), componentTree, Ids::uiListBoxVScrollBgColour,
                         Ids::uiListBoxVScrollThumbColour, Ids::uiListBoxVScrollTrackColour);
    setScrollBarColours (list.getHorizontalScrollBar(), componentTree, Ids::uiListBoxHScrollBgColour,
                         Ids::uiListBoxHScrollThumbColour, Ids::uiListBoxHScrollTrackColour);
}

void VorelListBox::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree != componentTree)
        return;

    const auto& value = tree.getProperty (property);

    // Pairs each property that names a script method with the reference it binds; the last test
    // below uses the same table to keep these properties from going on to the base class.
    const std::pair<const juce::Identifier*, juce::WeakReference<VorelLuaMethod>*> methods[] =
    {
        { &Ids::uiListBoxItemClicked, &itemClickedMethod },
        { &Ids::uiListBoxItemDoubleClicked, &itemDoubleClickedMethod },
        { &Ids::uiListBoxItemDeleteKeyPressed, &deleteKeyMethod },
        { &Ids::uiListBoxItemReturnKeyPressed, &returnKeyMethod }
    };

    for (const auto& [id, reference] : methods)
    {
        if (property != *id)
            continue;

        // An empty name keeps the method bound before.
        if (value.toString().isEmpty())
            return;

        *reference = findMethod (value.toString());
        break;
    }

    if (property == Ids::uiListBoxContent)
    {
        // The processor takes the text first; the copy made from it afterwards is what getNumRows
        // and the painting read.
        owner.getProcessor().setValueMap (value.toString());
        valueMap.copyFrom (owner.getProcessor().getValueMapCopy());
    }
    else if (property == Ids::uiListBoxBackgroundColour)
    {
        list.setColour (juce::ListBox::backgroundColourId, colourFromText (value.toString()));
    }
    else if (property == Ids::uiListBoxOutlineColour)
    {
        list.setColour (juce::ListBox::outlineColourId, colourFromText (value.toString()));
    }
    else if (property == Ids::uiListBoxOutline)
    {
        list.setOutlineThickness (juce::jlimit (0, maxCanvasSide, (int) value));
        // The outline takes room from the rows, so the list lays itself out again.
        list.resized();
    }
    else if (property == Ids::uiListBoxRowHeight)
    {
        // At least 1, since the list divides by the row height to find the row at a position.
        list.setRowHeight (juce::jlimit (1, maxCanvasSide, (int) value));
    }
    else if (property == Ids::uiListBoxVScrollBgColour || property == Ids::uiListBoxVScrollThumbColour
             || property == Ids::uiListBoxVScrollTrackColour || property == Ids::uiListBoxHScrollBgColour
             || property == Ids::uiListBoxHScrollThumbColour || property == Ids::uiListBoxHScrollTrackColour)
    {
        applyScrollBarColours();
    }
    else if (property == Ids::uiListBoxMultipleSelection)
    {
        list.setMultipleSelectionEnabled ((bool) value);
    }
    else if (std::none_of (std::begin (methods), std::end (methods), [&] (const auto& m) { return property == *m.first; }))
    {
        VorelComponent::valueTreePropertyChanged (tree, property);
    }

    resized();
    // Makes the list ask getNumRows again and drops selected rows that are gone: with row 7
    // selected, a new content of 4 rows leaves none selected.
    list.updateContent();
    list.repaint();
}
