#pragma once

#include "core/VorelFramework.h"

// Paths and names that come from panel files (method source paths, group and method names, resource
// file names and source files) turned into files, confined to the folder they belong in: a stored
// path may use either separator, may be relative to its folder or absolute, and gives no file at all
// when it leads outside the folder. Names become one plain file-name component. Any thread.
class VorelPanelPaths
{
public:
    // A stored path with the separators of this system ("\" and "/" both read as separators).
    static juce::String withLocalSeparators (const juce::String& storedPath);

    // Absolute as stored: beginning with a separator, or a drive letter and ":".
    static bool isAbsoluteStoredPath (const juce::String& storedPath);

    // The file the stored path names inside the folder (relative to it, or absolute and inside it);
    // an empty file when the path is empty, the folder is unset or the file would lie outside it.
    static juce::File resolveInside (const juce::File& folder, const juce::String& storedPath);

    // The last component of a stored path ("a\b\c.png" gives "c.png").
    static juce::String lastComponent (const juce::String& storedPath);

    // One plain file-name component made from any name ("" when nothing usable is left).
    static juce::String legaliseName (const juce::String& name);
};
