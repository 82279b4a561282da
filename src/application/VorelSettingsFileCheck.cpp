#include "application/VorelSettingsFileCheck.h"
#include "core/VorelPanelFileFormat.h"
#include "core/VorelLog.h"

namespace
{
    // The framework's marks of its two binary forms, read as a little-endian int.
    constexpr juce::uint32 binaryMark = juce::ByteOrder::makeInt ('P', 'R', 'O', 'P');
    constexpr juce::uint32 compressedMark = juce::ByteOrder::makeInt ('C', 'P', 'R', 'P');

    // The binary form: a count, then that many pairs of zero-terminated strings, read as the
    // framework reads them (it stops at the count or the end of the data, and a string cut off by the
    // end ends there).
    juce::String checkBinaryForm (const juce::uint8* data, size_t size)
    {
        if (size < 4)
            return "its list of settings is cut short";

        const auto count = (juce::int32) juce::ByteOrder::littleEndianInt (data);
        size_t pos = 4;

        for (juce::int64 i = 0; i < (juce::int64) count * 2 && pos < size; ++i)
        {
            const auto* start = data + pos;
            const auto* zero = static_cast<const juce::uint8*> (memchr (start, 0, size - pos));
            const auto length = zero != nullptr ? (size_t) (zero - start) : size - pos;

            if (length > 0 && VorelPanelFileFormat::textFromUTF8 (start, length).isEmpty())
                return juce::String (i % 2 == 0 ? "the name" : "the value") + " of setting " + juce::String (i / 2 + 1)
                       + " is not well-formed UTF-8";

            pos += length + 1;
        }

        return {};
    }
}

juce::String VorelSettingsFileCheck::check (const void* data, size_t size)
{
    if (size == 0)
        return {};

    if (data == nullptr || size > (size_t) VorelPanelFileFormat::maxDataBytes)
        return "it is larger than any settings file";

    const auto* bytes = static_cast<const juce::uint8*> (data);

    if (size >= 4 && juce::ByteOrder::littleEndianInt (bytes) == binaryMark)
        return checkBinaryForm (bytes + 4, size - 4);

    if (size >= 4 && juce::ByteOrder::littleEndianInt (bytes) == compressedMark)
    {
        juce::MemoryBlock inflated;

        if (! VorelPanelFileFormat::inflate (bytes + 4, size - 4, inflated))
            return "its compressed list of settings does not unpack: " + VorelPanelFileFormat::getLastRefusal();

        return checkBinaryForm (static_cast<const juce::uint8*> (inflated.getData()), inflated.getSize());
    }

    // The framework takes any other file as its XML form.
    const auto text = VorelPanelFileFormat::textFromUTF8 (data, size);

    if (VorelPanelFileFormat::parseXml (text) == nullptr)
        return VorelPanelFileFormat::getLastRefusal();

    return {};
}

juce::File VorelSettingsFileCheck::getDamagedCopy (const juce::File& settingsFile)
{
    return settingsFile.withFileExtension (settingsFile.getFileExtension() + ".damaged");
}

bool VorelSettingsFileCheck::checkFileBeforeOpening (const juce::File& settingsFile)
{
    if (! settingsFile.existsAsFile())
        return true;

    juce::MemoryBlock data;
    juce::String why;

    if (settingsFile.getSize() > VorelPanelFileFormat::maxDataBytes)
        why = "it is larger than any settings file";
    else if (! settingsFile.loadFileAsData (data))
        why = "it cannot be read";
    else
        why = check (data.getData(), data.getSize());

    if (why.isEmpty())
        return true;

    // Kept for the user to look at or mend; the program starts with its defaults.
    const auto copy = getDamagedCopy (settingsFile);
    copy.deleteFile();
    const bool kept = settingsFile.moveFileTo (copy);

    VorelLog::log ("The settings file " + settingsFile.getFullPathName() + " was not read, the defaults are used: " + why
                       + (kept ? ". It is kept as " + copy.getFullPathName() : juce::String ()),
                   VorelLogLevel::Warn);
    return kept;
}
