// The ALSA library's own error messages reach the log, each once, instead of the library's own
// printing.
#include "midi/MidiTestSupport.h"
#include "midi/VorelAlsaErrors.h"
#include <gtest/gtest.h>

#include <alsa/asoundlib.h>
#include <fcntl.h>
#include <unistd.h>

namespace
{
    // Everything written to the process's error output while the object lives, read back after.
    struct CapturedStandardError
    {
        CapturedStandardError()
        {
            std::fflush (stderr);
            saved = dup (2);
            const int fd = open (file.getFullPathName().toRawUTF8(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
            dup2 (fd, 2);
            close (fd);
        }

        juce::String finish()
        {
            std::fflush (stderr);
            dup2 (saved, 2);
            close (saved);
            return file.loadFileAsString();
        }

        juce::TemporaryFile temporary;
        juce::File file = temporary.getFile();
        int saved = -1;
    };
}

TEST (MidiAlsaErrors, TheLibrarysMessagesGoToTheLogOnce)
{
    MidiTest::LogCapture capture;
    VorelAlsaErrors::install();
    VorelAlsaErrors::install();

    // An unknown port name fails on every machine, sound hardware or not.
    CapturedStandardError terminal;
    for (int i = 0; i < 4; ++i)
    {
        snd_pcm_t* pcm = nullptr;
        EXPECT_LT (snd_pcm_open (&pcm, "mirovo_no_such_port", SND_PCM_STREAM_PLAYBACK, 0), 0);
    }
    const auto printed = terminal.finish();

    // The terminal sees only the log's own copy of the line (it writes every line to the debugger
    // output), once, not the library's four.
    juce::StringArray printedLines;
    printedLines.addLines (printed);
    int printedCount = 0;
    for (auto& line : printedLines)
        printedCount += line.contains ("mirovo_no_such_port") ? 1 : 0;
    EXPECT_EQ (1, printedCount) << printed;

    const auto lines = capture.delivered();
    int alsaLines = 0;
    for (auto& line : lines)
        if (line.contains ("mirovo_no_such_port"))
        {
            ++alsaLines;
            EXPECT_TRUE (line.startsWith ("[WARN    ] ALSA lib ")) << line;
        }

    EXPECT_EQ (1, alsaLines) << lines.joinIntoString ("\n");
}

TEST (MidiAlsaErrors, AMessageWithoutALogIsKeptForLater)
{
    const juce::String message ("ALSA lib test.c:1:(nowhere) a message before the log");
    // A log some other test left behind (the processor's lives until shutdown) would take it.
    if (VorelLog::instance.load() == nullptr)
        EXPECT_FALSE (VorelAlsaErrors::route (message)) << "no log yet";

    MidiTest::LogCapture capture;
    EXPECT_TRUE (VorelAlsaErrors::route (message)) << "still new once a log exists";
    EXPECT_FALSE (VorelAlsaErrors::route (message));
    EXPECT_EQ (1, capture.delivered().size());
}
