#include "core/VorelUniqueIds.h"
#include <mutex>
#include <random>

juce::String generatePanelUID()
{
    juce::Random random (juce::Time::getHighResolutionTicks());

    juce::BigInteger bits;
    random.fillBitsRandomly (bits, 0, 64);

    return bits.toMemoryBlock().toBase64Encoding();
}

namespace
{
    // One generator for the whole process, seeded once from the system's entropy source, so that
    // every run and every machine makes different codes. It is not C's rand(), whose state belongs
    // to the scripts' math.random.
    struct RandomIdSource
    {
        std::mutex lock;
        std::mt19937 generator { std::random_device{}() };
    };

    RandomIdSource& getRandomIdSource()
    {
        static RandomIdSource source;
        return source;
    }
}

juce::String generateRandomId()
{
    static const char alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    static constexpr int alphabetSize = (int) sizeof (alphabet) - 1;

    auto& source = getRandomIdSource();
    std::uniform_int_distribution<int> pick (0, alphabetSize - 1);
    char code[5] = {};

    {
        const std::lock_guard<std::mutex> guard (source.lock);

        for (int i = 0; i < 4; ++i)
            code[i] = alphabet[pick (source.generator)];
    }

    return juce::String (code);
}
