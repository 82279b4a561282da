// Dragging a selection of 100 components across a canvas of 300 (goal: each drag step with its
// repaint under 16 ms, one frame at 60 Hz). One iteration is one drag step: the canvas moves the
// selection by the next offset, through the same drag entry a mouse drag takes, and the whole
// canvas is painted.
#include "components/VorelPanelCanvas.h"
#include "components/VorelComponent.h"
#include "components/VorelComponentSelection.h"
#include "editors/VorelPanelEditor.h"
#include "panel/VorelPanel.h"
#include "midi/VorelModulator.h"
#include "core/VorelIds.h"
#include "HeadlessManager.h"
#include "GeneratedPanel.h"
#include <benchmark/benchmark.h>

static void BM_Canvas_DragSelectionOf100Among300 (benchmark::State& state)
{
    auto saved = VorelBench::makePanel ({}, 1200, 800);
    saved.getChildWithName (Ids::uiPanelEditor).setProperty (Ids::uiPanelEditMode, true, nullptr);
    VorelBench::addControlsLayer (saved);

    for (int i = 0; i < 300; ++i)
        VorelBench::addModulator (saved, { "slider-" + juce::String (i), i, i % 128, "uiSlider",
                                           { (i % 20) * 60, (i / 20) * 50, 56, 46 }, 0, i % 128 })
            .getChildWithName (Ids::component)
            .setProperty (Ids::componentLayerUid, VorelBench::controlsLayerUid, nullptr);

    VorelBench::HeadlessManager bench;
    auto* panel = bench.manager->addPanel (saved);
    auto& editor = dynamic_cast<VorelPanelEditor&> (*panel->getEditor (true));
    auto& canvas = *editor.getCanvas();
    auto& selection = *editor.getSelection();

    for (int i = 0; i < 100; ++i)
        selection.addToSelection (panel->getModulatorByIndex (i * 3)->getComponent());

    canvas.startDraggingComponents();
    juce::Image image (juce::Image::ARGB, 1200, 800, true);
    int step = 0;

    for (auto _ : state)
    {
        // Back and forth across the canvas, snapped to the grid as a drag is.
        const int offset = (step++ % 64) * 8;
        canvas.dragSelectedComponents (offset, offset / 2, true);
        juce::Graphics g (image);
        canvas.paintEntireComponent (g, false);
        benchmark::DoNotOptimize (image.getPixelAt (600, 400));
    }

    state.counters["selected"] = (double) selection.getNumSelected();
    state.counters["components"] = (double) panel->getNumModulators();
}

BENCHMARK (BM_Canvas_DragSelectionOf100Among300)->Unit (benchmark::kMillisecond);
