// The waveform view: its defaults and look, a generated WAV file loaded and drawn, audio built by a
// script and saved, the sample rate it saves with before any audio set one, saves that fail and keep
// the file that was there, the menu, drops and the script members.
#include "components/ComponentTestSupport.h"
#include "components/VorelWaveform.h"
#include "components/VorelComponentTypeManager.h"
#include "support/AnsweringDialogs.h"
#include "support/VorelTestHelpers.h"

namespace
{
    struct ComponentWaveform : public ::testing::Test, public CanvasTest::SendingCanvas
    {
        AnsweringDialogs& dialogs = VorelTest::installAnsweringDialogs();

        ~ComponentWaveform() override   { VorelDialogs::set (nullptr); }

        VorelWaveform& makeWaveform()   { return make<VorelWaveform> (Ids::uiWaveform); }

        // A mono 16-bit WAV file of one second at 8 kHz: a square wave of amplitude 0.5 at 1 kHz, so that
        // every pixel's stretch of it reaches both levels.
        juce::File writeSquareWave (const juce::String& name)
        {
            const auto file = folder.folder.getChildFile (name);
            juce::AudioBuffer<float> audio (1, 8000);

            for (int i = 0; i < audio.getNumSamples(); ++i)
                audio.setSample (0, i, (i / 4) % 2 == 0 ? 0.5f : -0.5f);

            auto stream = std::make_unique<juce::FileOutputStream> (file);
            std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (stream.get(), 8000.0, 1, 16, {}, 0));
            jassert (writer != nullptr);
            stream.release();
            writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
            return file;
        }

        struct ReadBack
        {
            double sampleRate = 0;
            juce::AudioBuffer<float> audio;
        };

        static ReadBack readBack (const juce::File& file)
        {
            ReadBack result;
            juce::WavAudioFormat wav;
            std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));

            if (reader != nullptr)
            {
                result.sampleRate = reader->sampleRate;
                result.audio.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
                reader->read (&result.audio, 0, (int) reader->lengthInSamples, 0, true, true);
            }

            return result;
        }

        static juce::AudioBuffer<float> constantBlock (int channels, int samples, float value)
        {
            juce::AudioBuffer<float> block (channels, samples);

            for (int c = 0; c < channels; ++c)
                juce::FloatVectorOperations::fill (block.getWritePointer (c), value, samples);

            return block;
        }

        bool waitUntilLoaded (VorelWaveform& waveform)
        {
            return VorelTest::runMessageLoopUntil ([&] { return waveform.isFullyLoaded() && waveform.getTotalLength() > 0.0; });
        }
    };
}

TEST_F (ComponentWaveform, ANewWaveformHasItsSizeDefaultsAndLook)
{
    auto& waveform = makeWaveform();
    EXPECT_EQ (Ids::uiWaveform, VorelComponentTypeManager::getComponentType (&waveform));
    EXPECT_EQ (juce::Rectangle<int> (0, 0, 256, 128), waveform.getLocalBounds());
    EXPECT_EQ (juce::String(), waveform.getComponentText());
    EXPECT_EQ (1.0, waveform.getComponentValue());
    EXPECT_EQ (1, waveform.getComponentMidiValue());
    EXPECT_EQ (VorelWaveform::defaultSampleRate, waveform.getSampleRate());
    EXPECT_EQ (1, waveform.getCurrentAudioBuffer().getNumChannels());
    EXPECT_EQ (0, waveform.getCurrentAudioBuffer().getNumSamples());
    EXPECT_EQ (1.0, (double) waveform.getProperty (Ids::uiWaveFormDrawSecondsEnd));

    // An empty thumbnail counts as loaded: every item is offered.
    juce::StringArray items;
    const auto menu = waveform.getComponentPopupMenu();
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        items.add (juce::String (it.getItem().itemID) + " " + it.getItem().text + (it.getItem().isEnabled ? "" : " (off)"));
    EXPECT_EQ (juce::StringArray ({ "0 Waveform", "4096 Load from file", "4097 Edit shape", "4098 Save to file" }), items);

    // The background runs from its top colour to its bottom colour inside a black outline; the
    // gradient spans the usable height from the component's top, so below the label it starts a
    // little darker and ends in the bottom colour before the bottom.
    const auto area = waveform.getUsableRect();
    const auto image = waveform.createComponentSnapshot (waveform.getLocalBounds(), true, 1.0f);
    const auto top = juce::Colour (0x79ffffff).interpolatedWith (juce::Colour (0x79a0a0a0), (float) (area.getY() + 2) / (float) area.getHeight());
    EXPECT_TRUE (CanvasTest::near (top, image.getPixelAt (128, area.getY() + 2), 3))
        << image.getPixelAt (128, area.getY() + 2).toString() << " " << top.toString();
    EXPECT_TRUE (CanvasTest::near (juce::Colour (0x79a0a0a0), image.getPixelAt (128, area.getBottom() - 2), 6))
        << image.getPixelAt (128, area.getBottom() - 2).toString();
    EXPECT_TRUE (CanvasTest::near (juce::Colours::black, image.getPixelAt (0, area.getCentreY())));
    EXPECT_TRUE (CanvasTest::near (juce::Colours::black, image.getPixelAt (128, area.getY())));

    waveform.handlePopupMenuResult (4097);
    ASSERT_EQ (1, dialogs.count ("message"));
    EXPECT_EQ (juce::String ("Not implemented yet :("), dialogs.asked.back().text);
}

TEST_F (ComponentWaveform, AGeneratedWavFileLoadsAndIsDrawn)
{
    addMethod ("changed", "function changed(w)\n"
                          "  sources = (sources or 0) + 1\n"
                          "  channels = w:getNumChannels()\n"
                          "end\n");
    addMethod ("drawn",   "function drawn(w)\n"
                          "  pictures = (pictures or 0) + 1\n"
                          "  peak = w:getApproximatePeak()\n"
                          "  low, high = w:getApproximateMinMax(0, 1, 0, 0, 0)\n"
                          "  loaded = w:isFullyLoaded() and 1 or 0\n"
                          "end\n");
    auto& waveform = makeWaveform();
    waveform.setProperty (Ids::uiWaveFormSourceChangedCallback, "changed", false);
    waveform.setProperty (Ids::uiWaveFormThumbnailChangedCallback, "drawn", false);
    waveform.setProperty (Ids::uiWaveFormDrawSecondsEnd, -1.0, false);

    const auto file = writeSquareWave ("square.wav");
    ASSERT_TRUE (waveform.loadFromFile (file.getFullPathName()));
    ASSERT_TRUE (waitUntilLoaded (waveform));
    VorelTest::runMessageLoopUntilIdle (200);

    EXPECT_EQ (file.getFullPathName(), waveform.getComponentText());
    EXPECT_EQ (file, waveform.getCurrentFile());
    EXPECT_EQ (1, waveform.getNumChannels());
    EXPECT_NEAR (1.0, waveform.getTotalLength(), 1.0e-6);
    EXPECT_EQ (8000.0, waveform.getNumSamplesFinished());
    // The thumbnail keeps levels in steps of 1/127.
    EXPECT_NEAR (0.5, waveform.getApproximatePeak(), 0.02);
    float low = 0, high = 0;
    waveform.getApproximateMinMax (0.0, 1.0, 0, low, high);
    EXPECT_NEAR (-0.5, low, 0.02);
    EXPECT_NEAR (0.5, high, 0.02);

    EXPECT_EQ (1.0, luaNumber ("sources"));
    EXPECT_EQ (0.0, luaNumber ("channels")) << "told before the reader is handed over";
    EXPECT_GE (luaNumber ("pictures"), 1.0);
    EXPECT_NEAR (0.5, luaNumber ("peak"), 0.02);
    EXPECT_NEAR (-0.5, luaNumber ("low"), 0.02);
    EXPECT_NEAR (0.5, luaNumber ("high"), 0.02);

    // Loading the audio does not put it in the script's buffer.
    EXPECT_EQ (0, waveform.getCurrentAudioBuffer().getNumSamples());

    // The wave fills the middle half of the height in the waveform's black; above and below it the
    // background shows.
    const auto area = waveform.getUsableRect();
    const auto image = waveform.createComponentSnapshot (waveform.getLocalBounds(), true, 1.0f);
    EXPECT_TRUE (CanvasTest::near (juce::Colours::black, image.getPixelAt (128, area.getCentreY()), 8))
        << image.getPixelAt (128, area.getCentreY()).toString();
    EXPECT_TRUE (CanvasTest::near (juce::Colours::black, image.getPixelAt (128, area.getY() + area.getHeight() * 3 / 8), 8))
        << image.getPixelAt (128, area.getY() + area.getHeight() * 3 / 8).toString();
    EXPECT_GT (image.getPixelAt (128, area.getY() + 6).getRed(), 0xa0);
    EXPECT_GT (image.getPixelAt (128, area.getBottom() - 6).getRed(), 0x80);
}

TEST_F (ComponentWaveform, FilesThatCannotBeReadAreRefused)
{
    addMethod ("changed", "function changed(w) sources = (sources or 0) + 1 end\n");
    auto& waveform = makeWaveform();
    waveform.setProperty (Ids::uiWaveFormSourceChangedCallback, "changed", false);

    // Not audio: the file becomes the current one and the script hears of it, but nothing loads.
    const auto text = folder.folder.getChildFile ("notes.wav");
    ASSERT_TRUE (text.replaceWithText ("not audio"));
    EXPECT_FALSE (waveform.loadFromFile (text));
    EXPECT_EQ (text.getFullPathName(), waveform.getComponentText());
    EXPECT_EQ (1.0, luaNumber ("sources"));

    // Paths that name no file change nothing.
    for (const auto& path : { folder.folder.getFullPathName(), folder.folder.getChildFile ("missing.wav").getFullPathName(),
                              juce::String(), juce::String ("relative.wav") })
        EXPECT_FALSE (waveform.loadFromFile (path)) << path;

    EXPECT_EQ (text.getFullPathName(), waveform.getComponentText());
    EXPECT_EQ (1.0, luaNumber ("sources"));
}

TEST_F (ComponentWaveform, ScriptAudioIsKeptAndSavedWithItsRate)
{
    auto& waveform = makeWaveform();
    waveform.reset (2, 8000.0, 1000.0);
    EXPECT_EQ (2, waveform.getNumChannels());

    const auto block = constantBlock (2, 500, 0.25f);
    waveform.addBlock (1000.0, block, 0, 500);

    auto& audio = waveform.getCurrentAudioBuffer();
    ASSERT_EQ (2, audio.getNumChannels());
    ASSERT_EQ (1500, audio.getNumSamples());
    EXPECT_EQ (0.0f, audio.getMagnitude (0, 1000));
    EXPECT_EQ (0.25f, audio.getSample (1, 1000));
    EXPECT_EQ (0.25f, audio.getSample (0, 1499));

    const auto file = folder.folder.getChildFile ("take.wav");
    ASSERT_TRUE (waveform.saveToFile (file).wasOk());
    const auto saved = readBack (file);
    EXPECT_EQ (8000.0, saved.sampleRate);
    ASSERT_EQ (2, saved.audio.getNumChannels());
    ASSERT_EQ (1500, saved.audio.getNumSamples());
    EXPECT_EQ (0.0f, saved.audio.getMagnitude (0, 1000));
    EXPECT_EQ (0.25f, saved.audio.getSample (1, 1200));
    EXPECT_EQ (1, folder.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"))
        << "no temporary file is left";
    EXPECT_EQ (1, folder.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"));

    // Audio that no waveform can hold is refused and the buffer stays as it was.
    waveform.reset (-1, 8000.0, 10.0);
    waveform.reset (2, 0.0, 10.0);
    waveform.reset (2, 8000.0, 1.0e12);
    waveform.addBlock (0.0, block, 400, 200);
    waveform.addBlock (-5.0, block, 0, 10);
    EXPECT_EQ (1500, audio.getNumSamples());
    EXPECT_EQ (8000.0, waveform.getSampleRate());

    // A new resolution empties the picture and silences the audio; the file stays.
    waveform.setSourceSamplesPerThumbnailSample (4);
    EXPECT_EQ (4, (int) waveform.getProperty (Ids::uiWaveformSourceSamplesPerThumbnailSample));
    EXPECT_EQ (0.0, waveform.getTotalLength());
    EXPECT_EQ (1500, audio.getNumSamples());
    EXPECT_EQ (0.0f, audio.getMagnitude (0, 1500));
}

// Before any audio gave it a rate, a save uses 44.1 kHz (it was left unset, and the file said 0 Hz).
TEST_F (ComponentWaveform, AudioSavedBeforeAnyResetHasTheDefaultRate)
{
    auto& waveform = makeWaveform();
    waveform.addBlock (0.0, constantBlock (1, 100, -0.5f), 0, 100);

    const auto file = folder.folder.getChildFile ("blocks.wav");
    ASSERT_TRUE (waveform.saveToFile (file).wasOk());
    const auto saved = readBack (file);
    EXPECT_EQ (44100.0, saved.sampleRate);
    ASSERT_EQ (100, saved.audio.getNumSamples());
    EXPECT_EQ (-0.5f, saved.audio.getSample (0, 50));
}

// A save that fails leaves the file that was there as it was (it used to be emptied first), says
// why, and leaves no temporary file.
TEST_F (ComponentWaveform, AFailedSaveKeepsTheOldFile)
{
    struct Case { const char* name; const char* error; };
    const Case cases[] =
    {
        // The framework's FLAC writer takes 16 and 24 bits, not 32.
        { "take.flac", "Can't create AudioFormatWriter sampleRate=8000, channels=1, bitsPerSample=32, qualityIndex=0" },
        { "take.xyz",  "Can't find AudioFormat for the file: take.xyz" },
    };

    auto& waveform = makeWaveform();
    waveform.reset (1, 8000.0, 100.0);

    for (const auto& c : cases)
    {
        const auto file = folder.folder.getChildFile (c.name);
        ASSERT_TRUE (file.replaceWithText ("the take before"));

        const auto result = waveform.saveToFile (file);
        EXPECT_EQ (juce::String (c.error), result.getErrorMessage()) << c.name;
        EXPECT_EQ (juce::String ("the take before"), file.loadFileAsString()) << c.name;

        // Through the menu, the panel shows the reason.
        dialogs.files.push_back (file);
        waveform.handlePopupMenuResult (4098);
        ASSERT_FALSE (dialogs.asked.empty());
        EXPECT_EQ (juce::String ("WARNING"), dialogs.asked.back().title) << c.name;
        EXPECT_EQ (juce::String (c.error), dialogs.asked.back().text) << c.name;
        EXPECT_EQ (juce::String ("the take before"), file.loadFileAsString()) << c.name;
        file.deleteFile();
    }

    EXPECT_EQ (0, folder.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"));

    // Without dialogs the reason goes to the log only.
    panel.setProperty (Ids::panelShowDialogs, false, false);
    const auto before = dialogs.asked.size();
    dialogs.files.push_back (folder.folder.getChildFile ("again.flac"));
    waveform.handlePopupMenuResult (4098);
    EXPECT_EQ (before + 1, dialogs.asked.size()) << "only the chooser was shown";
}

TEST_F (ComponentWaveform, DropsLoadOneFileOrGoToTheScript)
{
    auto& waveform = makeWaveform();
    const auto first = writeSquareWave ("first.wav");
    const auto second = writeSquareWave ("second.wav");

    waveform.filesDropped ({ first.getFullPathName(), second.getFullPathName() }, 5, 6);
    EXPECT_EQ (juce::String(), waveform.getComponentText());

    waveform.filesDropped ({ second.getFullPathName() }, 5, 6);
    EXPECT_EQ (second.getFullPathName(), waveform.getComponentText());
    ASSERT_TRUE (waitUntilLoaded (waveform));

    addMethod ("dropped", "function dropped(files, x, y) count = files:size() dropX = x dropY = y end\n");
    waveform.setProperty (Ids::uiWaveFormFilesDroppedCallback, "dropped", false);
    waveform.filesDropped ({ first.getFullPathName() }, 7, 9);
    EXPECT_EQ (1.0, luaNumber ("count"));
    EXPECT_EQ (7.0, luaNumber ("dropX"));
    EXPECT_EQ (9.0, luaNumber ("dropY"));
    EXPECT_EQ (second.getFullPathName(), waveform.getComponentText()) << "the script took the drop";

    // An empty name keeps the method; "-- None" lets drops load again.
    waveform.setProperty (Ids::uiWaveFormFilesDroppedCallback, "", false);
    waveform.filesDropped ({ first.getFullPathName() }, 1, 1);
    EXPECT_EQ (second.getFullPathName(), waveform.getComponentText());
    waveform.setProperty (Ids::uiWaveFormFilesDroppedCallback, "-- None", false);
    waveform.filesDropped ({ first.getFullPathName() }, 1, 1);
    EXPECT_EQ (first.getFullPathName(), waveform.getComponentText());
}

TEST_F (ComponentWaveform, ScriptsBuildAndDescribeTheAudio)
{
    addMethod ("changed", "function changed(w)\n"
                          "  if done then return end\n"
                          "  done = true\n"
                          "  local block = AudioSampleBuffer(2, 100)\n"
                          "  block:clear()\n"
                          "  w:addBlock(0, block, 0, 100)\n"
                          "  samples = w:getCurrentAudioBuffer():getNumSamples()\n"
                          "  channels = w:getNumChannels()\n"
                          "  w:setStart(0.25)\n"
                          "  w:setEnd(-1)\n"
                          "  w:setVerticalZoomFactor(2)\n"
                          "  hash = w:getHashCode()\n"
                          "  loadedEmpty = w:loadFromFile(\"\") and 1 or 0\n"
                          "end\n");
    auto& waveform = makeWaveform();
    waveform.setProperty (Ids::uiWaveFormSourceChangedCallback, "changed", false);
    waveform.reset (2, 22050.0, 400.0);

    EXPECT_EQ (500.0, luaNumber ("samples"));
    EXPECT_EQ (2.0, luaNumber ("channels"));
    EXPECT_EQ (0.0, luaNumber ("loadedEmpty"));
    EXPECT_EQ (0.25, (double) waveform.getProperty (Ids::uiWaveFormDrawSecondsStart));
    EXPECT_EQ (-1.0, (double) waveform.getProperty (Ids::uiWaveFormDrawSecondsEnd));
    EXPECT_EQ (2.0, (double) waveform.getProperty (Ids::uiWaveFormVeritcalZoomFactor));
}
