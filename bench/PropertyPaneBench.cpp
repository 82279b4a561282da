// Property pane costs: selecting one component of a panel of 1,000 (and of 10,000) modulators until
// the "General" tab shows its rows (goal: under 100 ms), and selecting 100 components at once until
// the merged view shows (goal: under 300 ms).
#include "application/VorelManager.h"
#include "components/VorelComponent.h"
#include "components/VorelComponentSelection.h"
#include "editors/VorelPanelEditor.h"
#include "editors/VorelPanelProperties.h"
#include "editors/VorelPanelComponentProperties.h"
#include "panel/VorelPanel.h"
#include "midi/VorelModulator.h"
#include "core/VorelIds.h"
#include "HeadlessManager.h"
#include "GeneratedPanel.h"
#include <benchmark/benchmark.h>

namespace
{
    juce::ValueTree makePanelTree (int sliders)
    {
        auto panel = VorelBench::makePanel ({}, 1200, 800);
        panel.getChildWithName (Ids::uiPanelEditor).setProperty (Ids::uiPanelEditMode, true, nullptr);
        VorelBench::addControlsLayer (panel);

        for (int i = 0; i < sliders; ++i)
            VorelBench::addModulator (panel, { "slider-" + juce::String (i), i, i % 128, "uiSlider",
                                               { (i % 20) * 60, ((i / 20) % 13) * 60, 56, 56 }, 0, i % 128 })
                .getChildWithName (Ids::component)
                .setProperty (Ids::componentLayerUid, VorelBench::controlsLayerUid, nullptr);

        return panel;
    }

    // Selects `count` components starting at a different one each round and waits for the
    // "General" tab to show what is selected; the selection is emptied untimed between rounds.
    void selectAndShow (benchmark::State& state, int modulators, int count)
    {
        VorelBench::HeadlessManager bench;
        auto* panel = bench.manager->addPanel (makePanelTree (modulators));
        auto& editor = dynamic_cast<VorelPanelEditor&> (*panel->getEditor (true));
        editor.setSize (1500, 900);
        auto& selection = *editor.getSelection();
        auto& general = *editor.getPropertyPane()->getComponentProperties();
        int round = 0;

        for (auto _ : state)
        {
            state.PauseTiming();
            selection.deselectAll();
            selection.dispatchPendingMessages();
            const int first = (round++ * 37) % (modulators - count);
            state.ResumeTiming();

            for (int i = 0; i < count; ++i)
                selection.addToSelection (panel->getModulatorByIndex (first + i)->getComponent());

            selection.dispatchPendingMessages();
            benchmark::DoNotOptimize (general.getSectionNames().size());
        }

        state.counters["rows"] = (double) general.getRowIdentifiers ("Component").size();
    }
}

static void BM_PropertyPane_SelectOneOf1000 (benchmark::State& state)    { selectAndShow (state, 1000, 1); }
static void BM_PropertyPane_SelectOneOf10000 (benchmark::State& state)   { selectAndShow (state, 10000, 1); }
static void BM_PropertyPane_Select100Of1000 (benchmark::State& state)    { selectAndShow (state, 1000, 100); }

BENCHMARK (BM_PropertyPane_SelectOneOf1000)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PropertyPane_SelectOneOf10000)->Unit (benchmark::kMillisecond)->Iterations (20);
BENCHMARK (BM_PropertyPane_Select100Of1000)->Unit (benchmark::kMillisecond);
