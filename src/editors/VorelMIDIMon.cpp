/*
 * Shows the log's MIDI messages as they arrive, with sent and received ones in separate panes. It
 * listens to two sources: the log, whose messages are sorted by level into two documents, and the
 * manager's value tree, whose option bits set the headings and the ticks of the View menu.
 * Choosing a View item only flips a bit in the tree; the tree's callback then updates the
 * headings. The log may be null, and then only the options work.
 */
#include "editors/VorelMIDIMon.h"
#include "core/VorelIds.h"

namespace
{
    struct Option
    {
        const char* text;
        int bit;
    };

    const Option viewOptions[] =
    {
        { "Show name", VorelLog::showName }, { "Show channel", VorelLog::showChannel },
        { "Show number", VorelLog::showNumber }, { "Show value", VorelLog::showValue },
        { "Show RAW data", VorelLog::showRaw }, { "Show timestamp", VorelLog::showTimestamp },
        { "RAW data in decimal", VorelLog::rawInDecimal }, { "Show device name", VorelLog::showDeviceName },
        { "Show RAW data size", VorelLog::showRawSize }
    };

    // Item ids are the option bit plus 10.
    constexpr int optionIdOffset = 10;
    // The offset keeps the option ids clear of closeItemId: an option with bit 4 has id 14.
    constexpr int closeItemId = 1, createFilterItemId = 8192;
}

VorelMIDIMon::VorelMIDIMon (VorelLog* logToUse, juce::ValueTree tree, const juce::String& monoFontName,
                            std::function<void()> close)
    : log (logToUse), managerTree (std::move (tree)), closeWindow (std::move (close))
{
    // The editors keep a reference to their document, so the documents must outlive them; the
    // order of the members sees to that.
    outputMonitor = std::make_unique<juce::CodeEditorComponent> (outputDocument, nullptr);
    inputMonitor = std::make_unique<juce::CodeEditorComponent> (inputDocument, nullptr);
    outputMonitor->setName ("outMon");
    inputMonitor->setName ("inMon");

    for (auto* monitor : { outputMonitor.get(), inputMonitor.get() })
    {
        monitor->setFont (juce::Font (monoFontName, 12.0f, juce::Font::plain));
        monitor->setWantsKeyboardFocus (false);
        addAndMakeVisible (*monitor);
    }

    inputMonitor->setColour (juce::CodeEditorComponent::backgroundColourId, juce::Colour (0xffb3ffac));
    outputMonitor->setColour (juce::CodeEditorComponent::backgroundColourId, juce::Colour (0xffffacac));

    // Negative sizes are shares of the total: each pane prefers 49 percent, 196 of 400 pixels, and
    // the bar takes 1 percent. The indices must match the order of the array in resized, where 1
    // is the bar.
    layout.setItemLayout (0, -0.001, -1.0, -0.49);
    layout.setItemLayout (1, -0.001, -0.01, -0.01);
    layout.setItemLayout (2, -0.001, -1.0, -0.49);
    bar = std::make_unique<juce::StretchableLayoutResizerBar> (&layout, 1, false);
    addAndMakeVisible (*bar);

    for (auto* heading : { &outputHeading, &inputHeading })
    {
        heading->setFont (juce::Font (13.0f, juce::Font::bold));
        heading->setColour (juce::Label::backgroundColourId, juce::Colour (0xffe8e8e8));
        heading->setBorderSize ({ 1, 6, 1, 6 });
        addAndMakeVisible (*heading);
    }

    // The tree reports later changes only, so the first state has to be read here.
    updateHeadings();
    managerTree.addListener (this);

    if (log != nullptr)
        log->addListener (this);

    setSize (500, 400);
}

VorelMIDIMon::~VorelMIDIMon()
{
    // Both listener lists hold a plain pointer to this object, which must be gone before the
    // object is.
    if (log != nullptr)
        log->removeListener (this);

    managerTree.removeListener (this);
}

void VorelMIDIMon::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // The tree is compared as well because a value tree listener also hears about changes in child
    // trees.
    if (tree == managerTree && property == Ids::vorelLogOptions)
        updateHeadings();
}

void VorelMIDIMon::updateHeadings()
{
    // A property that is not there reads as 0, so both directions then show as not monitored.
    const int options = (int) managerTree.getProperty (Ids::vorelLogOptions);

    const auto set = [options] (juce::Label& heading, int bit, const juce::String& watched, const juce::String& item)
    {
        const bool on = (options & bit) != 0;
        heading.setText (on ? watched : watched + " - not monitored: turn on View > " + item, juce::dontSendNotification);
        heading.setColour (juce::Label::textColourId, on ? juce::Colours::black : juce::Colour (0xffa01010));
    };

    set (outputHeading, VorelLog::monitorOutput, "Sent: MIDI the panels send to their output devices and the host",
         "Monitor output");
    set (inputHeading, VorelLog::monitorInput, "Received: MIDI the panels get from their input devices and the host",
         "Monitor input");
}

void VorelMIDIMon::append (juce::CodeDocument& document, juce::CodeEditorComponent& monitor,
                           const juce::Identifier& sizeProperty, const VorelLogMessage& message)
{
    // The test comes before the insertion, so a text may pass its limit by one message and is
    // emptied when the next arrives. With a limit of 1000, 1000 characters are kept and 1001 are
    // dropped. A missing limit reads as 0, which leaves just the newest message.
    if ((int) managerTree.getProperty (sizeProperty) < document.getNumCharacters())
        document.replaceAllContent ({});

    document.insertText (document.getNumCharacters(), VorelLog::formatMessage (message, false) + "\n");
    // The document records each insertion for undo; without this the history would grow with every
    // message.
    document.clearUndoHistory();
    monitor.moveCaretToEnd (false);
    monitor.scrollToKeepCaretOnScreen();
}

void VorelMIDIMon::messageLogged (const VorelLogMessage& message)
{
    // Messages that arrive while the component is hidden are dropped, not shown later.
    if (! isVisible())
        return;

    if (message.level == VorelLogLevel::MidiIn)
        append (inputDocument, *inputMonitor, Ids::vorelMidiMonInputBufferSize, message);
    else if (message.level == VorelLogLevel::MidiOut)
        append (outputDocument, *outputMonitor, Ids::vorelMidiMonOutputBufferSize, message);
}

void VorelMIDIMon::resized()
{
    juce::Component* items[] = { outputMonitor.get(), bar.get(), inputMonitor.get() };
    // This gives the monitors their whole share again, which the loop below relies on when it cuts
    // off the headings. Dragging the bar also ends up here, as it calls its parent's resized.
    layout.layOutComponents (items, 3, 0, 0, getWidth(), getHeight(), true, true);

    // Each pane's heading takes the top of the pane's share.
    constexpr int headingHeight = 20;

    for (auto [heading, monitor] : { std::pair { &outputHeading, outputMonitor.get() },
                                     std::pair { &inputHeading, inputMonitor.get() } })
    {
        auto area = monitor->getBounds();
        // In a pane dragged smaller than 20 pixels the heading takes all the height and the
        // monitor gets none.
        heading->setBounds (area.removeFromTop (juce::jmin (headingHeight, area.getHeight())));
        monitor->setBounds (area);
    }
}

juce::StringArray VorelMIDIMon::getMenuBarNames()
{
    return { "File", "View", "Filter" };
}

juce::PopupMenu VorelMIDIMon::getMenuForIndex (int index, const juce::String&)
{
    const int options = (int) managerTree.getProperty (Ids::vorelLogOptions);
    juce::PopupMenu menu;

    if (index == 0)
    {
        menu.addItem (closeItemId, "Close");
    }
    else if (index == 1)
    {
        // The ticks come from the options as read for this call, so they follow changes made
        // elsewhere.
        for (auto& option : viewOptions)
            menu.addItem (option.bit + optionIdOffset, option.text, true, (options & option.bit) != 0);

        menu.addSeparator();
        menu.addColouredItem (VorelLog::monitorInput + optionIdOffset, "Monitor input", juce::Colour (0xff21c630), true,
                              (options & VorelLog::monitorInput) != 0);
        menu.addColouredItem (VorelLog::monitorOutput + optionIdOffset, "Monitor output", juce::Colour (0xffc62121), true,
                              (options & VorelLog::monitorOutput) != 0);
    }
    else if (index == 2)
    {
        // There are no MIDI filters yet: the item is shown, but cannot be chosen.
        menu.addItem (createFilterItemId, "Create new", false);
        menu.addSectionHeader ("Active filters");
    }

    return menu;
}

void VorelMIDIMon::menuItemSelected (int id, int index)
{
    if (index == 0 && id == closeItemId)
    {
        if (closeWindow != nullptr)
            closeWindow();

        return;
    }

    if (index != 1)
        return;

    // Reverses the id offset, then toggles the bit: options 5 with bit 4 become 1, and 5 again the
    // next time. The null undo manager keeps the change out of any undo history.
    const int bit = id - optionIdOffset;
    const int options = (int) managerTree.getProperty (Ids::vorelLogOptions);
    managerTree.setProperty (Ids::vorelLogOptions, options ^ bit, nullptr);
}
