#pragma once

#include "core/VorelFramework.h"

// Document-tree helpers shared by the windows, the manager and the canvas. Stateless; the caller
// owns the trees for the duration of a call (message thread in practice).

// Sets the source's properties on the destination (all of them, or only those whose name starts
// with the prefix, case-sensitive), visiting them from the last to the first, without undo.
// Properties the copy does not touch and all children stay as they are.
void copyValueTreeProperties (const juce::ValueTree& source, juce::ValueTree destination,
                              const juce::String& prefix = {});

// Merges a saved tree into the destination without undo: every property of the source set on it
// (first to last) and a copy of every child appended. A source that is not valid changes nothing.
void mergeSavedValueTree (const juce::ValueTree& source, juce::ValueTree destination);

// The tree as an XML document in UTF-8 with its declaration, "\r\n" line breaks and attributes
// wrapped at 60 columns; empty when the tree is not valid.
juce::String valueTreeToXmlText (const juce::ValueTree& tree);
