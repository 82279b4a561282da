#include "core/VorelTextHelpers.h"
#include <cmath>
#include <limits>
#include <vector>

bool isInvalidMethodName (const juce::String& methodName)
{
    return methodName.isEmpty() || methodName == "-- None";
}

juce::String textToSafeString (const juce::String& text, bool useNames)
{
    static const char* const controlNames[32] =
    {
        "[NUL]", "[SOH]", "[STX]", "[ETX]", "[EOT]", "[ENQ]", "[ACK]", "[BEL]",
        "[BS]",  "[HT]",  "[LF]",  "[VT]",  "[FF]",  "[CR]",  "[SO]",  "[SI]",
        "[DLE]", "[DC1]", "[DC2]", "[DC3]", "[DC4]", "[NAK]", "[SYN]", "[ETB]",
        "[CAN]", "[EM]",  "[SUB]", "[ESC]", "[FS]",  "[GS]",  "[RS]",  "[US]"
    };

    juce::String result;
    result.preallocateBytes (text.getNumBytesAsUTF8());

    // Character codes, not bytes: multi-byte characters pass through whole.
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const juce::juce_wchar c = p.getAndAdvance();

        if (c >= 0 && c < 32 && c != 9 && c != 10 && c != 11 && c != 13)
            result << (useNames ? juce::String (controlNames[(int) c]) : juce::String (" "));
        else
            result << juce::String::charToString (c);
    }

    return result;
}

bool isValidHexString (const juce::String& text)
{
    return text.isNotEmpty() && text.containsOnly ("abcdefABCDEF0123456789 ");
}

juce::String memoryBlockToHexString (const juce::MemoryBlock& data)
{
    return juce::String::toHexString (data.getData(), (int) data.getSize(), 1);
}

juce::MidiMessage hexStringToMidiMessage (const juce::String& hexText)
{
    // Two hex digits make a byte; anything else between them is skipped and a lone last digit dropped.
    std::vector<juce::uint8> bytes;
    bytes.reserve ((size_t) hexText.length() / 2 + 1);
    int pending = -1;

    for (auto p = hexText.getCharPointer(); ! p.isEmpty();)
    {
        const int digit = juce::CharacterFunctions::getHexDigitValue (p.getAndAdvance());

        if (digit < 0)
            continue;

        if (pending < 0)
        {
            pending = digit;
        }
        else
        {
            bytes.push_back ((juce::uint8) ((pending << 4) | digit));
            pending = -1;
        }
    }

    if (bytes.empty())
    {
        // A message without bytes; built from a valid pointer so that nothing reads through null.
        static const juce::uint8 none = 0xf0;
        return juce::MidiMessage (&none, 0, 0.0);
    }

    return juce::MidiMessage (bytes.data(), (int) bytes.size(), 0.0);
}

juce::BigInteger memoryBlockToBigInteger (const juce::MemoryBlock& data)
{
    juce::BigInteger result;
    result.loadFromMemoryBlock (data);
    return result;
}

namespace
{
    // Leading blanks, an optional sign, then the leading digits; 0 when no digit follows.
    // Saturates instead of overflowing on absurdly long numbers.
    juce::int64 leadingInteger (const juce::String& part)
    {
        auto p = part.getCharPointer();

        while (p.isWhitespace())
            ++p;

        bool negative = false;

        if (*p == '-' || *p == '+')
            negative = (p.getAndAdvance() == '-');

        juce::int64 value = 0;

        while (p.isDigit())
        {
            value = juce::jmin ((juce::int64) std::numeric_limits<juce::int32>::max(),
                                value * 10 + (p.getAndAdvance() - '0'));
        }

        return negative ? -value : value;
    }
}

int versionStringToInt (const juce::String& version)
{
    juce::StringArray parts;
    parts.addTokens (version, ".", "\"'");

    juce::uint32 part[4] = { 0, 0, 0, 0 };

    for (int i = 0; i < 4 && i < parts.size(); ++i)
        part[i] = (juce::uint32) leadingInteger (parts[i]);

    // Parts are not limited to 8 bits and may overlap; the arithmetic wraps at 32 bits.
    juce::uint32 result = part[0] * 65536u + part[1] * 256u + part[2];

    if (parts.size() >= 4)
        result = result * 256u + part[3];

    return (int) result;
}

void setBits (int& flags, int bits, bool on)
{
    if (on)
        flags |= bits;
    else
        flags &= ~bits;
}

bool testBits (int flags, int bits)
{
    return (flags & bits) != 0;
}

float valueToProportion (double value, double rangeStart, double rangeEnd)
{
    // An empty range has no positions; 0 rather than a division by zero.
    if (rangeEnd == rangeStart)
        return 0.0f;

    return (float) ((value - rangeStart) / (rangeEnd - rangeStart));
}

double proportionToValue (float proportion, double rangeStart, double rangeEnd)
{
    const float value = (float) (rangeStart + (rangeEnd - rangeStart) * (double) proportion);
    return (double) std::nearbyint (value);
}

juce::String legaliseFileNameComponent (const juce::String& name, const juce::String& fallback)
{
    auto legal = juce::File::createLegalFileName (name.removeCharacters ("/\\"));

    if (legal.isNotEmpty() && legal.containsOnly ("."))
        legal = juce::String::repeatedString ("_", legal.length());

    // The framework reads a name that begins with "~" as a path in a home folder.
    if (legal.startsWithChar ('~'))
        legal = "_" + legal;

    return legal.isEmpty() ? fallback : legal;
}
