// The shipped K2000 front panel against the K2000 stand-in on loopback ports: from a key's click
// to the redrawn display, and the parsing and drawing of one 2,567-byte graphics reply.
#include "HeadlessManager.h"
#include "components/VorelComponent.h"
#include "midi/VorelModulator.h"
#include "support/ShippedPanel.h"
#include <benchmark/benchmark.h>

namespace
{
    void runLoopUntil (const std::function<bool()>& condition, int maxMilliseconds = 2000)
    {
        auto* mm = juce::MessageManager::getInstance();
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) maxMilliseconds;

        while (! condition() && juce::Time::getMillisecondCounter() < end)
            mm->runDispatchLoopUntil (1);
    }

    // Draws the display as its window would, into an image.
    void paintDisplay (VorelComponent& display)
    {
        juce::Image image (juce::Image::ARGB, display.getWidth(), display.getHeight(), true);
        juce::Graphics g (image);
        display.paintEntireComponent (g, false);
    }
}

// A click on a mode key until the display has both replies and is drawn again. The stand-in answers
// at once, so the time is the panel's own: sending, receiving, parsing and drawing.
static void BM_Application_ShippedPanelClickToRedrawnDisplay (benchmark::State& state)
{
    VorelBench::HeadlessManager headless;
    VorelTest::ShippedPanelWithSynth shipped (*headless.manager);
    auto* display = shipped.panel->getModulatorByName ("display")->getComponent();
    shipped.run ("timer:stopTimer(1)");
    runLoopUntil ([&] { return shipped.evaluate ("K2000.goodReplies").getIntValue() >= 2; });

    const char* const keys[] = { "Setup", "Program" };
    int turn = 0;

    for (auto _ : state)
    {
        const int before = shipped.evaluate ("K2000.goodReplies").getIntValue();
        auto* key = shipped.panel->getModulatorByName (keys[turn++ % 2]);
        key->getProcessor().setValue (1 - key->getProcessor().getValue(), changedByGUI);
        runLoopUntil ([&] { return shipped.evaluate ("K2000.goodReplies").getIntValue() >= before + 2; });
        paintDisplay (*display);
    }

    state.counters["replies"] = shipped.evaluate ("K2000.goodReplies").getDoubleValue();
}

// One graphics reply handed to the script as the panel's MIDI input hands it, parsed and drawn.
static void BM_Application_ShippedPanelGraphicsReply (benchmark::State& state)
{
    VorelBench::HeadlessManager headless;
    VorelTest::ShippedPanelWithSynth shipped (*headless.manager);
    auto* display = shipped.panel->getModulatorByName ("display")->getComponent();
    shipped.run ("timer:stopTimer(1)");

    const auto reply = shipped.synth.makeGraphicsReply();
    shipped.run ("benchReply = MemoryBlock('" + K2000StandIn::hex (reply) + "')\n"
                 "function benchGraphics() K2000.receive(benchReply) end");

    auto* lua = shipped.panel->getLuaManager();

    for (auto _ : state)
    {
        lua->runCode ("benchGraphics()", "bench");
        paintDisplay (*display);
    }

    state.counters["bytes"] = reply.getRawDataSize();
}

BENCHMARK (BM_Application_ShippedPanelClickToRedrawnDisplay)->Unit (benchmark::kMillisecond)->Iterations (100);
BENCHMARK (BM_Application_ShippedPanelGraphicsReply)->Unit (benchmark::kMicrosecond);
