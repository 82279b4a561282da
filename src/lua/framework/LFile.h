#pragma once

#include "lua/VorelLuaBinding.h"

// The script-side file operations that every framework file reaching a script answers (the
// framework's file class cannot be derived from, so they take the file as their first argument and
// are registered as members of "File"). Holds no data. Runs on the thread that runs the script.
class LFile
{
public:
    // The size in bytes as a number (0 for a missing file).
    static double getSize (const juce::File& file);

    static bool replaceWithData (const juce::File& file, const juce::MemoryBlock& data);
    static bool appendData (const juce::File& file, const juce::MemoryBlock& data);

    // Entries 1 to n of the table become the child files found; entries beyond are left alone.
    static void findChildFiles (const juce::File& file, const luabind::object& results, int whatToLookFor,
                                bool searchRecursively, const juce::String& wildcardPattern);

    // False for a file made from an empty path.
    static bool isValid (const juce::File& file);

    static juce::String descriptionOfSizeInBytes (double bytes);

    // The framework's special location of that number; a file with an empty path outside 0 to 16.
    static juce::File getSpecialLocation (int location);
};
