// Script engine costs: an empty value-change method called through the method manager, against a
// bare protected call of the same function on a plain state measured in the same run, and the
// conversions of a 1,000-character string and a 4 KB memory block each way.
#include "application/VorelManager.h"
#include "application/VorelGlobalSettings.h"
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/VorelLuaMethod.h"
#include "lua/VorelLuaPlainMember.h"
#include "lua/framework/LMemoryBlock.h"
#include "midi/VorelModulator.h"
#include "panel/VorelPanel.h"
#include <benchmark/benchmark.h>
#include <ctime>

namespace
{
    // One headless manager and panel, with its settings kept in a temporary folder.
    struct BenchPanel
    {
        BenchPanel()
        {
            settingsRoot.createDirectory();
            VorelGlobalSettings::setSettingsRootOverride (settingsRoot);
            manager = std::make_unique<VorelManager> (nullptr, nullptr);
            panel = std::make_unique<VorelPanel> (*manager, "Bench");
            modulator = std::make_unique<VorelModulator> (*panel);
        }

        ~BenchPanel()
        {
            modulator.reset();
            panel.reset();
            manager.reset();
            VorelGlobalSettings::setSettingsRootOverride ({});
            settingsRoot.deleteRecursively();
        }

        VorelLuaMethodManager& methods()    { return panel->getLuaManager()->getMethodManager(); }
        lua_State* state()                  { return panel->getLuaManager()->getLuaState(); }

        juce::File settingsRoot = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                      .getNonexistentChildFile ("vorel-bench", "", false);
        std::unique_ptr<VorelManager> manager;
        std::unique_ptr<VorelPanel> panel;
        std::unique_ptr<VorelModulator> modulator;
    };

    const char* emptyValueChange = "function valueChange(mod, value, source) end";

    // Seconds of processor time spent by the calling thread: both sides of the ratio are taken this
    // way, so that other work on the machine does not tilt it.
    double threadSeconds()
    {
        timespec now {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
        return (double) now.tv_sec + (double) now.tv_nsec * 1.0e-9;
    }

    // Seconds for calls of the same empty function by a bare protected call on a plain state,
    // with a light user data, a number and a number as its arguments.
    double timeBarePcalls (int64_t calls)
    {
        lua_State* L = luaL_newstate();
        luaL_openlibs (L);
        luaL_dostring (L, emptyValueChange);
        int dummy = 0;

        const auto start = threadSeconds();

        for (int64_t i = 0; i < calls; ++i)
        {
            lua_getglobal (L, "valueChange");
            lua_pushlightuserdata (L, &dummy);
            lua_pushnumber (L, (lua_Number) i);
            lua_pushnumber (L, 1);
            lua_pcall (L, 3, 0, 0);
        }

        const auto seconds = threadSeconds() - start;
        lua_close (L);
        return seconds;
    }
}

static void BM_Lua_ModulatorValueChangeCall (benchmark::State& state)
{
    BenchPanel bench;
    bench.methods().addMethod ({}, "valueChange", emptyValueChange, {}, juce::Uuid(), false);
    auto* method = bench.methods().getMethodByName ("valueChange");
    int value = 0;
    int64_t calls = 0;

    const auto start = threadSeconds();

    for (auto _ : state)
    {
        bench.methods().call (method, bench.modulator.get(), ++value & 127, (juce::uint8) 1);
        ++calls;
    }

    const auto seconds = threadSeconds() - start;
    const auto bareSeconds = timeBarePcalls (calls);
    state.counters["ratio"] = bareSeconds > 0 ? seconds / bareSeconds : 0.0;
    state.counters["bare_ns"] = calls > 0 ? bareSeconds * 1.0e9 / (double) calls : 0.0;
}
BENCHMARK (BM_Lua_ModulatorValueChangeCall);

namespace
{
    constexpr int guardBatch = 2000;

    // One batch of calls, timed. The two sides are functions of their own, neither inlined nor folded
    // into one (noipa), so that an instruction count (callgrind's inclusive cost of each) compares
    // them exactly on a loaded machine.
    double callBatch (BenchPanel& bench, VorelLuaMethod* method, int& value)
    {
        const auto start = threadSeconds();

        for (int i = 0; i < guardBatch; ++i)
            bench.methods().call (method, bench.modulator.get(), ++value & 127, (juce::uint8) 1);

        return threadSeconds() - start;
    }

    __attribute__ ((noipa)) double callBatchWithGuard (BenchPanel& bench, VorelLuaMethod* method, int& value)
    {
        return callBatch (bench, method, value);
    }

    __attribute__ ((noipa)) double callBatchWithoutGuard (BenchPanel& bench, VorelLuaMethod* method, int& value)
    {
        return callBatch (bench, method, value);
    }
}

// What watching for runaway scripts adds to a call: the same calls with the guard watching the
// state's lock and without it, in alternating batches of one run (ratio: with / without).
static void BM_Lua_MethodCallRunawayGuardCost (benchmark::State& state)
{
    BenchPanel bench;
    bench.methods().addMethod ({}, "valueChange", emptyValueChange, {}, juce::Uuid(), false);
    auto* method = bench.methods().getMethodByName ("valueChange");
    auto& lock = bench.panel->getLuaManager()->getStateLock();
    auto* guard = lock.getHoldingObserver();
    int value = 0;
    int64_t calls = 0;
    double withSeconds = 0.0, withoutSeconds = 0.0;

    const auto setObserver = [&lock] (VorelLuaStateLock::HoldingObserver* observer)
    {
        const VorelLuaStateLock::ScopedLockType sl (lock);
        lock.setHoldingObserver (observer);
    };

    for (auto _ : state)
    {
        withSeconds += callBatchWithGuard (bench, method, value);
        setObserver (nullptr);
        withoutSeconds += callBatchWithoutGuard (bench, method, value);
        setObserver (guard);
        calls += guardBatch;
    }

    state.counters["with_ns"] = calls > 0 ? withSeconds * 1.0e9 / (double) calls : 0.0;
    state.counters["without_ns"] = calls > 0 ? withoutSeconds * 1.0e9 / (double) calls : 0.0;
    state.counters["ratio"] = withoutSeconds > 0 ? withSeconds / withoutSeconds : 0.0;
}
BENCHMARK (BM_Lua_MethodCallRunawayGuardCost);

static void BM_Lua_StringToLua (benchmark::State& state)
{
    lua_State* L = luaL_newstate();
    const auto text = juce::String::repeatedString (juce::String::fromUTF8 ("abc\xc3\xa9 "), 200);   // 1,000 characters

    for (auto _ : state)
    {
        LuaStringConverter::toLua (L, text);
        lua_pop (L, 1);
    }

    lua_close (L);
}
BENCHMARK (BM_Lua_StringToLua);

static void BM_Lua_StringFromLua (benchmark::State& state)
{
    lua_State* L = luaL_newstate();
    const auto text = juce::String::repeatedString (juce::String::fromUTF8 ("abc\xc3\xa9 "), 200);
    LuaStringConverter::toLua (L, text);

    for (auto _ : state)
        benchmark::DoNotOptimize (LuaStringConverter::fromLua (L, -1));

    lua_close (L);
}
BENCHMARK (BM_Lua_StringFromLua);

static void BM_Lua_MemoryBlockToTable (benchmark::State& state)
{
    BenchPanel bench;
    lua_State* L = bench.state();
    LMemoryBlock block (4096, true);
    luaL_dostring (L, "target = {}");
    const luabind::object table = luabind::globals (L)["target"];

    for (auto _ : state)
        block.toLuaTable (table);
}
BENCHMARK (BM_Lua_MemoryBlockToTable);

static void BM_Lua_MemoryBlockFromTable (benchmark::State& state)
{
    BenchPanel bench;
    lua_State* L = bench.state();
    luaL_dostring (L, "source = {} for i = 1, 4096 do source[i] = i % 256 end");
    const luabind::object table = luabind::globals (L)["source"];

    for (auto _ : state)
        benchmark::DoNotOptimize (LMemoryBlock (table));
}
BENCHMARK (BM_Lua_MemoryBlockFromTable);

namespace
{
    // The framework's big integer bound without the checks, for the side-by-side run below.
    struct UncheckedBigInteger : public juce::BigInteger
    {
        explicit UncheckedBigInteger (int value) : juce::BigInteger (value) {}
    };

    struct UncheckedRectangle : public juce::Rectangle<int>
    {
        UncheckedRectangle (int x, int y, int w, int h) : juce::Rectangle<int> (x, y, w, h) {}
    };

    __attribute__ ((noipa)) double runChunk (lua_State* L, const char* code)
    {
        const auto start = threadSeconds();
        luaL_dostring (L, code);
        return threadSeconds() - start;
    }
}

// What the checks of bound members add to a script's call: 1,000 calls of BigInteger:getBitRangeAsInt
// and Rectangle:getAspectRatio through the checked bindings against the same framework members bound
// as they are, in alternating batches of one run (ratio: checked / unchecked).
static void BM_Lua_CheckedMemberCallCost (benchmark::State& state)
{
    BenchPanel bench;
    lua_State* L = bench.state();

    luabind::module (L)
    [
        luabind::class_<UncheckedBigInteger, luabind::bases<juce::BigInteger>> ("UncheckedBigInteger")
            .def (luabind::constructor<int>())
            .def ("getBitRangeAsInt", VorelLua::plain (static_cast<juce::uint32 (juce::BigInteger::*) (int, int) const noexcept> (&juce::BigInteger::getBitRangeAsInt))),
        luabind::class_<UncheckedRectangle, luabind::bases<juce::Rectangle<int>>> ("UncheckedRectangle")
            .def (luabind::constructor<int, int, int, int>())
            .def ("getAspectRatio", VorelLua::plain (&juce::Rectangle<int>::getAspectRatio))
    ];

    luaL_dostring (L, "checked, plain = BigInteger (12345), UncheckedBigInteger (12345)\n"
                      "checkedArea, plainArea = Rectangle (0, 0, 40, 20), UncheckedRectangle (0, 0, 40, 20)");
    const char* checkedCalls = "for i = 1, 1000 do local a, b = checked:getBitRangeAsInt (i % 8, 8), checkedArea:getAspectRatio (true) end";
    const char* plainCalls = "for i = 1, 1000 do local a, b = plain:getBitRangeAsInt (i % 8, 8), plainArea:getAspectRatio (true) end";
    double checkedSeconds = 0.0, plainSeconds = 0.0;
    int64_t calls = 0;

    for (auto _ : state)
    {
        checkedSeconds += runChunk (L, checkedCalls);
        plainSeconds += runChunk (L, plainCalls);
        calls += 2000;
    }

    state.counters["checked_ns"] = calls > 0 ? checkedSeconds * 1.0e9 / (double) calls : 0.0;
    state.counters["unchecked_ns"] = calls > 0 ? plainSeconds * 1.0e9 / (double) calls : 0.0;
    state.counters["ratio"] = plainSeconds > 0 ? checkedSeconds / plainSeconds : 0.0;
}
BENCHMARK (BM_Lua_CheckedMemberCallCost);
