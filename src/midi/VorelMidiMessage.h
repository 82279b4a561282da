#pragma once

#include "core/VorelFramework.h"
#include "midi/VorelMidiMessageOwner.h"
#include "midi/VorelMidiMessagePart.h"
#include "midi/VorelMidiMessageType.h"

class VorelSysexProcessor;
class VorelLuaObjectWrapper;

// The MIDI that one modulator sends and recognises: a channel message, a clock message, a SysEx
// message built from a formula or a list of several messages. Its settings live in a `midi` tree and
// every change of that tree rebuilds or patches the bytes at once; the bytes are kept as an ordered
// list of parts. Value processing puts values, numbers and channels into it; input matching compares
// received MIDI with its match pattern and reads values back.
// A message has no lock: its owner uses it under its own (the modulator processor's lock), on the
// thread that changes its tree.
class VorelMidiMessage : public juce::ValueTree::Listener
{
public:
    VorelMidiMessage();
    explicit VorelMidiMessage (const juce::Identifier& treeType);

    // The copy keeps a tree of its own (a deep copy of the source's), so that describing itself
    // from its first part never rewrites the source's settings.
    VorelMidiMessage (const VorelMidiMessage& other);

    explicit VorelMidiMessage (const juce::MemoryBlock& data);
    explicit VorelMidiMessage (const juce::MidiMessage& message);

    // Hexadecimal text such as "F0 7E 7F 06 01 F7"; a bad text leaves the message None and says why
    // in getInitializationResult.
    explicit VorelMidiMessage (const juce::String& hexData);
    explicit VorelMidiMessage (const char* hexData);

    // From a script's table of byte values (VorelMidiMessageLua.cpp); a value that is not a number
    // raises the binding layer's cast error in the script and no message is made.
    explicit VorelMidiMessage (const VorelLuaObjectWrapper& luaData);

    ~VorelMidiMessage() override;

    // This message takes the other's tree (and keeps listening, now to that tree) and its state.
    VorelMidiMessage& operator= (const VorelMidiMessage& other);

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    virtual void setNumber (int number);
    virtual void setChannel (int channel);
    virtual int getChannel() const;
    virtual void setMidiMessageType (int type);
    virtual void refreshMidiData();
    virtual VorelGlobalVariables& getGlobalVariables();
    virtual VorelSysexProcessor* getSysexProcessor() const;

    VorelMidiMessageType getType() const noexcept       { return static_cast<VorelMidiMessageType> (messageType); }
    VorelMidiMessageType getMidiMessageType() const noexcept { return getType(); }

    int getNumber() const;
    int getValue() const;
    void setValue (int value);
    void setPartValue (int index, int value);

    void setMultiMessageList (const juce::String& list);
    void setSysExFormula (const juce::String& formula);

    const juce::MemoryBlock& getMidiPattern() const noexcept     { return midiPattern; }

    juce::Array<VorelMidiMessagePart>& getMidiMessageArray() noexcept              { return messageArray; }
    const juce::Array<VorelMidiMessagePart>& getMidiMessageArray() const noexcept  { return messageArray; }

    // One part; an index outside the list gives an empty default part.
    const VorelMidiMessagePart& getPart (int index) const noexcept;

    juce::MemoryBlock getData() const;
    int getSize() const noexcept;
    juce::String toString() const;

    // Part i as one event at sample position i + 1.
    juce::MidiBuffer getMidiBuffer();

    juce::Result getInitializationResult() const        { return initializationResult; }

    juce::ValueTree& getMessageTree() noexcept          { return messageTree; }
    const juce::ValueTree& getMessageTree() const noexcept { return messageTree; }

    // Copies a saved `midi` tree into this message's tree, property by property.
    void restoreState (const juce::ValueTree& savedState);

    void clear();
    void addMidiMessage (const juce::MidiMessage& message);

    // The names of the types 0 to 14, in order.
    static juce::StringArray getMidiMessageTypeNames();

private:
    void setDefaults();
    void startListening();
    void stopListening();
    void initializeFromBytes (const juce::uint8* data, int size);
    void initializeFromMemoryBlock (const juce::MemoryBlock& data);
    void initializeEmpty();

    juce::ValueTree messageTree;
    juce::Array<VorelMidiMessagePart> messageArray;
    juce::Result initializationResult { juce::Result::ok() };
    VorelGlobalVariables globalVariables;
    int messageType = static_cast<int> (VorelMidiMessageType::None);
    int storedNumber = 1;
    juce::MidiBuffer midiBuffer;
    juce::MemoryBlock midiPattern;
    bool listening = false;

    JUCE_LEAK_DETECTOR (VorelMidiMessage)
};
