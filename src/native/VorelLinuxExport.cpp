#include "native/VorelLinux.h"
#include "native/VorelModuleSlots.h"
#include "core/VorelDialogs.h"

#include <sys/stat.h>

namespace
{
    // True when both name the same file: the same path, or the same file reached through a link.
    bool isSameFile (const juce::File& a, const juce::File& b)
    {
        if (a == b)
            return true;

        struct stat sa {}, sb {};
        return ::stat (a.getFullPathName().toRawUTF8(), &sa) == 0
            && ::stat (b.getFullPathName().toRawUTF8(), &sb) == 0
            && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    }

    const juce::String exportPrefix ("Windows Native: exportMeWithNewResource ");
}

juce::Result VorelLinux::exportWithDefaultPanel (VorelPanel* panel, bool restricted)
{
    if (panel == nullptr)
        return juce::Result::fail ("Windows Native: exportWithDefaultPanel got nullptr for panel");

    const auto& exporter = getPanelExporter();
    if (! exporter.exportPanel)
        return juce::Result::fail (exportPrefix + "exportPanel error: "
                                   + juce::String ("panel export is not available").quoted());

    const auto name = exporter.getName ? exporter.getName (*panel) : juce::String();

    return exportInstance (name, [&] (const juce::File& target, juce::MemoryBlock& panelData,
                                      juce::MemoryBlock& resourceData)
    {
        return exporter.exportPanel (*panel, target, panelData, resourceData, restricted);
    });
}

juce::Result VorelLinux::exportInstance (const juce::String& instanceName, const InstanceWriter& writeInstance)
{
    const auto source = getModuleFile();
    const auto extension = source.getFileExtension();

    auto suggestedName = juce::File::createLegalFileName (instanceName);
    if (suggestedName.isEmpty())
        suggestedName = source.getFileNameWithoutExtension();

    auto target = VorelDialogs::get().chooseFileToSave ("Write new instance here",
                                                        source.getSiblingFile (suggestedName + extension),
                                                        "*" + extension);
    if (target == juce::File())
        return juce::Result::fail (exportPrefix + juce::String ("Save file").quoted() + " dialog failed");

    // The copy is the same kind of module as the source: it takes the source's extension (none for the program).
    if (! target.hasFileExtension (extension))
        target = target.withFileExtension (extension);

    // Never the module that is running, nor the file it would be copied from.
    if (isSameFile (target, source) || isSameFile (target, getRunningModuleFile()))
        return juce::Result::fail (exportPrefix + "BeginUpdateResource failed");

    const auto copyFailed = juce::Result::fail (exportPrefix + "can't copy " + source.getFullPathName().quoted()
                                                + " to " + target.getFullPathName().quoted());
    if (! source.existsAsFile())
        return copyFailed;

    juce::MemoryBlock panelData, resourceData;
    const auto error = writeInstance (target, panelData, resourceData);
    if (error.isNotEmpty())
        return juce::Result::fail (exportPrefix + "exportPanel error: " + error.quoted());

    if ((juce::int64) panelData.getSize() > VorelModuleSlots::maxSlotSize
        || (juce::int64) resourceData.getSize() > VorelModuleSlots::maxSlotSize)
        return juce::Result::fail (exportPrefix + "writeResource[panel] failed");

    // Both slots land in one new file that replaces the target at the end: an existing target stays
    // as it was until then, and a failure leaves no half-written copy.
    std::map<int, juce::MemoryBlock> slots;
    slots[panelSlot] = std::move (panelData);
    slots[resourcesSlot] = std::move (resourceData);

    if (VorelModuleSlots::writeSlots (source, target, slots).failed())
        return copyFailed;

    return juce::Result::ok();
}
