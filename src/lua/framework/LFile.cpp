/*
 * Adapts file operations to what scripts can pass and receive: sizes as doubles, memory blocks in
 * place of pointer and length, and search results written into a table the script supplies. The
 * functions keep no state, and numbers from scripts are brought into range before they are cast to
 * framework types.
 */
#include "lua/framework/LFile.h"
#include "lua/VorelLuaTableHelpers.h"

// A double holds whole numbers exactly up to 2^53, far beyond usual file sizes.
double LFile::getSize (const juce::File& file)
{
    return (double) file.getSize();
}

// With an empty block the framework deletes the file rather than leaving one of zero length.
bool LFile::replaceWithData (const juce::File& file, const juce::MemoryBlock& data)
{
    return file.replaceWithData (data.getData(), data.getSize());
}

bool LFile::appendData (const juce::File& file, const juce::MemoryBlock& data)
{
    return file.appendData (data.getData(), data.getSize());
}

void LFile::findChildFiles (const juce::File& file, const luabind::object& results, int whatToLookFor,
                            bool searchRecursively, const juce::String& wildcardPattern)
{
    const auto found = file.findChildFiles (whatToLookFor, searchRecursively,
                                                   wildcardPattern);

    // Matches go to entries 1, 2, 3 and so on. The table is not cleared first, so entries past the
    // last match keep what they held.
    for (int i = 0; i < found.size(); ++i)
    {
        const juce::File child (found.getReference (i));
        VorelLuaBinding::setTableEntry (results, i + 1, [&child] (lua_State* L)
        {
            luabind::detail::convert_to_lua (L, child);
        });
    }
}

// Tests only that there is a path, not that anything exists there.
bool LFile::isValid (const juce::File& file)
{
    return file.getFullPathName().isNotEmpty();
}

juce::String LFile::descriptionOfSizeInBytes (double bytes)
{
    // The limit lies just under the largest 64-bit integer, about 9.22e18, so the cast cannot
    // overflow: 1e30 is described as 9.0e18, and infinity or NaN as 0 bytes.
    const double limit = 9.0e18;
    return juce::File::descriptionOfSizeInBytes ((juce::int64) juce::jlimit (-limit, limit, std::isfinite (bytes) ? bytes : 0.0));
}

juce::File LFile::getSpecialLocation (int location)
{
    // Only 0 to 16 are cast to the framework's enum. Any other number, such as 17, gives an empty
    // file, for which isValid returns false.
    if (location < 0 || location > 16)
        return {};

    return juce::File::getSpecialLocation ((juce::File::SpecialLocationType) location);
}
