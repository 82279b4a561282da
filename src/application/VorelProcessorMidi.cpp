#include "application/VorelProcessor.h"
#include "core/VorelLog.h"
#include "panel/VorelPanelProcessor.h"
#include "midi/VorelMidiMessage.h"

// Host MIDI: each block's incoming MIDI goes to the registered panel processors, what they pass on
// to the host replaces it, and MIDI that panels queued for the host since the last block is added.

namespace
{
    const juce::String& vstOutputName()
    {
        static const juce::String name ("VST OUTPUT");
        return name;
    }

    // Messages for the host are stamped with the time they are queued: the collector places them
    // by that clock, keeps their order and drops what no block took within a second (the stand-alone
    // program has no host to take them).
    double now() noexcept
    {
        return juce::Time::getMillisecondCounterHiRes() * 0.001;
    }
}

void VorelProcessor::processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi)
{
    juce::AudioPlayHead::CurrentPositionInfo position;

    if (auto* head = getPlayHead())
    {
        JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
        head->getCurrentPosition (position);
        JUCE_END_IGNORE_WARNINGS_GCC_LIKE
    }

    // A block without incoming MIDI runs no panel at all.
    if (! midi.isEmpty())
        processPanels (midi, position);

    midiCollector.removeNextBlockOfMessages (midi, juce::jmax (1, audio.getNumSamples()));

    if (auto* currentLog = VorelLog::instance.load())
    {
        if ((currentLog->getLogOptions() & VorelLog::monitorOutput) != 0)
        {
            for (const auto metadata : midi)
            {
                scratchSamplePosition = metadata.samplePosition;
                scratchMessage = metadata.getMessage();
                currentLog->logMidiMessage (vstOutputName(), scratchMessage, scratchSamplePosition, VorelLogLevel::MidiOut);
            }
        }
    }
}

void VorelProcessor::processPanels (juce::MidiBuffer& midi, const juce::AudioPlayHead::CurrentPositionInfo& position)
{
    // Every panel adds what it passes on to the host; none clears what the one before it added.
    leftoverBuffer.clear();

    {
        // Held across each panel's block: a panel processor that goes away clears its reference under
        // this lock, so it is never freed while its block runs. The message thread takes the lock only
        // to change the list, so the wait here is short and only while a panel is being changed.
        const juce::ScopedLock sl (panelProcessorLock);

        for (int i = 0; i < panelProcessors.size(); ++i)
            if (auto* panelProcessor = panelProcessors.getReference (i).get())
                panelProcessor->processBlock (midi, leftoverBuffer, position);
    }

    midi.swapWith (leftoverBuffer);
}

void VorelProcessor::addPanelProcessor (VorelPanelProcessor* panelProcessor)
{
    if (panelProcessor == nullptr)
        return;

    const juce::ScopedLock sl (panelProcessorLock);

    for (auto& entry : panelProcessors)
        if (entry.get() == panelProcessor)
            return;

    panelProcessors.add (panelProcessor);
}

void VorelProcessor::removePanelProcessor (VorelPanelProcessor* panelProcessor)
{
    const juce::ScopedLock sl (panelProcessorLock);

    for (int i = panelProcessors.size(); --i >= 0;)
        if (panelProcessors.getReference (i).get() == panelProcessor)
            panelProcessors.remove (i);

    panelProcessors.minimiseStorageOverheads();
}

void VorelProcessor::panelProcessorDeleted (VorelPanelProcessor* panelProcessor)
{
    const juce::ScopedLock sl (panelProcessorLock);
    panelProcessor->clearWeakReferences();
}

int VorelProcessor::getNumPanelProcessorEntries() const
{
    const juce::ScopedLock sl (panelProcessorLock);
    return panelProcessors.size();
}

bool VorelProcessor::isPanelProcessorRegistered (const VorelPanelProcessor* panelProcessor) const
{
    const juce::ScopedLock sl (panelProcessorLock);

    for (auto& entry : panelProcessors)
        if (entry.get() == panelProcessor)
            return true;

    return false;
}

void VorelProcessor::addMidiToOutputQueue (const juce::MidiBuffer& buffer)
{
    const double queuedAt = now();
    const double sampleRate = juce::jmax (1.0, getSampleRate() > 0.0 ? getSampleRate() : 44100.0);

    // The buffer's own spacing is kept, measured from the moment it is queued.
    for (const auto metadata : buffer)
        midiCollector.addMessageToQueue (metadata.data, metadata.numBytes,
                                         queuedAt + juce::jmax (0, metadata.samplePosition) / sampleRate);
}

void VorelProcessor::addMidiToOutputQueue (const juce::MidiMessage& message)
{
    midiCollector.addMessageToQueue (message.getRawData(), message.getRawDataSize(), now());
}

void VorelProcessor::addMidiToOutputQueue (const VorelMidiMessage& message)
{
    const double queuedAt = now();

    // Equal stamps keep the messages in the order they are added.
    for (const auto& part : message.getMidiMessageArray())
    {
        const auto& bytes = part.getMidiMessage();
        midiCollector.addMessageToQueue (bytes.getRawData(), bytes.getRawDataSize(), queuedAt);
    }
}
