#include "application/plugin/VorelVst2Hook.h"
#include "application/VorelProcessor.h"
#include "core/VorelLog.h"

// The plug-in's only exported entry and the processor factory the framework's wrapper calls.

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    auto* processor = new VorelProcessor();
    VorelVst2Hook::setCreatedProcessor (processor);
    return processor;
}

extern "C" __attribute__ ((visibility ("default"))) Vst2::AEffect* VSTPluginMain (Vst2::audioMasterCallback host);

extern "C" __attribute__ ((visibility ("default"))) Vst2::AEffect* VSTPluginMain (Vst2::audioMasterCallback host)
{
    // The host's terminal shows only what the host writes: the log keeps the plug-in's lines.
    VorelLog::setDebuggerOutputIsOwnTerminal (false);
    return VorelVst2Hook::createInstance (host);
}
