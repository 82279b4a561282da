// libFuzzer entry for the host's state chunk: the bytes a host hands to the plug-in go through the
// chunk reader and, when it accepts them, are restored into a headless manager, whose state is then
// written as a chunk and must read back. Whatever the input: no crash, hang or sanitizer report.
#include "FuzzHeadless.h"
#include "application/VorelProcessor.h"
#include "application/VorelManager.h"

using VorelFuzz::Headless;

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static Headless headless;

    // Hosts give the size as an int.
    if (size > (size_t) std::numeric_limits<int>::max())
        return 0;

    // In a block of exactly its size, so that a read past it is seen.
    std::unique_ptr<uint8_t[]> exact (new uint8_t[size > 0 ? size : 1]);
    if (size > 0)
        memcpy (exact.get(), data, size);

    auto state = VorelProcessor::parseStateInformation (exact.get(), (int) size);

    if (state == nullptr)
        return 0;

    // A manager of its own for each input: a restore keeps the panels already open.
    auto manager = std::make_unique<VorelManager> (nullptr, &headless.log);
    manager->setDefaults();
    manager->attachSubTrees();
    manager->restoreState (*state);

    // Whatever was restored is written as a chunk the reader takes again.
    if (auto saved = manager->saveState())
    {
        juce::MemoryBlock chunk;
        VorelProcessor::writeStateChunk (*saved, chunk);

        if (VorelProcessor::parseStateInformation (chunk.getData(), (int) chunk.getSize()) == nullptr)
            __builtin_trap();
    }

    manager.reset();

    // Lines logged during the restore are delivered (an error one would open a warning box).
    juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    return 0;
}
