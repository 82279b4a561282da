// The script look-and-feel: a panel of 300 linear sliders whose look-and-feel has three script
// functions (track, thumb and text box), repainted as one frame. Goal: under 16 ms for the frame, and
// each scripted draw call within 3x of a bare call of the same Lua function from C++ with the same
// number of plain arguments, measured side by side in the same run.
#include "lua/VorelLuaManager.h"
#include "lua/lookandfeel/LookAndFeelBase.h"
#include "core/VorelIds.h"
#include "HeadlessManager.h"
#include <benchmark/benchmark.h>
#include <chrono>

namespace
{
    // 300 sliders in 15 columns make 20 rows, so the surface is 1,200 by 480 pixels.
    constexpr int numSliders = 300, columns = 15, sliderWidth = 80, sliderHeight = 24;

    // The three drawing functions add to the global calls, which lets C++ check that the script
    // really ran. lf and empty are globals too, because the C++ side looks them up by name. empty
    // takes the same ten parameters as the thumb function but neither draws nor counts, so it can
    // stand in for it when only the cost of the call matters.
    const char* const lookCode =
        "track = Colour (0xff303030)\n"
        "thumb = Colour (0xffe0a020)\n"
        "ink = Colour (0xfff0f0f0)\n"
        "calls = 0\n"
        "function drawTrack (g, x, y, w, h, pos, minPos, maxPos, style, slider)\n"
        "  calls = calls + 1\n"
        "  g:setColour (track) g:fillRect (x, y + h / 2 - 2, w, 4)\n"
        "end\n"
        "function drawThumb (g, x, y, w, h, pos, minPos, maxPos, style, slider)\n"
        "  calls = calls + 1\n"
        "  g:setColour (thumb) g:fillRect (pos - 3, y, 6, h)\n"
        "end\n"
        "function drawText (g, label)\n"
        "  calls = calls + 1\n"
        "  g:setColour (ink) g:fillRect (0, 0, 4, 4)\n"
        "end\n"
        "lf = LookAndFeel()\n"
        "lf:setMethod ('drawLinearSliderBackground', drawTrack)\n"
        "lf:setMethod ('drawLinearSliderThumb', drawThumb)\n"
        "lf:setMethod ('drawLabel', drawText)\n"
        "function empty (g, x, y, w, h, pos, minPos, maxPos, style, slider) end\n";

    // Needs lookCode to have run in the Lua state first, since the constructor reads the global
    // lf. The surface only refers to the sliders as children; the array owns them and, being
    // declared later, is destroyed before the surface.
    struct SliderPanel
    {
        explicit SliderPanel (VorelLuaManager& lua)
        {
            LookAndFeelBase* look = nullptr;
            lookAndFeelFromScript (luabind::object (luabind::globals (lua.getLuaState())["lf"]), look);
            lookAndFeel = look;

            surface.setSize (columns * sliderWidth, (numSliders / columns) * sliderHeight);

            for (int i = 0; i < numSliders; ++i)
            {
                auto* slider = sliders.add (new juce::Slider (juce::Slider::LinearHorizontal, juce::Slider::TextBoxLeft));
                // The read-only text box takes 24 of the slider's 80 pixels, and its label is what
                // reaches the script's drawLabel.
                slider->setTextBoxStyle (juce::Slider::TextBoxLeft, true, 24, sliderHeight);
                slider->setRange (0.0, 127.0, 1.0);
                slider->setValue (i % 128, juce::dontSendNotification);
                slider->setLookAndFeel (lookAndFeel);
                // Slider 17 is in column 2 of row 1, so it stands at (160, 24).
                slider->setBounds ((i % columns) * sliderWidth, (i / columns) * sliderHeight, sliderWidth, sliderHeight);
                surface.addAndMakeVisible (slider);
            }
        }

        // Runs before the members are destroyed, so the sliders let go of the script's
        // look-and-feel while it and they still exist.
        ~SliderPanel()
        {
            for (auto* slider : sliders)
                slider->setLookAndFeel (nullptr);
        }

        juce::Component surface;
        juce::OwnedArray<juce::Slider> sliders;
        LookAndFeelBase* lookAndFeel = nullptr;
    };

    // On false the benchmark is already marked as skipped with the script's error, and the caller
    // must return without entering its loop.
    bool setUp (VorelLuaManager& lua, benchmark::State& state)
    {
        if (lua.runCode (lookCode, "look"))
            return true;

        state.SkipWithError (lua.getLastError().toRawUTF8());
        return false;
    }

    // Works only after lookCode has set calls to a number; the count keeps growing, so callers
    // compare two readings.
    double scriptCalls (VorelLuaManager& lua)
    {
        return luabind::object_cast<double> (luabind::globals (lua.getLuaState())["calls"]);
    }

    void BM_LookAndFeel_Repaint300ScriptedSliders (benchmark::State& state)
    {
        VorelBench::HeadlessManager bench;
        auto& lua = *bench.manager->addPanel ({})->getLuaManager();

        if (! setUp (lua, state))
            return;

        // Declared after bench, so the sliders are gone before the manager and its Lua state are
        // torn down.
        SliderPanel panel (lua);
        juce::Image frame (juce::Image::ARGB, panel.surface.getWidth(), panel.surface.getHeight(), true);
        // Taken before the loop, so script calls made while setting up are left out.
        const double before = scriptCalls (lua);

        for (auto _ : state)
        {
            juce::Graphics g (frame);
            panel.surface.paintEntireComponent (g, false);
        }

        // If each of the 300 sliders reaches the three functions once, a frame makes 900 calls. A
        // lower figure means that part of the drawing did not go through the script.
        const double perFrame = (scriptCalls (lua) - before) / (double) state.iterations();
        state.counters["scriptedCallsPerFrame"] = perFrame;
        state.counters["sliders"] = numSliders;
    }

    // One scripted draw call as the framework makes it (through the slider's look-and-feel methods)
    // into the script function: the lookup, the graphics and slider objects, the state's lock and the
    // protected call; against a bare call of the same empty function from C++ with ten plain numbers
    // and the same error handler, in batches taken in turn.
    void BM_LookAndFeel_ScriptedDrawCallAgainstBareLuaCall (benchmark::State& state)
    {
        VorelBench::HeadlessManager bench;
        auto& lua = *bench.manager->addPanel ({})->getLuaManager();

        // The second script swaps the thumb function for empty, so both sides of the comparison
        // run the same Lua body and differ only in how it is reached.
        if (! setUp (lua, state) || ! lua.runCode ("lf:setMethod ('drawLinearSliderThumb', empty)", "empty"))
            return;

        SliderPanel panel (lua);
        juce::Image frame (juce::Image::ARGB, sliderWidth, sliderHeight, true);
        juce::Graphics g (frame);
        auto& slider = *panel.sliders.getFirst();
        juce::Slider::LookAndFeelMethods& methods = *panel.lookAndFeel;

        lua_State* L = lua.getLuaState();
        // Looked up once and held, so the bare side pays no global lookup in the timed loop.
        const luabind::object function = luabind::globals (L)["empty"];
        // The clock is read three times per iteration; 200 calls between readings keep that cost
        // small in the per-call figures.
        constexpr int batch = 200;
        double scriptedSeconds = 0.0, bareSeconds = 0.0;
        bool bareFailed = false;

        using Clock = std::chrono::steady_clock;

        for (auto _ : state)
        {
            const auto start = Clock::now();

            for (int n = 0; n < batch; ++n)
                methods.drawLinearSliderThumb (g, 0, 0, sliderWidth, sliderHeight, 10.0f, 0.0f, 80.0f,
                                               juce::Slider::LinearHorizontal, slider);

            const auto middle = Clock::now();

            for (int n = 0; n < batch; ++n)
            {
                // lua_pcall takes the handler as a stack index. From a top of 0 the handler lands
                // at 1, the function at 2 and the ten numbers at 3 to 12; without a handler the
                // index passed is 0, meaning none.
                const int top = lua_gettop (L);
                const bool handler = VorelLuaBinding::pushErrorHandler (L);
                function.push (L);

                for (int i = 0; i < 10; ++i)
                    lua_pushnumber (L, i);

                // Failures are gathered here and reported after the loop, which keeps the
                // reporting out of the timing.
                bareFailed |= lua_pcall (L, 10, 0, handler ? top + 1 : 0) != 0;
                // Drops the handler and any error message. Left in place, they would pile up on
                // the Lua stack with each call.
                lua_settop (L, top);
            }

            const auto end = Clock::now();
            scriptedSeconds += std::chrono::duration<double> (middle - start).count();
            bareSeconds += std::chrono::duration<double> (end - middle).count();
        }

        if (bareFailed)
            state.SkipWithError ("the bare call failed");

        // Ten iterations make 2,000 calls per side, so 0.002 seconds in total comes out as 1,000
        // ns per call.
        const auto calls = (double) state.iterations() * batch;
        state.counters["scripted_ns"] = benchmark::Counter (1.0e9 * scriptedSeconds / calls);
        state.counters["bare_ns"] = benchmark::Counter (1.0e9 * bareSeconds / calls);
        state.counters["ratio"] = benchmark::Counter (bareSeconds > 0.0 ? scriptedSeconds / bareSeconds : 0.0);
    }
}

BENCHMARK (BM_LookAndFeel_Repaint300ScriptedSliders)->Unit (benchmark::kMillisecond)->MinTime (1.0);
// The time shown for one iteration covers 200 scripted and 200 bare calls together; the per-call
// costs are in the counters.
BENCHMARK (BM_LookAndFeel_ScriptedDrawCallAgainstBareLuaCall)->Unit (benchmark::kMicrosecond);
