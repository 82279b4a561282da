/*
 * Replaces a file's content by writing a temporary file beside it and renaming that over the
 * target. The public replace methods differ only in where the bytes come from: each ends up in
 * writeThroughTemporary, which checks the target, opens a CheckedOutput, lets a callback fill it,
 * then finishes and renames. CheckedOutput keeps the first error it meets, so a later step can't
 * hide why the write failed. The order write, sync, close, rename matters, since the rename makes
 * the new content visible under the target's name.
 */
#include "core/VorelFileWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    juce::Result failure (const juce::File& target, const juce::String& why)
    {
        return juce::Result::fail (why + ": " + target.getFullPathName());
    }

    // The error number comes in as an argument because errno may change with any later system
    // call.
    juce::Result systemFailure (const juce::File& target, const juce::String& why, int error)
    {
        return juce::Result::fail (why + ": " + target.getFullPathName() + " (" + juce::String (std::strerror (error)) + ")");
    }

    // The temporary file as a plain descriptor: every write, the sync and the close are checked,
    // because the framework's stream hides a short write (a full disk takes part of a block and
    // says nothing) and never reports its close.
    class CheckedOutput
    {
    public:
        // O_EXCL makes the open fail if the name already exists, so a file that belongs to someone
        // else is never written into. O_CLOEXEC keeps the descriptor out of programs the process
        // starts meanwhile.
        explicit CheckedOutput (const juce::File& file, mode_t mode)
            : fd (::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode)),
              error (fd < 0 ? errno : 0)
        {
        }

        ~CheckedOutput()
        {
            // Reached with an open descriptor only when finish was not called, for example after a
            // failed write.
            if (fd >= 0)
                ::close (fd);
        }

        bool opened() const noexcept            { return fd >= 0; }
        int getError() const noexcept           { return error; }

        // Loops because the system may take only part of a block: of 65536 bytes with 40000 taken,
        // next moves on by 40000 and 25536 remain. Once an error is set, further calls write
        // nothing and return false.
        bool write (const void* data, size_t size)
        {
            auto* next = static_cast<const char*> (data);

            while (size > 0 && error == 0)
            {
                const auto written = ::write (fd, next, size);

                if (written < 0)
                {
                    // An interrupted call wrote nothing, so the loop tries the same bytes again.
                    if (errno != EINTR)
                        error = errno;
                }
                else if (written == 0)
                {
                    // No progress and no error code: without an error set here the loop would
                    // never end.
                    error = ENOSPC;
                }
                else
                {
                    next += written;
                    size -= (size_t) written;
                }
            }

            return error == 0;
        }

        // Everything on the disk, then the descriptor closed; false when either step failed.
        bool finish()
        {
            if (error == 0 && ::fsync (fd) != 0)
                error = errno;

            // Closed even when the sync failed. fd is cleared whatever the result, so that the
            // destructor can't close a number that may since belong to another file.
            const int result = ::close (fd);
            fd = -1;

            // A close error counts only if nothing failed earlier; the first cause is the one
            // reported.
            if (error == 0 && result != 0)
                error = errno;

            return error == 0;
        }

    private:
        int fd;
        int error;

        JUCE_DECLARE_NON_COPYABLE (CheckedOutput)
    };

    // Writes through a temporary file: fill gets the open output and says whether it wrote everything.
    template <typename Fill>
    juce::Result writeThroughTemporary (const juce::File& target, Fill&& fill)
    {
        if (target == juce::File() || target.isDirectory())
            return failure (target, "the target is a folder or has no name");

        if (! target.getParentDirectory().isDirectory())
            return failure (target, "the target's folder does not exist");

        // The new file keeps the permissions of the one it replaces.
        struct stat old {};
        // The mask drops the file type bits: a regular file's 0100644 gives 0644. A target that
        // does not exist yet asks for 0666, which the process's umask narrows.
        const mode_t mode = ::stat (target.getFullPathName().toRawUTF8(), &old) == 0 ? (old.st_mode & 07777) : 0666;

        // Deletes the temporary file on every way out; after the rename there is none to delete.
        juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);
        const auto temporaryFile = temporary.getFile();

        {
            // The inner scope ends the output's life before the rename, so the descriptor is
            // closed by then on every path.
            CheckedOutput out (temporaryFile, mode);

            if (! out.opened())
                return systemFailure (target, "can't create a temporary file beside", out.getError());

            // When fill fails, finish is skipped and nothing is renamed. The error can still be 0
            // if the source and not the output failed, as with a copy that came up short; EIO then
            // stands in for it.
            if (! fill (out) || ! out.finish())
                return systemFailure (target, "can't write the new contents of", out.getError() != 0 ? out.getError() : EIO);
        }

       #if JUCE_WINDOWS
        if (! temporary.overwriteTargetFileWithTemporary())
            return failure (target, "can't move the new contents over");
       #else
        // rename replaces the target in one step: there is never a moment without a whole file.
        if (std::rename (temporaryFile.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
            return systemFailure (target, "can't move the new contents over", errno);
       #endif

        return juce::Result::ok();
    }
}

// Looks at the permission bits alone, not at who is asking: 0444 is read-only, 0644 is not, even
// for a user who doesn't own the file. The replace methods don't call this, so a caller that wants
// the rule applied asks first.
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
    return writeThroughTemporary (target, [&] (CheckedOutput& out)
    {
        // Empty content skips the write, so data may be null then; the target still becomes an
        // empty file.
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
    // content must outlive the call, since toRawUTF8 points into it. The byte count leaves out the
    // terminating null.
    return replaceWithData (target, content.toRawUTF8(), content.getNumBytesAsUTF8());
}

juce::Result VorelFileWriter::replaceWithCopyOf (const juce::File& target, const juce::File& source)
{
    // The source is opened before the temporary file is made, so an unreadable source fails
    // without touching the target's folder.
    juce::FileInputStream in (source);

    if (in.failedToOpen())
        return failure (source, "can't read");

    return writeThroughTemporary (target, [&] (CheckedOutput& out)
    {
        juce::HeapBlock<char> buffer (65536);
        juce::int64 copied = 0;

        for (;;)
        {
            const int got = in.read (buffer.get(), 65536);

            if (got <= 0)
                break;

            if (! out.write (buffer.get(), (size_t) got))
                return false;

            copied += got;
        }

        // read gives no more bytes both at the end and on an error; comparing with the source's
        // length tells a full copy from a broken one.
        return copied == in.getTotalLength();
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

        // previous is the character read, not the one written, so "a\n\nb" gets a carriage return
        // before both line feeds, while "\r\n" passes through unchanged.
        if (c == '\n' && previous != '\r')
            result << '\r';

        result << c;
        previous = c;
    }

    return result;
}
