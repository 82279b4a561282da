// The framework's data, time, audio file and MIDI classes as scripts use them, one Lua script per
// case: each asserts what it finds (the failing assertion is the test's message). The scripts run
// headless in a panel's state, with a temporary folder (global "folder") and the fixtures folder
// (global "fixtures"); WAV and FLAC files of known sizes are written there first.
#include "lua/LuaTestSupport.h"
#include <dirent.h>

using VorelTest::LuaPanelFixture;

namespace
{
    // Ties a script to the name its test is reported under. Both members point at string literals,
    // which live as long as the program, so the copies that GoogleTest makes of a case need no
    // ownership and stay valid.
    struct ScriptCase
    {
        // Becomes the last part of the test's full name, as in
        // LuaScripts/LuaDataAndMediaClasses.ScriptAssertionsHold/TimeArithmetic. GoogleTest
        // accepts only letters, digits and underscores here, and two cases with the same name make
        // it abort at start.
        const char* name;
        const char* code;
    };

    // Scripts use globals they do not set: folder and fixtures come from the test body, while
    // panel, afm and atc must already be in the state. Some expected numbers need working out. The
    // generated WAV has 1000 * 2 * 2 = 4000 data bytes, a RIFF size of 36 + 4000, and samples of
    // 16384 / 32768 = 0.5, the magnitude asserted. Months and days of the year count from 0, so
    // Time(2026, 0, 15, ...) is 15 January, day 14. 9007199254740992 is 2^53, up to which a Lua
    // number holds whole numbers exactly.
    const ScriptCase scriptCases[] = {
        { "AValueTreeAndItsXmlRoundTrip", R"(
            local tree = ValueTree('settings')
            assert(tree:isValid() and not ValueTree():isValid())
            tree:setProperty('name', 'K2000', nil):setProperty('volume', '96', nil)
            local child = tree:getOrCreateChildWithName('program', nil)
            child:setProperty('number', '7', nil)
            local same = ValueTree(tree)
            same:setProperty('seen', 'by every copy', nil)
            assert(tree:getProperty('seen') == 'by every copy')
            assert(tree:getProperty('missing', 'default') == 'default' and tree:getProperty('missing') == nil)
            assert(tree:getNumChildren() == 1 and tree:getChild(0):getProperty('number') == '7')
            assert(not tree:getChild(5):isValid())
            assert(tree:getChild(0):getParent():isEquivalentTo(tree) and child:isAChildOf(tree))
            assert(tree:getType() == 'settings' and tree:hasType(Identifier('settings')) and Identifier('x'):toString() == 'x')
            assert(tree:getPropertyName(0) == 'name' and tree:getNumProperties() == 3)
            local copy = tree:createCopy()
            assert(copy:isEquivalentTo(tree))
            copy:setProperty('volume', 1, nil)
            assert(tree:getProperty('volume') == '96' and copy:getProperty('volume') == 1)
            -- the tree as XML, and the same document built as elements, written and read back
            local xml = XmlElement('settings')
            xml:setAttribute('name', 'K2000') xml:setAttribute('volume', '96') xml:setAttribute('seen', 'by every copy')
            xml:createNewChildElement('program'):setAttribute('number', '7')
            local file = folder:getChildFile('settings.xml')
            assert(xml:writeToFile(file, '', 'UTF-8', 60))
            assert(file:loadFileAsString() == tree:toXmlString())
            assert(tree:toXmlString(nil) == tree:toXmlString())
            assert(not pcall(function() tree:addChild(tree, -1, nil) end))
            assert(not pcall(function() child:addChild(tree, -1, nil) end))
            assert(not pcall(function() tree:setProperty('x', 1, tree) end))
            tree:removeChild(0, nil)
            assert(tree:getNumChildren() == 0 and not child:getParent():isValid())
            assert(Identifier.isValidIdentifier('program') and not Identifier.isValidIdentifier('two words'))
        )" },
        { "ValuesShareTheirSource", R"(
            local a = Value()
            a:setValue(5)
            local b = Value()
            b:referTo(a)
            b:setValue('changed')
            assert(a:getValue() == 'changed' and a:toString() == 'changed' and a:refersToSameSourceAs(b))
            -- a value made of another value shares its source both ways
            local c = Value(a)
            assert(c:refersToSameSourceAs(a) and c:getValue() == 'changed')
            c:setValue(9)
            assert(a:getValue() == 9 and b:getValue() == 9)
            a:setValue('back')
            assert(c:getValue() == 'back')
            -- anything else is the new value's own content
            local d, e = Value(var('x')), Value(3)
            assert(d:getValue() == 'x' and e:getValue() == 3 and not d:refersToSameSourceAs(a))
            assert(Value():getValue() == nil)
        )" },
        { "AVariantIsMadeOfEveryKindOfScriptValue", R"(
            local tree = ValueTree('v')
            tree:setProperty('flag', var(true), nil):setProperty('number', var(2.5), nil)
            tree:setProperty('text', var('abc'), nil):setProperty('string', var(String('def')), nil)
            tree:setProperty('copy', var(var(7)), nil):setProperty('off', var(false), nil)
            assert(tree:getProperty('number') == 2.5 and tree:getProperty('text') == 'abc')
            assert(tree:getProperty('string') == 'def' and tree:getProperty('copy') == 7)
            local xml = tree:toXmlString()
            assert(xml:find('flag="1"') and xml:find('off="0"'), xml)
            local ok, message = pcall(var, {})
            assert(not ok and message:find('var: made of a boolean'), message)
            assert(not pcall(var))
        )" },
        { "TheTreeFormOfModulatorValuesAsDataCanBeCalled", R"(
            local data = panel:getModulatorValuesAsData(ValueTree('ignored'), 'modulatorCustomIndex', 0, 1, false)
            assert(data:getSize() == panel:getModulatorValuesAsData('modulatorCustomIndex', 0, 1, false):getSize())
        )" },
        { "AZipReadFromAFixture", R"(
            local zip = ZipFile(fixtures:getChildFile('zip/three-entries.zip'))
            assert(zip:getNumEntries() == 3)
            assert(zip:getIndexOfFileName('missing.txt', false) == -1)
            local index = zip:getIndexOfFileName('HELLO.TXT', true)
            local entry = zip:getEntry(index)
            assert(entry.filename == 'hello.txt' and entry.uncompressedSize == 10)
            assert(entry.fileTime:getYear() == 2026 and entry.fileTime:getMonth() == 0)
            assert(zip:getEntry(3) == nil)
            -- the zip's own entry: a write is refused, not lost on a copy
            for _, field in ipairs({ 'filename', 'uncompressedSize', 'fileTime' }) do
                local ok, message = pcall(function() entry[field] = entry[field] end)
                assert(not ok and message:find('read%-only'), field .. ': ' .. tostring(message))
            end
            assert(zip:getEntry(index).filename == 'hello.txt')
            local kept = zip:getEntry(index)
            assert(zip:uncompressEntry(index, folder, true):wasOk())
            assert(folder:getChildFile('hello.txt'):loadFileAsString() == 'Hello, zip')
            assert(zip:uncompressTo(folder:getChildFile('all'), true):wasOk())
            assert(folder:getChildFile('all/data/numbers.txt'):getSize() == 84)
            assert(not zip:uncompressEntry(9, folder, true):wasOk())
            -- an archive in the archive, opened from the entry's stream, with and without the stream given away
            local stream = zip:createStreamForEntry(zip:getIndexOfFileName('inner.zip', false))
            local inner = ZipFile(stream, true)
            local again = ZipFile(zip:createStreamForEntry(entry))
            zip = nil entry = nil stream = nil collectgarbage() collectgarbage()
            assert(inner:getNumEntries() == 1 and inner:getEntry(0).filename == 'inner.txt')
            assert(again:getNumEntries() == 0)
            assert(kept.filename == 'hello.txt' and kept.uncompressedSize == 10, 'an entry keeps its zip')
            inner:uncompressTo(folder, true)
            assert(folder:getChildFile('inner.txt'):loadFileAsString() == 'from the inner archive')
            inner = nil again = nil collectgarbage() collectgarbage()
        )" },
        { "TimeArithmetic", R"(
            local t = Time(2026, 0, 15, 10, 30, 0, 0, false)
            assert(t:toMilliseconds() == 1768473000000)
            assert(Time(t:toMilliseconds() + 86400000):toMilliseconds() - t:toMilliseconds() == 86400000)
            assert(Time(9007199254740992):toMilliseconds() == 9007199254740992)
            local localTime = Time(2026, 0, 15, 10, 30, 5, 250, true)
            assert(localTime:getMonth() == 0 and localTime:getDayOfMonth() == 15 and localTime:getYear() == 2026)
            assert(localTime:getHours() == 10 and localTime:getMinutes() == 30 and localTime:getSeconds() == 5)
            assert(localTime:getMilliseconds() == 250 and localTime:getDayOfWeek() == 4 and localTime:getDayOfYear() == 14)
            assert(localTime:getMonthName(true) == 'Jan' and localTime:getWeekdayName(false) == 'Thursday')
            assert(localTime:formatted('%Y-%m-%d %H:%M') == '2026-01-15 10:30')
            assert(not localTime:isAfternoon() and localTime:getHoursInAmPmFormat() == 10)
            assert(Time():toMilliseconds() == 0 and Time(t):toMilliseconds() == t:toMilliseconds())
            local before = Time.currentTimeMillis()
            local now = Time.getCurrentTime():toMilliseconds()
            assert(now >= before and now - before < 1000)
            assert(Time.secondsToHighResolutionTicks(1) == Time.getHighResolutionTicksPerSecond())
            assert(math.abs(Time.highResolutionTicksToSeconds(Time.getHighResolutionTicksPerSecond() * 2) - 2) < 1e-9)
            local counter = Time.getMillisecondCounter()
            Time.waitForMillisecondCounter(counter + 20)
            assert(Time.getMillisecondCounter() - counter >= 20)
            assert(Ltime ~= nil and Timer ~= nil and not pcall(Timer))
            assert(not pcall(function() return Timer.setCallback end))
        )" },
        { "AGeneratedWavWrittenAndReadBack", R"(
            -- a 16-bit stereo WAV of 1000 frames at 22050 Hz, written byte by byte
            local bytes = {}
            local function add(s) for i = 1, #s do bytes[#bytes + 1] = s:byte(i) end end
            local function le(n, count) for i = 1, count do bytes[#bytes + 1] = n % 256 n = math.floor(n / 256) end end
            local frames, channels, rate = 1000, 2, 22050
            add('RIFF') le(36 + frames * channels * 2, 4) add('WAVE')
            add('fmt ') le(16, 4) le(1, 2) le(channels, 2) le(rate, 4) le(rate * channels * 2, 4) le(channels * 2, 2) le(16, 2)
            add('data') le(frames * channels * 2, 4)
            for i = 1, frames * channels do le(16384, 2) end
            local file = folder:getChildFile('generated.wav')
            assert(file:replaceWithData(MemoryBlock(bytes)))
            local reader = afm:createReaderFor(file)
            assert(reader ~= nil and reader:getFormatName() == 'WAV file')
            assert(reader.sampleRate == rate and reader.numChannels == channels and reader.lengthInSamples == frames)
            assert(reader.bitsPerSample == 16 and not reader.usesFloatingPointData)
            assert(not pcall(function() reader.sampleRate = 1 end))
            local buffer = AudioSampleBuffer(2, frames)
            reader:read(buffer, 0, frames, 0, true, true)
            assert(math.abs(buffer:getMagnitude(0, frames) - 0.5) < 1e-3)
            local low, high = reader:readMaxLevels(0, frames)
            assert(math.abs(high - 0.5) < 1e-3)
            assert(not pcall(function() reader:read(buffer, 0, frames + 1, 0, true, true) end))
            assert(reader:read(nil, 2, 0, 10, false) == false)
        )" },
        { "FilesOfEveryFormatThroughTheManager", R"(
            assert(afm:getNumKnownFormats() == 4 and afm:getDefaultFormat():getFormatName() == 'WAV file')
            local names = {}
            for i = 0, 3 do names[#names + 1] = afm:getKnownFormat(i):getFormatName() end
            assert(table.concat(names, ',') == 'WAV file,AIFF file,FLAC file,Ogg-Vorbis file')
            assert(afm:getKnownFormat(4) == nil)
            assert(afm:findFormatForFileExtension('.flac'):getFormatName() == 'FLAC file')
            assert(afm:findFormatForFileExtension('.flac'):isCompressed() and afm:getWildcardForAllFormats():find('*.wav') ~= nil)
            local wav = afm:createReaderFor(folder:getChildFile('known.wav'))
            assert(wav.sampleRate == 44100 and wav.numChannels == 2 and wav.lengthInSamples == 1000)
            local flac = afm:createReaderFor(folder:getChildFile('known.flac'))
            assert(flac:getFormatName() == 'FLAC file')
            assert(flac.sampleRate == 48000 and flac.numChannels == 1 and flac.lengthInSamples == 2345)
            assert(afm:createReaderFor(folder:getChildFile('settings.txt')) == nil)
            -- a manager of the script's own, and a format of its own class that is a format as well
            local own = AudioFormatManager()
            local format = own:getDefaultFormat()
            own = nil collectgarbage()
            assert(format:getFormatName() == 'WAV file' and format:canDoStereo())
            assert(FlacAudioFormat():getFormatName() == 'FLAC file' and WavAudioFormat():canHandleFile(folder:getChildFile('a.wav')))
            assert(AudtioThumbnailCache(4) ~= nil and AudioThumbnailCache == nil and atc ~= nil)
        )" },
        { "MidiMessagesAndTheirAmbiguousForms", R"(
            local ok, err = pcall(function() return MidiMessage.noteOn(1, 60, 100) end)
            assert(not ok and tostring(err):find('Ambiguous') ~= nil)
            local noteOn = MidiMessage(0x90, 60, 100, 0)
            assert(noteOn:getNoteNumber() == 60 and noteOn:getChannel() == 1 and noteOn:isNoteOn(false))
            assert(noteOn:getVelocity() == 100 and noteOn:getRawDataSize() == 3)
            assert(MidiMessage.mmc_pause == 9 and MidiMessage.fps30drop == 2)
            local cc = MidiMessage.controllerEvent(2, 7, 99)
            assert(cc:isController() and cc:getControllerNumber() == 7 and cc:getControllerValue() == 99 and cc:getChannel() == 2)
            local bytes = MemoryBlock({ 0xb0, 64, 127 })
            local fromBlock = MidiMessage(bytes, 3, 0.5)
            assert(fromBlock:isSustainPedalOn() and fromBlock:getTimeStamp() == 0.5)
            assert(not pcall(function() return MidiMessage(bytes, 4, 0) end))
            local running = MidiMessage(MemoryBlock({ 61, 90 }), 2, 0, 0x91, 0)
            assert(running:isNoteOn(false) and running:getNoteNumber() == 61 and running:getChannel() == 2)
            local sysex = MidiMessage.createSysExMessage(MemoryBlock({ 0x07, 0x01, 0x02 }), 2)
            assert(sysex:isSysEx() and sysex:getSysExDataSize() == 2)
            assert(not pcall(function() return MidiMessage.createSysExMessage(MemoryBlock({ 1 }), 5) end))
            assert(MidiMessage.getMidiNoteName(60, true, true, 3) == 'C3' and MidiMessage.getControllerName(7) == 'Volume (coarse)')
            assert(not pcall(function() return MidiMessage.readVariableLengthVal end))
        )" },
        { "AMidiBufferFilledAndIterated", R"(
            local buffer = MidiBuffer()
            buffer:addEvent(MidiMessage(0x90, 60, 100, 0), 10)
            buffer:addEvent(MidiMessage(0x80, 60, 0, 0), 50)
            buffer:addEvent(MidiMessage.programChange(1, 5), 0)
            assert(buffer:getNumEvents() == 3 and buffer:getFirstEventTime() == 0 and buffer:getLastEventTime() == 50)
            local it = MidiBufferIterator(buffer)
            local seen, message = {}, MidiMessage()
            while true do
                local found, position = it:getNextEvent(message)
                if not found then break end
                seen[#seen + 1] = position .. ':' .. string.format('%02x', message:getRawData():getByte(0))
            end
            assert(table.concat(seen, ',') == '0:c0,10:90,50:80')
            it:setNextSamplePosition(20)
            local found, position = it:getNextEvent(message)
            assert(found and position == 50 and message:isNoteOff(true))
            buffer:clear(0, 20)
            assert(buffer:getNumEvents() == 1)
        )" },
        { "XmlElementsHaveOneOwnerEach", R"(
            local doc = XmlElement('doc')
            local a = XmlElement('a')
            doc:addChildElement(a)
            a:setAttribute('in', 'doc')
            assert(doc:getChildByName('a'):getStringAttribute('in') == 'doc')
            local b = XmlElement('b')
            assert(doc:replaceChildElement(a, b))
            assert(not pcall(function() return a:getTagName() end))
            doc:removeChildElement(b, false)
            assert(b:getTagName() == 'b' and doc:getNumChildElements() == 0)
            doc = nil collectgarbage()
            assert(b:getTagName() == 'b')
            local c = doc == nil and XmlElement('c')
            c:prependChildElement(b)
            c:removeChildElement(b, true)
            assert(not pcall(function() return b:getTagName() end))
            b = nil c = nil collectgarbage()
        )" },
        { "UrlsOfLocalFilesAndNoNetwork", R"(
            local file = folder:getChildFile('page.txt')
            file:replaceWithText('local page', false, false, '\n')
            local url = URL('file://' .. file:getFullPathName())
            assert(url:getScheme() == 'file')
            assert(url:readEntireTextStream(false) == 'local page')
            local block = MemoryBlock()
            assert(url:readEntireBinaryStream(block, false) and block:getSize() == 10)
            local web = URL('http://www.example.invalid/path/page.html')
            assert(web:getDomain() == 'www.example.invalid' and web:getSubPath(false) == 'path/page.html')
            assert(web:withParameter('a', 'b'):toString(true):find('?a=b', 1, true) ~= nil)
            assert(web:withNewSubPath('other'):toString(false) == 'http://www.example.invalid/other')
            assert(web:isWellFormed() and web.isProbablyAWebsiteURL('www.example.com'))
            assert(web.isProbablyAnEmailAddress('a@example.com') and web.removeEscapeChars('a%20b') == 'a b')
            assert(web:readEntireTextStream(false) == '' and not web:readEntireBinaryStream(block, false))
        )" },
    };

    // Holds nothing itself: deriving from TestWithParam is what gives the test body its case
    // through GetParam(). State and folder are locals of that body, so no case can see globals or
    // files left behind by another, and the cases can run in any order or alone.
    class LuaDataAndMediaClasses : public testing::TestWithParam<ScriptCase> {};

    // Turns a path into a single-quoted Lua string literal, quotes included, ready to be pasted
    // into a script. Without the escaping, a backslash in a path would start a Lua escape sequence
    // and an apostrophe would end the string early.
    juce::String quoted (const juce::File& file)
    {
        // Backslashes must be doubled before the apostrophes get theirs. For a folder named it's,
        // this order gives it\'s, which Lua reads back as it's; the other way round the added
        // backslash would be doubled too, giving it\\'s, and the literal would end after the
        // second backslash.
        return "'" + file.getFullPathName().replace ("\\", "\\\\").replace ("'", "\\'") + "'";
    }

    // A file of a format with the given shape, of a steady half-scale tone.
    void writeAudioFile (juce::AudioFormat& format, const juce::File& file, double rate, int channels, int frames)
    {
        // The buffer's memory is not cleared when it is allocated, so the samples are undefined
        // until the loop below has filled each channel over its full length.
        juce::AudioBuffer<float> buffer (channels, frames);

        // A constant 0.5 goes into each sample, so the content is the same for any rate, channel
        // count or length, and only the shape tells the files apart.
        for (int c = 0; c < channels; ++c)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (c), 0.5f, frames);

        // Held as the base class because createWriterFor takes a plain OutputStream pointer. A
        // JUCE file stream starts at the end of a file that already exists, so callers pass a path
        // that is not in use yet; otherwise the new audio would be appended to the old bytes.
        std::unique_ptr<juce::OutputStream> out (file.createOutputStream().release());
        // An ASSERT in a helper returns from the helper only, and needs it to return void. The
        // calling test is marked as failed but goes on, so further failures about a file that
        // cannot be read may follow from this one.
        ASSERT_NE (out, nullptr);
        // Writes 16 bits per sample with no metadata and quality option 0. A writer that is
        // created takes over the stream, but on failure the format returns null and leaves the
        // stream to the caller, which is why it is passed with get() and not released yet.
        std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (out.get(), rate, (unsigned int) channels, 16, {}, 0));
        // A null writer means the format does not take this combination of rate, channels and bit
        // depth; the format's name tells which call failed. The stream still belongs to out here
        // and is closed on return.
        ASSERT_NE (writer, nullptr) << format.getFormatName();
        // From here the writer alone owns the stream. This has to come after the null check, or a
        // failed creation would leak the stream, and it cannot be left out, or both pointers would
        // delete it.
        out.release();
        // The file is complete only when the function returns: the writer's destructor finishes
        // the header with the final length and then deletes the stream, which closes the file.
        // Callers can therefore open it, or count open files, straight afterwards.
        ASSERT_TRUE (writer->writeFromAudioSampleBuffer (buffer, 0, frames));
    }

    // Counts this process's open file descriptors by listing the folder in which Linux shows one
    // entry for each. The result is a few too high, so it is only good for comparing with another
    // call.
    int openFiles()
    {
        int n = 0;

        // Where the folder cannot be opened the count stays 0. The reader test then fails at its
        // lower bound instead of passing by comparing 0 with 0.
        if (auto* d = opendir ("/proc/self/fd"))
        {
            // The entries "." and ".." and the descriptor that opendir itself holds are counted as
            // well, 3 in each call: with 5 files open the result is 8. The surplus cancels out
            // when two results are subtracted.
            while (readdir (d) != nullptr)
                ++n;

            // Without this, each call would leave a descriptor open and the next count would be
            // one higher, which would look like a reader that was never freed.
            closedir (d);
        }

        return n;
    }
}

// Sets up a state and a folder, writes the audio files, hands both folders to the script as
// globals, runs it, and then looks at the error log. The files must be there before the script
// runs, since it opens them by name.
TEST_P (LuaDataAndMediaClasses, ScriptAssertionsHold)
{
    LuaPanelFixture f;
    VorelTest::TemporaryFolder temp;
    juce::WavAudioFormat wav;
    juce::FlacAudioFormat flac;
    // The rate, channel count and length of these two files are asserted in
    // FilesOfEveryFormatThroughTheManager, so a change here needs the same change there. The two
    // differ in all three values, so a reader opened on the wrong file cannot pass.
    writeAudioFile (wav, temp.folder.getChildFile ("known.wav"), 44100.0, 2, 1000);
    writeAudioFile (flac, temp.folder.getChildFile ("known.flac"), 48000.0, 1, 2345);
    // Gives the same case an existing file that is not audio, for which createReaderFor has to
    // return nil.
    temp.folder.getChildFile ("settings.txt").replaceWithText ("not a sound");

    // An ASSERT, because without these globals the scripts would fail for a reason that has
    // nothing to do with the classes they test. Lua needs no separator between the two
    // assignments. The empty name asks getFixture for the fixtures folder itself, below which a
    // script finds zip/three-entries.zip.
    ASSERT_TRUE (f.run ("folder = File(" + quoted (temp.folder) + ") fixtures = File(" + quoted (VorelTest::getFixture ({})) + ")"));
    // An EXPECT and not an ASSERT, so that after a failed run the next check is still made and
    // prints the logged error lines, which say what went wrong.
    EXPECT_TRUE (f.run (GetParam().code));
    // Also fails the case when an error was logged although the run itself reported success.
    EXPECT_TRUE (f.linesOf (VorelLogLevel::LuaError).isEmpty()) << f.linesOf (VorelLogLevel::LuaError).joinIntoString ("\n");
}

// The function at the end names each test after its case; without it they would be numbered 0, 1,
// 2 and so on, and inserting a case would shift the numbers of those after it.
INSTANTIATE_TEST_SUITE_P (LuaScripts, LuaDataAndMediaClasses, testing::ValuesIn (scriptCases),
                          [] (const auto& info) { return std::string (info.param.name); });

// A reader a script drops is freed with the file it keeps open, whichever made it.
TEST (LuaAudioReaders, ADroppedReaderClosesItsFile)
{
    LuaPanelFixture f;
    VorelTest::TemporaryFolder temp;
    juce::WavAudioFormat wav;
    // One channel of 100 frames; the script checks that length on each reader. The file is closed
    // again when the call returns, so it does not count in the number taken next.
    writeAudioFile (wav, temp.folder.getChildFile ("tone.wav"), 44100.0, 1, 100);
    // Taken after the state and the file have been made, so whatever descriptors they keep open
    // are in this count as well as in the later ones, and the differences come from the readers
    // alone.
    const int before = openFiles();

    // Each of the 50 rounds makes two readers, one from the state's own manager and one from a
    // manager the script made. The table keeps them reachable, so the collector cannot free them
    // before the open files are counted. A reader that came back nil would add no entry and leave
    // the count below 100.
    ASSERT_TRUE (f.run ("file = File(" + quoted (temp.folder.getChildFile ("tone.wav")) + ") own = AudioFormatManager() readers = {}\n"
                        "for i = 1, 50 do readers[#readers + 1] = afm:createReaderFor(file) readers[#readers + 1] = own:createReaderFor(file) end\n"
                        "count = 0 for _, r in pairs(readers) do if r.lengthInSamples == 100 then count = count + 1 end end"));
    // 50 rounds * 2 managers = 100 readers, each with the right length. That the file also has 100
    // frames is a coincidence; the two numbers can change separately.
    EXPECT_EQ (f.get<int> ("count"), 100);
    // Shows that each reader does hold a descriptor of its own. Without this the last check would
    // prove nothing, as it would also pass if the readers had never kept the file open.
    EXPECT_GE (openFiles(), before + 100);

    // Dropping the table makes the readers unreachable, and dropping own does the same for the
    // script's manager. The first collection runs the finalizers of the dropped objects; the
    // second picks up what was still held until those had run.
    ASSERT_TRUE (f.run ("readers = nil own = nil collectgarbage() collectgarbage()"));
    // Equality and not a bound: a single reader left open out of the 100 would give before + 1.
    EXPECT_EQ (openFiles(), before);
}
