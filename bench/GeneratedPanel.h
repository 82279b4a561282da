#pragma once

#include "core/VorelIds.h"
#include "core/VorelFramework.h"

// Saved panel trees the benchmarks generate: a panel with its editor and canvas, a layer, and
// modulators each with a component and a MIDI message.
namespace VorelBench
{
    // The uid of the one layer a generated canvas holds.
    inline const char* const controlsLayerUid = "0000000000000000000000000000000a";

    // A saved panel with an editor whose canvas has the size; named when a name is given.
    inline juce::ValueTree makePanel (const juce::String& name, int width, int height)
    {
        juce::ValueTree panel (Ids::panel);

        if (name.isNotEmpty())
            panel.setProperty (Ids::name, name, nullptr);

        juce::ValueTree editor (Ids::uiPanelEditor);
        editor.setProperty (Ids::uiPanelCanvasRectangle, juce::Rectangle<int> (0, 0, width, height).toString(), nullptr);
        panel.appendChild (editor, nullptr);
        return panel;
    }

    // The editor's layer "Controls" (uid controlsLayerUid) for the components to stand on.
    inline void addControlsLayer (juce::ValueTree& panel)
    {
        juce::ValueTree layer (Ids::uiPanelCanvasLayer);
        layer.setProperty (Ids::uiPanelCanvasLayerName, "Controls", nullptr);
        layer.setProperty (Ids::uiPanelCanvasLayerUid, controlsLayerUid, nullptr);
        layer.setProperty (Ids::uiPanelCanvasLayerIndex, 0, nullptr);
        panel.getChildWithName (Ids::uiPanelEditor).appendChild (layer, nullptr);
    }

    // What a generated modulator is: its name, VST index and value; its component's type and place;
    // its MIDI message's type, number and (above 0) channel.
    struct GeneratedModulator
    {
        juce::String name;
        int index = 0, value = 0;
        juce::String componentType;
        juce::Rectangle<int> bounds;
        int midiType = 0, number = 0, channel = 0;
    };

    // Appends the modulator to the panel; the tree that was added, for further properties (its
    // component and MIDI message are its children).
    inline juce::ValueTree addModulator (juce::ValueTree& panel, const GeneratedModulator& made)
    {
        juce::ValueTree modulator (Ids::modulator);
        modulator.setProperty (Ids::name, made.name, nullptr)
                 .setProperty (Ids::vstIndex, made.index, nullptr)
                 .setProperty (Ids::modulatorValue, made.value, nullptr);

        juce::ValueTree component (Ids::component);
        component.setProperty (Ids::uiType, made.componentType, nullptr)
                 .setProperty (Ids::componentRectangle, made.bounds.toString(), nullptr);
        modulator.appendChild (component, nullptr);

        juce::ValueTree midi (Ids::midi);
        midi.setProperty (Ids::midiMessageType, made.midiType, nullptr);

        if (made.channel > 0)
            midi.setProperty (Ids::midiMessageChannel, made.channel, nullptr);

        midi.setProperty (Ids::midiMessageVorelNumber, made.number, nullptr);
        modulator.appendChild (midi, nullptr);

        panel.appendChild (modulator, nullptr);
        return modulator;
    }

    // A panel of that many sliders on the layer "Controls", named "knob-0" onwards, 30 pixels apart in
    // rows of 40 (26 rows, then the grid starts again), each sending a message of the type on a
    // channel of the sixteen in turn.
    inline juce::ValueTree makeKnobPanel (const juce::String& name, int count, int midiType)
    {
        auto panel = makePanel (name, 1200, 800);
        addControlsLayer (panel);

        for (int i = 0; i < count; ++i)
            addModulator (panel, { "knob-" + juce::String (i), i, i % 128, "uiSlider",
                                   { i % 40 * 30, i / 40 % 26 * 30, 28, 28 }, midiType, i % 128, 1 + i % 16 })
                .getChildWithName (Ids::component)
                .setProperty (Ids::componentLayerUid, controlsLayerUid, nullptr);

        return panel;
    }

    // The start-up benchmark's panel: sliders in a grid of 20 columns, 40 pixels apart.
    inline juce::ValueTree makeSliderGridPanel (int numSliders)
    {
        auto tree = makePanel ("Bench", 800, 600);

        for (int i = 0; i < numSliders; ++i)
            addModulator (tree, { "slider-" + juce::String (i), i, i % 128, "uiSlider",
                                  { (i % 20) * 40, (i / 20) * 40, 40, 40 }, 0, i % 128 });

        return tree;
    }
}
