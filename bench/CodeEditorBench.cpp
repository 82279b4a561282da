// Code editor costs on a 5,000-line method: tokenising all of it (goal under 50 ms), and one key
// press with its repaint in a window showing the middle of it (goal under 16 ms).
#include "editors/lua/CodeEditorHarness.h"
#include <benchmark/benchmark.h>

namespace
{
    // A method of that many lines of the kinds panels hold: comments, strings, numbers, calls.
    juce::String methodOfLines (int count)
    {
        juce::String text;
        text.preallocateBytes ((size_t) count * 48);
        text << "function bigMethod(mod, value)\n";

        for (int i = 1; i < count - 1; ++i)
        {
            switch (i % 5)
            {
                case 0:  text << "\t-- step " << i << " of the dump\n"; break;
                case 1:  text << "\tlocal v" << i << " = bit.band(value, 0x7f) + " << i << ".5\n"; break;
                case 2:  text << "\tif v" << (i - 1) << " ~= nil then console(\"value \" .. v" << (i - 1) << ") end\n"; break;
                case 3:  text << "\tdata[" << i << "] = { 0xf0, 0x07, 'k2000', [[raw]] }\n"; break;
                default: text << "\tpanel:getModulatorByName(\"m" << i << "\"):setValue(" << i << ", false)\n"; break;
            }
        }

        return text << "end\n";
    }

    struct EditorWindow : public juce::DocumentWindow
    {
        EditorWindow() : juce::DocumentWindow ("Mirovo code editor bench", juce::Colours::white, 0, true) {}
        void closeButtonPressed() override {}
    };
}

static void BM_LuaTokeniser_Tokenise5000Lines (benchmark::State& state)
{
    juce::CodeDocument document;
    document.replaceAllContent (methodOfLines (5000));
    VorelLuaCodeTokeniser tokeniser;
    int tokens = 0;

    for (auto _ : state)
    {
        juce::CodeDocument::Iterator source (document);
        tokens = 0;

        while (! source.isEOF())
        {
            benchmark::DoNotOptimize (tokeniser.readNextToken (source));
            ++tokens;
        }
    }

    state.counters["lines"] = document.getNumLines();
    state.counters["tokens"] = tokens;
}
BENCHMARK (BM_LuaTokeniser_Tokenise5000Lines)->Unit (benchmark::kMillisecond);

// A key typed (and taken back, so the text stays the same size) in the middle of the method, in a
// window on the display: the key through the window's peer, the editor's token refresh that it
// posts, and the repaint.
static void BM_CodeEditor_KeyPressWithRepaint5000Lines (benchmark::State& state)
{
    VorelTest::CodeEditorHarness harness (methodOfLines (5000), 800, 600);
    EditorWindow window;
    window.setUsingNativeTitleBar (true);
    window.setContentNonOwned (&harness, true);
    window.setVisible (true);
    auto* peer = window.getPeer();

    if (peer == nullptr)
    {
        state.SkipWithError ("no window peer: the benchmarks need a display");
        return;
    }

    auto& editor = harness.editor;
    editor.grabKeyboardFocus();
    editor.moveToLine (2500, false);
    editor.moveCaretToEndOfLine (false);
    auto* messages = juce::MessageManager::getInstance();
    messages->runDispatchLoopUntil (50);
    bool typing = true;

    for (auto _ : state)
    {
        peer->handleKeyPress (typing ? juce::KeyPress ('x', 0, 'x') : juce::KeyPress (juce::KeyPress::backspaceKey));
        typing = ! typing;
        messages->runDispatchLoopUntil (0);
        peer->performAnyPendingRepaintsNow();
    }

    state.counters["lines"] = harness.document.getNumLines();
    window.clearContentComponent();
}
BENCHMARK (BM_CodeEditor_KeyPressWithRepaint5000Lines)->Unit (benchmark::kMillisecond);
