#include "core/VorelFileWriter.h"

#include <cstdio>
#include <sys/stat.h>

namespace
{
    juce::Result failure (const juce::File& target, const juce::String& why)
    {
        return juce::Result::fail (why + ": " + target.getFullPathName());
    }

    // Writes through a temporary file: fill gets the open stream and says whether it wrote everything.
    template <typename Fill>
    juce::Result writeThroughTemporary (const juce::File& target, Fill&& fill)
    {
        if (target == juce::File() || target.isDirectory())
            return failure (target, "the target is a folder or has no name");

        if (! target.getParentDirectory().isDirectory())
            return failure (target, "the target's folder does not exist");

        juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);
        const auto temporaryFile = temporary.getFile();

        {
            juce::FileOutputStream out (temporaryFile);

            if (out.failedToOpen())
                return failure (target, "can't create a temporary file beside");

            if (! fill (out))
                return failure (target, "can't write the new contents of");

            out.flush();

            if (out.getStatus().failed())
                return failure (target, "can't write the new contents of");
        }

        // The new file keeps the permissions of the one it replaces.
        struct stat old {};

        if (::stat (target.getFullPathName().toRawUTF8(), &old) == 0)
            ::chmod (temporaryFile.getFullPathName().toRawUTF8(), old.st_mode & 07777);

       #if JUCE_WINDOWS
        if (! temporary.overwriteTargetFileWithTemporary())
            return failure (target, "can't move the new contents over");
       #else
        // rename replaces the target in one step: there is never a moment without a whole file.
        if (std::rename (temporaryFile.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
            return failure (target, "can't move the new contents over");
       #endif

        return juce::Result::ok();
    }
}

bool VorelFileWriter::isReadOnly (const juce::File& target)
{
    if (target.getFullPathName().isEmpty() || ! target.existsAsFile())
        return false;

    struct stat info {};

    if (::stat (target.getFullPathName().toRawUTF8(), &info) != 0)
        return false;

    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

juce::Result VorelFileWriter::replaceWithData (const juce::File& target, const void* data, size_t size)
{
    return writeThroughTemporary (target, [&] (juce::FileOutputStream& out)
    {
        return size == 0 || out.write (data, size);
    });
}

juce::Result VorelFileWriter::replaceWithData (const juce::File& target, const juce::MemoryBlock& data)
{
    return replaceWithData (target, data.getData(), data.getSize());
}

juce::Result VorelFileWriter::replaceWithText (const juce::File& target, const juce::String& text, bool crlf)
{
    const auto content = crlf ? withCrLfLineEnds (text) : text;
    return replaceWithData (target, content.toRawUTF8(), content.getNumBytesAsUTF8());
}

juce::Result VorelFileWriter::replaceWithCopyOf (const juce::File& target, const juce::File& source)
{
    juce::FileInputStream in (source);

    if (in.failedToOpen())
        return failure (source, "can't read");

    return writeThroughTemporary (target, [&] (juce::FileOutputStream& out)
    {
        const auto size = in.getTotalLength();
        return out.writeFromInputStream (in, -1) == size;
    });
}

juce::String VorelFileWriter::withCrLfLineEnds (const juce::String& text)
{
    juce::String result;
    result.preallocateBytes (text.getNumBytesAsUTF8() + 64);
    juce::juce_wchar previous = 0;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (c == '\n' && previous != '\r')
            result << '\r';

        result << c;
        previous = c;
    }

    return result;
}
