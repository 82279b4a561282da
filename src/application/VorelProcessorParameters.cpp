#include "application/VorelProcessor.h"
#include "application/VorelManager.h"
#include "midi/VorelModulator.h"
#include "midi/VorelModulatorNameFormat.h"
#include "core/VorelIds.h"
#include "core/VorelReadWriteLock.h"
#include <cmath>

// The host parameters: the modulators with a VST index, looked up in the manager's index map, and
// the way back from a modulator's value change to the host of its own instance.

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    // Set while the host's own setParameter runs on this thread, so that the change is not reported
    // back to the host as an automation of its own.
    thread_local bool settingParameterForHost = false;
}

// One listener for every processor in the process: a modulator's change reaches the processor that
// owns the modulator's manager, and only while that processor is alive (removal waits for a call in
// progress).
class VorelProcessor::HostNotifier : public VorelModulatorProcessor::HostParameterListener
{
public:
    static HostNotifier& get()
    {
        static HostNotifier notifier;
        return notifier;
    }

    void add (VorelProcessor* processor)
    {
        const VorelReadWriteLock::ScopedWriteLock sl (lock);
        processors.addIfNotAlreadyThere (processor);
        VorelModulatorProcessor::hostParameterListener = this;
    }

    void remove (VorelProcessor* processor)
    {
        const VorelReadWriteLock::ScopedWriteLock sl (lock);
        processors.removeAllInstancesOf (processor);

        if (processors.isEmpty())
        {
            HostParameterListener* self = this;
            VorelModulatorProcessor::hostParameterListener.compare_exchange_strong (self, nullptr);
        }
    }

    void setParameterNotifyingHost (int, float) override
    {
        // Without the modulator the instance is unknown: nothing can be told.
    }

    void setParameterNotifyingHost (const VorelModulator& modulator, int index, float normalisedValue) override
    {
        if (settingParameterForHost)
            return;

        const VorelReadWriteLock::ScopedReadLock sl (lock);
        if (processors.isEmpty())
            return;

        // Every modulator that reaches the host belongs to a panel.
        auto* host = static_cast<VorelPanel&> (modulator.getOwnerPanel()).getOwner().getPanelProcessorHost();

        if (host == nullptr)
            return;

        for (auto* processor : processors)
            if (static_cast<VorelPanelProcessorHost*> (processor) == host)
                processor->notifyHostOfParameter (index, normalisedValue);
    }

private:
    juce::Array<VorelProcessor*> processors;   // guarded by lock
    VorelReadWriteLock lock;
};

void VorelProcessor::listenToModulators (bool shouldListen)
{
    if (shouldListen)
        HostNotifier::get().add (this);
    else
        HostNotifier::get().remove (this);
}

void VorelProcessor::notifyHostOfParameter (int index, float normalisedValue)
{
    // The framework tells its listeners (the plug-in wrapper, which tells the host) for indexes
    // below the parameter count.
    sendParamChangeMessageToListeners (index, normalisedValue);
}

int VorelProcessor::getNumParameters()
{
    if (manager == nullptr)
        return 128;

    const int minimum = juce::jmax (0, maxExportedParameters);
    auto* map = manager->getVstIndexMap();
    const int exported = map != nullptr ? map->getLargestIndex() + 1 : 128;
    return juce::jmax (minimum, exported);
}

const juce::String VorelProcessor::getParameterName (int index)
{
    juce::String name;
    bool found = false;

    if (manager != nullptr && manager->getVstIndexMap() != nullptr)
        found = manager->getVstIndexMap()->withModulator (index, [&name] (VorelModulator& modulator)
        {
            name = formatModulatorName (&modulator, modulator.getProperty (Ids::modulatorVstNameFormat).toString());
        });

    return found ? name : "undefined_" + juce::String (index);
}

float VorelProcessor::getParameter (int index)
{
    double normalised = 0.0;

    if (manager != nullptr && manager->getVstIndexMap() != nullptr)
        manager->getVstIndexMap()->withModulator (index, [&normalised] (VorelModulator& modulator)
        {
            auto& processor = modulator.getProcessor();
            const VorelReadWriteLock::ScopedReadLock sl (processor.getLock());
            const double range = (double) processor.getMaximum() - (double) processor.getMinimum();

            // An empty range has no position within it: the host sees its start.
            if (range != 0.0)
                normalised = ((double) processor.getValue() - (double) processor.getMinimum()) / range;
        });

    return (float) normalised;
}

const juce::String VorelProcessor::getParameterText (int index)
{
    juce::String text ("value_" + juce::String (index));

    if (manager != nullptr && manager->getVstIndexMap() != nullptr)
        manager->getVstIndexMap()->withModulator (index, [&text] (VorelModulator& modulator)
        {
            text = juce::String (modulator.getProcessor().getValue());
        });

    return text;
}

void VorelProcessor::setParameter (int index, float newValue)
{
    if (manager == nullptr || manager->getVstIndexMap() == nullptr)
        return;

    if (std::isnan (newValue) || newValue > 1.0f || newValue < 0.0f)
        return;

    manager->getVstIndexMap()->withModulator (index, [newValue] (VorelModulator& modulator)
    {
        const juce::ScopedValueSetter<bool> fromHost (settingParameterForHost, true);
        modulator.getProcessor().setNormalisedValue (newValue, changedByHost);
    });
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
