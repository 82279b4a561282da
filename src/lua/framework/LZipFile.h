#pragma once

#include "core/VorelFramework.h"
#include <memory>

// A zip archive as scripts hold it ("ZipFile"). The framework's zip deletes a stream it was given
// to own, and its entry streams read through the zip: so a stream a script gives is read into
// memory that the zip owns (the script's stream stays the script's, freed once, by Lua), and every
// entry stream or entry a script receives keeps the zip alive (the zip may be collected first).
// One thread at a time: the thread that runs the script.
class LZipFile
{
public:
    explicit LZipFile (const juce::File& file);
    explicit LZipFile (juce::InputStream& stream);

    // A stream given to be owned by the zip is read like the one above; whether to delete it is
    // the script object's own business.
    LZipFile (juce::InputStream* stream, bool deleteStreamWhenDestroyed);

    juce::ZipFile& get() const          { return *zip; }

    // An entry as scripts hold it: the zip's own, which it keeps alive; its fields are the archive's
    // and cannot be written.
    struct Entry
    {
        std::shared_ptr<juce::ZipFile> zip;
        const juce::ZipFile::ZipEntry* entry;
    };

    // The entry at the index, or null past the end.
    std::unique_ptr<Entry> getEntry (int index) const;

    // The entry's index in this zip, or -1 when it belongs to another.
    int indexOf (const Entry& entry) const;

    // A stream of the entry's uncompressed bytes that keeps the zip alive; null when it cannot be read.
    juce::InputStream* createStreamForEntry (int index) const;

    // The largest archive read into memory from a stream.
    static constexpr juce::int64 maxStreamBytes = 256 * 1024 * 1024;

private:
    std::shared_ptr<juce::ZipFile> zip;

    JUCE_LEAK_DETECTOR (LZipFile)
};
