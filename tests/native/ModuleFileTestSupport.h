#pragma once

#include "core/VorelFramework.h"
#include <sys/stat.h>

// Stand-in program files for the tests of reading, writing and copying a module's data slots.
namespace ModuleFileTest
{
    // A file of these bytes with these permission bits.
    inline juce::File makeModule (const juce::File& folder, const juce::String& name,
                                  const juce::MemoryBlock& bytes, int mode = 0755)
    {
        auto file = folder.getChildFile (name);
        file.replaceWithData (bytes.getData(), bytes.getSize());
        ::chmod (file.getFullPathName().toRawUTF8(), (mode_t) mode);
        return file;
    }

    // The permission bits, or -1 when the file cannot be read.
    inline int getMode (const juce::File& file)
    {
        struct stat s {};
        return ::stat (file.getFullPathName().toRawUTF8(), &s) == 0 ? (int) (s.st_mode & 07777) : -1;
    }

    inline juce::MemoryBlock load (const juce::File& file)
    {
        juce::MemoryBlock data;
        file.loadFileAsData (data);
        return data;
    }
}
