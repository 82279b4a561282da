#pragma once

#include "HeadlessManager.h"
#include "GeneratedPanel.h"
#include "panel/VorelPanel.h"

namespace VorelBench
{
    // A panel of 300 sliders in a grid, saved once as a panel file (the start-up benchmark's panel).
    // Each slider's modulator carries its component (a modulator without one is refused when the
    // panel opens).
    inline juce::File sliderPanelFile()
    {
        static const auto file = []
        {
            auto tree = makeSliderGridPanel (300);
            HeadlessManager headless;
            auto* panel = headless.manager->addPanel (tree);
            const auto path = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("vorel-bench-300.panel");
            VorelPanel::savePanelXml (path, panel, false);
            return path;
        }();
        return file;
    }
}
