#pragma once

// What one token of a SysEx formula stands for. The value kinds (0 and 3 to 6) double as the ways a
// value or a number is split over the bytes of a multi-message part; the numbers are stored in files.
enum class VorelSysexTokenType : int
{
    ByteValue = 0,
    ChannelValue = 1,
    ChannelWithPrefix = 2,
    LSB7bitValue = 3,
    MSB7bitValue = 4,
    LSB4bitValue = 5,
    MSB4bitValue = 6,
    GlobalVariable = 7,
    ChecksumComplement = 8,
    ValueNibble1 = 9,
    ValueNibble2 = 10,
    ValueNibble3 = 11,
    ValueNibble4 = 12,
    IgnoreByte = 13,
    Formula = 14,
    LUA = 15,
    ChecksumSum = 16,
    TpToken = 17,
    TbToken = 18,
    Literal = 19
};
