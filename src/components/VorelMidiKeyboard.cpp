/*
 * Turns keys played on the framework's keyboard into MIDI of the modulator. A key changes
 * keyboardState, which calls handleNoteOn or handleNoteOff; both go to sendNote, which sets the
 * type and number of the processor's output message under its lock and then calls setValue with
 * the value. The look follows componentTree through valueTreePropertyChanged.
 */
#include "components/VorelMidiKeyboard.h"
#include "components/VorelCanvasOwner.h"
#include "components/VorelComponentTypeManager.h"
#include "midi/VorelModulator.h"
#include "midi/VorelModulatorProcessor.h"
#include "core/VorelIds.h"

namespace
{
    struct ColourProperty
    {
        const juce::Identifier* property;
        int colourId;
    };

    // Ties each colour property to the framework colour it sets; valueTreePropertyChanged searches
    // this table, so another colour needs an entry here and no further branch there.
    const ColourProperty colourProperties[] =
    {
        { &Ids::uiMidiKeyboardWhiteButtonColour, juce::MidiKeyboardComponent::whiteNoteColourId },
        { &Ids::uiMidiKeyboardBlackButtonColour, juce::MidiKeyboardComponent::blackNoteColourId },
        { &Ids::uiMidiKeyboardSeparatorLineColour, juce::MidiKeyboardComponent::keySeparatorLineColourId },
        { &Ids::uiMidiKeyboardMouseOverColour, juce::MidiKeyboardComponent::mouseOverKeyOverlayColourId },
        { &Ids::uiMidiKeyboardMouseDownColour, juce::MidiKeyboardComponent::keyDownOverlayColourId },
        { &Ids::uiMidiKeyboardTextLabelColour, juce::MidiKeyboardComponent::textLabelColourId },
        { &Ids::uiMidiKeyboardButtonBackgroundColour, juce::MidiKeyboardComponent::upDownButtonBackgroundColourId },
        { &Ids::uiMidiKeyboardButtonArrowColour, juce::MidiKeyboardComponent::upDownButtonArrowColourId }
    };
}

VorelMidiKeyboard::VorelMidiKeyboard (VorelModulator& ownerToUse, VorelCanvasOwner& canvasOwnerToUse)
    : VorelComponent (ownerToUse, canvasOwnerToUse)
{
    // Made before any property is set, since valueTreePropertyChanged uses the keyboard without a
    // null test.
    keyboard = std::make_unique<juce::MidiKeyboardComponent> (keyboardState, juce::MidiKeyboardComponent::horizontalKeyboard);
    addAndMakeVisibleChild (keyboard.get());
    keyboard->setName ("midiKeyboard");
    keyboardState.addListener (this);

    const auto set = [this] (const juce::Identifier& name, const juce::var& value)
    {
        componentTree.setProperty (name, value, nullptr);
    };

    set (Ids::uiMidiKeyboardOrientation, "horizontalKeyboard");
    set (Ids::uiMidiKeyboardWhiteButtonColour, "0xffffffff");
    set (Ids::uiMidiKeyboardBlackButtonColour, "0xff000000");
    set (Ids::uiMidiKeyboardSeparatorLineColour, "0xff000000");
    set (Ids::uiMidiKeyboardMouseOverColour, "0xffff0000");
    set (Ids::uiMidiKeyboardMouseDownColour, "0xff0000ff");
    set (Ids::uiMidiKeyboardTextLabelColour, "0xff000000");
    set (Ids::uiMidiKeyboardButtonBackgroundColour, "0xff0f0f0f");
    set (Ids::uiMidiKeyboardButtonArrowColour, "0xff000000");
    set (Ids::uiMidiKeyboardLowestVisibleKey, 48);
    // The tree holds 0 and 3 for these two while the keyboard ends up with 5 and 4: the direct
    // calls at the end of the constructor come last so that these property changes do not override
    // them.
    set (Ids::uiMidiKeyboardBaseOctaveKeyPress, 0);
    set (Ids::uiMidiKeyboardOctaveFroMiddleC, 3);
    set (Ids::uiMidiKeyboardMapToNoteNumber, false);

    setSize (256, 64);

    // A new keyboard plays and labels as the framework's does, until a saved value differs.
    keyboard->setKeyPressBaseOctave (5);
    keyboard->setOctaveForMiddleC (4);
}

VorelMidiKeyboard::~VorelMidiKeyboard()
{
    componentTree.removeListener (this);
    keyboardState.removeListener (this);
    // The keyboard goes while keyboardState, which it refers to, still exists.
    keyboard.reset();
}

//==============================================================================
double VorelMidiKeyboard::getComponentValue()
{
    return getComponentMidiValue();
}

// Reads the value of the output message, so it is what was last put there and not a key now held.
// The read lock keeps a writer on another thread out meanwhile.
int VorelMidiKeyboard::getComponentMidiValue()
{
    auto& processor = owner.getProcessor();
    const VorelReadWriteLock::ScopedReadLock sl (processor.getLock());
    return processor.getOutputMessage().getValue();
}

void VorelMidiKeyboard::customLookAndFeelChanged (juce::LookAndFeel_V2* lookAndFeel)
{
    keyboard->setLookAndFeel (lookAndFeel);
}

void VorelMidiKeyboard::resized()
{
    VorelComponent::resized();
    keyboard->setBounds (getUsableRect());
}

//==============================================================================
void VorelMidiKeyboard::handleNoteOn (juce::MidiKeyboardState*, int, int midiNoteNumber, float velocity)
{
    // Velocity runs from 0.0 to 1.0 and the fraction is cut off: 1.0 gives 127, 0.5 gives 63.
    sendNote (VorelMidiMessageType::NoteOn, midiNoteNumber, (int) (velocity * 127.0f));
}

void VorelMidiKeyboard::handleNoteOff (juce::MidiKeyboardState*, int, int midiNoteNumber, float)
{
    // The release velocity is dropped; the value sent is 0 unless the note number is mapped to it.
    sendNote (VorelMidiMessageType::NoteOff, midiNoteNumber, 0);
}

// Has two forms. Key 60 at velocity 0.5 without mapping gives number 60 and value 63. With
// uiMidiKeyboardMapToNoteNumber the number is the message's own midiMessageVorelNumber and the
// value is 60, for note-on and note-off alike, so only the type tells a press from a release.
void VorelMidiKeyboard::sendNote (VorelMidiMessageType type, int noteNumber, int valueWithoutMapping)
{
    const bool mapToNoteNumber = (bool) componentTree.getProperty (Ids::uiMidiKeyboardMapToNoteNumber);
    auto& processor = owner.getProcessor();

    {
        // The MIDI input thread merges received values into this message under the same lock.
        const VorelReadWriteLock::ScopedWriteLock sl (processor.getLock());
        auto& message = processor.getOutputMessage();
        message.setMidiMessageType ((int) type);

        // A new type starts without a number: the note's, or the one the message is set up with.
        message.setNumber (mapToNoteNumber ? (int) message.getMessageTree().getProperty (Ids::midiMessageVorelNumber)
                                           : noteNumber);
    }

    // Outside the block above, so this write lock is released before the processor is called.
    processor.setValue (mapToNoteNumber ? noteNumber : valueWithoutMapping, changedByGUI, true, false);
}

//==============================================================================
void VorelMidiKeyboard::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree != componentTree)
        return;

    const auto& value = tree.getProperty (property);
    bool handled = true;

    if (property == Ids::uiMidiKeyboardOrientation)
    {
        const auto orientation = VorelComponentTypeManager::keyboardOrientationFromString (value.toString());

        // The keyboard lays its keys out again itself.
        if (orientation != keyboard->getOrientation())
            keyboard->setOrientation (orientation);
    }
    else if (property == Ids::uiMidiKeyboardLowestVisibleKey)
    {
        // Values out of range are brought to the nearest limit, so 200 becomes key 127.
        keyboard->setLowestVisibleKey (juce::jlimit (0, 127, (int) value));
    }
    else if (property == Ids::uiMidiKeyboardBaseOctaveKeyPress)
    {
        keyboard->setKeyPressBaseOctave (juce::jlimit (0, 10, (int) value));
    }
    else if (property == Ids::uiMidiKeyboardOctaveFroMiddleC)
    {
        keyboard->setOctaveForMiddleC (juce::jlimit (-10, 10, (int) value));
    }
    else
    {
        // Stays false unless the table has an entry for the property; what is left over goes to
        // the base class.
        handled = false;

        for (const auto& entry : colourProperties)
        {
            if (*entry.property == property)
            {
                keyboard->setColour (entry.colourId, colourFromText (value.toString()));
                handled = true;
                break;
            }
        }
    }

    if (! handled)
    {
        VorelComponent::valueTreePropertyChanged (tree, property);
        return;
    }

    // During a restore the layout is not repeated for each property.
    if (! restoring)
        resized();
}
