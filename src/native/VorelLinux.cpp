/*
 * Finds the file of the module this code runs in and reads the default panel, its resources and an
 * extra resource from numbered slots in that file. A module file that has been set takes
 * precedence over the search. The search asks the kernel's mapping list first, then the dynamic
 * linker, then the framework. Each read locates the file again and reports failure through its
 * Result.
 */
#include "native/VorelLinux.h"
#include "native/VorelModuleSlots.h"

#include <dlfcn.h>
#include <cinttypes>
#include <cstdio>

VorelLinux::VorelLinux (VorelManager& ownerToUse)
    : owner (&ownerToUse)
{
}

VorelLinux::VorelLinux() = default;

juce::File VorelLinux::getModuleFile() const
{
    return moduleFile != juce::File() ? moduleFile : getRunningModuleFile();
}

juce::File VorelLinux::getRunningModuleFile()
{
    // The mapping that holds this function names the module's file as the kernel resolved it, which
    // stays right when the program was started through a relative path or PATH and the working
    // folder changed since.
    const auto here = (std::uintptr_t) (void*) &VorelLinux::getRunningModuleFile;

    juce::FileInputStream maps (juce::File ("/proc/self/maps"));
    if (maps.openedOk())
    {
        while (! maps.isExhausted())
        {
            const auto line = maps.readNextLine();
            std::uintmax_t start = 0, end = 0;
            // Filled by %n, which sscanf does not count in its result, so the check for 2 covers
            // just the two addresses. It stays 0 when the line ends before the inode.
            int pathStart = 0;

            // start-end perms offset dev inode path
            if (std::sscanf (line.toRawUTF8(), "%" SCNxMAX "-%" SCNxMAX " %*s %*s %*s %*s %n", &start, &end, &pathStart) < 2
                || pathStart <= 0)
                continue;

            // The end address is exclusive, as the next mapping may start there.
            if (here >= start && here < end)
            {
                // Takes the rest of the line because a path may contain blanks.
                const auto path = juce::String (juce::CharPointer_UTF8 (line.toRawUTF8() + pathStart)).trim();
                if (juce::File::isAbsolutePath (path))
                    return juce::File (path);
                // Mappings do not overlap, so no later line can match; the linker is asked
                // instead.
                break;
            }
        }
    }

    // The linker may report the name as it was given at load time, so a relative one is resolved
    // against the present working folder. An absolute name passes through getChildFile unchanged.
    Dl_info info {};
    if (dladdr ((void*) &VorelLinux::getRunningModuleFile, &info) != 0 && info.dli_fname != nullptr
        && info.dli_fname[0] != 0)
        return juce::File::getCurrentWorkingDirectory().getChildFile (juce::CharPointer_UTF8 (info.dli_fname));

    return juce::File::getSpecialLocation (juce::File::currentExecutableFile);
}

juce::Result VorelLinux::readResource (int slotId, juce::MemoryBlock& data) const
{
    const auto module = getModuleFile();

    // The texts name Windows calls, but what they report here is the outcome of reading a slot
    // from the module's file. Any status not listed counts as a failed load.
    switch (VorelModuleSlots::readSlot (module, slotId, data))
    {
        case VorelModuleSlots::ReadStatus::found:
            return juce::Result::ok();
        case VorelModuleSlots::ReadStatus::moduleUnreadable:
            return juce::Result::fail ("Windows Native: GetModuleHandle() for: " + module.getFullPathName().quoted()
                                       + " failed");
        case VorelModuleSlots::ReadStatus::absent:
            return juce::Result::fail ("Windows Native: FindResource() failed");
        case VorelModuleSlots::ReadStatus::corrupt:
        default:
            return juce::Result::fail ("Windows Native: LoadResource() failed");
    }
}

juce::Result VorelLinux::getDefaultPanel (juce::MemoryBlock& data)
{
    return readResource (panelSlot, data);
}

juce::Result VorelLinux::getDefaultResources (juce::MemoryBlock& data)
{
    return readResource (resourcesSlot, data);
}

juce::Result VorelLinux::getExtraResource (juce::MemoryBlock& data)
{
    return readResource (extraSlot, data);
}
