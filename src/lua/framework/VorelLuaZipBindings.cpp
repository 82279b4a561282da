// Script classes of zip archives: "ZipEntry" (the entries, read-only) and "ZipFile" (LZipFile).
// Streams that members give belong to the script object that receives them. Runs on the thread
// that runs the script.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/framework/LZipFile.h"

namespace
{
    using Entry = LZipFile::Entry;

    int numEntries (const LZipFile& z)                          { return z.get().getNumEntries(); }
    // release gives up the C++ ownership, and adopt (result) in the registration hands the entry
    // to the script. Without the adoption the entry would leak.
    Entry* entryAt (const LZipFile& z, int index)               { return z.getEntry (index).release(); }

    // Gives -1 when no entry has the name.
    int indexOfFileName (const LZipFile& z, const juce::String& name, bool ignoreCase)
    {
        return z.get().getIndexOfFileName (name, ignoreCase);
    }

    // Sorting renumbers the entries, so an index a script obtained earlier may mean another entry
    // afterwards.
    void sortEntries (LZipFile& z)                              { z.get().sortEntriesByFilename(); }
    juce::InputStream* streamAt (const LZipFile& z, int index)  { return z.createStreamForEntry (index); }
    // The entry's index is looked up at the moment of the call, not remembered from when the
    // script got the entry.
    juce::InputStream* streamOf (const LZipFile& z, const Entry& e) { return z.createStreamForEntry (z.indexOf (e)); }

    juce::String filenameOf (const Entry& e)                    { return e.entry->filename; }
    juce::int64 uncompressedSizeOf (const Entry& e)             { return e.entry->uncompressedSize; }
    juce::Time fileTimeOf (const Entry& e)                      { return e.entry->fileTime; }

    // The fields say what the archive holds; a write that changed nothing must not look as if it did.
    void refuseWrite (Entry&, const luabind::object&)
    {
        // The setter takes a plain script object, so a value of whatever type gets as far as this
        // message and does not fail earlier on a conversion.
        throw std::runtime_error ("ZipEntry: the fields of an archive's entry are read-only");
    }

    juce::Result uncompressTo (LZipFile& z, const juce::File& folder, bool overwrite)
    {
        return z.get().uncompressTo (folder, overwrite);
    }

    juce::Result uncompressEntry (LZipFile& z, int index, const juce::File& folder, bool overwrite)
    {
        // Valid indices run from 0 to one below the count: with three entries, 2 passes, while 3
        // and -1 give a failed result the script can read, not a script error.
        if (! juce::isPositiveAndBelow (index, z.get().getNumEntries()))
            return juce::Result::fail ("There is no entry " + juce::String (index));

        // With overwrite false, a file that already exists is left as it is and the result is
        // still ok.
        return z.get().uncompressEntry (index, folder, overwrite);
    }
}

void VorelLuaManager::wrapZipEntry (lua_State* L)
{
    using namespace luabind;

    module (L)
    [
        class_<Entry> ("ZipEntry")
            .property ("filename", &filenameOf, &refuseWrite)
            .property ("uncompressedSize", &uncompressedSizeOf, &refuseWrite)
            .property ("fileTime", &fileTimeOf, &refuseWrite)
    ];
}

void VorelLuaManager::wrapZipFile (lua_State* L)
{
    using namespace luabind;

    // Registers the class that getEntry returns before the class that returns it.
    wrapZipEntry (L);

    // The two forms of createStreamForEntry differ in their argument alone, an index or a
    // ZipEntry, and both hand the new stream to the script.
    module (L)
    [
        class_<LZipFile> ("ZipFile")
            .def (constructor<const juce::File&>())
            .def (constructor<juce::InputStream*, bool>())
            .def (constructor<juce::InputStream&>())
            .def ("getNumEntries", &numEntries)
            .def ("getEntry", &entryAt, adopt (result))
            .def ("getIndexOfFileName", &indexOfFileName)
            .def ("sortEntriesByFilename", &sortEntries)
            .def ("createStreamForEntry", &streamAt, adopt (result))
            .def ("createStreamForEntry", &streamOf, adopt (result))
            .def ("uncompressTo", &uncompressTo)
            .def ("uncompressEntry", &uncompressEntry)
    ];
}
