/*
 * Edits a list of MIDI messages that is stored as one string, with ':' between the items. The
 * string in value is the master copy and items is its split form: refresh goes from value to
 * items, store goes from items to value. Adding, removing and editing a row change items and then
 * call store, while pasting and inserting a template set value and then call refresh. The rows are
 * labels that the list box reuses, so each carries its current row number as a property.
 */
#include "editors/VorelMultiMidiPropertyComponent.h"
#include "editors/VorelMultiMidiAlert.h"
#include "editors/VorelDrawableButtonFromSvg.h"
#include "editors/VorelPropertyIcons.h"
#include "core/VorelDialogs.h"

namespace
{
    // Each message has five comma-separated fields: type, number mapping, value mapping, number,
    // value. In the MIDI standard controllers 101 and 100 select a registered parameter, 99 and 98
    // a non-registered one, and 6 and 38 carry its data. Hence -2 (the parent's number) goes with
    // the selecting controllers and -1 (the parent's value) with the data ones.
    const char* const builtInTemplates = R"(<?xml version="1.0" encoding="UTF-8"?>
<templates>
  <template name="RPN">
    <message>CC,ByteValue,MSB7bitValue,101,-2:CC,ByteValue,LSB7bitValue,100,-2:CC,ByteValue,MSB7bitValue,6,-1:CC,ByteValue,LSB7bitValue,38,-1</message>
  </template>
  <template name="NRPN">
    <message>CC,ByteValue,MSB7bitValue,99,-2:CC,ByteValue,LSB7bitValue,98,-2:CC,ByteValue,MSB7bitValue,6,-1:CC,ByteValue,LSB7bitValue,38,-1</message>
  </template>
  <template name="NRPN Korg">
    <message>CC,ByteValue,MSB7bitValue,99,-2:CC,ByteValue,LSB7bitValue,98,-2:CC,ByteValue,LSB7bitValue,6,-1</message>
  </template>
</templates>)";

    // Key under which a row's label stores its row number; mouseDown and labelTextChanged read it
    // back.
    const juce::Identifier rowProperty { "dOb" };
}

// Copying a juce::Value makes it refer to the same underlying source, so assigning to the member
// changes the caller's value.
VorelMultiMidiPropertyComponent::VorelMultiMidiPropertyComponent (const juce::Value& valueToUse)
    : value (valueToUse)
{
    // The first field is a reference to the member pointer, so the loop below fills the members
    // themselves. The name is what getButton looks for.
    const struct { std::unique_ptr<juce::DrawableButton>& button; const char* name; juce::String svg; const char* tip; } buttons[] = {
        { addButton, "Add", VorelPropertyIcons::sheet(), "Add message" },
        { removeButton, "Remove", VorelPropertyIcons::cross(), "Remove selected" },
        { copyButton, "Copy", VorelPropertyIcons::copy(), "Copy to clipboard" },
        { pasteButton, "Paste", VorelPropertyIcons::paste(), "Paste from clipboard" },
        { insertButton, "Insert", VorelPropertyIcons::arrowDownLeft(), "Insert pre-defined" } };

    for (const auto& b : buttons)
    {
        b.button = createDrawableButtonFromSvg (b.name, b.svg, {}, juce::MouseCursor::PointingHandCursor);
        b.button->setTooltip (b.tip);
        b.button->addListener (this);
        addAndMakeVisible (*b.button);
    }

    list.setRowHeight (14);
    addAndMakeVisible (list);

    // The order of the entries here becomes the order of the menu, and insertTemplate relies on
    // it.
    if (auto xml = juce::parseXML (builtInTemplates))
        for (auto* entry : xml->getChildWithTagNameIterator ("template"))
            templates.set (entry->getStringAttribute ("name"), entry->getAllSubText().trim());

    setSize (256, 96);
}

VorelMultiMidiPropertyComponent::~VorelMultiMidiPropertyComponent()
{
    // This object is the list's model; detaching it keeps the list from asking for rows during
    // destruction.
    list.setModel (nullptr);
}

// Blank text gives no items, while two adjacent separators give an empty one: "a::b" splits into
// "a", "" and "b".
juce::StringArray VorelMultiMidiPropertyComponent::splitList (const juce::String& text)
{
    juce::StringArray pieces;
    const auto trimmed = text.trim();

    if (trimmed.isNotEmpty())
        pieces.addTokens (trimmed, ":", "\"'");

    return pieces;
}

VorelMultiMidiAlert& VorelMultiMidiPropertyComponent::getComposer()
{
    // Made on first use: it is a window of its own.
    if (composer == nullptr)
        composer = std::make_unique<VorelMultiMidiAlert>();

    return *composer;
}

// An unknown name falls back to the add button, as a reference can't be null.
juce::Button& VorelMultiMidiPropertyComponent::getButton (const juce::String& name)
{
    for (auto* b : { addButton.get(), removeButton.get(), copyButton.get(), pasteButton.get(), insertButton.get() })
        if (b->getName() == name)
            return *b;

    return *addButton;
}

void VorelMultiMidiPropertyComponent::refresh()
{
    items = splitList (value.toString());
    list.updateContent();
    list.repaint();
}

// The counterpart of refresh. It writes the joined text and doesn't split it again, so items stays
// exactly as the caller left it.
void VorelMultiMidiPropertyComponent::store()
{
    value = joinList (items);
    list.updateContent();
    list.repaint();
}

void VorelMultiMidiPropertyComponent::resized()
{
    // Add, insert and remove are fixed at the left; copy and paste follow the right edge. At a
    // width of 256 they start at 192 and 224, which leaves a margin of 8.
    addButton->setBounds (8, 4, 24, 24);
    insertButton->setBounds (40, 4, 24, 24);
    removeButton->setBounds (72, 4, 24, 24);
    copyButton->setBounds (getWidth() - 64, 4, 24, 24);
    pasteButton->setBounds (getWidth() - 32, 4, 24, 24);
    list.setBounds (0, 32, getWidth(), getHeight() - 32);
}

void VorelMultiMidiPropertyComponent::paint (juce::Graphics& g)
{
    // The strip behind the buttons is 32 high, matching the top of the list in resized; its last 3
    // pixels are drawn as a darker edge.
    const float mid = (float) getWidth() / 2.0f;
    g.setGradientFill (juce::ColourGradient (juce::Colours::white, mid, 0.0f, juce::Colour (0xffe2e2e2), mid, 32.0f, false));
    g.fillRect (0, 0, getWidth(), 32);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffd6d6d6), mid, 29.0f, juce::Colour (0xff767676), mid, 32.0f, false));
    g.fillRect (0, 29, getWidth(), 3);
}

// Paints just the background; the text comes from the label laid over the row.
void VorelMultiMidiPropertyComponent::paintListBoxItem (int, juce::Graphics& g, int, int, bool selected)
{
    g.fillAll (juce::Colour (selected ? 0xffadd8e6 : 0xffffffff));
}

// The list box owns the returned component and offers it again later, possibly for another row.
// What depends on the row is therefore set on each call, and what doesn't is set once, on
// creation.
juce::Component* VorelMultiMidiPropertyComponent::refreshComponentForRow (int row, bool, juce::Component* existing)
{
    auto* label = dynamic_cast<juce::Label*> (existing);

    if (label == nullptr)
    {
        // By the ListBoxModel contract, a component that isn't reused must be deleted here.
        delete existing;
        label = new juce::Label ({}, items[row]);
        // Not on a single click, but on a double click; losing the focus keeps the typed text.
        label->setEditable (false, true, false);
        label->setWantsKeyboardFocus (true);
        label->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
        // The rows are painted white or light blue whatever the colour scheme.
        label->setColour (juce::Label::textColourId, juce::Colours::black);
        label->addListener (this);
    }

    label->getProperties().set (rowProperty, row);
    label->setText (items[row], juce::dontSendNotification);
    // Removed first, so that a reused label has this listener registered just once.
    label->removeMouseListener (this);
    label->addMouseListener (this, false);
    return label;
}

void VorelMultiMidiPropertyComponent::mouseDown (const juce::MouseEvent& e)
{
    // The label covers its row and receives the click in place of the list, so the selection is
    // made by hand. A click elsewhere in this component has no label as its eventComponent and is
    // ignored.
    if (auto* label = dynamic_cast<juce::Label*> (e.eventComponent))
        if (label->getProperties().contains (rowProperty))
            list.selectRow ((int) label->getProperties()[rowProperty], true, true);
}

void VorelMultiMidiPropertyComponent::mouseDoubleClick (const juce::MouseEvent& e)
{
    mouseDown (e);
}

void VorelMultiMidiPropertyComponent::labelTextChanged (juce::Label* label)
{
    const int row = label->getProperties().getWithDefault (rowProperty, -1);

    // Without this check StringArray::set would append the text for a row past the end.
    if (! juce::isPositiveAndBelow (row, items.size()))
        return;

    items.set (row, label->getText());
    store();
}

bool VorelMultiMidiPropertyComponent::add()
{
    auto& alert = getComposer();

    // A size is given just where one is missing, so a composer that was already laid out keeps its
    // own.
    if (alert.getWidth() == 0)
        alert.setSize (400, alert.getHeight());

    if (alert.getHeight() == 0)
        alert.setSize (alert.getWidth(), 500);

    alert.centreAroundComponent (this, alert.getWidth(), alert.getHeight());

    // OK, Cancel, Escape or the title bar's close button end the composer's loop; the window itself
    // would stay on the screen, inert, so it goes too (the composer keeps its choices for next time).
    juce::Component::SafePointer<juce::Component> self (this);
    const int result = VorelDialogs::get().runModalWindow (alert);

    // The composer is a member: if this component was deleted during the modal loop, alert is gone
    // too and must not be touched.
    if (self == nullptr)
        return false;

    alert.setVisible (false);

    // A cancelled composer adds nothing.
    if (result != 1)
        return false;

    items.add (alert.getMessageItem().trim());
    store();
    return true;
}

void VorelMultiMidiPropertyComponent::removeSelected()
{
    // Without a selection the row is -1 and no item is removed.
    const int row = list.getSelectedRow();

    if (juce::isPositiveAndBelow (row, items.size()))
        items.remove (row);

    store();
}

void VorelMultiMidiPropertyComponent::pasteText (const juce::String& text)
{
    // An empty clipboard does not clear the list.
    if (text.trim().isEmpty())
        return;

    // The text is stored as pasted, and refresh derives the rows from it. It replaces the whole
    // list.
    value = text;
    refresh();
}

void VorelMultiMidiPropertyComponent::insertTemplate (int menuId)
{
    // Menu ids start at 1, because a juce::PopupMenu returns 0 when dismissed. Id 2 reads key 1,
    // "NRPN", whose text gives four rows.
    if (menuId <= 0 || menuId > templates.size())
        return;

    const auto text = templates.getValue (templates.getAllKeys()[menuId - 1], {});

    if (text.isNotEmpty())
    {
        value = text;
        refresh();
    }
}

void VorelMultiMidiPropertyComponent::buttonClicked (juce::Button* button)
{
    if (button == addButton.get())
        add();
    else if (button == removeButton.get())
        removeSelected();
    else if (button == copyButton.get())
        juce::SystemClipboard::copyTextToClipboard (copyText());
    else if (button == pasteButton.get())
        pasteText (juce::SystemClipboard::getTextFromClipboard());
    else if (button == insertButton.get())
    {
        juce::PopupMenu menu;

        for (int i = 0; i < templates.size(); ++i)
            menu.addItem (i + 1, templates.getAllKeys()[i]);

        insertTemplate (VorelDialogs::get().showMenu (menu));
    }

    list.updateContent();
}
