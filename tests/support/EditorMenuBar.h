#pragma once

#include "core/VorelFramework.h"

namespace VorelTest
{
    // The menu bar of MirovoEditor's window as the framework lays it out: each item as wide as its
    // text in a font 0.7 times the bar's height, plus the bar's height.
    struct EditorMenuBar
    {
        static constexpr int height = 24;

        static juce::Point<int> itemCentre (int index)
        {
            return itemCentre ({ "File", "Edit", "View", "Panel", "MIDI", "Programs", "Tools", "Help" }, index);
        }

        // The same for another bar of that height, such as a tool window's.
        static juce::Point<int> itemCentre (const juce::StringArray& names, int index)
        {
            const juce::Font font ((float) height * 0.7f);
            int x = 0;
            for (int i = 0; i < index; ++i)
                x += font.getStringWidth (names[i]) + height;
            return { x + (font.getStringWidth (names[index]) + height) / 2, height / 2 };
        }
    };
}
