/*
 * Copies what is left of a script's stream into memory, so that a reader made from it does not
 * depend on the script's own stream object.
 */
#include "lua/framework/LAudioFormatManager.h"
#include <stdexcept>

std::unique_ptr<juce::InputStream> LAudioFormatManager::copyOfStream (juce::InputStream& stream)
{
    // A stream of unknown length reports a negative count and passes this test; for it, the limit
    // given to writeFromInputStream cuts the copy at maxStreamBytes.
    if (stream.getNumBytesRemaining() > maxStreamBytes)
        throw std::runtime_error ("the stream holds more than may be read into memory ("
                                  + std::to_string (maxStreamBytes) + " bytes)");

    juce::MemoryBlock data;
    {
        // The inner scope matters: the output stream over-allocates the block as it grows and
        // trims it to the written size when destroyed, which must happen before the block is
        // moved.
        juce::MemoryOutputStream out (data, false);
        out.writeFromInputStream (stream, maxStreamBytes);
    }

    return std::make_unique<juce::MemoryInputStream> (std::move (data));
}
