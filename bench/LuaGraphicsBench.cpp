// Script drawing: a custom component's paint callback drawing a 240 by 64 synthesizer display (text
// rows and a grid of filled cells), as a panel repaints it 30 times a second. Goal: under 2 ms per
// frame, and within 3x of the same drawing done in C++, measured side by side in the same run.
#include "components/VorelPanelCanvas.h"
#include "components/VorelCustomComponent.h"
#include "editors/VorelPanelEditor.h"
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaMethodManager.h"
#include "core/VorelIds.h"
#include "HeadlessManager.h"
#include <benchmark/benchmark.h>
#include <chrono>

namespace
{
    // Draws one display twice per iteration, first through the custom component's Lua paint
    // callback and then through direct juce::Graphics calls, each into its own image. The script's
    // colours, font, text and cell flags are made once by the set-up code, and the C++ font and
    // flags before the loop, so neither side builds them while being timed. The set-up code has to
    // run before the first paint because the callback reads those globals. Two running totals of
    // seconds feed the counters at the end.
    constexpr int displayWidth = 240, displayHeight = 64;
    constexpr int numCells = 240;

    const char* const rows[] = { "PROG 012  Grand Piano   ", "LAYER 1   KEYS 21-108   ",
                                 "VOL 127   PAN C   TR +0 ", "FX  Chorus > Reverb    " };

    // Lua tables start at 1, so cell i is kept at cells[i + 1]. Since 7 leaves 1 when divided by
    // 3, cells 0, 3, 6 and so on stay empty and 160 of the 240 are filled, the same pattern as the
    // C++ array.
    const char* const setUpCode =
        "background = Colour (0xff2398fa)\n"
        "foreground = Colour (0xffffffff)\n"
        "displayFont = Font (9, Font.plain)\n"
        "leftMiddle = Justification (Justification.centredLeft)\n"
        "rows = { 'PROG 012  Grand Piano   ', 'LAYER 1   KEYS 21-108   ', 'VOL 127   PAN C   TR +0 ', 'FX  Chorus > Reverb    ' }\n"
        "cells = {}\n"
        "for i = 0, 239 do cells[i + 1] = (i * 7) % 3 ~= 0 end\n";

    // The text rows start at y 0, 10, 20 and 30 and end where the grid begins, at 40. Cells stand
    // 60 to a row, 4 pixels apart across and 6 down, so cell 61 lands at x 4, y 46. Division in
    // the script can give a fraction, hence math.floor where the C++ version divides integers.
    const char* const paintCode =
        "function paintDisplay (c, g)\n"
        "  g:fillAll (background)\n"
        "  g:setColour (foreground)\n"
        "  g:setFont (displayFont)\n"
        "  for i = 1, 4 do g:drawText (rows[i], 2, (i - 1) * 10, 236, 10, leftMiddle, false) end\n"
        "  for i = 0, 239 do\n"
        "    if cells[i + 1] then g:fillRect ((i % 60) * 4, 40 + math.floor (i / 60) * 6, 3, 5) end\n"
        "  end\n"
        "end\n";

    // The same display drawn in C++.
    void paintDisplay (juce::Graphics& g, const juce::Font& font, const bool* cells)
    {
        g.fillAll (juce::Colour (0xff2398fa));
        g.setColour (juce::Colour (0xffffffff));
        g.setFont (font);

        for (int i = 0; i < 4; ++i)
            g.drawText (rows[i], 2, i * 10, 236, 10, juce::Justification::centredLeft, false);

        for (int i = 0; i < numCells; ++i)
            if (cells[i])
                g.fillRect ((i % 60) * 4, 40 + (i / 60) * 6, 3, 5);
    }

    void BM_Lua_CustomPaintDisplay (benchmark::State& state)
    {
        VorelBench::HeadlessManager bench;
        auto& panel = *bench.manager->addPanel ({});
        auto& canvas = *panel.getEditor (true)->getCanvas();
        auto& custom = dynamic_cast<VorelCustomComponent&> (*canvas.addComponentOfType (Ids::uiCustomComponent, { 0, 0 }, nullptr));
        custom.setSize (displayWidth, displayHeight);

        auto& lua = *panel.getLuaManager();
        if (! lua.runCode (setUpCode, "setUp"))
        {
            state.SkipWithError (lua.getLastError().toRawUTF8());
            return;
        }

        lua.getMethodManager().addMethod ({}, "paintDisplay", paintCode, {}, juce::Uuid(), false);
        custom.setProperty (Ids::uiCustomPaintCallback, "paintDisplay", false);

        bool cells[numCells];
        for (int i = 0; i < numCells; ++i)
            cells[i] = (i * 7) % 3 != 0;

        const juce::Font font (9.0f, juce::Font::plain);
        // Both images are reused for every frame: the opaque fillAll that opens each drawing
        // covers the previous one.
        juce::Image scriptImage (juce::Image::ARGB, displayWidth, displayHeight, true);
        juce::Image nativeImage (juce::Image::ARGB, displayWidth, displayHeight, true);
        double scriptSeconds = 0.0, nativeSeconds = 0.0;

        using Clock = std::chrono::steady_clock;

        for (auto _ : state)
        {
            const auto start = Clock::now();
            {
                // The block ends the Graphics object before the clock is read, so its creation and
                // destruction count towards its own side.
                juce::Graphics g (scriptImage);
                custom.paint (g);
            }
            const auto middle = Clock::now();
            {
                juce::Graphics g (nativeImage);
                paintDisplay (g, font, cells);
            }
            const auto end = Clock::now();

            scriptSeconds += std::chrono::duration<double> (middle - start).count();
            nativeSeconds += std::chrono::duration<double> (end - middle).count();
        }

        // Both pictures must be the same display, or the comparison means nothing.
        if (scriptImage.getPixelAt (5, 45) != nativeImage.getPixelAt (5, 45)
             || scriptImage.getPixelAt (0, 63) != nativeImage.getPixelAt (0, 63))
            state.SkipWithError ("the script drew another picture");

        const auto frames = (double) state.iterations();
        state.counters["script_ms"] = benchmark::Counter (1000.0 * scriptSeconds / frames);
        state.counters["cpp_ms"] = benchmark::Counter (1000.0 * nativeSeconds / frames);
        state.counters["ratio"] = benchmark::Counter (nativeSeconds > 0.0 ? scriptSeconds / nativeSeconds : 0.0);
        // The share of each second that 30 script frames take: 2 ms per frame gives 0.06.
        state.counters["fps30_budget_used"] = benchmark::Counter (scriptSeconds / frames * 30.0);
    }
}

BENCHMARK (BM_Lua_CustomPaintDisplay)->Unit (benchmark::kMillisecond);
