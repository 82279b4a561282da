#include "application/VorelProcessor.h"
#include "application/VorelManager.h"
#include "core/VorelDialogs.h"
#include "core/VorelLog.h"
#include "core/VorelPanelFileFormat.h"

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

    // The checked reader of panel files: text that is not well-formed UTF-8 never becomes a string
    // (stepping through a broken sequence runs past its end), and what the framework's parser or tree
    // conversion must not see (a DTD, absurd nesting, instructions inside elements, binary attributes
    // whose count the text cannot hold, references to no character) is refused before it does.
    const auto text = VorelPanelFileFormat::textFromUTF8 (bytes + stateChunkHeaderSize, (size_t) textLength);
    const auto tree = VorelPanelFileFormat::parseXmlText (text);
    return tree.isValid() ? tree.createXml() : nullptr;
}

namespace
{
    // Runs the work on the message thread and waits for it a bounded time: a host thread never takes
    // the message thread's lock, which the message thread may be waiting for this very host thread
    // to give up. The work still runs later when the wait ends first (the processor may be gone by
    // then: it checks). True when it was done within the wait.
    bool runOnMessageThread (std::function<void()> work, int waitMs)
    {
        if (juce::MessageManager::existsAndIsCurrentThread())
        {
            work();
            return true;
        }

        struct HandOver
        {
            std::function<void()> work;
            juce::WaitableEvent done;
        };

        auto handOver = std::make_shared<HandOver>();
        handOver->work = std::move (work);

        if (! juce::MessageManager::callAsync ([handOver] { handOver->work(); handOver->done.signal(); }))
            return false;

        return handOver->done.wait (waitMs);
    }
}

void VorelProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    // The host may ask on a thread of its own; the trees live on the message thread.
    auto chunk = std::make_shared<juce::MemoryBlock>();
    auto written = std::make_shared<std::atomic<bool>> (false);
    juce::WeakReference<VorelProcessor> self (this);

    const bool done = runOnMessageThread ([self, chunk, written]
    {
        if (auto* processor = self.get())
            if (processor->manager != nullptr)
                if (auto state = processor->manager->saveState())
                {
                    writeStateChunk (*state, *chunk);
                    *written = true;
                }
    }, restoreHandOverWaitMs);

    if (done && written->load())
    {
        const juce::ScopedLock sl (lastChunkLock);
        lastChunk = *chunk;
        destination = *chunk;
        return;
    }

    // No state at all: the host's block stays as it was.
    if (done)
        return;

    // Not in time: the last good state, never an empty one while one is known.
    const juce::ScopedLock sl (lastChunkLock);

    if (! lastChunk.isEmpty())
    {
        destination = lastChunk;
        VorelLog::log ("VorelProcessor::getStateInformation the live state was not ready in time, "
                       "gave the last state set or saved", VorelLogLevel::Warn);
    }
    else
    {
        VorelLog::log ("VorelProcessor::getStateInformation the live state was not ready in time", VorelLogLevel::Warn);
    }
}

void VorelProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (auto state = parseStateInformation (data, sizeInBytes))
    {
        // Kept in the frame this processor writes, whatever the host's block held past the text.
        {
            juce::MemoryBlock framed;
            writeStateChunk (*state, framed);
            const juce::ScopedLock sl (lastChunkLock);
            lastChunk.swapWith (framed);
        }

        restoreState (state.get());
    }
}

void VorelProcessor::restoreState (const juce::XmlElement* state)
{
    std::shared_ptr<juce::XmlElement> copy (state != nullptr ? new juce::XmlElement (*state) : nullptr);
    juce::WeakReference<VorelProcessor> self (this);

    runOnMessageThread ([self, copy]
    {
        if (auto* processor = self.get())
            processor->restoreStateOnMessageThread (copy.get());
    }, restoreHandOverWaitMs);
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
