/*
 * Hands out one resource file in the form a caller asks for, and sorts files into resource types.
 * Construction fixes the type and records the hash, size, name and source in the resource tree;
 * the conversions for fonts, text, XML and audio then go back to the file at each call. Images are
 * shared through the framework's image cache under the stored hash, while loading keeps the bytes
 * of Data resources in memory. Fonts and image headers are checked by local helpers before the
 * framework decodes them.
 */
#include "panel/VorelPanelResource.h"
#include "panel/VorelPanelResourceManager.h"
#include "core/VorelPanelFileFormat.h"
#include "panel/VorelPanelPaths.h"
#include "panel/VorelPanel.h"
#include "core/VorelIds.h"
#include <ft2build.h>
#include FT_FREETYPE_H

namespace
{
    // The framework's font reader goes on with a face that FreeType refused, or that has no
    // character map, and crashes: only data that FreeType opens with a character map reaches it.
    bool isUsableFontData (const juce::MemoryBlock& bytes)
    {
        FT_Library library = nullptr;

        if (FT_Init_FreeType (&library) != 0)
            return false;

        // face stays null when opening fails, and && then stops before num_charmaps is read. Index
        // 0 means that only the first face of a font collection is tested.
        FT_Face face = nullptr;
        const bool usable = FT_New_Memory_Face (library, static_cast<const FT_Byte*> (bytes.getData()),
                                                (FT_Long) bytes.getSize(), 0, &face) == 0
                            && face->num_charmaps > 0;

        // The face belongs to the library, so it is released first. usable is worked out before
        // that because it reads from the face.
        if (face != nullptr)
            FT_Done_Face (face);

        FT_Done_FreeType (library);
        return usable;
    }

    // Larger than any image a panel draws; an image file claiming more is not decoded (its pixels
    // would take gigabytes).
    constexpr int maxImageSide = 16384;

    // Joins two bytes with the high one first: 0x01 and 0x2c give 300.
    int readBigEndian16 (const juce::uint8* p)      { return (p[0] << 8) | p[1]; }

    // The width and height an image file claims, read from its header (PNG, GIF, JPEG); false when
    // the header gives none.
    bool readImageSize (const juce::MemoryBlock& block, int& width, int& height)
    {
        const auto* d = static_cast<const juce::uint8*> (block.getData());
        const auto size = block.getSize();

        // A PNG keeps its width and height as four-byte big-endian numbers at offsets 16 and 20,
        // hence the minimum of 24 bytes. A value above 2147483647 turns negative in the cast, and
        // the caller's <= 0 test catches it.
        if (size >= 24 && d[0] == 0x89 && d[1] == 'P' && d[2] == 'N' && d[3] == 'G')
        {
            width = (int) juce::ByteOrder::bigEndianInt (d + 16);
            height = (int) juce::ByteOrder::bigEndianInt (d + 20);
            return true;
        }

        // GIF stores its size with the low byte first: 0x40 and 0x01 at offsets 6 and 7 give 64 +
        // 256 = 320.
        if (size >= 10 && d[0] == 'G' && d[1] == 'I' && d[2] == 'F')
        {
            width = d[6] | (d[7] << 8);
            height = d[8] | (d[9] << 8);
            return true;
        }

        if (size >= 4 && d[0] == 0xff && d[1] == 0xd8)
        {
            size_t pos = 2;

            // One round reads no further than pos + 8, so this bound keeps each read inside the
            // block.
            while (pos + 9 < size)
            {
                if (d[pos] != 0xff)
                    return false;

                const int marker = d[pos + 1];
                // The length counts its own two bytes but not the two of the marker: a segment at
                // 2 with length 16 ends at 20, the next pos.
                const auto length = (size_t) readBigEndian16 (d + pos + 2);

                // Start-of-frame markers carry the size; others are skipped by their length.
                if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc)
                {
                    // A frame header gives the height before the width, after one precision byte
                    // at pos + 4. The three excluded markers lie in the same number range but
                    // start no frame.
                    height = readBigEndian16 (d + pos + 5);
                    width = readBigEndian16 (d + pos + 7);
                    return true;
                }

                // A length below 2 cannot even cover its own field, so the header is broken and
                // the walk stops.
                if (length < 2)
                    return false;

                pos += 2 + length;
            }
        }

        return false;
    }

    // Checks the claimed size first because decoding allocates the pixels. A side of 16384 still
    // passes; 16385 gives a null image, and so does a file that cannot be read.
    juce::Image loadImageSafely (const juce::File& file)
    {
        juce::MemoryBlock block;

        if (! VorelPanelFileFormat::readFile (file, block))
            return {};

        int width = 0, height = 0;

        if (readImageSize (block, width, height)
             && (width <= 0 || height <= 0 || width > maxImageSide || height > maxImageSide))
            return {};

        return juce::ImageFileFormat::loadFrom (block.getData(), block.getSize());
    }

    // Only the format is recognised and nothing is decoded, so a file with a good header and
    // damaged pixels still counts as an image.
    bool isImageFile (const juce::File& file)
    {
        juce::FileInputStream in (file);
        return in.openedOk() && juce::ImageFileFormat::findImageFormatForStream (in) != nullptr;
    }

    bool isXmlFile (const juce::File& file)
    {
        juce::MemoryBlock block;
        return VorelPanelFileFormat::readFile (file, block)
            && VorelPanelFileFormat::parseXml (VorelPanelFileFormat::textFromUTF8 (block.getData(), block.getSize())) != nullptr;
    }

    juce::int64 nowMilliseconds()
    {
        return juce::Time::getCurrentTime().toMilliseconds();
    }
}

// An empty name falls back to the source file's name without its extension, so logo.png becomes
// logo. The type is judged from the source while that exists, otherwise from the file in the
// resource folder.
VorelPanelResource::VorelPanelResource (VorelPanelResourceManager& ownerToUse, const juce::File& fileToUse,
                                        const juce::File& sourceFile, const juce::String& nameToUse)
    : resourceTree (Ids::resource),
      name (nameToUse.isNotEmpty() ? nameToUse : sourceFile.getFileNameWithoutExtension()),
      file (fileToUse),
      type (VorelPanelResourceManager::getResourceTypeForFile (sourceFile.existsAsFile() ? sourceFile : fileToUse)),
      owner (ownerToUse)
{
    // load() depends on type, which the initialiser list has set by now.
    load();
    resourceTree.setProperty (Ids::resourceFile, file.getFileName(), nullptr);
    setSourceFile (sourceFile);
    resourceTree.setProperty (Ids::resourceName, name, nullptr);
    resourceTree.setProperty (Ids::resourceSize, (juce::int64) file.getSize(), nullptr);
    resourceTree.setProperty (Ids::resourceType, getTypeDescription(), nullptr);
    resourceTree.addListener (this);
}

VorelPanelResource::~VorelPanelResource()
{
    resourceTree.removeListener (this);
    audioReader.reset();
    masterReference.clear();
}

// Unsigned arithmetic lets the hash wrap around, where signed overflow would be undefined. "ab"
// gives 97 * 101 + 98 = 9895.
juce::int64 VorelPanelResource::hashOfText (const juce::String& text)
{
    juce::uint64 hash = 0;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        hash = hash * 101 + (juce::uint64) p.getAndAdvance();

    return (juce::int64) hash;
}

// Adds the modification time to the hash of the path, so an edited file gets a new hash, and with
// it a new image cache key, when this next runs. A missing file adds 0.
void VorelPanelResource::updateHash()
{
    const auto modified = file.existsAsFile() ? file.getLastModificationTime().toMilliseconds() : (juce::int64) 0;
    resourceTree.setProperty (Ids::resourceHash,
                              (juce::int64) ((juce::uint64) hashOfText (file.getFullPathName()) + (juce::uint64) modified),
                              nullptr);
}

// The loaded flag limits reading the bytes to the first call; the hash, load time and size are
// refreshed at each call.
void VorelPanelResource::load()
{
    updateHash();

    if (! loaded && type == VorelPanelResourceType::Data)
        VorelPanelFileFormat::readFile (file, data);

    resourceTree.setProperty (Ids::resourceLoadedTime, nowMilliseconds(), nullptr);
    resourceTree.setProperty (Ids::resourceSize, (juce::int64) file.getSize(), nullptr);
    loaded = true;
}

void VorelPanelResource::loadIfNeeded()
{
    if (! loaded)
        load();
}

juce::String VorelPanelResource::getTypeDescription() const
{
    return VorelPanelResourceManager::getResourceTypeDescription ((int) type);
}

// Asks the disk each time, unlike the resourceSize property, which holds the size at the moment it
// was written.
double VorelPanelResource::getSize() const
{
    return file.existsAsFile() ? (double) file.getSize() : 0.0;
}

juce::int64 VorelPanelResource::getHashCode() const
{
    return (juce::int64) resourceTree.getProperty (Ids::resourceHash);
}

juce::int64 VorelPanelResource::getLoadedTime() const
{
    return (juce::int64) resourceTree.getProperty (Ids::resourceLoadedTime);
}

void VorelPanelResource::setProperty (const juce::Identifier& property, const juce::var& value)
{
    resourceTree.setProperty (property, value, nullptr);
}

// While the cache holds the image, the file is not decoded again. A failed decode is not cached,
// so the next call tries again.
juce::Image VorelPanelResource::asImage()
{
    const auto hash = getHashCode();

    auto image = juce::ImageCache::getFromHashCode (hash);

    if (image.isValid())
        return image;

    image = loadImageSafely (file);

    if (image.isValid())
        juce::ImageCache::addImageToCache (image, hash);

    return image;
}

// An unreadable, empty or refused font file gives a default font, not an error, so text can still
// be drawn.
juce::Font VorelPanelResource::asFont()
{
    juce::MemoryBlock bytes;

    if (! VorelPanelFileFormat::readFile (file, bytes) || bytes.isEmpty() || ! isUsableFontData (bytes))
        return {};

    auto typeface = juce::Typeface::createSystemTypefaceFor (bytes.getData(), bytes.getSize());

    if (typeface == nullptr)
        return {};

    return juce::Font (typeface);
}

juce::String VorelPanelResource::asText()
{
    juce::MemoryBlock bytes;

    if (! VorelPanelFileFormat::readFile (file, bytes))
        return {};

    // The encoding is taken from a byte order mark when the file starts with one.
    return juce::String::createStringFromData (bytes.getData(), (int) bytes.getSize());
}

std::unique_ptr<juce::XmlElement> VorelPanelResource::asXml()
{
    return VorelPanelFileFormat::parseXml (asText());
}

// The old reader is destroyed before the new one is made, so an earlier pointer is dead even when
// this call returns null.
juce::AudioFormatReader* VorelPanelResource::asAudioFormat()
{
    audioReader.reset();
    audioReader.reset (owner.getOwner().getOwner().getAudioFormatManager().createReaderFor (file));
    return audioReader.get();
}

juce::MemoryBlock& VorelPanelResource::asData()
{
    loadIfNeeded();
    return data;
}

// A source inside the panel's resources folder is stored relative to it, so it still resolves
// after the panel's folder has moved: img/a.png in that folder is kept as just that. Other sources
// keep their full path.
void VorelPanelResource::setSourceFile (const juce::File& sourceFile)
{
    const auto resourcesFolder = owner.getPanelResourcesFolder();

    const auto stored = resourcesFolder != juce::File() && sourceFile.isAChildOf (resourcesFolder)
                            ? sourceFile.getRelativePathFrom (resourcesFolder)
                            : sourceFile.getFullPathName();

    resourceTree.setProperty (Ids::resourceSourceFile, stored, nullptr);
}

juce::File VorelPanelResource::getSourceFile() const
{
    return VorelPanelPaths::resolveInside (owner.getPanelResourcesFolder(),
                                           resourceTree.getProperty (Ids::resourceSourceFile).toString());
}

juce::ValueTree VorelPanelResource::createExportTree()
{
    if (file.getFileName().isEmpty() || ! file.existsAsFile())
        return {};

    // Working on a copy keeps the encoded bytes out of the live resource tree.
    auto copy = resourceTree.createCopy();

    // A different size shows that the bytes are not held yet, as is usual for types other than
    // Data, so they are read now.
    if ((juce::int64) data.getSize() != file.getSize())
        VorelPanelFileFormat::readFile (file, data);

    copy.setProperty (Ids::resourceData, VorelPanelFileFormat::toMemoryBlockText (data), nullptr);
    return copy;
}

//==============================================================================
VorelPanelResourceType VorelPanelResourceManager::getResourceTypeForFile (const juce::File& file)
{
    // The order decides the type. Images and audio are recognised by content whatever the
    // extension, and fonts by extension. XML is tried before the txt test, so a .txt file holding
    // well-formed XML becomes Xml.
    if (isImageFile (file))
        return VorelPanelResourceType::Image;

    {
        // This runs without a manager object, so it builds its own list of formats. The reader is
        // just a probe and closes the file at the end of the block.
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));

        if (reader != nullptr)
            return VorelPanelResourceType::Audio;
    }

    if (file.hasFileExtension ("ttf;otf"))
        return VorelPanelResourceType::Font;

    if (isXmlFile (file))
        return VorelPanelResourceType::Xml;

    if (file.hasFileExtension ("txt"))
        return VorelPanelResourceType::Text;

    return VorelPanelResourceType::Data;
}

juce::String VorelPanelResourceManager::getResourceTypeDescription (int typeValue)
{
    // The numbers are the values of VorelPanelResourceType, so the two lists must change together.
    // Data, which is 5, shares the default with unknown values.
    switch (typeValue)
    {
        case 0:  return "Image";
        case 1:  return "Audio";
        case 2:  return "Text";
        case 3:  return "Xml";
        case 4:  return "Font";
        default: return "Data";
    }
}
