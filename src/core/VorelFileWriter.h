#pragma once

#include "core/VorelFramework.h"

// Writes files whole: the new content goes into a hidden temporary file beside the target; every
// write, the sync to disk and the close are checked, and only then is the temporary file renamed
// over the target in one step. A failure at any point (folder missing, disk full, read-only disk,
// target a folder) leaves the old file exactly as it was and no temporary file behind.
// Message thread (any thread for different targets).
class VorelFileWriter
{
public:
    // The write rule: a target is refused only when it exists as a file that nobody may write to
    // (no write permission bit set). A file that does not exist yet counts as writable.
    static bool isReadOnly (const juce::File& target);

    static juce::Result replaceWithData (const juce::File& target, const void* data, size_t size);
    static juce::Result replaceWithData (const juce::File& target, const juce::MemoryBlock& data);

    // The text as UTF-8 without a byte-order mark; with crlf, every line feed not already preceded
    // by a carriage return becomes CR LF.
    static juce::Result replaceWithText (const juce::File& target, const juce::String& text, bool crlf);

    // A copy of the source file's bytes, written the same way.
    static juce::Result replaceWithCopyOf (const juce::File& target, const juce::File& source);

    // The text with every lone line feed made CR LF; CR LF pairs and lone carriage returns unchanged.
    static juce::String withCrLfLineEnds (const juce::String& text);
};
