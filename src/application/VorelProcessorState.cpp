#include "application/VorelProcessor.h"
#include "application/VorelManager.h"
#include "application/VorelDialogs.h"
#include "core/VorelTreeHelpers.h"

// The host's state chunk: a marker, the byte length of the text, the manager's state as one line of
// UTF-8 XML, a terminating zero and a pad byte. Chunks come from host projects and are read as
// outside input: nothing past the block's end is ever read, whatever the length field says.

namespace
{
    constexpr juce::uint32 stateChunkMarker = 0x1040;
    constexpr int stateChunkHeaderSize = 8;
}

void VorelProcessor::writeStateChunk (const juce::XmlElement& state, juce::MemoryBlock& destination)
{
    const auto text = state.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
    const auto length = (int) text.getNumBytesAsUTF8();

    destination.setSize ((size_t) length + 10, true);
    auto* bytes = static_cast<char*> (destination.getData());
    const juce::uint32 header[2] = { juce::ByteOrder::swapIfBigEndian (stateChunkMarker),
                                     juce::ByteOrder::swapIfBigEndian ((juce::uint32) length) };
    memcpy (bytes, header, sizeof (header));
    memcpy (bytes + stateChunkHeaderSize, text.toRawUTF8(), (size_t) length);
    bytes[stateChunkHeaderSize + length] = 0;
    bytes[stateChunkHeaderSize + length + 1] = 0;
}

std::unique_ptr<juce::XmlElement> VorelProcessor::parseStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= stateChunkHeaderSize)
        return nullptr;

    const auto* bytes = static_cast<const juce::uint8*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != stateChunkMarker)
        return nullptr;

    const auto length = (juce::int32) juce::ByteOrder::littleEndianInt (bytes + 4);

    if (length <= 0)
        return nullptr;

    // A length beyond the block is cut to the bytes present.
    const int available = sizeInBytes - stateChunkHeaderSize;
    const int textLength = juce::jmin ((int) length, available);
    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (bytes + stateChunkHeaderSize), textLength);

    // The tree parser refuses absurd nesting, which would exhaust the stack of the XML reader.
    const auto tree = parseXmlToValueTree (text);
    return tree.isValid() ? tree.createXml() : nullptr;
}

void VorelProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (manager == nullptr)
        return;

    if (auto state = manager->saveState())
        writeStateChunk (*state, destination);
}

void VorelProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (auto state = parseStateInformation (data, sizeInBytes))
        restoreState (state.get());
}

void VorelProcessor::restoreState (const juce::XmlElement* state)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        restoreStateOnMessageThread (state);
        return;
    }

    // A host thread hands the restore to the message thread instead of locking it: the message thread
    // may itself be waiting for this host thread, and a lock taken here would then never be granted.
    struct HandOver
    {
        std::unique_ptr<juce::XmlElement> state;
        juce::WaitableEvent done;
    };

    auto handOver = std::make_shared<HandOver>();
    if (state != nullptr)
        handOver->state = std::make_unique<juce::XmlElement> (*state);

    juce::WeakReference<VorelProcessor> self (this);

    if (! juce::MessageManager::callAsync ([handOver, self]
                                           {
                                               if (auto* processor = self.get())
                                                   processor->restoreStateOnMessageThread (handOver->state.get());

                                               handOver->done.signal();
                                           }))
        return;

    handOver->done.wait (restoreHandOverWaitMs);
}

void VorelProcessor::restoreStateOnMessageThread (const juce::XmlElement* state)
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (isResetKeyComboDown())
    {
        VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, "Vorel v5",
                                         "Ctrl+R key is pressed, resetting to defaults");
        return;
    }

    if (manager != nullptr && state != nullptr)
        manager->restoreState (*state);
}
