// The script class "VorelWaveform": loading a file or a reader, building the audio block by block,
// the drawn range and zoom, and what the thumbnail knows of the audio.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "components/VorelWaveform.h"

namespace
{
    bool loadFile (VorelWaveform& w, const juce::File& file)        { return w.loadFromFile (file); }
    bool loadPath (VorelWaveform& w, const juce::String& path)      { return w.loadFromFile (path); }

    // Scripts pass the minimum and the maximum too, as numbers they cannot have filled in: the two
    // are the call's results instead.
    void minMaxOf (const VorelWaveform& w, double startTime, double endTime, int channel, double, double,
                   float& minimum, float& maximum)
    {
        w.getApproximateMinMax (startTime, endTime, channel, minimum, maximum);
    }
}

void VorelLuaManager::wrapWaveform (lua_State* L)
{
    using namespace luabind;

    module (L)
    [
        class_<VorelWaveform, VorelComponent> ("VorelWaveform")
            // The thumbnail owns the reader from then on.
            .def ("setReader", &VorelWaveform::setReader, adopt (_2))
            .def ("reset", &VorelWaveform::reset)
            .def ("addBlock", &VorelWaveform::addBlock)
            .def ("loadFromFile", &loadFile)
            .def ("loadFromFile", &loadPath)
            .def ("getCurrentFile", &VorelWaveform::getCurrentFile)
            .def ("getCurrentAudioBuffer", &VorelWaveform::getCurrentAudioBuffer)
            .def ("setVerticalZoomFactor", &VorelWaveform::setVerticalZoomFactor)
            .def ("setSourceSamplesPerThumbnailSample", &VorelWaveform::setSourceSamplesPerThumbnailSample)
            .def ("setStart", &VorelWaveform::setStart)
            .def ("setEnd", &VorelWaveform::setEnd)
            .def ("clear", &VorelWaveform::clear)
            .def ("getNumChannels", &VorelWaveform::getNumChannels)
            .def ("getHashCode", &VorelWaveform::getHashCode)
            .def ("getApproximateMinMax", &minMaxOf, pure_out_value (_7) + pure_out_value (_8))
            .def ("getApproximatePeak", &VorelWaveform::getApproximatePeak)
            .def ("getNumSamplesFinished", &VorelWaveform::getNumSamplesFinished)
            .def ("isFullyLoaded", &VorelWaveform::isFullyLoaded)
            .def ("getTotalLength", &VorelWaveform::getTotalLength)
    ];
}
