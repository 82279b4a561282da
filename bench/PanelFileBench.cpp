// Opening and saving a generated panel of 1,000 modulators in each of the four file forms, and the
// time our checked decoding takes against the framework's own reading of the same bytes.
#include "core/VorelIds.h"
#include "panel/VorelPanel.h"
#include "core/VorelPanelFileFormat.h"
#include "core/VorelFileWriter.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <unistd.h>

namespace
{
    // A panel tree shaped like a real one: settings, then modulators with their component and MIDI
    // children, each carrying a few dozen properties of every kind.
    juce::ValueTree generatePanel (int numModulators)
    {
        juce::ValueTree panel (Ids::panel);
        panel.setProperty (Ids::name, "Generated", nullptr);
        panel.setProperty (Ids::panelMidiGlobalDelay, 0.0, nullptr);
        panel.setProperty (Ids::panelShowDialogs, true, nullptr);

        for (int i = 0; i < numModulators; ++i)
        {
            juce::ValueTree modulator (Ids::modulator);
            modulator.setProperty (Ids::name, "modulator-" + juce::String (i), nullptr);
            modulator.setProperty (Ids::modulatorValue, i % 128, nullptr);
            modulator.setProperty (Ids::modulatorMax, 127, nullptr);
            modulator.setProperty (Ids::modulatorMin, 0, nullptr);
            modulator.setProperty (Ids::modulatorIsStatic, false, nullptr);
            modulator.setProperty (Ids::modulatorCustomIndex, i, nullptr);
            modulator.setProperty (Ids::vstIndex, i, nullptr);
            modulator.setProperty (Ids::modulatorValueExpression, "modulatorValue", nullptr);
            modulator.setProperty (Ids::modulatorControllerExpression, "midiValue", nullptr);

            juce::ValueTree midi (Ids::midi);
            midi.setProperty (Ids::midiMessageType, 5, nullptr);
            midi.setProperty (Ids::midiMessageChannel, 1, nullptr);
            midi.setProperty (Ids::midiMessageSysExFormula, "F0 7D 01 40 xx yy F7", nullptr);
            modulator.appendChild (midi, nullptr);

            juce::ValueTree component (Ids::component);
            component.setProperty (Ids::uiType, "uiSlider", nullptr);
            component.setProperty (Ids::componentRectangle, juce::String (i % 40 * 20) + " " + juce::String (i / 40 * 20) + " 64 64", nullptr);
            component.setProperty (Ids::componentLabelColour, "ff000000", nullptr);
            component.setProperty (Ids::uiSliderMax, 127.0, nullptr);
            component.setProperty (Ids::componentVisibleName, "Knob & \"value\" " + juce::String (i), nullptr);
            modulator.appendChild (component, nullptr);

            panel.appendChild (modulator, nullptr);
        }

        return panel;
    }

    const juce::ValueTree& thePanel()
    {
        static const auto tree = generatePanel (1000);
        return tree;
    }

    struct Form { const char* extension; bool xml; bool compressed; };
    const Form forms[] = { { "panel", true, false }, { "panelz", true, true },
                           { "bpanel", false, false }, { "bpanelz", false, true } };

    juce::MemoryBlock encode (const Form& form)
    {
        return form.xml ? VorelPanelFileFormat::encodeXml (thePanel(), form.compressed)
                        : VorelPanelFileFormat::encodeBinary (thePanel(), form.compressed);
    }

    juce::File benchFile (const Form& form)
    {
        return juce::File::getSpecialLocation (juce::File::tempDirectory)
                   .getChildFile ("vorel-bench-" + juce::String ((int) getpid()))
                   .getChildFile (juce::String ("generated.") + form.extension);
    }

    // The framework reading the same bytes on its own: its inflating stream, XML parser and tree
    // conversion, or its tree stream reader.
    juce::ValueTree frameworkDecode (const Form& form, const juce::MemoryBlock& data)
    {
        juce::MemoryBlock plain;

        if (form.compressed)
        {
            juce::MemoryInputStream source (data, false);
            juce::GZIPDecompressorInputStream inflater (&source, false, juce::GZIPDecompressorInputStream::zlibFormat);
            juce::MemoryOutputStream out (plain, false);
            out.writeFromInputStream (inflater, -1);
        }

        const auto& bytes = form.compressed ? plain : data;

        if (form.xml)
        {
            auto xml = juce::parseXML (juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()),
                                                               (int) strnlen (static_cast<const char*> (bytes.getData()), bytes.getSize())));
            return xml != nullptr ? juce::ValueTree::fromXml (*xml) : juce::ValueTree();
        }

        return juce::ValueTree::readFromData (bytes.getData(), bytes.getSize());
    }
}

// Opening a file of each form into a tree, as VorelPanel::openPanel does.
static void BM_PanelFile_Open (benchmark::State& state)
{
    const auto& form = forms[state.range (0)];
    const auto file = benchFile (form);
    file.getParentDirectory().createDirectory();
    VorelFileWriter::replaceWithData (file, encode (form));

    for (auto _ : state)
    {
        auto tree = VorelPanel::openPanel (file);
        benchmark::DoNotOptimize (tree);

        if (tree.getNumChildren() != 1000)
            state.SkipWithError ("the file did not read back");
    }

    state.SetLabel (form.extension);
    state.counters["bytes"] = (double) file.getSize();
    file.getParentDirectory().deleteRecursively();
}
BENCHMARK (BM_PanelFile_Open)->DenseRange (0, 3)->Unit (benchmark::kMillisecond);

// Saving: the tree serialised in memory and written whole through the temporary file, as the savers do.
static void BM_PanelFile_Save (benchmark::State& state)
{
    const auto& form = forms[state.range (0)];
    const auto file = benchFile (form);
    file.getParentDirectory().createDirectory();

    for (auto _ : state)
    {
        if (VorelFileWriter::replaceWithData (file, encode (form)).failed())
            state.SkipWithError ("the file was not written");
    }

    state.SetLabel (form.extension);
    file.getParentDirectory().deleteRecursively();
}
BENCHMARK (BM_PanelFile_Save)->DenseRange (0, 3)->Unit (benchmark::kMillisecond);

// Our decoding of the bytes against the framework's reading of the same bytes, both in every
// iteration; the reported time is ours, "ratio" is ours over the framework's (goal: at most 1.2).
static void BM_PanelFile_DecodeAgainstFramework (benchmark::State& state)
{
    const auto& form = forms[state.range (0)];
    const auto data = encode (form);
    double ours = 0.0, framework = 0.0;

    bool oursFirst = true;

    for (auto _ : state)
    {
        // The two take turns at going first, so that neither gains from what the other left warm.
        juce::ValueTree tree, reference;
        double oursSeconds = 0.0, frameworkSeconds = 0.0;

        const auto runOurs = [&]
        {
            const auto start = std::chrono::steady_clock::now();
            tree = form.xml ? VorelPanelFileFormat::decodeXml (data.getData(), data.getSize(), form.compressed)
                            : VorelPanelFileFormat::decodeBinary (data.getData(), data.getSize(), form.compressed);
            oursSeconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        };

        const auto runFramework = [&]
        {
            const auto start = std::chrono::steady_clock::now();
            reference = frameworkDecode (form, data);
            frameworkSeconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        };

        if (oursFirst)  { runOurs(); runFramework(); }
        else            { runFramework(); runOurs(); }

        oursFirst = ! oursFirst;
        benchmark::DoNotOptimize (tree);
        benchmark::DoNotOptimize (reference);

        if (! tree.isEquivalentTo (reference))
            state.SkipWithError ("the two readings differ");

        ours += oursSeconds;
        framework += frameworkSeconds;
        state.SetIterationTime (oursSeconds);
    }

    state.SetLabel (form.extension);
    state.counters["ratio"] = framework > 0.0 ? ours / framework : 0.0;
    state.counters["framework_ms"] = benchmark::Counter (framework * 1000.0, benchmark::Counter::kAvgIterations);
}
BENCHMARK (BM_PanelFile_DecodeAgainstFramework)->DenseRange (0, 3)->UseManualTime()->Unit (benchmark::kMillisecond);
