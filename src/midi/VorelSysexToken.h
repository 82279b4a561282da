#pragma once

#include "core/VorelFramework.h"
#include "midi/VorelSysexTokenType.h"

// One token of a SysEx formula such as "F0 7D 01 xx z4 F7": a literal byte or a placeholder that is
// filled in when the message is sent. Tokens are values, made once with their formula part and
// copied with it. Stateless apart from its fields; any thread.
class VorelSysexToken
{
public:
    VorelSysexToken() = default;
    VorelSysexToken (int position, int parameter, VorelSysexTokenType type, char firstChar);
    virtual ~VorelSysexToken() = default;

    VorelSysexToken (const VorelSysexToken&) = default;
    VorelSysexToken& operator= (const VorelSysexToken&) = default;

    // The tokens of a formula, one per piece between blanks, ":" and ";" (quotes keep pieces together).
    static juce::Array<VorelSysexToken> tokenize (const juce::String& formula);

    // Classifies one piece of a formula; anything unknown is a literal byte.
    static VorelSysexTokenType getTokenType (const juce::String& text);

    int getPosition() const noexcept                { return position; }
    int getParameter() const noexcept               { return parameter; }
    VorelSysexTokenType getType() const noexcept    { return static_cast<VorelSysexTokenType> (type); }
    char getFirstChar() const noexcept              { return firstChar; }

    // True for the tokens that carry a part of the value (xx, LS, MS, ls, ms).
    bool isValueToken() const noexcept;

    bool isChecksum() const noexcept;

    // For a global-variable token: points it at variable d of its bank (k 0, o 16, p 32, n 48).
    void setGlobalVariableIndex (int d);

    // For a checksum token: the checksum of the bytes before it. The covered range is cut to the
    // bytes that exist, so a count reaching before the start of the message sums what is there.
    juce::uint8 computeChecksum (const juce::uint8* bytes, int numBytes) const noexcept;

    // For a checksum token: writes computeChecksum into its own byte (nothing when that is outside).
    void writeChecksum (juce::uint8* bytes, int numBytes) const noexcept;

    bool operator== (const VorelSysexToken& other) const noexcept;
    bool operator!= (const VorelSysexToken& other) const noexcept    { return ! operator== (other); }

private:
    int position = 0;
    int parameter = 0;
    int type = static_cast<int> (VorelSysexTokenType::Literal);
    char firstChar = 0;

    JUCE_LEAK_DETECTOR (VorelSysexToken)
};
