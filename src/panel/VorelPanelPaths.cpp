#include "panel/VorelPanelPaths.h"
#include "core/VorelTextHelpers.h"

juce::String VorelPanelPaths::withLocalSeparators (const juce::String& storedPath)
{
    const auto separator = juce::File::getSeparatorString();
    return storedPath.replace ("\\", separator).replace ("/", separator);
}

bool VorelPanelPaths::isAbsoluteStoredPath (const juce::String& storedPath)
{
    return storedPath.startsWithChar ('/') || storedPath.startsWithChar ('\\') || storedPath[1] == ':';
}

juce::File VorelPanelPaths::resolveInside (const juce::File& folder, const juce::String& storedPath)
{
    if (folder == juce::File() || storedPath.trim().isEmpty())
        return {};

    // A drive letter means nothing here and never lies inside the folder.
    if (storedPath[1] == ':')
        return {};

    juce::StringArray parts;
    parts.addTokens (storedPath, "\\/", {});
    parts.removeEmptyStrings (false);

    // "." and ".." are resolved here, component by component: the framework's join resolves them only
    // at the start, and a ".." further on would climb out behind a path that looks inside.
    juce::StringArray resolved;

    for (const auto& part : parts)
    {
        if (part == ".")
            continue;

        if (part == "..")
        {
            if (resolved.isEmpty())
                return {};

            resolved.remove (resolved.size() - 1);
            continue;
        }

        resolved.add (part);
    }

    if (isAbsoluteStoredPath (storedPath))
    {
        const auto file = juce::File (juce::File::getSeparatorString() + resolved.joinIntoString (juce::File::getSeparatorString()));
        return file.isAChildOf (folder) ? file : juce::File();
    }

    if (resolved.isEmpty())
        return {};

    // Joined as text: the framework's join would take a first component "~" for a home folder.
    const juce::File file (folder.getFullPathName() + juce::File::getSeparatorString()
                           + resolved.joinIntoString (juce::File::getSeparatorString()));
    return file.isAChildOf (folder) ? file : juce::File();
}

juce::String VorelPanelPaths::lastComponent (const juce::String& storedPath)
{
    return storedPath.fromLastOccurrenceOf ("\\", false, false).fromLastOccurrenceOf ("/", false, false);
}

juce::String VorelPanelPaths::legaliseName (const juce::String& name)
{
    return legaliseFileNameComponent (name, {});
}
