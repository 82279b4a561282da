/*
 * Runs the embedding tool as a separate process and checks its effect on a module file. The good
 * run writes two slots and reads them back through VorelModuleSlots, then through the tool's own
 * listing. The bad runs must end with an error and leave the module's bytes unchanged. Small text
 * files in a temporary folder take the place of real modules and payloads.
 */
#include "native/VorelModuleSlots.h"
#include "support/VorelTestHelpers.h"
#include <gtest/gtest.h>

namespace
{
    struct Run
    {
        // Stays -1 when the tool doesn't start or doesn't finish in time, so neither can pass for
        // a successful run.
        int exitCode = -1;
        juce::String output;
    };

    Run runTool (const juce::StringArray& arguments)
    {
        juce::StringArray command { VOREL_EMBED_PATH };
        command.addArray (arguments);

        juce::ChildProcess tool;
        Run run;
        if (tool.start (command))
        {
            // The output is read to its end before the wait, because a child that fills the pipe
            // blocks until someone reads it and would never finish.
            run.output = tool.readAllProcessOutput();
            if (tool.waitForProcessToFinish (60000))
                run.exitCode = (int) tool.getExitCode();
        }
        return run;
    }
}

// The build embeds an instance with this tool: it writes the slots as the native layer reads them.
TEST (NativeEmbedTool, WritesSlotsIntoABuiltModule)
{
    VorelTest::TemporaryFolder temp;
    const auto module = temp.folder.getChildFile ("Mirovo");
    module.replaceWithText ("program bytes");
    const auto panel = temp.folder.getChildFile ("panel.slot");
    panel.replaceWithText ("compressed panel");
    const auto resources = temp.folder.getChildFile ("resources.slot");
    resources.replaceWithText ("compressed resources");

    // The module comes first, then "--slot", an id and a payload file for each slot, so one call
    // can write several.
    const auto run = runTool ({ module.getFullPathName(), "--slot", "1040", panel.getFullPathName(),
                                "--slot", "1041", resources.getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.output;

    juce::MemoryBlock data;
    ASSERT_EQ (VorelModuleSlots::readSlot (module, 1040, data), VorelModuleSlots::ReadStatus::found);
    EXPECT_EQ (data.toString(), "compressed panel");
    ASSERT_EQ (VorelModuleSlots::readSlot (module, 1041, data), VorelModuleSlots::ReadStatus::found);
    EXPECT_EQ (data.toString(), "compressed resources");
    // The size counts the program without its slots, so it is still the 13 bytes of "program
    // bytes" after both were added.
    EXPECT_EQ (VorelModuleSlots::getModuleSize (module), (juce::int64) juce::String ("program bytes").length());

    const auto list = runTool ({ module.getFullPathName(), "--list" });
    EXPECT_EQ (list.exitCode, 0);
    juce::StringArray lines;
    lines.addLines (list.output);
    // A listed line is the id and the payload's size in bytes: "compressed panel" has 16 and
    // "compressed resources" 20. Whole lines are compared, so a longer number that merely contains
    // these would not match.
    EXPECT_TRUE (lines.contains ("1040 16")) << list.output;
    EXPECT_TRUE (lines.contains ("1041 20")) << list.output;
}

TEST (NativeEmbedTool, BadArgumentsLeaveTheModuleAlone)
{
    VorelTest::TemporaryFolder temp;
    const auto module = temp.folder.getChildFile ("Mirovo");
    module.replaceWithText ("program bytes");
    const auto payload = temp.folder.getChildFile ("payload");
    payload.replaceWithText ("data");

    // The rows go wrong in turn by having no action, no payload, an id that is not a number, is
    // zero or is too large, a payload that doesn't exist, a misspelt option and a module that
    // doesn't exist.
    const juce::StringArray cases[] = {
        { module.getFullPathName() },
        { module.getFullPathName(), "--slot", "1040" },
        { module.getFullPathName(), "--slot", "panel", payload.getFullPathName() },
        { module.getFullPathName(), "--slot", "0", payload.getFullPathName() },
        { module.getFullPathName(), "--slot", "99999999999", payload.getFullPathName() },
        { module.getFullPathName(), "--slot", "1040", temp.folder.getChildFile ("missing").getFullPathName() },
        { module.getFullPathName(), "--slots", "1040", payload.getFullPathName() },
        { temp.folder.getChildFile ("no-module").getFullPathName(), "--slot", "1040", payload.getFullPathName() },
    };

    for (auto& arguments : cases)
    {
        const auto run = runTool (arguments);
        EXPECT_NE (run.exitCode, 0) << arguments.joinIntoString (" ");
        EXPECT_EQ (module.loadFileAsString(), "program bytes") << arguments.joinIntoString (" ");
        // A missing module must not be created by the attempt to write to it.
        EXPECT_FALSE (temp.folder.getChildFile ("no-module").exists());
    }
}
