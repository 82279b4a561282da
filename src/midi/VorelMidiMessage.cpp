/*
 * Holds a MIDI message as a list of parts, together with a property tree that describes its type,
 * channel, number and value. While the listener is registered, a write to the tree comes back
 * through valueTreePropertyChanged: a new type rebuilds the parts, while channel, number and value
 * patch them. The setters work on the parts and do not write the tree. Received bytes take the
 * road through the tree too, as property writes that in turn build the part. A property write
 * other than the value also rebuilds the pattern that input matching compares.
 */
#include "midi/VorelMidiMessage.h"
#include "midi/VorelMidiBytes.h"
#include "midi/VorelMidiHelpers.h"
#include "midi/VorelSysexProcessor.h"
#include "midi/VorelSysexValueKinds.h"
#include "core/VorelLog.h"
#include "core/VorelIds.h"

namespace
{
    constexpr int typeCC = static_cast<int> (VorelMidiMessageType::CC);
    constexpr int typeAftertouch = static_cast<int> (VorelMidiMessageType::Aftertouch);
    constexpr int typeChannelPressure = static_cast<int> (VorelMidiMessageType::ChannelPressure);
    constexpr int typeNoteOn = static_cast<int> (VorelMidiMessageType::NoteOn);
    constexpr int typeNoteOff = static_cast<int> (VorelMidiMessageType::NoteOff);
    constexpr int typeSysEx = static_cast<int> (VorelMidiMessageType::SysEx);
    constexpr int typeMulti = static_cast<int> (VorelMidiMessageType::Multi);
    constexpr int typeProgramChange = static_cast<int> (VorelMidiMessageType::ProgramChange);
    constexpr int typePitchWheel = static_cast<int> (VorelMidiMessageType::PitchWheel);
    constexpr int typeNone = static_cast<int> (VorelMidiMessageType::None);
    constexpr int typeMidiClock = static_cast<int> (VorelMidiMessageType::MidiClock);
    constexpr int typeMidiClockContinue = static_cast<int> (VorelMidiMessageType::MidiClockContinue);
    constexpr int typeMidiClockStop = static_cast<int> (VorelMidiMessageType::MidiClockStop);
    constexpr int typeMidiClockStart = static_cast<int> (VorelMidiMessageType::MidiClockStart);

    bool isClockType (int type) noexcept
    {
        // Relies on the clock types having consecutive enum values, with MidiClock first and
        // MidiClockStart last.
        return type >= typeMidiClock && type <= typeMidiClockStart;
    }

    // A data byte of a newly built part: values above 127 stop at 127.
    int dataByte (int x) noexcept
    {
        // 200 gives 127. A negative value keeps its low seven bits, so -1 gives 127 as well.
        return x > 127 ? 127 : (x & 0x7f);
    }

    // The sum of the value bytes of a formula part, as a processor reads it back.
    int sumOfValueBytes (const VorelMidiMessagePart& part) noexcept
    {
        const auto& tokens = part.getTokens();
        const auto& bytes = part.getMidiMessage();
        // Token i describes byte i. The shorter of the two ends the loop, so neither is read past
        // its end.
        const int count = juce::jmin (tokens.size(), bytes.getRawDataSize());
        int sum = 0;

        for (int i = 0; i < count; ++i)
            if (tokens.getReference (i).isValueToken())
                sum += decodeSysExValue (bytes.getRawData()[i], static_cast<int> (tokens.getReference (i).getType()));

        return sum;
    }

    // The raw value that a channel part of a multi message carries.
    int rawMultiValue (const juce::MidiMessage& message) noexcept
    {
        const int status = VorelMidiBytes::statusOf (message);

        // SysEx and other system parts have no value at a fixed place, so they count as 0.
        if (! VorelMidiBytes::isChannelStatus (status))
            return 0;

        const int d1 = VorelMidiBytes::byteAt (message, 1);
        const int d2 = VorelMidiBytes::byteAt (message, 2);

        switch (status & 0xf0)
        {
            case 0xb0: case 0xa0: case 0x80: case 0x90:    return d2;
            case 0xd0: case 0xc0:                          return d1;
            // Pitch wheel sends its low seven bits first: data bytes 0x00 and 0x40 give 64 * 128 =
            // 8192.
            case 0xe0:                                     return (d2 << 7) | d1;
            default:                                       return 0;
        }
    }

    bool isHexText (const juce::String& text)
    {
        // Spaces are accepted, so a string of blanks passes here and is turned away by the size
        // check in the constructor.
        return text.isNotEmpty() && text.containsOnly ("abcdefABCDEF0123456789 ");
    }
}

//==============================================================================
VorelMidiMessage::VorelMidiMessage()
    : messageTree (Ids::midi)
{
    // The defaults are written before the listener is registered, so they do not run through
    // valueTreePropertyChanged.
    setDefaults();
    startListening();
}

VorelMidiMessage::VorelMidiMessage (const juce::Identifier& treeType)
    : messageTree (treeType)
{
    setDefaults();
    startListening();
}

// The tree is copied in depth, so the two messages do not share their settings. No listener is
// registered here: a later write to the copy's tree does not reach its parts.
VorelMidiMessage::VorelMidiMessage (const VorelMidiMessage& other)
    : juce::ValueTree::Listener(),
      messageTree (other.messageTree.createCopy()),
      messageArray (other.messageArray)
{
    initializeEmpty();
}

VorelMidiMessage::VorelMidiMessage (const juce::MemoryBlock& data)
    : messageTree (Ids::midi)
{
    setDefaults();
    startListening();
    // Listening has to be on by now: for a channel message the part is built by the callbacks that
    // the property writes set off.
    initializeFromMemoryBlock (data);
}

VorelMidiMessage::VorelMidiMessage (const juce::MidiMessage& message)
    : messageTree (Ids::midi)
{
    setDefaults();
    startListening();
    // Only the bytes are taken over, not the time stamp.
    initializeFromMemoryBlock (juce::MemoryBlock (message.getRawData(), (size_t) message.getRawDataSize()));
}

VorelMidiMessage::VorelMidiMessage (const char* hexData)
    : VorelMidiMessage (juce::String (hexData))
{
}

VorelMidiMessage::VorelMidiMessage (const juce::String& hexData)
    : messageTree (Ids::midi)
{
    setDefaults();
    startListening();

    // A refused string leaves a message of type None without parts, and initializationResult says
    // why.
    if (! isHexText (hexData))
    {
        VorelLog::log ("VorelMidiMessage::ctor initial string is not a valid HEX data string", VorelLogLevel::Warn);
        initializationResult = juce::Result::fail ("Initial string is not a valid HEX data string");
        return;
    }

    juce::MemoryBlock data;
    data.loadFromHexString (hexData);

    // Reached by text that passes the character test but holds no digits, such as a single space.
    if (data.getSize() == 0)
    {
        VorelLog::log ("VorelMidiMessage::ctor string passed to constructor resulted in zero size memory string:" + hexData,
                       VorelLogLevel::Warn);
        initializationResult = juce::Result::fail ("String passed to constructor resulted in zero size memory");
        return;
    }

    initializeFromMemoryBlock (data);
}

VorelMidiMessage::~VorelMidiMessage()
{
    stopListening();
}

// Unlike the copy constructor, assignment makes both messages refer to the same tree, so a
// property written through one is seen by the other. The list of parts is still held by each
// message for itself.
VorelMidiMessage& VorelMidiMessage::operator= (const VorelMidiMessage& other)
{
    if (this == &other)
        return *this;

    // The framework moves this tree's listeners along when the tree is reassigned.
    messageTree = other.messageTree;
    messageArray = other.messageArray;
    initializationResult = other.initializationResult;
    globalVariables = other.globalVariables;
    messageType = other.messageType;
    storedNumber = other.storedNumber;
    midiBuffer = other.midiBuffer;
    midiPattern = other.midiPattern;
    return *this;
}

// Touches the tree alone. The number starts at 1, which is also what getNumber gives for a message
// without parts.
void VorelMidiMessage::setDefaults()
{
    messageTree.setProperty (Ids::midiMessageType, typeNone, nullptr);
    messageTree.setProperty (Ids::midiMessageChannelOverride, false, nullptr);
    messageTree.setProperty (Ids::midiMessageChannel, 1, nullptr);
    messageTree.setProperty (Ids::midiMessageVorelNumber, 1, nullptr);
    messageTree.setProperty (Ids::midiMessageVorelValue, 0, nullptr);
    messageTree.setProperty (Ids::midiMessageMultiList, juce::String(), nullptr);
    messageTree.setProperty (Ids::midiMessageSysExFormula, juce::String(), nullptr);
}

// The flag pairs each addListener with one removeListener, however often the two methods are
// called.
void VorelMidiMessage::startListening()
{
    if (! listening)
    {
        messageTree.addListener (this);
        listening = true;
    }
}

void VorelMidiMessage::stopListening()
{
    if (listening)
    {
        messageTree.removeListener (this);
        listening = false;
    }
}

//==============================================================================
void VorelMidiMessage::initializeFromBytes (const juce::uint8* data, int size)
{
    // Nothing to describe: the message stays as it is (None for a new one).
    if (data == nullptr || size <= 0)
        return;

    // A message shorter than three bytes reads as if it were filled up with zeros. Status 0xb2
    // gives channel 2 + 1 = 3.
    const int b0 = data[0];
    const int b1 = size > 1 ? data[1] : 0;
    const int b2 = size > 2 ? data[2] : 0;
    const int channel = (b0 & 0x0f) + 1;

    int type = typeNone;
    bool writesNumber = false, writesChannel = false;
    int value = 0;

    if (VorelMidiBytes::isChannelStatus (b0))
    {
        writesChannel = true;

        switch (b0 & 0xf0)
        {
            case 0xb0: type = typeCC;          writesNumber = true; value = b2; break;
            case 0xa0: type = typeAftertouch;  writesNumber = true; value = b2; break;
            // A note-on with velocity 0 is a note-off by the MIDI standard: 90 3c 00 becomes
            // NoteOff with number 60 and value 0.
            case 0x90: type = b2 != 0 ? typeNoteOn : typeNoteOff; writesNumber = true; value = b2; break;
            case 0x80: type = typeNoteOff;     writesNumber = true; value = b2; break;
            // Channel pressure and program change have a single data byte. It is the value, and
            // the number property keeps what it held.
            case 0xd0: type = typeChannelPressure;  value = b1; break;
            case 0xc0: type = typeProgramChange;    value = b1; break;
            case 0xe0: type = typePitchWheel;       value = (b2 << 7) | b1; break;
            default: break;
        }
    }
    else
    {
        switch (b0)
        {
            case 0xf0: type = typeSysEx; break;
            case 0xf8: type = typeMidiClock; break;
            case 0xfb: type = typeMidiClockContinue; break;
            case 0xfa: type = typeMidiClockStart; break;
            case 0xfc: type = typeMidiClockStop; break;
            case 0xfe: type = vorelMidiMessageTypeActiveSense; break;
            default:   type = typeNone; break;
        }
    }

    messageType = type;
    // The type goes first because, while listening, its write rebuilds the part, and a value
    // written earlier would be lost. For b2 07 64 on a new message the part starts as b0 01 00,
    // then becomes b2 01 00 with the channel, b2 07 00 with the number and b2 07 64 with the
    // value.
    messageTree.setProperty (Ids::midiMessageType, type, nullptr);

    if (writesChannel)
    {
        messageTree.setProperty (Ids::midiMessageChannel, channel, nullptr);

        if (writesNumber)
            messageTree.setProperty (Ids::midiMessageVorelNumber, b1, nullptr);

        messageTree.setProperty (Ids::midiMessageVorelValue, value, nullptr);
    }
}

void VorelMidiMessage::initializeFromMemoryBlock (const juce::MemoryBlock& data)
{
    const auto* bytes = static_cast<const juce::uint8*> (data.getData());
    const int size = (int) data.getSize();

    // For SysEx, the type write of a listening message clears the parts and adds none while the
    // formula is empty, so the bytes appended below become the only part.
    initializeFromBytes (bytes, size);

    // A received SysEx is kept as it came; it has no formula to rebuild it from.
    if (messageType == typeSysEx)
        messageArray.add (VorelMidiMessagePart (VorelMidiBytes::fromBytes (bytes, size)));
}

void VorelMidiMessage::initializeEmpty()
{
    // Called by the copy constructor, where no listener is registered, so the property writes made
    // from the first part leave the copied parts untouched.
    if (! messageArray.isEmpty())
    {
        const auto& first = messageArray.getReference (0).getMidiMessage();
        initializeFromBytes (first.getRawData(), first.getRawDataSize());
    }
    else
    {
        // Without a part there is nothing to read the settings from, so the copied properties go
        // back to the defaults.
        setDefaults();
        messageType = typeNone;
    }
}

//==============================================================================
void VorelMidiMessage::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Children of the message tree carry no settings of the message.
    if (tree != messageTree)
        return;

    const auto intProperty = [this] (const juce::Identifier& id) { return (int) messageTree.getProperty (id); };

    if (property == Ids::midiMessageType)
    {
        setMidiMessageType (intProperty (Ids::midiMessageType));
        // setMidiMessageType empties the parts before it asks for the old number, so the number is
        // put back from the tree: with 7 in the tree, a new CC part can go from number 1 to 7
        // here.
        setNumber (intProperty (Ids::midiMessageVorelNumber));
        refreshMidiData();
    }
    else if (property == Ids::midiMessageSysExFormula)
    {
        const auto formula = messageTree.getProperty (Ids::midiMessageSysExFormula).toString();

        // With no processor the parts stay as they are and only the pattern is refreshed.
        if (intProperty (Ids::midiMessageType) == typeSysEx && formula.isNotEmpty() && getSysexProcessor() != nullptr)
        {
            messageArray.clearQuick();
            messageArray.add (VorelMidiMessagePart::createFromFormula (formula));
            // The part was just made from the formula, so the value in the tree still has to be
            // written into it.
            setValue (intProperty (Ids::midiMessageVorelValue));
        }

        refreshMidiData();
    }
    else if (property == Ids::midiMessageChannel)
    {
        setChannel (intProperty (Ids::midiMessageChannel));
        refreshMidiData();
    }
    else if (property == Ids::midiMessageVorelNumber)
    {
        setNumber (intProperty (Ids::midiMessageVorelNumber));
        refreshMidiData();
    }
    else if (property == Ids::midiMessageVorelValue)
    {
        // The one branch without a refresh: a new value leaves midiPattern as it was.
        setValue (intProperty (Ids::midiMessageVorelValue));
    }
    else if (property == Ids::midiMessageMultiList)
    {
        setMultiMessageList (messageTree.getProperty (Ids::midiMessageMultiList).toString());
        // The items were parsed with the number the message had before; the one in the tree is
        // applied on top.
        setNumber (intProperty (Ids::midiMessageVorelNumber));
        refreshMidiData();
    }
    else
    {
        refreshMidiData();
    }
}

//==============================================================================
int VorelMidiMessage::getChannel() const
{
    const int status = messageArray.isEmpty() ? -1 : messageArray.getReference (0).getStatus();

    // A message without parts (-1) and one that starts with SysEx have no channel in a status
    // byte, so the tree's channel is used, held to 1 to 16.
    if (status < 0 || status == 0xf0)
        return juce::jlimit (1, 16, (int) messageTree.getProperty (Ids::midiMessageChannel));

    // System messages above 0xf0 have no channel; 1 keeps the result in range.
    if (status > 0xf0)
        return 1;

    return (status & 0x0f) + 1;
}

void VorelMidiMessage::setChannel (int channel)
{
    // 0 becomes 1 and 20 becomes 16. The parts of a Multi message all get the same channel.
    const int limited = juce::jlimit (1, 16, channel);

    for (auto& part : messageArray)
        part.setChannel (limited);
}

void VorelMidiMessage::setMidiMessageType (int type)
{
    // Read before the parts are cleared, because getChannel prefers the status of the first part
    // to the tree.
    const int c = juce::jlimit (0, 15, getChannel() - 1);
    // A number outside the known types neither clears nor builds a part; it is only stored at the
    // end.
    const bool buildsPart = type >= 0 && type <= vorelMidiMessageTypeActiveSense && type != typeMulti;

    if (buildsPart)
    {
        messageArray.clearQuick();

        int n0 = 0, v0 = 0;

        // The parts are already gone here. getNumber therefore gives 1, or the stored number while
        // messageType is Multi, and getValue gives 0, or 1 while it is SysEx.
        if ((type >= typeCC && type <= typeNoteOff) || type == typeProgramChange || type == typePitchWheel)
        {
            n0 = getNumber();
            v0 = juce::jmax (0, getValue());
        }

        auto addPart = [this] (const juce::MidiMessage& message) { messageArray.add (VorelMidiMessagePart (message)); };

        switch (type)
        {
            case typeCC:                addPart (juce::MidiMessage (0xb0 | c, dataByte (n0), dataByte (v0), 0.0)); break;
            case typeAftertouch:        addPart (juce::MidiMessage (0xa0 | c, dataByte (n0), dataByte (v0), 0.0)); break;
            case typeChannelPressure:   addPart (juce::MidiMessage (0xd0 | c, dataByte (v0), 0.0)); break;
            case typeProgramChange:     addPart (juce::MidiMessage (0xc0 | c, dataByte (v0), 0.0)); break;
            case typeNoteOn:            addPart (juce::MidiMessage (0x90 | c, dataByte (n0), juce::jmin (v0, 127), 0.0)); break;
            case typeNoteOff:           addPart (juce::MidiMessage (0x80 | c, dataByte (n0), juce::jmin (v0, 127), 0.0)); break;

            case typePitchWheel:
            {
                // Limited to 14 bits and then split with the low byte first: 8192 gives 0x00 and
                // 0x40.
                const int w = juce::jmin (v0, 16383);
                addPart (juce::MidiMessage (0xe0 | c, w & 0x7f, (w >> 7) & 0x7f, 0.0));
                break;
            }

            case typeMidiClock:         addPart (juce::MidiMessage (0xf8, 0.0)); break;
            case typeMidiClockContinue: addPart (juce::MidiMessage (0xfb, 0.0)); break;
            case typeMidiClockStop:     addPart (juce::MidiMessage (0xfc, 0.0)); break;
            case typeMidiClockStart:    addPart (juce::MidiMessage (0xfa, 0.0)); break;
            case vorelMidiMessageTypeActiveSense: addPart (juce::MidiMessage (0xf0, 0xf7, 0.0)); break;

            case typeSysEx:
            {
                // An empty formula leaves the SysEx message without parts.
                const auto formula = messageTree.getProperty (Ids::midiMessageSysExFormula).toString();

                if (formula.isNotEmpty())
                {
                    messageArray.add (VorelMidiMessagePart::createFromFormula (formula));
                    refreshMidiData();
                }

                break;
            }

            case typeNone:
            default:
                break;
        }
    }
    else if (type == typeMulti)
    {
        // The old parts are still there at this point, so the new items can take over their
        // channel, number and value.
        setMultiMessageList (messageTree.getProperty (Ids::midiMessageMultiList).toString());
    }

    // Stored last, because the getters used above answer according to the type held until now.
    messageType = type;
}

//==============================================================================
int VorelMidiMessage::getNumber() const
{
    // The parts of a Multi message can hold different numbers, so the number last set is kept
    // beside them.
    if (messageType == typeMulti)
        return storedNumber;

    if (messageType == typeSysEx || messageArray.size() != 1)
        return 1;

    return messageArray.getReference (0).getNumber();
}

void VorelMidiMessage::setNumber (int number)
{
    // Kept even for the types that return below, so that getNumber has it once the type is Multi.
    storedNumber = number;

    if (messageType == typeNone || isClockType (messageType) || messageType == typeSysEx)
        return;

    // Only a Multi message spreads the number over several parts. For the others the first part is
    // enough, and jmin covers the empty list.
    const int count = messageType == typeMulti ? messageArray.size() : juce::jmin (1, messageArray.size());

    for (int i = 0; i < count; ++i)
    {
        auto& part = messageArray.getReference (i);

        // In such a part the number travels as the value, the way an NRPN sends its parameter
        // number as the data of controllers 99 and 98.
        if (part.fixedValue == VorelMidiMessagePart::carriesNumber)
            part.setValue (number);
        else
            part.setNumber (number);
    }
}

int VorelMidiMessage::getValue() const
{
    if (messageType == typeMulti)
    {
        int value = 0;

        // Each part supplies its own bits: parts that decode to 896 and 5 give 901. Joining them
        // with OR relies on the parts not sharing bits, and the mask holds the result to 0 to
        // 16383.
        for (const auto& part : messageArray)
            if (part.fixedValue != VorelMidiMessagePart::carriesNumber)
                value |= decodeSysExValue (rawMultiValue (part.getMidiMessage()), part.valueKind);

        return value & 0x3fff;
    }

    if (messageType == typeSysEx)
    {
        if (messageArray.size() != 1)
            return 1;

        const auto& part = messageArray.getReference (0);

        if (auto* processor = getSysexProcessor())
            return (int) processor->getValueFromSysExData (part.getTokens(), part.getMidiMessage());

        // Without a processor the decoded value bytes are added up and 1 is taken off: a sum of 5
        // gives 4, and a part with no value byte gives -1.
        return -1 + sumOfValueBytes (part);
    }

    return messageArray.size() == 1 ? messageArray.getReference (0).getValue() : 0;
}

void VorelMidiMessage::setValue (int value)
{
    if (messageType == typeNone || isClockType (messageType))
        return;

    if (messageType == typeMulti)
    {
        // Every part is handed the whole value, not a share of it.
        for (int i = 0; i < messageArray.size(); ++i)
            setPartValue (i, value);
    }
    else
    {
        // The range check in setPartValue covers a message without parts.
        setPartValue (0, value);
    }
}

void VorelMidiMessage::setPartValue (int index, int value)
{
    if (! juce::isPositiveAndBelow (index, messageArray.size()))
        return;

    auto& part = messageArray.getReference (index);

    // This part holds the number, and a value written here would overwrite it.
    if (part.fixedValue == VorelMidiMessagePart::carriesNumber)
        return;

    // The status is tested as well as the type, so a SysEx part inside a Multi message also goes
    // to the processor. Without a processor its bytes stay unchanged.
    if (part.getStatus() != 0xf0 && messageType != typeSysEx)
    {
        part.setValue (value);
        return;
    }

    if (auto* processor = getSysexProcessor())
        processor->sysExProcess (part.getTokens(), part.getMidiMessage(), value, getChannel());
}

//==============================================================================
void VorelMidiMessage::setMultiMessageList (const juce::String& list)
{
    const auto trimmed = list.trim();

    // An empty list keeps the present parts.
    if (trimmed.isEmpty())
        return;

    // Read before the parts are cleared, since the getters look at the parts that are about to be
    // replaced.
    const int channel = getChannel();
    const int value = getValue();
    const int number = getNumber();

    messageArray.clearQuick();

    juce::StringArray items;
    // A colon inside quotes does not split an item.
    items.addTokens (trimmed, ":", "\"'");

    for (const auto& item : items)
        messageArray.add (parseMultiMessageItem (item, channel, number, value));
}

// Replaces the parts only. Type, tree and midiPattern stay as they were, so the pattern follows
// the new formula only after refreshMidiData.
void VorelMidiMessage::setSysExFormula (const juce::String& formula)
{
    messageArray.clearQuick();
    messageArray.add (VorelMidiMessagePart::createFromFormula (formula));
}

void VorelMidiMessage::refreshMidiData()
{
    // Built anew, in the order of the parts. VorelMidiInputComparatorSingle makes its SysEx keys
    // from this pattern.
    midiPattern.reset();
    auto& variables = getGlobalVariables();

    for (const auto& part : messageArray)
    {
        // A part that carries the number enters the pattern byte for byte; the others are worked
        // out from their tokens and the global variables.
        if (part.fixedValue == VorelMidiMessagePart::carriesNumber)
        {
            const auto& bytes = part.getMidiMessage();
            midiPattern.append (bytes.getRawData(), (size_t) bytes.getRawDataSize());
        }
        else
        {
            const auto partPattern = ::getMidiPattern (part, part.getTokens(), variables);
            midiPattern.append (partPattern.getData(), partPattern.getSize());
        }
    }
}

VorelGlobalVariables& VorelMidiMessage::getGlobalVariables()
{
    return globalVariables;
}

VorelSysexProcessor* VorelMidiMessage::getSysexProcessor() const
{
    // With null, setPartValue leaves SysEx bytes alone, getValue falls back to the sum of the
    // value bytes, and a formula written to the tree of a SysEx message leaves its parts as they
    // are.
    return nullptr;
}

//==============================================================================
const VorelMidiMessagePart& VorelMidiMessage::getPart (int index) const noexcept
{
    if (juce::isPositiveAndBelow (index, messageArray.size()))
        return messageArray.getReference (index);

    // An index out of range gets one shared default part, so the caller receives a valid reference
    // in either case.
    static const VorelMidiMessagePart outside;
    return outside;
}

juce::MemoryBlock VorelMidiMessage::getData() const
{
    juce::MemoryBlock data;

    for (const auto& part : messageArray)
        data.append (part.getMidiMessage().getRawData(), (size_t) part.getMidiMessage().getRawDataSize());

    return data;
}

// Gives the size that getData would have, without building the block.
int VorelMidiMessage::getSize() const noexcept
{
    int size = 0;

    for (const auto& part : messageArray)
        size += part.getMidiMessage().getRawDataSize();

    return size;
}

juce::String VorelMidiMessage::toString() const
{
    const auto data = getData();
    // Grouped by single bytes, so a CC reads like b0 07 64.
    return juce::String::toHexString (data.getData(), (int) data.getSize(), 1);
}

juce::MidiBuffer VorelMidiMessage::getMidiBuffer()
{
    midiBuffer.clear();

    for (int i = 0; i < messageArray.size(); ++i)
    {
        const auto& message = messageArray.getReference (i).getMidiMessage();

        // Position i + 1 keeps the parts in order: three parts land at 1, 2 and 3. An empty part
        // is left out and its position stays unused.
        if (message.getRawDataSize() > 0)
            midiBuffer.addEvent (message, i + 1);
    }

    return midiBuffer;
}

void VorelMidiMessage::restoreState (const juce::ValueTree& savedState)
{
    // Copied first, so that restoring from this message's own tree cannot feed on itself.
    const auto saved = savedState.createCopy();

    // While listening, each property that changes acts on the parts at once, in the order in which
    // the properties were saved.
    for (int i = 0; i < saved.getNumProperties(); ++i)
    {
        const auto name = saved.getPropertyName (i);
        messageTree.setProperty (name, saved.getProperty (name), nullptr);
    }

    // Copied once more because a tree node has one parent, and these children still belong to the
    // saved copy.
    for (const auto& child : saved)
        messageTree.appendChild (child.createCopy(), nullptr);

    // A formula left on a message of another type would be taken up by setMidiMessageType on a
    // later change to SysEx.
    if (messageTree.getProperty (Ids::midiMessageSysExFormula).toString().isNotEmpty()
         && (int) messageTree.getProperty (Ids::midiMessageType) != typeSysEx)
        messageTree.setProperty (Ids::midiMessageSysExFormula, juce::String(), nullptr);
}

// Drops the parts and, through the refresh, the pattern. The type and the tree's properties stay.
void VorelMidiMessage::clear()
{
    messageArray.clear();
    refreshMidiData();
}

void VorelMidiMessage::addMidiMessage (const juce::MidiMessage& message)
{
    // Appended behind the present parts; type, channel, number and value in the tree are not
    // derived from it.
    messageArray.add (VorelMidiMessagePart (message));
    refreshMidiData();
}

juce::StringArray VorelMidiMessage::getMidiMessageTypeNames()
{
    juce::StringArray names;

    // Counts in steps of one from 0 and includes the end, so the name at index n belongs to type
    // n.
    for (int type = 0; type <= vorelMidiMessageTypeActiveSense; ++type)
        names.add (midiMessageTypeToString (type));

    return names;
}
