/*
 * Sends the MIDI messages of a panel's modulators one after another from a background thread, with
 * an optional progress window. handleAsyncUpdate, on the message thread, fills the buffer, calls
 * the pre-method, then starts the thread and a 100 ms timer. run() walks the buffer, sends and
 * updates progress, while timerCallback carries progress and text to the window and, once the
 * thread has ended, hides it and calls the post-method. The buffer must not be rebuilt while the
 * thread walks it, which the sending flag guards.
 */
#include "panel/VorelPanelMIDISnapshot.h"
#include "midi/VorelMidiBufferAppender.h"
#include "panel/VorelPanel.h"
#include "midi/VorelModulator.h"
#include "components/VorelComponent.h"
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaMethodManager.h"
#include "core/VorelLog.h"
#include "core/VorelIds.h"

namespace
{
    // The framework's alert window with its progress bar and one "Stop" button.
    class FrameworkProgressWindow : public VorelPanelMIDISnapshot::ProgressWindow
    {
    public:
        explicit FrameworkProgressWindow (double& progress)
        {
            window.reset (juce::LookAndFeel::getDefaultLookAndFeel().createAlertWindow (
                "MIDI Snapshot", {}, "Stop", {}, {}, juce::MessageBoxIconType::NoIcon, 1, nullptr));
            window->setEscapeKeyCancels (false);
            // The progress bar keeps a reference to this double and reads it again and again, so
            // the variable must outlive the window.
            window->addProgressBarComponent (progress);
        }

        void show (const juce::String& text, std::function<void()> onStop) override
        {
            window->setMessage (text);
            window->setVisible (true);
            window->enterModalState (true, juce::ModalCallbackFunction::create ([onStop] (int result)
            {
                // Result 1 is the Stop button; the snapshot ends its own modal state with 0.
                if (result == 1 && onStop != nullptr)
                    onStop();
            }), false);
        }

        void setText (const juce::String& text) override
        {
            window->setMessage (text);
        }

        void hide() override
        {
            if (window->isCurrentlyModal())
                window->exitModalState (0);

            window->setVisible (false);
        }

    private:
        std::unique_ptr<juce::AlertWindow> window;
    };

    VorelPanelMIDISnapshot::WindowFactory& windowFactory()
    {
        static VorelPanelMIDISnapshot::WindowFactory factory;
        return factory;
    }
}

void VorelPanelMIDISnapshot::setWindowFactory (WindowFactory factory)
{
    // Only windows made later are affected: an existing one is kept and reused. An empty factory
    // brings back the framework's window.
    windowFactory() = std::move (factory);
}

VorelPanelMIDISnapshot::VorelPanelMIDISnapshot (VorelPanel& owner)
    : juce::Thread ("MIDI Snapshot"), panel (owner)
{
    buffer.ensureSize (8192);
}

VorelPanelMIDISnapshot::~VorelPanelMIDISnapshot()
{
    // The order matters: no new request, no timer tick, then the thread is joined while panel and
    // buffer still exist, and last the window goes, which refers to shownProgress. The post-method
    // is not called on this path.
    cancelPendingUpdate();
    stopTimer();
    stopSending();

    if (window != nullptr)
        window->hide();

    window.reset();
}

void VorelPanelMIDISnapshot::setWindowText (const juce::String& text)
{
    const juce::ScopedLock sl (windowTextLock);
    windowText = text;
}

void VorelPanelMIDISnapshot::stopSending()
{
    signalThreadShouldExit();
    // Wakes the thread from its wait between messages, so it sees the exit flag at once instead of
    // after the delay.
    notify();
    waitForThreadToExit (-1);
}

void VorelPanelMIDISnapshot::collect()
{
    buffer.clear();
    VorelMidiBufferAppender toBuffer (buffer);

    for (int i = 0; auto* modulator = panel.getModulatorIfPresent (i); ++i)
    {
        auto* component = modulator->getComponent();

        if (modulator->isStatic() || modulator->getMidiMessage() == nullptr || component == nullptr)
            continue;

        // Of a radio group only the button that is on is sent: with three buttons in group 1 and
        // the second on, the first and third are skipped.
        if ((int) component->getProperty (Ids::componentRadioGroupId) >= 1 && ! component->getToggleState())
            continue;

        if ((bool) modulator->getProperty (Ids::modulatorExcludeFromSnapshot))
            continue;

        auto& processor = modulator->getProcessor();
        const VorelReadWriteLock::ScopedReadLock sl (processor.getLock());

        for (const auto& part : modulator->getMidiMessagePtr()->getMidiMessageArray())
            if (part.getMidiMessage().getRawDataSize() > 0)
                toBuffer.add (part.getMidiMessage(), 1);
    }
}

void VorelPanelMIDISnapshot::handleAsyncUpdate()
{
    JUCE_ASSERT_MESSAGE_THREAD

    // The running thread walks the buffer: a new request must not rebuild it under its feet.
    if (sending)
    {
        VorelLog::log ("VorelPanelMIDISnapshot: a snapshot is still being sent, the new request is ignored",
                       VorelLogLevel::Warn);
        return;
    }

    collect();
    progress = 0.0;
    shownProgress = 0.0;

    showingWindow = (bool) panel.getProperty (Ids::panelMidiSnapshotShowProgress);

    if (showingWindow && window == nullptr)
    {
        auto& factory = windowFactory();
        window = factory != nullptr ? factory (shownProgress) : std::make_unique<FrameworkProgressWindow> (shownProgress);
    }

    // The pre-method gets a pointer to the live buffer, so it has to be called before
    // startThread().
    if (auto* method = preMethod.get(); method != nullptr && method->isValid())
        if (auto* lua = panel.getLuaManager())
            lua->getMethodManager().call (method, &buffer);

    sending = true;
    startThread();
    startTimer (100);

    if (showingWindow && window != nullptr)
    {
        juce::String text;

        {
            const juce::ScopedLock sl (windowTextLock);
            text = windowText;
        }

        // The window's callback may run after this object is gone, so it holds a weak reference
        // and then does nothing.
        juce::WeakReference<VorelPanelMIDISnapshot> self (this);

        window->show (text, [self]
        {
            if (auto* snapshot = self.get())
            {
                snapshot->signalThreadShouldExit();
                snapshot->notify();
            }
        });
    }
}

void VorelPanelMIDISnapshot::run()
{
    const int total = buffer.getNumEvents();
    int sent = 0;

    for (const auto metadata : buffer)
    {
        // Stop (the window's button, or the panel going away) ends the sending between messages.
        if (threadShouldExit())
            break;

        // Counts the messages already sent: with 4 events the values are 0, 0.25, 0.5 and 0.75,
        // and 1.0 follows after the loop, also when the sending was stopped. The pace comes from
        // delay, not from the events' time stamps.
        progress = total > 0 ? (double) sent / (double) total : 0.0;
        panel.sendMidi (metadata.getMessage(), 0.0);
        ++sent;
        wait (delay.load());
    }

    progress = 1.0;
}

void VorelPanelMIDISnapshot::timerCallback()
{
    shownProgress = progress.load();

    if (isThreadRunning())
    {
        if (showingWindow && window != nullptr)
        {
            const juce::ScopedLock sl (windowTextLock);
            window->setText (windowText);
        }

        return;
    }

    stopTimer();
    waitForThreadToExit (500);

    if (showingWindow && window != nullptr)
        window->hide();

    // Cleared only after the thread has ended, as from here on a new request may rebuild the
    // buffer.
    sending = false;

    // Runs after a stopped snapshot too, and the buffer still holds everything that was to be
    // sent, not just what went out.
    if (auto* method = postMethod.get(); method != nullptr && method->isValid())
        if (auto* lua = panel.getLuaManager())
            lua->getMethodManager().call (method, &buffer);
}
