// The test runner's entry: the framework is initialised once for every test, as the program does.
#include "core/VorelFramework.h"
#include "support/AnsweringDialogs.h"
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
    testing::UnitTest::GetInstance()->listeners().Append (new AnsweringDialogsForEveryTest());
    return RUN_ALL_TESTS();
}
