// Script calls of the host API against the same operation called from C++, side by side in one run:
// a modulator lookup by name in a panel of 1,000 modulators, and a value set from a script through
// to the bytes handed to the output. Each iteration times one batch of script calls (the benchmark's
// time) and the same batch from C++; the counter "lua/cpp" is the ratio of the two totals.
#include "midi/VorelModulator.h"
#include "panel/VorelPanel.h"
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "core/VorelIds.h"
#include "HeadlessManager.h"
#include <benchmark/benchmark.h>
#include <chrono>

namespace
{
    // Times batches of script calls against equal batches of C++ calls on a headless panel filled
    // with numbered modulators. Each iteration runs the script batch first, reports its seconds as
    // the iteration time, then runs the C++ batch and adds both to running totals. A script
    // failure does not stop the loop: its message is stored in the panel fixture and turned into a
    // benchmark error afterwards. The second benchmark also installs a monitor on the processor's
    // output, to count what each side really sent.
    constexpr int batch = 1000;

    struct LuaPanel : public VorelBench::HeadlessManager
    {
        explicit LuaPanel (int numModulators)
        {
            panel = manager->addPanel ({});

            for (int i = 0; i < numModulators; ++i)
            {
                auto* m = panel->createNewModulator (Ids::uiSlider);
                m->setProperty (Ids::name, "mod-" + juce::String (i), false);
                m->setProperty (Ids::modulatorMax, 127, false);
                m->setProperty (Ids::modulatorMin, 0, false);
                auto& midi = m->getMidiMessage()->getMessageTree();
                midi.setProperty (Ids::midiMessageType, (int) VorelMidiMessageType::CC, nullptr);
                midi.setProperty (Ids::midiMessageVorelNumber, 7, nullptr);
                names.add (m->getName());
            }
        }

        // Runs the global script function with one number; the seconds it took.
        double callScript (const char* function, int argument)
        {
            auto& lua = *panel->getLuaManager();
            // Held for the whole call, so no other thread taking this lock can use the state
            // meanwhile. It is taken before the clock starts, which keeps waiting for it out of
            // the result.
            const VorelLuaStateLock::ScopedLockType sl (lua.getStateLock());
            lua_State* L = lua.getLuaState();
            const auto start = std::chrono::steady_clock::now();
            lua_getglobal (L, function);
            lua_pushinteger (L, argument);
            // One argument, no results and no error handler. On failure exactly one value, the
            // error, is left on the stack.
            const bool ok = lua_pcall (L, 1, 0, 0) == 0;
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;

            if (! ok)
            {
                // Copied before the pop, since Lua may free the string once it has left the stack.
                // A later failure replaces the earlier message.
                error = lua_tostring (L, -1);
                lua_pop (L, 1);
            }

            return took.count();
        }

        VorelPanel* panel = nullptr;
        juce::StringArray names;
        std::string error;
    };

    template <typename Fn>
    double timeCpp (Fn&& fn)
    {
        const auto start = std::chrono::steady_clock::now();
        fn();
        return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    }
}

static void BM_Lua_GetModulatorByName (benchmark::State& state)
{
    LuaPanel bench (1000);

    if (! bench.panel->getLuaManager()->runCode (
            "names = {} for i = 0, 999 do names[i + 1] = 'mod-' .. ((i * 7) % 1000) end\n"
            "function lookup(n) local p = panel local found = 0\n"
            "  for i = 1, n do if p:getModulatorByName(names[(i % 1000) + 1]) then found = found + 1 end end\n"
            "  lookups = found end"))
    {
        state.SkipWithError ("the script did not compile");
        return;
    }

    juce::StringArray names;
    // 7 and 1000 share no factor, so the 1,000 names are all different and come in a scattered
    // order: mod-0, mod-7, mod-14. They are built here so that making strings is not timed.
    for (int i = 0; i < 1000; ++i)
        names.add ("mod-" + juce::String ((i * 7) % 1000));

    double luaSeconds = 0, cppSeconds = 0;
    int found = 0;

    for (auto _ : state)
    {
        const double lua = bench.callScript ("lookup", batch);
        state.SetIterationTime (lua);
        luaSeconds += lua;

        cppSeconds += timeCpp ([&]
        {
            // Counts from 1 like the script, so both look up the same names in the same order: i =
            // 1 gives mod-7 and i = 1000 wraps round to mod-0.
            for (int i = 1; i <= batch; ++i)
                found += bench.panel->getModulatorByName (names[i % 1000]) != nullptr ? 1 : 0;
        });
    }

    if (! bench.error.empty())
        state.SkipWithError (bench.error.c_str());

    benchmark::DoNotOptimize (found);
    state.SetItemsProcessed (state.iterations() * batch);
    // The lower bound keeps the division valid if the C++ total comes out as zero.
    state.counters["lua/cpp"] = luaSeconds / juce::jmax (1e-12, cppSeconds);
}
BENCHMARK (BM_Lua_GetModulatorByName)->UseManualTime()->Unit (benchmark::kMicrosecond);

namespace
{
    // Counts the messages handed to the output and keeps the last bytes.
    struct SentToOutput : public VorelModulatorProcessor::OutputMonitor
    {
        // The monitor is one static pointer, so only one of these objects can be in use at a time,
        // and it must be cleared before the object goes away.
        SentToOutput()             { VorelModulatorProcessor::outputMonitor = this; }
        ~SentToOutput() override   { VorelModulatorProcessor::outputMonitor = nullptr; }

        void modulatorMidiSent (const VorelModulator&, const juce::MidiBuffer& buffer) override
        {
            for (const auto metadata : buffer)
            {
                // In a three-byte control change the last byte is the value; a message of another
                // length is marked with -1.
                lastValue = metadata.numBytes == 3 ? metadata.data[2] : -1;
                ++messages;
            }
        }

        int lastValue = -1;
        int64_t messages = 0;
    };
}

static void BM_Lua_SetValueToOutput (benchmark::State& state)
{
    LuaPanel bench (1);
    SentToOutput sent;
    auto* modulator = bench.panel->getModulatorByName ("mod-0");

    // The script finds its modulator once per batch, so that lookup is spread over 1,000 value
    // changes.
    if (! bench.panel->getLuaManager()->runCode (
            "function setValues(n) local m = panel:getModulator('mod-0')\n"
            "  for i = 1, n do m:setValue(i % 128, false) end end"))
    {
        state.SkipWithError ("the script did not compile");
        return;
    }

    double luaSeconds = 0, cppSeconds = 0;
    int64_t luaMessages = 0, cppMessages = 0;

    for (auto _ : state)
    {
        // The monitor's count runs on through both sides, so the difference across a batch gives
        // that side's messages.
        auto before = sent.messages;
        const double lua = bench.callScript ("setValues", batch);
        state.SetIterationTime (lua);
        luaSeconds += lua;
        luaMessages += sent.messages - before;

        before = sent.messages;
        cppSeconds += timeCpp ([&]
        {
            // The values run 1 to 127, then 0, and end at 1000 % 128 = 104. The next batch starts
            // at 1, so no call repeats the value set just before it.
            for (int i = 1; i <= batch; ++i)
                modulator->setValue (i % 128, false);
        });
        cppMessages += sent.messages - before;
    }

    // Equal counts alone would also hold if nothing had been sent; lastValue would then still be
    // -1 instead of 104.
    if (! bench.error.empty())
        state.SkipWithError (bench.error.c_str());
    else if (luaMessages != cppMessages || sent.lastValue != batch % 128)
        state.SkipWithError ("the script's changes did not all reach the output");

    // Drops an update that may still be pending while the modulator exists, as the panel is
    // destroyed when this function returns.
    modulator->getProcessor().cancelPendingUpdate();
    state.SetItemsProcessed (state.iterations() * batch);
    state.counters["lua/cpp"] = luaSeconds / juce::jmax (1e-12, cppSeconds);
}
BENCHMARK (BM_Lua_SetValueToOutput)->UseManualTime()->Unit (benchmark::kMicrosecond);
