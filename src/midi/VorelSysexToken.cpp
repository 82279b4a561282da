/*
 * Turns formula text into typed tokens and works out the checksums some of them stand for.
 * tokenize splits the text, has getTokenType classify each piece, and reads a parameter from one
 * hex digit whose place and meaning depend on the type. The piece's index becomes the token's
 * position, which later picks the byte it fills and, for a checksum, where the summed range ends.
 * The first character is kept so that setGlobalVariableIndex can find the bank again.
 */
#include "midi/VorelSysexToken.h"

namespace
{
    // One character read as the framework reads hex text: a non-hex character counts as nothing.
    int hexValueOf (juce::juce_wchar c) noexcept
    {
        return juce::jmax (0, juce::CharacterFunctions::getHexDigitValue (c));
    }

    // The first variable of the bank that a global-variable token's letter names.
    int globalVariableBankOffset (juce::juce_wchar letter) noexcept
    {
        // One hex digit picks a variable within a bank, hence steps of 16: kA is 10, o2 is 18 and
        // nF is 63.
        switch (letter)
        {
            case 'o': return 16;
            case 'p': return 32;
            case 'n': return 48;
            default:  return 0;
        }
    }
}

VorelSysexToken::VorelSysexToken (int position_, int parameter_, VorelSysexTokenType type_, char firstChar_)
    : position (position_), parameter (parameter_), type (static_cast<int> (type_)), firstChar (firstChar_)
{
}

juce::Array<VorelSysexToken> VorelSysexToken::tokenize (const juce::String& formula)
{
    juce::StringArray pieces;
    // Each separator ends a piece, so two blanks in a row give an empty one, which becomes a
    // Literal and still takes a position.
    pieces.addTokens (formula, " :;", "\"'");

    juce::Array<VorelSysexToken> tokens;
    tokens.ensureStorageAllocated (pieces.size());

    for (int i = 0; i < pieces.size(); ++i)
    {
        const auto& piece = pieces.getReference (i);
        const auto tokenType = getTokenType (piece);
        const auto first = piece.isNotEmpty() ? piece[0] : (juce::juce_wchar) 0;
        const auto second = piece.length() > 1 ? piece[1] : (juce::juce_wchar) 0;
        int parameter = 0;

        // The digit comes first in "3y" (prefix 3) but second in "p3" (variable 35) and "z4" (sum
        // the 4 bytes before).
        if (tokenType == VorelSysexTokenType::ChannelWithPrefix)
            parameter = hexValueOf (first);
        else if (tokenType == VorelSysexTokenType::GlobalVariable)
            parameter = hexValueOf (second) + globalVariableBankOffset (first);
        else if (tokenType == VorelSysexTokenType::ChecksumComplement || tokenType == VorelSysexTokenType::ChecksumSum)
            parameter = hexValueOf (second);

        tokens.add (VorelSysexToken (i, parameter, tokenType, (char) first));
    }

    return tokens;
}

VorelSysexTokenType VorelSysexToken::getTokenType (const juce::String& text)
{
    using T = VorelSysexTokenType;

    // Order matters: the tests on a first or last letter run before most exact ones, so "py" is a
    // channel with prefix, not a global variable, and "yy" must be kept out of that test to reach
    // its own. None of these letters is a hex digit, so a plain hex byte falls through to Literal.
    // Case counts: "LS" and "ls" are different types.
    if (text == "xx")                                                   return T::ByteValue;
    if (text.endsWithChar ('y') && ! text.startsWithChar ('y'))         return T::ChannelWithPrefix;

    if (text.startsWithChar ('k') || text.startsWithChar ('p')
         || text.startsWithChar ('n') || text.startsWithChar ('o'))     return T::GlobalVariable;

    if (text.startsWithChar ('z'))  return T::ChecksumComplement;
    if (text.startsWithChar ('w'))  return T::ChecksumSum;
    if (text.startsWithChar ('u'))  return T::LUA;
    if (text.startsWithChar ('v'))  return T::Formula;
    if (text == "yy")               return T::ChannelValue;
    if (text == "LS")               return T::LSB7bitValue;
    if (text == "MS")               return T::MSB7bitValue;
    if (text == "ii")               return T::IgnoreByte;
    if (text == "ls")               return T::LSB4bitValue;
    if (text == "ms")               return T::MSB4bitValue;
    if (text == "r1")               return T::ValueNibble1;
    if (text == "r2")               return T::ValueNibble2;
    if (text == "r3")               return T::ValueNibble3;
    if (text == "r4")               return T::ValueNibble4;
    if (text == "tp")               return T::TpToken;
    if (text == "tb")               return T::TbToken;

    return T::Literal;
}

bool VorelSysexToken::isValueToken() const noexcept
{
    // The range test relies on enum order: a type inserted between LSB7bitValue and MSB4bitValue
    // would count as a value token too.
    return type == static_cast<int> (VorelSysexTokenType::ByteValue)
        || (type >= static_cast<int> (VorelSysexTokenType::LSB7bitValue)
             && type <= static_cast<int> (VorelSysexTokenType::MSB4bitValue));
}

bool VorelSysexToken::isChecksum() const noexcept
{
    return type == static_cast<int> (VorelSysexTokenType::ChecksumComplement)
        || type == static_cast<int> (VorelSysexTokenType::ChecksumSum);
}

void VorelSysexToken::setGlobalVariableIndex (int d)
{
    // Other token types are left unchanged, as their parameter means something else. With d = 3, a
    // token starting with p gets 35.
    if (getType() == VorelSysexTokenType::GlobalVariable)
        parameter = d + globalVariableBankOffset ((juce::juce_wchar) (juce::uint8) firstChar);
}

juce::uint8 VorelSysexToken::computeChecksum (const juce::uint8* bytes, int numBytes) const noexcept
{
    // A count reaching before the first byte (z9 at position 3) or past the end of a short message
    // covers only the bytes that exist.
    const int end = juce::jlimit (0, juce::jmax (0, numBytes), position);
    // The range stops before the checksum's own byte: z2 at position 4 sums bytes 2 and 3. A
    // parameter of 0 covers nothing and gives 0.
    const int start = juce::jmax (0, position - juce::jmax (0, parameter));
    int sum = 0;

    if (bytes != nullptr)
        for (int i = start; i < end; ++i)
            sum += bytes[i];

    if (getType() == VorelSysexTokenType::ChecksumComplement)
    {
        // The result brings the sum up to a multiple of 128: a sum of 133 leaves 5 and gives 123.
        // A remainder of 0 must stay 0, since 128 would not fit in seven bits.
        const int remainder = sum % 128;
        return (juce::uint8) (remainder != 0 ? 128 - remainder : 0);
    }

    // The plain sum keeps its low seven bits: 200 gives 72.
    return (juce::uint8) ((sum & 0xff) & 0x7f);
}

void VorelSysexToken::writeChecksum (juce::uint8* bytes, int numBytes) const noexcept
{
    if (bytes != nullptr && isChecksum() && juce::isPositiveAndBelow (position, numBytes))
        bytes[position] = computeChecksum (bytes, numBytes);
}

bool VorelSysexToken::operator== (const VorelSysexToken& other) const noexcept
{
    // Position takes part, so the same text at two places in a formula gives unequal tokens.
    return position == other.position && parameter == other.parameter
        && type == other.type && firstChar == other.firstChar;
}
