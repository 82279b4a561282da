// Script classes of audio formats in general ("AudioFormat"), the format managers
// ("JAudioFormatManager", "AudioFormatManager", LAudioFormatManager) and the thumbnail cache
// ("AudtioThumbnailCache", spelled so). A format that a manager gives keeps its manager alive;
// readers belong to the script. Runs on the thread that runs the script.
#include "lua/VorelLuaManager.h"
#include "lua/framework/VorelLuaAudioFileClasses.h"
#include "lua/framework/LAudioFormatManager.h"
#include <luabind/dependency_policy.hpp>

namespace
{
    using juce::AudioFormat;
    using juce::String;
    using M = LAudioFormatManager;

    // A copy of the name goes to Lua, so the script's string doesn't point into the format. The
    // two const wrappers here match JUCE's const members. The ones below take a plain reference
    // because JUCE declares those members non-const.
    String formatName (const AudioFormat& f)                    { return f.getFormatName(); }
    juce::StringArray extensions (const AudioFormat& f)         { return f.getFileExtensions(); }
    bool canHandle (AudioFormat& f, const juce::File& file)     { return f.canHandleFile (file); }
    bool canDoStereo (AudioFormat& f)                           { return f.canDoStereo(); }
    bool canDoMono (AudioFormat& f)                             { return f.canDoMono(); }
    bool isCompressed (AudioFormat& f)                          { return f.isCompressed(); }
    juce::StringArray qualityOptions (AudioFormat& f)           { return f.getQualityOptions(); }

    // The script name "registerBasicFormats" leads to LAudioFormatManager's own
    // registerBasicFormatsAgain, not to the member of that name in the JUCE base class.
    void registerBasic (M& m)                                   { m.registerBasicFormatsAgain(); }
    int numKnown (const M& m)                                   { return m.getNumKnownFormats(); }
    // The pointer stays the manager's property. The registration therefore pairs each of the three
    // format getters with dependency (result, _1) and not with adopt, which would have Lua delete
    // a format that the manager still lists.
    AudioFormat* known (const M& m, int index)                  { return m.getKnownFormat (index); }
    AudioFormat* forExtension (const M& m, const String& e)     { return m.findFormatForFileExtension (e); }
    AudioFormat* defaultFormat (const M& m)                     { return m.getDefaultFormat(); }
    String wildcard (const M& m)                                { return m.getWildcardForAllFormats(); }
    // Ownership leaves here as a bare pointer, and only adopt (result) in the registration makes
    // Lua delete the reader. The two must stay together: without the policy nobody would free it.
    juce::AudioFormatReader* readerFor (M& m, const juce::File& f) { return m.createReaderFor (f); }

    void clearCache (juce::AudioThumbnailCache& c)              { c.clear(); }
    // Lua hands the hash over as a double, and the cast drops a fraction: 12345.0 and 12345.7 both
    // name entry 12345. Load, store and remove convert in the same way, so a number used to store
    // a thumbnail finds it again.
    bool loadThumb (juce::AudioThumbnailCache& c, juce::AudioThumbnail& t, double hash) { return c.loadThumb (t, (juce::int64) hash); }
    void storeThumb (juce::AudioThumbnailCache& c, juce::AudioThumbnail& t, double hash) { c.storeThumb (t, (juce::int64) hash); }
    void removeThumb (juce::AudioThumbnailCache& c, double hash) { c.removeThumb ((juce::int64) hash); }
    // The stream is borrowed for the call and read from its current position.
    bool readCache (juce::AudioThumbnailCache& c, juce::InputStream& in)   { return c.readFromStream (in); }
    void writeCache (juce::AudioThumbnailCache& c, juce::OutputStream& out) { c.writeToStream (out); }
    juce::TimeSliceThread& cacheThread (juce::AudioThumbnailCache& c)      { return c.getTimeSliceThread(); }
}

// JAudioFormatManager is registered without members so that AudioFormatManager can name it as its
// base. luabind needs a base registered before the classes derived from it, so it comes first
// here. For the same reason "AudioFormat" has to be in place before wrapAudioFormats adds the WAV,
// AIFF, Ogg and FLAC classes.
luabind::scope VorelLuaAudioFileClasses::formatsAndManagers()
{
    using namespace luabind;

    return
        class_<AudioFormat> ("AudioFormat")
            .def ("getFormatName", &formatName)
            .def ("getFileExtensions", &extensions)
            .def ("canHandleFile", &canHandle)
            .def ("canDoStereo", &canDoStereo)
            .def ("canDoMono", &canDoMono)
            .def ("isCompressed", &isCompressed)
            .def ("getQualityOptions", &qualityOptions)
            .def ("canDoMono", &canDoMono),

        class_<juce::AudioFormatManager> ("JAudioFormatManager"),

        class_<M, juce::AudioFormatManager> ("AudioFormatManager")
            .def (constructor<>())
            .def ("registerBasicFormats", &registerBasic)
            .def ("getNumKnownFormats", &numKnown)
            .def ("getKnownFormat", &known, dependency (result, _1))
            .def ("findFormatForFileExtension", &forExtension, dependency (result, _1))
            .def ("getDefaultFormat", &defaultFormat, dependency (result, _1))
            .def ("getWildcardForAllFormats", &wildcard)
            .def ("createReaderFor", &readerFor, adopt (result)),

        class_<juce::AudioThumbnailCache> ("AudtioThumbnailCache")
            .def (constructor<int>())
            .def ("clear", &clearCache)
            .def ("loadThumb", &loadThumb)
            .def ("storeThumb", &storeThumb)
            .def ("removeThumb", &removeThumb)
            .def ("readFromStream", &readCache)
            .def ("writeToStream", &writeCache)
            .def ("getTimeSliceThread", &cacheThread);
}

void VorelLuaManager::wrapAudioFormatManager (lua_State* L)
{
    // Each function only builds a description of its classes. They enter the Lua state when the
    // brackets hand them to the module, which has no name here, so the classes become globals.
    luabind::module (L)
    [
        VorelLuaAudioFileClasses::readersAndWriters(),
        VorelLuaAudioFileClasses::formatsAndManagers()
    ];
}
