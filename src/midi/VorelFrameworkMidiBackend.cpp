/*
 * Wraps the framework's MIDI devices in the port classes that the rest of the program uses. Each
 * call that lists or opens devices first installs the route for ALSA's messages, so it is in place
 * whichever call comes first. Opening gives a wrapper that owns the device, or nullptr when the
 * framework could not open it.
 */
#include "midi/VorelFrameworkMidiBackend.h"
#include "midi/VorelAlsaErrors.h"

namespace
{
    // input is never null here, because openInput builds the wrapper only around an opened device;
    // the methods rely on that.
    class FrameworkInput : public VorelMidiPortBackend::InputPort
    {
    public:
        explicit FrameworkInput (std::unique_ptr<juce::MidiInput> inputToUse) : input (std::move (inputToUse)) {}
        // Stops the device before the member is released, so a caller may drop a running port
        // without calling stop first.
        ~FrameworkInput() override  { input->stop(); }

        void start() override       { input->start(); }
        void stop() override        { input->stop(); }

    private:
        std::unique_ptr<juce::MidiInput> input;
    };

    class FrameworkOutput : public VorelMidiPortBackend::OutputPort
    {
    public:
        explicit FrameworkOutput (std::unique_ptr<juce::MidiOutput> outputToUse) : output (std::move (outputToUse)) {}

        void startBackgroundThread() override   { output->startBackgroundThread(); }
        void stopBackgroundThread() override    { output->stopBackgroundThread(); }

        // The framework needs its background thread running for this call, so
        // startBackgroundThread comes first. startMilliseconds must be on the clock of
        // getMillisecondCounter, or the events leave at the wrong time.
        void sendBlockOfMessages (const juce::MidiBuffer& buffer, double startMilliseconds,
                                  double samplesPerSecond) override
        {
            output->sendBlockOfMessages (buffer, startMilliseconds, samplesPerSecond);
        }

        void sendMessageNow (const juce::MidiMessage& message) override
        {
            output->sendMessageNow (message);
        }

    private:
        std::unique_ptr<juce::MidiOutput> output;
    };
}

juce::Array<juce::MidiDeviceInfo> VorelFrameworkMidiBackend::getAvailableInputs()
{
    VorelAlsaErrors::install();
    return juce::MidiInput::getAvailableDevices();
}

juce::Array<juce::MidiDeviceInfo> VorelFrameworkMidiBackend::getAvailableOutputs()
{
    VorelAlsaErrors::install();
    return juce::MidiOutput::getAvailableDevices();
}

std::unique_ptr<VorelMidiPortBackend::InputPort> VorelFrameworkMidiBackend::openInput (const juce::String& identifier,
                                                                                       juce::MidiInputCallback& callback)
{
    // Cheap to repeat: only the first install in the process has an effect.
    VorelAlsaErrors::install();
    // The framework keeps the callback's address, so the callback must outlive the port. No
    // messages arrive until start is called.
    if (auto input = juce::MidiInput::openDevice (identifier, &callback))
        return std::make_unique<FrameworkInput> (std::move (input));

    return nullptr;
}

std::unique_ptr<VorelMidiPortBackend::OutputPort> VorelFrameworkMidiBackend::openOutput (const juce::String& identifier)
{
    VorelAlsaErrors::install();
    if (auto output = juce::MidiOutput::openDevice (identifier))
        return std::make_unique<FrameworkOutput> (std::move (output));

    return nullptr;
}

double VorelFrameworkMidiBackend::getMillisecondCounter()
{
    return juce::Time::getMillisecondCounterHiRes();
}
