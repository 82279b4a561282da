// The audio-block method called from a second thread while the message thread runs methods and
// timers: the audio thread never waits for the state, nothing crashes, errors are reported later.
#include "lua/LuaTestSupport.h"
#include "lua/VorelLuaMethod.h"
#include <atomic>
#include <thread>
#include "midi/VorelModulator.h"

using VorelTest::LuaPanelFixture;

namespace
{
    // Shared by the audio thread, the test and the script, hence atomic. It sits at file level
    // because the function bound to Lua takes no context, so each test has to reset it before
    // starting its thread.
    std::atomic<int> audioCallsReturned { 0 };

    int audioAttempts()     { return audioCallsReturned.load(); }

    // Calls the method as the host's audio thread does, until told to stop.
    struct AudioThread
    {
        AudioThread (VorelLuaMethodManager& manager, VorelLuaMethod* method)
            : thread ([&manager, method, this]
              {
                  juce::MidiBuffer buffer;
                  buffer.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
                  juce::AudioPlayHead::CurrentPositionInfo position;

                  // A call is counted once it has returned, whatever came of it. The counter thus
                  // shows that the thread is not blocked, not that the Lua method ran.
                  while (! stop.load())
                  {
                      manager.call (method, buffer, position);
                      ++audioCallsReturned;
                  }
              })
        {
        }

        ~AudioThread()
        {
            // The flag has to be set before the join, or the loop would never end. The thread uses
            // the manager and method by reference and pointer, so this object must be destroyed
            // before the fixture that holds them.
            stop = true;
            thread.join();
        }

        // Declared before the thread on purpose: members are initialised in this order, so the
        // flag is ready when the new thread first reads it.
        std::atomic<bool> stop { false };
        std::thread thread;
    };

    int readGlobal (LuaPanelFixture& f, const char* name)
    {
        // The audio thread may be inside the state at this moment, so the global is read under the
        // state's lock. A global that is unset or not a number reads as 0, which lets tests poll
        // before a script has first set it.
        const VorelLuaStateLock::ScopedLockType sl (f.lua().getStateLock());
        const auto value = f.global (name);
        return luabind::type (value) == LUA_TNUMBER ? luabind::object_cast<int> (value) : 0;
    }
}

TEST (LuaAudioThreadStress, AudioCallsRunBesideMessageThreadScriptsAndNeverWait)
{
    LuaPanelFixture f;
    audioCallsReturned = 0;
    luabind::module (f.state()) [ luabind::def ("audioAttempts", &audioAttempts) ];

    f.methods().addMethod ({}, "block", "function block(midi, position) blocks = (blocks or 0) + 1 end", {}, juce::Uuid(), false);
    f.methods().addMethod ({}, "valueChange", "function valueChange(mod, value, source) changes = (changes or 0) + value end", {}, juce::Uuid(), false);
    // Spins inside the state until the audio thread has returned often enough. If audio calls
    // waited for the state, the count would stand still, and the limit of 200000000 spins turns
    // that into reached = 0 instead of a hang.
    f.methods().addMethod ({}, "busy", "function busy(target)\n"
                                       "  local spins = 0\n"
                                       "  while audioAttempts() < target and spins < 200000000 do spins = spins + 1 end\n"
                                       "  reached = (audioAttempts() >= target) and 1 or 0\n"
                                       "end", {}, juce::Uuid(), false);
    auto* block = f.methods().getMethodByName ("block");
    auto* valueChange = f.methods().getMethodByName ("valueChange");
    auto* busy = f.methods().getMethodByName ("busy");
    VorelModulator modulator (*f.panel);

    ASSERT_TRUE (f.run ("ticks = 0 timer:setCallback(1, function() ticks = ticks + 1 end) timer:startTimer(1, 1)"));

    {
        // The enclosing scope joins the audio thread before the final checks, so no audio call is
        // still running when they are made.
        AudioThread audio (f.methods(), block);

        // While a message-thread method holds the state, the audio thread keeps returning.
        const int target = audioAttempts() + 200;
        f.methods().call (busy, target);
        EXPECT_EQ (readGlobal (f, "reached"), 1);

        for (int i = 0; i < 2000; ++i)
        {
            f.methods().call (valueChange, &modulator, 1, (juce::uint8) 1);

            // Pumps the message loop on every hundredth pass, 20 times in all, so that timer
            // callbacks get their turn among the method calls.
            if (i % 100 == 0)
                VorelTest::runMessageLoopUntilIdle (5);
        }

        EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&f] { return readGlobal (f, "ticks") >= 5 && readGlobal (f, "blocks") > 0; }));
    }

    // Each of the 2000 calls adds 1, so a smaller sum would mean that a message-thread call was
    // dropped. The audio count gets only a lower bound, as it depends on how the threads
    // interleave.
    EXPECT_EQ (readGlobal (f, "changes"), 2000);
    EXPECT_GT (readGlobal (f, "blocks"), 0);
    EXPECT_TRUE (block->isValid());
}

TEST (LuaAudioThreadStress, ErrorsOnTheAudioThreadAreReportedOnTheMessageThread)
{
    LuaPanelFixture f;
    audioCallsReturned = 0;
    f.methods().addMethod ({}, "failingBlock", "function failingBlock(midi, position) error('audio failure') end", {}, juce::Uuid(), false);
    auto* failing = f.methods().getMethodByName ("failingBlock");

    {
        AudioThread audio (f.methods(), failing);
        // Waiting for more than ten returns means that the failing method has been called again
        // and again, yet only one message may follow.
        EXPECT_TRUE (VorelTest::runMessageLoopUntil ([] { return audioAttempts() > 10; }));
    }

    EXPECT_FALSE (failing->isValid());
    EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&f] { return f.dialogs.count ("message") == 1; }));
    // Runs the loop once more after the first message, so that a second report still in the queue
    // would be seen by the count below.
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_EQ (f.dialogs.count ("message"), 1);
    EXPECT_EQ (f.dialogs.asked[0].title, "Callback error: failingBlock");
    EXPECT_FALSE ((bool) failing->getMethodTree().getProperty (Ids::luaMethodValid));
    EXPECT_EQ (f.linesOf (VorelLogLevel::LuaError).size(), 1);
}
