#pragma once

#include "core/VorelFramework.h"

// The bytes of the four forms a panel tree is stored in: the XML document text, plain or as a zlib
// stream of the text and a closing zero byte, and the framework's binary tree stream, plain or as a
// zlib stream. Decoding is for outside input: sizes are capped, nesting is bounded and every count of
// the binary stream is checked against the bytes that are really there, so corrupt or hostile data
// gives an invalid tree, never a crash or an allocation beyond the cap. Stateless; any thread.
class VorelPanelFileFormat
{
public:
    // Larger than any panel with its resources; files and inflated data beyond it are refused.
    static constexpr juce::int64 maxDataBytes = 256 * 1024 * 1024;

    // Deeper than any panel tree; deeper nesting would exhaust the stack of the recursive readers.
    static constexpr int maxTreeDepth = 256;

    // zlib levels of the two compressed forms.
    static constexpr int xmlCompressionLevel = 9;
    static constexpr int binaryCompressionLevel = 6;

    // The XML document text of a tree as panel files hold it (declaration, CR LF line ends, line
    // wrap 60).
    static juce::String createXmlText (const juce::ValueTree& tree);

    // The file bytes of each form; empty when a compressed form could not be made.
    static juce::MemoryBlock encodeXml (const juce::ValueTree& tree, bool compressed);
    static juce::MemoryBlock encodeBinary (const juce::ValueTree& tree, bool compressed);

    // Why the last of the readers below that refused its input on this thread refused it, in words
    // for the user ("the reference "&#2\r;" at line 3 is not ..."); read right after the refusal.
    static juce::String getLastRefusal();

    // The tree back from the bytes of each form; invalid when they are not a sound panel file.
    static juce::ValueTree decodeXml (const void* data, size_t size, bool compressed);
    static juce::ValueTree decodeBinary (const void* data, size_t size, bool compressed);

    // A tree from XML text, refusing documents with a DTD (entity definitions expand without bound),
    // nested deeper than the limit, or with binary attributes whose byte count the text cannot hold.
    // Panel files are read by the panel's own reader (VorelPanelXmlReader); what it leaves goes the
    // framework's path below, so that both accept and refuse the same texts.
    static juce::ValueTree parseXmlText (const juce::String& text);

    // The same through the framework's parser and tree conversion, with the same checks and refusals.
    static juce::ValueTree parseXmlTextThroughFramework (const juce::String& text);

    // An XML element from text with the same checks; null when refused or not XML.
    static std::unique_ptr<juce::XmlElement> parseXml (const juce::String& text);

    // One tree from the binary tree stream, after every count and length was checked against the
    // data; invalid otherwise.
    static juce::ValueTree readBinaryStream (const void* data, size_t size);

    // Text up to the first zero byte (or the end), as UTF-8; empty when it is not well-formed UTF-8.
    static juce::String textFromUTF8 (const void* data, size_t size);

    // zlib streams. deflate gives an empty block when the stream could not be made whole (a zlib
    // stream is never empty); inflate fails on corrupt or truncated data and on output beyond
    // maxDataBytes.
    static juce::MemoryBlock deflate (const void* data, size_t size, int level);
    static bool inflate (const void* data, size_t size, juce::MemoryBlock& result);

    // A whole file into memory; false when it is missing, a folder, unreadable or beyond maxDataBytes.
    static bool readFile (const juce::File& file, juce::MemoryBlock& result);

    // Binary data in the framework's memory-block text form (the byte count, ".", six bits a
    // character). Decoding fails unless the count is decimal, within maxDataBytes and covered by the
    // characters that follow it, so a short text never makes a large block.
    static juce::String toMemoryBlockText (const juce::MemoryBlock& data);
    static bool fromMemoryBlockText (const juce::String& text, juce::MemoryBlock& result);
    static bool isSoundMemoryBlockText (const juce::String& text);
};
