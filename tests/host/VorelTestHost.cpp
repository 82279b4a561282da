// A small VST 2 host for the checks: it loads a built plug-in and drives it through the binary
// interface with the records laid out as real hosts lay them out (declared here from the interface's
// public facts, not from any header), and exits non-zero when anything is not as expected.
// Usage: vorel_vsthost <general plug-in module> <shipped plug-in module>
// The general plug-in (MirovoEditor) is driven through everything; the shipped one (Mirovo) is
// loaded beside it, as a host that finds both loads them.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#if VOREL_HOST_X11
 #include <X11/Xlib.h>
#endif

namespace
{
    struct Effect;
    using PointerSizedInt = std::intptr_t;
    using HostCallback = PointerSizedInt (*) (Effect*, std::int32_t, std::int32_t, PointerSizedInt, void*, float);

    // The plug-in's record, as hosts read it (192 bytes).
    struct Effect
    {
        std::int32_t magic;
        PointerSizedInt (*dispatcher) (Effect*, std::int32_t, std::int32_t, PointerSizedInt, void*, float);
        void (*process) (Effect*, float**, float**, std::int32_t);
        void (*setParameter) (Effect*, std::int32_t, float);
        float (*getParameter) (Effect*, std::int32_t);
        std::int32_t numPrograms, numParams, numInputs, numOutputs, flags;
        PointerSizedInt reserved1, reserved2;
        std::int32_t initialDelay, realQualities, offQualities;
        float ioRatio;
        void* object;
        void* user;
        std::int32_t uniqueID, version;
        void (*processReplacing) (Effect*, float**, float**, std::int32_t);
        void (*processDoubleReplacing) (Effect*, double**, double**, std::int32_t);
        char future[56];
    };

    struct MidiEvent      // 32 bytes
    {
        std::int32_t type, byteSize, deltaFrames, flags, noteLength, noteOffset;
        std::uint8_t midiData[4];
        std::int8_t detune, noteOffVelocity, reserved1, reserved2;
    };

    struct SysExEvent     // 48 bytes: a 32-bit count, then padding before the pointer-sized fields
    {
        std::int32_t type, byteSize, deltaFrames, flags, dumpBytes, padding;
        PointerSizedInt reserved1;
        char* sysexDump;
        PointerSizedInt reserved2;
    };

    struct Events
    {
        std::int32_t numEvents;
        PointerSizedInt reserved;
        void* events[16];
    };

    struct TimeInfo       // 88 bytes
    {
        double samplePos, sampleRate, nanoSeconds, ppqPos, tempo, barStartPos, cycleStartPos, cycleEndPos;
        std::int32_t timeSigNumerator, timeSigDenominator, smpteOffset, smpteFrameRate, samplesToNextClock, flags;
    };

    struct PinProperties  // 128 bytes
    {
        char label[64];
        std::int32_t flags, arrangementType;
        char shortLabel[8];
        char future[48];
    };

    static_assert (sizeof (Effect) == 192 && sizeof (MidiEvent) == 32 && sizeof (SysExEvent) == 48
                   && sizeof (TimeInfo) == 88 && sizeof (PinProperties) == 128, "records as hosts lay them out");

    enum
    {
        effOpen = 0, effClose = 1, effGetParamDisplay = 7, effGetParamName = 8, effSetSampleRate = 10,
        effSetBlockSize = 11, effMainsChanged = 12, effGetChunk = 23, effSetChunk = 24, effProcessEvents = 25,
        effGetInputProperties = 33, effGetOutputProperties = 34, effGetPlugCategory = 35, effSetBypass = 44,
        effGetEffectName = 45, effGetVendorString = 47, effGetVendorVersion = 49, effCanDo = 51, effGetTailSize = 52, effKeysRequired = 57,
        effGetNumMidiInputChannels = 78, effGetNumMidiOutputChannels = 79
    };

    enum
    {
        audioMasterAutomate = 0, audioMasterVersion = 1, audioMasterWantMidi = 6, audioMasterGetTime = 7,
        audioMasterProcessEvents = 8, audioMasterIOChanged = 13, audioMasterGetSampleRate = 16,
        audioMasterGetBlockSize = 17, audioMasterGetCurrentProcessLevel = 23, audioMasterUpdateDisplay = 42,
        lastRealHostOpcode = 49
    };

    constexpr std::int32_t flagIsSynth = 1 << 8, flagProgramChunks = 1 << 5, flagCanReplacing = 1 << 4;
    constexpr int blockSize = 128;

    int failures = 0;

    void check (bool ok, const std::string& what)
    {
        std::printf ("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
        std::fflush (stdout);

        if (! ok)
            ++failures;
    }

    // What the plug-in told the host.
    struct HostRecord
    {
        std::mutex lock;
        std::vector<std::vector<std::uint8_t>> midiOut;
        std::vector<int> strangeOpcodes;
        std::atomic<int> ioChanged { 0 };
        std::atomic<int> automations { 0 };
        TimeInfo* timeInfo = nullptr;
    };

    HostRecord record;

    PointerSizedInt hostCallback (Effect*, std::int32_t opcode, std::int32_t, PointerSizedInt, void* ptr, float)
    {
        switch (opcode)
        {
            case audioMasterVersion:                return 2400;
            case audioMasterWantMidi:               return 1;
            case audioMasterGetTime:                return (PointerSizedInt) record.timeInfo;
            case audioMasterGetSampleRate:          return 44100;
            case audioMasterGetBlockSize:           return blockSize;
            case audioMasterGetCurrentProcessLevel: return 2;
            case audioMasterIOChanged:              ++record.ioChanged; return 1;
            case audioMasterAutomate:               ++record.automations; return 0;
            case audioMasterProcessEvents:
            {
                auto* events = static_cast<Events*> (ptr);
                const std::lock_guard<std::mutex> sl (record.lock);

                for (int i = 0; i < events->numEvents; ++i)
                {
                    auto* midi = static_cast<MidiEvent*> (events->events[i]);

                    if (midi->type == 1)
                        record.midiOut.emplace_back (midi->midiData, midi->midiData + 3);
                    else if (midi->type == 6)
                    {
                        auto* sysex = static_cast<SysExEvent*> (events->events[i]);
                        record.midiOut.emplace_back (sysex->sysexDump, sysex->sysexDump + sysex->dumpBytes);
                    }
                }

                return 1;
            }
            default:
                break;
        }

        // A number beyond the interface's host opcodes is a placeholder that leaked out.
        if (opcode < 0 || opcode > lastRealHostOpcode)
        {
            const std::lock_guard<std::mutex> sl (record.lock);
            record.strangeOpcodes.push_back (opcode);
        }

        return 0;
    }

    // A host like the one above in every answer but the version, which it gives as 0.
    std::atomic<int> versionQuestions { 0 };

    PointerSizedInt hostWithoutVersion (Effect* e, std::int32_t opcode, std::int32_t index, PointerSizedInt value,
                                        void* ptr, float opt)
    {
        if (opcode == audioMasterVersion)
        {
            ++versionQuestions;
            return 0;
        }

        return hostCallback (e, opcode, index, value, ptr, opt);
    }

    PointerSizedInt call (Effect* e, int opcode, int index = 0, PointerSizedInt value = 0, void* ptr = nullptr, float opt = 0)
    {
        return e->dispatcher (e, opcode, index, value, ptr, opt);
    }

    std::string text (Effect* e, int opcode, int index = 0)
    {
        char buffer[256] = {};
        call (e, opcode, index, 0, buffer);
        return buffer;
    }

    std::vector<std::uint8_t> getChunk (Effect* e)
    {
        void* data = nullptr;
        const auto size = call (e, effGetChunk, 0, 0, &data);

        if (size <= 0 || data == nullptr)
            return {};

        auto* bytes = static_cast<std::uint8_t*> (data);
        return std::vector<std::uint8_t> (bytes, bytes + size);
    }

    // The chunk in a heap block of exactly its size, so that reading past it is seen.
    void setChunk (Effect* e, const std::vector<std::uint8_t>& chunk)
    {
        auto* exact = static_cast<std::uint8_t*> (std::malloc (chunk.empty() ? 1 : chunk.size()));
        if (! chunk.empty())
            std::memcpy (exact, chunk.data(), chunk.size());

        call (e, effSetChunk, 0, (PointerSizedInt) chunk.size(), exact);
        std::free (exact);
    }

    std::vector<std::uint8_t> makeChunk (const std::string& xml, std::int32_t length)
    {
        std::vector<std::uint8_t> chunk = { 0x40, 0x10, 0, 0 };

        for (int i = 0; i < 4; ++i)
            chunk.push_back ((std::uint8_t) (((std::uint32_t) length >> (8 * i)) & 0xff));

        chunk.insert (chunk.end(), xml.begin(), xml.end());
        return chunk;
    }

    // The state as a host hands it over: the text with its length in front.
    void setState (Effect* e, const std::string& xml)
    {
        setChunk (e, makeChunk (xml, (std::int32_t) xml.size()));
    }

    // Opened and switched on at 44.1 kHz with the test's block size, as a host starts an instance.
    void startInstance (Effect* e)
    {
        call (e, effOpen);
        call (e, effSetSampleRate, 0, 0, nullptr, 44100.0f);
        call (e, effSetBlockSize, 0, blockSize);
        call (e, effMainsChanged, 0, 1);
    }

    // Switched off and closed, as a host ends an instance.
    void stopInstance (Effect* e)
    {
        call (e, effMainsChanged, 0, 0);
        call (e, effClose);
    }

    template <typename Condition>
    bool waitFor (Condition condition, int milliseconds = 5000)
    {
        for (int waited = 0; waited < milliseconds; waited += 20)
        {
            if (condition())
                return true;

            std::this_thread::sleep_for (std::chrono::milliseconds (20));
        }

        return condition();
    }

    // One block with the given events in; the MIDI the plug-in sends back during it.
    std::vector<std::vector<std::uint8_t>> processBlock (Effect* e, Events* in)
    {
        {
            const std::lock_guard<std::mutex> sl (record.lock);
            record.midiOut.clear();
        }

        if (in != nullptr)
            call (e, effProcessEvents, 0, 0, in);

        std::vector<float> channels[4];
        float* inputs[2];
        float* outputs[2];

        for (int i = 0; i < 4; ++i)
            channels[i].assign (blockSize, 0.0f);

        inputs[0] = channels[0].data(); inputs[1] = channels[1].data();
        outputs[0] = channels[2].data(); outputs[1] = channels[3].data();
        e->processReplacing (e, inputs, outputs, blockSize);

        const std::lock_guard<std::mutex> sl (record.lock);
        return record.midiOut;
    }

   #if VOREL_HOST_X11
    int ignoreXErrors (Display*, XErrorEvent*)     { return 0; }
   #endif

    // The instance still answers a block and a state request.
    bool keepsAnswering (Effect* e)
    {
        processBlock (e, nullptr);
        const auto state = getChunk (e);
        return state.size() > 10 && state[0] == 0x40;
    }

    std::string chunkText (const std::vector<std::uint8_t>& chunk)
    {
        return chunk.size() > 10 ? std::string (chunk.begin() + 8, chunk.end() - 2) : std::string();
    }

    int count (const std::string& text, const std::string& what)
    {
        int n = 0;

        for (auto at = text.find (what); at != std::string::npos; at = text.find (what, at + 1))
            ++n;

        return n;
    }

    // The state set again as it was given back, twice: each time the same bytes must come back.
    // Empty when they do, else where the first difference lies.
    std::string differenceAfterSettingBack (Effect* e, const std::vector<std::uint8_t>& chunk)
    {
        for (int round = 1; round <= 2; ++round)
        {
            setChunk (e, chunk);
            const auto again = getChunk (e);

            if (again == chunk)
                continue;

            const auto a = chunkText (chunk), b = chunkText (again);
            size_t at = 0;

            while (at < a.size() && at < b.size() && a[at] == b[at])
                ++at;

            const auto from = at < 60 ? 0 : at - 60;
            return "round " + std::to_string (round) + ", " + std::to_string (chunk.size()) + " and "
                   + std::to_string (again.size()) + " bytes, first difference at text byte " + std::to_string (at)
                   + ":\n    gave  " + a.substr (from, 160) + "\n    again " + b.substr (from, 160);
        }

        return {};
    }

    // Everything written to this process's standard output and error output while it lives.
    struct CapturedOutput
    {
        CapturedOutput()
        {
            std::fflush (stdout);
            std::fflush (stderr);
            savedOut = dup (1);
            savedErr = dup (2);
            const int fd = mkstemp (path);
            dup2 (fd, 1);
            dup2 (fd, 2);
            close (fd);
        }

        std::string finish()
        {
            std::fflush (stdout);
            std::fflush (stderr);
            dup2 (savedOut, 1);
            dup2 (savedErr, 2);
            close (savedOut);
            close (savedErr);
            std::ifstream file (path);
            std::stringstream text;
            text << file.rdbuf();
            unlink (path);
            return text.str();
        }

        char path[32] = "/tmp/vorel_vsthost_XXXXXX";
        int savedOut = -1, savedErr = -1;
    };

    // The lines that are not the framework's own messages of a debug build ("JUCE v7...", "JUCE
    // Assertion failure in ..."), which a release build does not write.
    std::string linesOtherThanTheFrameworks (const std::string& text)
    {
        std::istringstream lines (text);
        std::string line, others;

        while (std::getline (lines, line))
            if (! line.empty() && line.rfind ("JUCE ", 0) != 0)
                others += "    " + line + "\n";

        return others;
    }

    // A panel whose modulator's expression does not parse: restoring it logs an error.
    const char* const errorState =
        "<manager><panel name=\"Err\"><uiPanelEditor/>"
        "<modulator name=\"bad\" modulatorValueExpression=\"((((\">"
        "<component uiType=\"uiSlider\"/></modulator></panel></manager>";

    // Run as a child without a display: a logged error must stay in the log, and the instance must
    // go on answering and close.
    int runHeadless (const char* modulePath)
    {
        void* module = dlopen (modulePath, RTLD_NOW | RTLD_LOCAL);

        if (module == nullptr)
            return 3;

        auto entry = reinterpret_cast<Effect* (*) (HostCallback)> (dlsym (module, "VSTPluginMain"));
        Effect* e = entry != nullptr ? entry (hostCallback) : nullptr;

        if (e == nullptr)
            return 4;

        startInstance (e);

        const std::string xml (errorState);
        setState (e, xml);
        std::this_thread::sleep_for (std::chrono::milliseconds (500));
        const bool answering = keepsAnswering (e);
        stopInstance (e);
        return answering ? 0 : 5;
    }

    // A panel whose script, once loaded, starts a timer whose callback never returns and calls os.exit.
    const char* const runawayState =
        "<manager><panel name=\"Runaway\" luaPanelLoaded=\"loaded\"><uiPanelEditor/>"
        "<luaManager><luaManagerMethods>"
        "<luaMethod luaMethodName=\"loaded\" luaMethodSource=\"0\" luaMethodCode=\""
        "function loaded(mode) timer:setCallback(1, function() while true do end end) timer:startTimer(1, 10) os.exit(3) end\"/>"
        "</luaManagerMethods></luaManager></panel></manager>";

    // A panel that sends what the host gives it back to the host, with one exported modulator.
    const char* const thruState =
        "<manager><panel name=\"Thru\" panelMidiThruH2H=\"1\"><uiPanelEditor/>"
        "<modulator name=\"level\" vstIndex=\"199\" modulatorMax=\"127\" modulatorValue=\"0\">"
        "<component uiType=\"uiSlider\" uiSliderMin=\"0\" uiSliderMax=\"127\"/></modulator></panel></manager>";
}

int main (int argc, char** argv)
{
    if (argc > 2 && std::string (argv[2]) == "--headless")
        return runHeadless (argv[1]);

    if (argc != 3)
    {
        std::fprintf (stderr, "usage: %s <general plug-in module> <shipped plug-in module>\n", argv[0]);
        return 2;
    }

   #if VOREL_HOST_X11
    XSetErrorHandler (ignoreXErrors);
   #endif

    void* module = dlopen (argv[1], RTLD_NOW | RTLD_LOCAL);
    check (module != nullptr, std::string ("loads ") + argv[1] + (module == nullptr ? std::string (": ") + dlerror() : ""));

    if (module == nullptr)
        return 1;

    using Entry = Effect* (*) (HostCallback);
    auto entry = reinterpret_cast<Entry> (dlsym (module, "VSTPluginMain"));
    check (entry != nullptr, "exports VSTPluginMain");
    check (dlsym (module, "createPluginFilter") == nullptr, "exports nothing of the framework");

    if (entry == nullptr)
        return 1;

    check (entry (hostWithoutVersion) == nullptr && versionQuestions > 0, "gives up when the host answers version 0");

    auto* time = static_cast<TimeInfo*> (std::malloc (sizeof (TimeInfo)));
    *time = {};
    time->sampleRate = 44100.0;
    time->tempo = 120.0;
    time->timeSigNumerator = 4;
    time->timeSigDenominator = 4;
    time->smpteFrameRate = 1;
    time->smpteOffset = 0;
    time->flags = (1 << 1) | (1 << 9) | (1 << 10) | (1 << 13) | (1 << 14);   // playing, ppq, tempo, signature, SMPTE
    record.timeInfo = time;

    Effect* e = entry (hostCallback);
    check (e != nullptr && e->magic == 0x56737450, "opens an effect record");

    if (e == nullptr)
        return 1;

    check ((e->flags & flagIsSynth) != 0 && (e->flags & flagProgramChunks) != 0 && (e->flags & flagCanReplacing) != 0,
           "is an instrument that keeps its state in a chunk");
    check (e->numOutputs == 2, "has a stereo output");
    check (e->numParams >= 64, "declares at least 64 parameters");

    startInstance (e);

    check (text (e, effGetEffectName) == "MirovoEditor", "is named MirovoEditor");
    check (e->uniqueID == 0x4d727645, "has its own unique ID, MrvE");

    // Hosts show the version from the record and from the vendor version: the program's version
    // with three decimals (1633 is 1.633).
    const auto versionText = [] (long long code)
    {
        const auto minor = std::to_string (code % 1000);
        return std::to_string (code / 1000) + "." + std::string (3 - minor.size(), '0') + minor;
    };
    check (versionText (e->version) == "1.633", "gives its version in the record (" + std::to_string (e->version) + ")");
    const auto vendorVersion = (long long) call (e, effGetVendorVersion);
    check (versionText (vendorVersion) == "1.633", "gives its version to the vendor version question ("
                                                     + std::to_string (vendorVersion) + ")");
    check (call (e, effGetPlugCategory) == 2, "is in the instrument category");
    check (call (e, effCanDo, 0, 0, (void*) "receiveVstMidiEvent") == 1, "takes MIDI");
    check (call (e, effCanDo, 0, 0, (void*) "sendVstMidiEvent") == 1, "gives MIDI");
    check (call (e, effGetNumMidiInputChannels) == 16, "has 16 MIDI input channels");
    check (call (e, effGetNumMidiOutputChannels) == 16, "has 16 MIDI output channels");
    check (call (e, effKeysRequired) == 1, "answers the keyboard question");
    call (e, effSetBypass, 0, 0);
    call (e, effGetTailSize);

    PinProperties pin {};
    check (call (e, effGetInputProperties, 1029, 0, &pin) == 1 && std::string (pin.label) == "Vorel", "names the instance on pin 1029");
    check (call (e, effGetInputProperties, 1027, 0, &pin) == 1 && std::string (pin.label) == "1.633", "gives the version on pin 1027");
    check (call (e, effGetInputProperties, 1026, 0, &pin) == 1 && std::string (pin.label) == "227584",
           "gives the panel's version number on pin 1026 in its own packing");
    check (call (e, effGetInputProperties, 1025, 0, &pin) == 1 && std::string (pin.label) == "Orlent", "gives the author on pin 1025");
    pin = {};
    check (call (e, effGetOutputProperties, 0, 0, &pin) == 1 && pin.flags == 7, "marks output 0 active, stereo and by speaker");
    check (call (e, effGetOutputProperties, 1, 0, &pin) == 1 && pin.flags == 5, "marks output 1 active and by speaker");

    check (text (e, effGetParamName, 7) == "undefined_7", "names a free parameter");
    check (e->getParameter (e, 7) == 0.0f, "reads a free parameter as 0");
    e->setParameter (e, 7, 0.5f);

    // The state chunk: its frame, and hostile ones that must change nothing.
    const auto first = getChunk (e);
    check (first.size() > 10 && first[0] == 0x40 && first[1] == 0x10 && first[2] == 0 && first[3] == 0, "gives a state chunk with its marker");

    if (first.size() > 10)
    {
        const auto length = (std::int32_t) (first[4] | (first[5] << 8) | (first[6] << 16) | ((std::uint32_t) first[7] << 24));
        check ((size_t) length + 10 == first.size() && first[first.size() - 1] == 0 && first[first.size() - 2] == 0,
               "frames the chunk with its length and two zero bytes");
    }

    {
        const auto difference = differenceAfterSettingBack (e, first);
        check (difference.empty(), "gives the same bytes for its own state set back twice, from the first save on" + difference);
    }

    // The shipped plug-in beside the general one, as a host that finds both loads them: each under
    // its own name and ID, its own state stable too, and neither writes to the host's terminal.
    {
        std::string shippedName, difference, firstText;
        std::int32_t shippedID = 0;
        bool opened = false, bothAnswer = false;
        CapturedOutput terminal;
        void* shippedModule = dlopen (argv[2], RTLD_NOW | RTLD_LOCAL);
        auto shippedEntry = shippedModule != nullptr ? reinterpret_cast<Entry> (dlsym (shippedModule, "VSTPluginMain")) : nullptr;

        if (Effect* shipped = shippedEntry != nullptr ? shippedEntry (hostCallback) : nullptr)
        {
            opened = true;
            shippedID = shipped->uniqueID;
            startInstance (shipped);
            shippedName = text (shipped, effGetEffectName);
            const auto shippedFirst = getChunk (shipped);
            firstText = chunkText (shippedFirst);
            difference = differenceAfterSettingBack (shipped, shippedFirst);
            bothAnswer = keepsAnswering (shipped) && keepsAnswering (e);
            stopInstance (shipped);
        }

        const auto printed = linesOtherThanTheFrameworks (terminal.finish());
        check (opened, std::string ("loads the shipped plug-in ") + argv[2] + " beside it"
                           + (shippedModule == nullptr ? std::string (": ") + dlerror() : std::string()));
        check (shippedName == "Mirovo" && shippedID == 0x4d72766f, "the shipped plug-in is Mirovo, Mrvo (" + shippedName + ")");
        check (shippedID != e->uniqueID && shippedName != text (e, effGetEffectName), "the two plug-ins have distinct names and IDs");
        check (bothAnswer, "both instances answer side by side");
        check (firstText.rfind ("<panelState ", 0) == 0, "the shipped plug-in's state is its panel's program");
        check (difference.empty(), "the shipped plug-in gives the same bytes for its own state set back twice" + difference);
        check (printed.empty(), "nothing of the plug-ins reaches the host's standard output or error output"
                                    + (printed.empty() ? std::string() : ":\n" + printed));
    }

    setChunk (e, {});
    setChunk (e, { 0x40, 0x10, 0, 0, 4, 0, 0, 0 });
    setChunk (e, makeChunk ("<manager/>", -1));
    setChunk (e, makeChunk ("<manager", 0x7fffffff));
    setChunk (e, makeChunk (std::string (200, '<'), 200));
    check (e->numParams >= 64, "survives hostile chunks");

    // Chunks found to end, freeze or overrun a host; after each the instance still answers.
    {
        const auto hostile = [&] (const std::string& what, const std::string& xml)
        {
            const auto started = std::chrono::steady_clock::now();
            setState (e, xml);
            const auto seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - started).count();
            check (seconds < 2.0, what + " is refused at once (" + std::to_string (seconds) + " s)");
            check (keepsAnswering (e), what + ": still answers a block and a state request");
        };

        hostile ("text cut inside a UTF-8 sequence", "<manager vorelMenuBarHeight=\"1\"/>\xe2\x82");
        hostile ("a stray lead byte", "<manager a=\"\xf0\"/>");
        hostile ("a negative binary count", "<manager base64:a=\"-8.AAAA\"/>");
        hostile ("a binary count of two billion", "<manager base64:a=\"2000000000.AAAA\"/>");
        hostile ("an instruction inside an element", "<manager><panel><?pi x?>text</panel></manager>");
    }

    // A chunk with a panel that passes host MIDI back and exports a modulator at index 199.
    const std::string xml (thruState);
    auto chunk = makeChunk (xml, (std::int32_t) xml.size());
    chunk.push_back (0);
    chunk.push_back (0);
    setChunk (e, chunk);
    check (waitFor ([&] { return e->numParams == 200 && record.ioChanged.load() > 0; }),
           "grows the parameter count to 200 and tells the host its I/O changed");
    check (text (e, effGetParamName, 199) == "level", "names the exported parameter");

    const int automationsBefore = record.automations.load();
    e->setParameter (e, 199, 0.25f);
    const auto display = text (e, effGetParamDisplay, 199);
    check (! display.empty() && display != "0" && display.find_first_not_of ("0123456789") == std::string::npos,
           "sets the parameter (shown as " + display + ")");
    check (std::abs (e->getParameter (e, 199) - 0.25f) < 0.01f, "reads the parameter back");
    check (record.automations.load() == automationsBefore, "does not echo the host's own change back");
    check (chunkText (getChunk (e)).find ("modulatorValue=\"" + display + "\"") != std::string::npos,
           "the state asked for at once holds the parameter just set");

    {
        const auto difference = differenceAfterSettingBack (e, getChunk (e));
        check (difference.empty(), "gives the same bytes for a state with a panel set back twice" + difference);
    }

    // MIDI in and out through the panel, a note and a SysEx whose count padding holds garbage.
    MidiEvent note {};
    note.type = 1;
    note.byteSize = sizeof (MidiEvent);
    note.deltaFrames = 3;
    note.midiData[0] = 0x92; note.midiData[1] = 60; note.midiData[2] = 100;

    static char dump[] = { (char) 0xf0, 0x43, 0x10, 0x4c, 0x00, 0x00, 0x7e, 0x00, (char) 0xf7 };
    SysExEvent sysex {};
    sysex.type = 6;
    sysex.byteSize = sizeof (SysExEvent);
    sysex.deltaFrames = 9;
    sysex.dumpBytes = (std::int32_t) sizeof (dump);
    sysex.padding = 0x7fffffff;
    sysex.sysexDump = dump;

    Events in {};
    in.numEvents = 2;
    in.events[0] = &note;
    in.events[1] = &sysex;

    const auto out = processBlock (e, &in);
    check (out.size() == 2, "passes both events through (" + std::to_string (out.size()) + ")");

    if (out.size() == 2)
    {
        check (out[0] == std::vector<std::uint8_t> ({ 0x92, 60, 100 }), "passes the note unchanged");
        check (out[1] == std::vector<std::uint8_t> (dump, dump + sizeof (dump)), "passes the SysEx unchanged");
    }

    check (processBlock (e, nullptr).empty(), "sends nothing in a block without MIDI");

    // SysEx longer than a MIDI buffer holds (sample and bank dumps): dropped, and what follows it in
    // the block still passes, read from an intact buffer.
    for (const int size : { 65535, 65541, 1 << 20 })
    {
        std::vector<char> longDump ((size_t) size, 0x11);
        longDump.front() = (char) 0xf0;
        longDump.back() = (char) 0xf7;

        SysExEvent big {};
        big.type = 6;
        big.byteSize = sizeof (SysExEvent);
        big.deltaFrames = 2;
        big.dumpBytes = size;
        big.sysexDump = longDump.data();

        MidiEvent after = note;
        after.deltaFrames = 7;

        Events longIn {};
        longIn.numEvents = 2;
        longIn.events[0] = &big;
        longIn.events[1] = &after;

        const auto passed = processBlock (e, &longIn);
        check (passed.size() == 1 && passed[0] == std::vector<std::uint8_t> ({ 0x92, 60, 100 }),
               "drops a SysEx of " + std::to_string (size) + " bytes and passes the note after it");
        check (big.type == 6 && big.dumpBytes == size, "leaves the host's SysEx event as it was");
    }

    // The chunk of this instance opens a second one with the same state.
    const auto saved = getChunk (e);
    Effect* second = entry (hostCallback);
    check (second != nullptr, "opens a second instance");

    if (second != nullptr)
    {
        call (second, effOpen);
        setChunk (second, saved);
        check (waitFor ([&] { return second->numParams == 200; }), "the second instance takes the first one's state");
        call (second, effClose);
    }

    // A large restore: the state given back is the one set.
    {
        std::string large = "<manager><panel name=\"Large\"><uiPanelEditor/>";
        const int modulators = 1500;

        for (int i = 0; i < modulators; ++i)
            large += "<modulator name=\"m" + std::to_string (i) + "\" modulatorMax=\"127\"><component uiType=\"uiSlider\" componentRectangle=\"0 0 40 40\"/></modulator>";

        large += "</panel></manager>";
        setState (e, large);
        // Panels open before stay; the large one is there whole.
        const auto text = chunkText (getChunk (e));
        const auto named = text.find ("name=\"Large\"");
        const auto start = named == std::string::npos ? named : text.rfind ("<panel", named);
        const auto end = start == std::string::npos ? std::string::npos : text.find ("</panel>", start);
        const auto panel = end == std::string::npos ? std::string() : text.substr (start, end - start);
        check (count (panel, "<modulator ") == modulators,
               "gives back the large state that was set (" + std::to_string (count (panel, "<modulator ")) + " modulators)");
        check (keepsAnswering (e), "answers after the large restore");
    }

    // A logged error opens a warning box; the instance that logged it is closed while it is open.
    {
        Effect* logging = entry (hostCallback);
        check (logging != nullptr, "opens an instance that logs an error");

        if (logging != nullptr)
        {
            startInstance (logging);
            const std::string xml (errorState);
            setState (logging, xml);
            std::this_thread::sleep_for (std::chrono::milliseconds (300));
            check (keepsAnswering (logging), "answers after logging an error");
            stopInstance (logging);
        }

        check (keepsAnswering (e), "the first instance answers after the other one closed");
    }

    // Scripts that would end or freeze the host: os.exit is refused as a script error, and a timer
    // callback that never returns is stopped after 10 s. Each error is reported in a warning box,
    // which must not hold the host's later calls; the instance answers throughout and closes.
    {
        Effect* scripted = entry (hostCallback);
        check (scripted != nullptr, "opens an instance for a panel whose script runs away");

        if (scripted != nullptr)
        {
            startInstance (scripted);

            const auto started = std::chrono::steady_clock::now();
            const auto secondsSince = [] (std::chrono::steady_clock::time_point from)
            {
                return std::chrono::duration<double> (std::chrono::steady_clock::now() - from).count();
            };

            const std::string xml (runawayState);
            setState (scripted, xml);
            check (keepsAnswering (scripted), "answers after a script called os.exit");

            // While the timer spins, a state request waits its bounded time and gets the state set.
            const auto asked = std::chrono::steady_clock::now();
            const auto during = chunkText (getChunk (scripted));
            const auto waited = secondsSince (asked);
            check (during.find ("name=\"Runaway\"") != std::string::npos && waited < 8.0,
                   "a state request while a script runs away gives the state set (" + std::to_string (waited) + " s)");

            // Stopped after 10 s: from then on every call is answered at once, again and again.
            bool answeredAtOnce = false;

            while (! answeredAtOnce && secondsSince (started) < 40.0)
            {
                const auto before = std::chrono::steady_clock::now();
                const bool answered = keepsAnswering (scripted);
                answeredAtOnce = answered && secondsSince (before) < 1.0;
            }

            check (answeredAtOnce, "the endless timer is stopped (" + std::to_string (secondsSince (started)) + " s)");

            double slowest = 0.0;

            for (int i = 0; i < 10; ++i)
            {
                const auto before = std::chrono::steady_clock::now();
                keepsAnswering (scripted);
                slowest = std::max (slowest, secondsSince (before));
                std::this_thread::sleep_for (std::chrono::milliseconds (100));
            }

            check (slowest < 1.0, "answers at once while the error boxes are open (slowest " + std::to_string (slowest) + " s)");
            processBlock (scripted, nullptr);
            call (scripted, effMainsChanged, 0, 0);
            const auto closing = std::chrono::steady_clock::now();
            call (scripted, effClose);
            check (secondsSince (closing) < 5.0, "closes while the error boxes are open");
        }

        check (keepsAnswering (e), "the first instance answers after the runaway one closed");
    }

    // Without a display the first logged error must not end the host.
    {
        const pid_t child = fork();

        if (child == 0)
        {
            // Unset, the framework would fall back to display :0; a name no server answers to is none.
            setenv ("DISPLAY", ":65000", 1);
            execl ("/proc/self/exe", argv[0], argv[1], "--headless", (char*) nullptr);
            _exit (6);
        }

        int status = -1;
        waitpid (child, &status, 0);
        check (WIFEXITED (status) && WEXITSTATUS (status) == 0,
               "without a display, an instance that logs an error goes on and closes (status "
                   + std::to_string (WIFEXITED (status) ? WEXITSTATUS (status) : -WTERMSIG (status)) + ")");
    }

    {
        const std::lock_guard<std::mutex> sl (record.lock);
        check (record.strangeOpcodes.empty(), "every host opcode has its real number");
    }

    call (e, effMainsChanged, 0, 0);
    check (call (e, effClose) == 1, "closes");
    std::free (time);

    std::printf ("%s\n", failures == 0 ? "all checks passed" : "checks FAILED");
    return failures == 0 ? 0 : 1;
}
