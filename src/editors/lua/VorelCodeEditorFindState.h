#pragma once

#include "core/VorelFramework.h"

// What the find bar of a code editor shows when it opens: kept by the method editor, so that every
// code editor tab shares one search. Message thread.
struct VorelCodeEditorFindState
{
    bool matchCase = false;
    bool panelVisible = false;
    juce::String scope { "Current" };
    juce::String target { "Editor" };
    juce::String text;
};
