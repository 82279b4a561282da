// Script classes of the four audio formats ("AiffAudioFormat", "WavAudioFormat",
// "OggVorbisAudioFormat", "FlacAudioFormat"), registered with their base "AudioFormat", so that
// a format a manager gives answers as its own class and as a format. A reader made from a
// script's stream reads a copy of it (the stream stays the script's) and belongs to the script.
// Runs on the thread that runs the script.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/framework/LAudioFormatManager.h"

namespace
{
    using juce::AudioFormat;
    using juce::String;

    bool canDoStereo (AudioFormat& f)                           { return f.canDoStereo(); }
    bool canDoMono (AudioFormat& f)                             { return f.canDoMono(); }
    bool canHandle (AudioFormat& f, const juce::File& file)     { return f.canHandleFile (file); }
    bool isCompressed (AudioFormat& f)                          { return f.isCompressed(); }
    juce::StringArray qualityOptions (AudioFormat& f)           { return f.getQualityOptions(); }

    // Whether the stream is deleted when the format cannot read it concerns the script's own
    // stream, which Lua frees: the copy is always the reader's.
    juce::AudioFormatReader* readerFor (AudioFormat& f, juce::InputStream* stream, bool)
    {
        if (stream == nullptr)
            return nullptr;

        return f.createReaderFor (LAudioFormatManager::copyOfStream (*stream).release(), true);
    }

    bool replaceMetadata (juce::WavAudioFormat& f, const juce::File& file, const juce::StringPairArray& metadata)
    {
        return f.replaceMetadataInFile (file, metadata);
    }

    juce::StringPairArray bwavMetadata (const String& description, const String& originator, const String& reference,
                                        juce::Time dateAndTime, double timeReference, const String& codingHistory)
    {
        return juce::WavAudioFormat::createBWAVMetadata (description, originator, reference, dateAndTime,
                                                         (juce::int64) timeReference, codingHistory);
    }

    int oggQuality (juce::OggVorbisAudioFormat& f, const juce::File& file)  { return f.estimateOggFileQuality (file); }

    // A format's class with the members every format has of its own.
    template <typename Format>
    luabind::class_<Format, luabind::bases<AudioFormat>> formatClass (const char* name)
    {
        luabind::class_<Format, luabind::bases<AudioFormat>> c (name);
        c.def (luabind::constructor<>())
         .def ("canDoStereo", &canDoStereo)
         .def ("canDoMono", &canDoMono)
         .def ("canHandleFile", &canHandle)
         .def ("createReaderFor", &readerFor, luabind::adopt (luabind::result));
        return c;
    }
}

void VorelLuaManager::wrapAudioFormats (lua_State* L)
{
    using namespace luabind;

    module (L)
    [
        formatClass<juce::AiffAudioFormat> ("AiffAudioFormat"),

        formatClass<juce::WavAudioFormat> ("WavAudioFormat")
            .def ("replaceMetadataInFile", &replaceMetadata)
            .def ("createBWAVMetadata", &bwavMetadata),

        formatClass<juce::OggVorbisAudioFormat> ("OggVorbisAudioFormat")
            .def ("isCompressed", &isCompressed)
            .def ("getQualityOptions", &qualityOptions)
            .def ("estimateOggFileQuality", &oggQuality),

        formatClass<juce::FlacAudioFormat> ("FlacAudioFormat")
            .def ("isCompressed", &isCompressed)
            .def ("getQualityOptions", &qualityOptions)
    ];
}
