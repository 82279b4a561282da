// The test runner's entry: the framework is initialised once for every test, as the program does.
#include "core/VorelFramework.h"
#include "support/AnsweringDialogs.h"
#include "support/IgnoredXErrors.h"
#include "support/RecordingLauncher.h"
#include <gtest/gtest.h>

// Every test starts with dialogs that answer at once, so that nothing headless ever blocks, and with
// a launcher that only records, so that no test opens a browser.
class AnsweringDialogsForEveryTest : public testing::EmptyTestEventListener
{
    void OnTestStart (const testing::TestInfo&) override
    {
        VorelTest::installAnsweringDialogs();
        VorelTest::installRecordingLauncher();
    }

    void OnTestEnd (const testing::TestInfo&) override
    {
        VorelTest::installAnsweringDialogs();
        VorelTest::installRecordingLauncher();
    }
};

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI framework;

    // The runner hosts windows as a plug-in's host does, and without a window manager the framework
    // asks for properties of atoms nobody made yet (a fresh display has no WM_STATE): the host's
    // part is to ignore those errors, or the first window of a run ends the whole runner.
    const VorelTest::IgnoredXErrors ignored;
    testing::UnitTest::GetInstance()->listeners().Append (new AnsweringDialogsForEveryTest());
    return RUN_ALL_TESTS();
}
