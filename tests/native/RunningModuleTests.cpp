#include "native/VorelLinux.h"
#include "native/VorelModuleSlots.h"
#include "support/VorelTestHelpers.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <sys/stat.h>

namespace
{
    // Set in the environment of a copy of this runner that is asked to report its own slots.
    const char* const probeVariable = "VOREL_NATIVE_SLOT_PROBE";

    juce::String describe (VorelLinux& native)
    {
        juce::MemoryBlock panel, resources, extra;
        const auto p = native.getDefaultPanel (panel);
        const auto r = native.getDefaultResources (resources);
        const auto e = native.getExtraResource (extra);
        return (p.wasOk() ? panel.toString() : p.getErrorMessage()) + "\n"
             + (r.wasOk() ? resources.toString() : r.getErrorMessage()) + "\n"
             + (e.wasOk() ? extra.toString() : e.getErrorMessage());
    }
}

TEST (NativeRunningModule, IsTheFileThisCodeRunsFrom)
{
    const auto module = VorelLinux::getRunningModuleFile();
    EXPECT_TRUE (module.isAbsolutePath (module.getFullPathName()));
    EXPECT_EQ (module, juce::File ("/proc/self/exe").getLinkedTarget());

    // Without a module set, a native object reads from it; this runner carries no slots.
    VorelLinux native;
    EXPECT_EQ (native.getModuleFile(), module);
    juce::MemoryBlock data;
    EXPECT_EQ (native.getDefaultPanel (data).getErrorMessage(), "Windows Native: FindResource() failed");
}

// A copy of this runner with slots still starts, finds itself from inside and reads its own slots.
TEST (NativeRunningModule, ACopyWithSlotsStartsAndReadsItsOwnSlots)
{
    if (std::getenv (probeVariable) != nullptr)
    {
        // This is the copy: report beside itself what it finds in itself.
        VorelLinux native;
        const auto self = VorelLinux::getRunningModuleFile();
        self.getSiblingFile (self.getFileName() + ".report").replaceWithText (self.getFullPathName() + "\n" + describe (native),
                                                                                false, false, "\n");
        return;
    }

    VorelTest::TemporaryFolder temp;
    const auto copy = temp.folder.getChildFile ("instance");
    ASSERT_TRUE (VorelLinux::getRunningModuleFile().copyFileTo (copy));
    ASSERT_TRUE (VorelModuleSlots::writeSlots (copy, copy, { { VorelLinux::panelSlot, juce::MemoryBlock ("the panel", 9) },
                                                             { VorelLinux::resourcesSlot, juce::MemoryBlock ("its resources", 13) } }).wasOk());
    ::chmod (copy.getFullPathName().toRawUTF8(), 0755);

    ::setenv (probeVariable, "1", 1);
    juce::ChildProcess child;
    const bool started = child.start (juce::StringArray { copy.getFullPathName(),
                                                          "--gtest_filter=NativeRunningModule.ACopyWithSlotsStartsAndReadsItsOwnSlots" }, 0);
    ::unsetenv (probeVariable);
    ASSERT_TRUE (started);
    ASSERT_TRUE (child.waitForProcessToFinish (120000));
    EXPECT_EQ (child.getExitCode(), 0u);

    EXPECT_EQ (copy.getSiblingFile ("instance.report").loadFileAsString(),
               copy.getFullPathName() + "\nthe panel\nits resources\nWindows Native: FindResource() failed");
}
