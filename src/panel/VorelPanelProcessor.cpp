#include "panel/VorelPanelProcessor.h"
#include "panel/VorelPanel.h"
#include "panel/VorelPanelProcessorHost.h"
#include "core/VorelLog.h"
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaMethodManager.h"
#include "midi/VorelMidiBufferAppender.h"

namespace
{
    constexpr int registeringOptions = panelMidiInputFromHost | panelMidiOutputToHost | panelMidiThruH2H | panelMidiThruH2D;

    const juce::String& vstInputName()
    {
        static const juce::String name ("VST INPUT");
        return name;
    }

    // A channel message carries the channel (1 to 16) in its status byte; system messages and
    // SysEx pass unchanged.
    void rewriteChannel (juce::uint8* bytes, int numBytes, int channel) noexcept
    {
        if (numBytes > 0 && bytes[0] < 0xf0)
            bytes[0] = (juce::uint8) ((bytes[0] & 0xf0) | ((juce::jlimit (1, 16, channel) - 1) & 0x0f));
    }
}

VorelPanelProcessor::VorelPanelProcessor (VorelPanel& owner)
    : panel (owner)
{
}

VorelPanelProcessor::~VorelPanelProcessor()
{
    detachFromHost();
}

VorelPanelProcessorHost* VorelPanelProcessor::getHostProcessor() const
{
    return panel.getOwner().getPanelProcessorHost();
}

void VorelPanelProcessor::detachFromHost()
{
    if (detached)
        return;

    detached = true;

    // The entry stays in the processor's list and reads as gone; clearing under the list lock waits
    // for a block that is inside this object right now.
    if (auto* processor = getHostProcessor())
        processor->panelProcessorDeleted (this);
    else
        masterReference.clear();
}

void VorelPanelProcessor::midiOptionChanged (VorelPanelMidiOption option)
{
    if ((option & registeringOptions) == 0 || detached)
        return;

    auto* processor = getHostProcessor();

    if (processor == nullptr)
        return;

    if ((panel.getMidiOptions() & registeringOptions) != 0)
        processor->addPanelProcessor (this);
    else
        processor->removePanelProcessor (this);
}

void VorelPanelProcessor::handlePanelMidiEvent (int)
{
}

void VorelPanelProcessor::setAudioBlockMethod (VorelLuaMethod* method)
{
    audioBlockMethod = method;
    audioBlockMethodForCalls = method;
}

VorelLuaMethod* VorelPanelProcessor::getAudioBlockMethod() const
{
    return audioBlockMethod.get();
}

void VorelPanelProcessor::processBlock (const juce::MidiBuffer& incoming, juce::MidiBuffer& leftover,
                                        const juce::AudioPlayHead::CurrentPositionInfo& position)
{
    const int options = panel.getMidiOptions();

    if ((options & panelMidiInputFromHostCompare) != 0)
        panel.getMidiInputThread().handleMidiBufferFromDevice (incoming);

    if (auto* method = audioBlockMethodForCalls.load())
        if (auto* lua = panel.getLuaManager())
            lua->getMethodManager().call (method, incoming, position);

    const bool toDevice = (options & panelMidiThruH2D) != 0;
    const bool toHost = (options & panelMidiThruH2H) != 0;
    auto* log = VorelLog::instance.load();
    const bool logging = log != nullptr && (log->getLogOptions() & VorelLog::monitorInput) != 0;

    if (! (toDevice || toHost || logging))
        return;

    VorelMidiBufferAppender toLeftover (leftover);
    const int deviceChannel = panel.getMidiChannel (panelMidiOutputChannelDevice);
    const int hostChannel = panel.getMidiChannel (panelMidiOutputChannelHost);

    for (const auto metadata : incoming)
    {
        if (logging)
            log->logMidiMessage (vstInputName(), metadata.getMessage(), metadata.samplePosition, VorelLogLevel::MidiIn);

        // Channel messages are at most three bytes and are rewritten in a copy; longer messages
        // (SysEx) are never rewritten and pass as they are.
        const bool isShort = metadata.numBytes <= 3;
        juce::uint8 bytes[3] = {};

        if (isShort)
            memcpy (bytes, metadata.data, (size_t) metadata.numBytes);

        const juce::uint8* data = isShort ? bytes : metadata.data;

        if (toDevice)
        {
            if ((options & panelMidiThruH2DChannelize) != 0 && isShort)
                rewriteChannel (bytes, metadata.numBytes, deviceChannel);

            panel.sendMidi (juce::MidiMessage (data, metadata.numBytes, metadata.samplePosition), 0.0);
        }

        // The copy for the host carries the device channel too when only that rewrite is on.
        if (toHost)
        {
            if ((options & panelMidiThruH2HChannelize) != 0 && isShort)
                rewriteChannel (bytes, metadata.numBytes, hostChannel);

            toLeftover.add (data, metadata.numBytes, metadata.samplePosition);
        }
    }
}
