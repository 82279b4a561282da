/*
 * Opens zip archives for scripts and hands out entries and entry streams that stay usable after
 * the LZipFile itself is gone. An archive given as a stream is first copied into memory by
 * zipOfCopy, so the script's stream is not needed afterwards. The zip is held by a shared_ptr, and
 * each Entry or EntryStream carries another reference to it.
 */
#include "lua/framework/LZipFile.h"
#include <stdexcept>

namespace
{
    // An entry's stream with the zip it reads through.
    class EntryStream : public juce::InputStream
    {
    public:
        EntryStream (std::shared_ptr<juce::ZipFile> zipToKeep, std::unique_ptr<juce::InputStream> entryStream)
            : zip (std::move (zipToKeep)), stream (std::move (entryStream)) {}

        juce::int64 getTotalLength() override               { return stream->getTotalLength(); }
        bool isExhausted() override                         { return stream->isExhausted(); }
        int read (void* buffer, int bytes) override         { return stream->read (buffer, bytes); }
        juce::int64 getPosition() override                  { return stream->getPosition(); }
        bool setPosition (juce::int64 position) override    { return stream->setPosition (position); }

    private:
        std::shared_ptr<juce::ZipFile> zip;     // before the stream, so that it goes after it
        std::unique_ptr<juce::InputStream> stream;
    };

    std::unique_ptr<juce::ZipFile> zipOfCopy (juce::InputStream& in)
    {
        // A stream that does not know its length reports a negative number and passes this test;
        // the limit given to writeFromInputStream then bounds the copy.
        const auto remaining = in.getNumBytesRemaining();

        if (remaining > LZipFile::maxStreamBytes)
            throw std::runtime_error ("ZipFile: the stream holds more than a zip read into memory may ("
                                      + std::to_string (LZipFile::maxStreamBytes) + " bytes)");

        auto data = std::make_unique<juce::MemoryBlock>();
        {
            // The inner scope ends the output stream before the block is used: while writing, the
            // block may be larger than its contents, and the destructor trims it to the bytes
            // written.
            juce::MemoryOutputStream out (*data, false);
            out.writeFromInputStream (in, LZipFile::maxStreamBytes);
        }

        // The zip owns the stream, which owns its copy of the bytes.
        struct OwnedMemoryStream : juce::MemoryInputStream
        {
            // The base is built first, from the block that the parameter still owns; moving the
            // pointer afterwards leaves the block itself in place, so the base's view of the bytes
            // stays valid.
            explicit OwnedMemoryStream (std::unique_ptr<juce::MemoryBlock> block)
                : juce::MemoryInputStream (*block, false), bytes (std::move (block)) {}
            std::unique_ptr<juce::MemoryBlock> bytes;
        };

        return std::make_unique<juce::ZipFile> (new OwnedMemoryStream (std::move (data)), true);
    }
}

LZipFile::LZipFile (const juce::File& file)
    : zip (std::make_shared<juce::ZipFile> (file))
{
}

LZipFile::LZipFile (juce::InputStream& stream)
    : zip (zipOfCopy (stream))
{
}

// Reading starts at the stream's present position and moves it on. The flag has no name because it
// changes nothing here.
LZipFile::LZipFile (juce::InputStream* stream, bool)
{
    if (stream == nullptr)
        throw std::runtime_error ("ZipFile: no stream was given");

    zip = zipOfCopy (*stream);
}

juce::InputStream* LZipFile::createStreamForEntry (int index) const
{
    if (! juce::isPositiveAndBelow (index, zip->getNumEntries()))
        return nullptr;

    std::unique_ptr<juce::InputStream> entry (zip->createStreamForEntry (index));

    if (entry == nullptr)
        return nullptr;

    // The caller owns the returned stream.
    return new EntryStream (zip, std::move (entry));
}

std::unique_ptr<LZipFile::Entry> LZipFile::getEntry (int index) const
{
    // The entry pointer leads into the zip's own list, so it is valid only as long as the zip
    // stored beside it.
    if (auto* e = zip->getEntry (index))
        return std::make_unique<Entry> (Entry { zip, e });

    return nullptr;
}

int LZipFile::indexOf (const Entry& e) const
{
    if (e.zip != zip)
        return -1;

    // Entries are compared by address, not by file name, so two entries of the same name still
    // give their own indexes.
    for (int i = 0; i < zip->getNumEntries(); ++i)
        if (zip->getEntry (i) == e.entry)
            return i;

    return -1;
}
