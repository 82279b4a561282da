/*
 * Puts the full editor in a window of its own and gives the host a strip of equal width. A 50 ms
 * timer polls the strip, first matching the window's visibility to the host's, then its position.
 */
#include "application/VorelProcessorEditorForLive.h"
#include "application/VorelEditor.h"
#include "application/VorelProcessor.h"

VorelProcessorEditorForLive::VorelProcessorEditorForLive (VorelProcessor& processorToUse, VorelManager& managerToUse)
    : juce::AudioProcessorEditor (processorToUse), vorelProcessor (processorToUse), manager (managerToUse), wrapper (*this)
{
    wrapper.setEditor (new VorelEditor (vorelProcessor, manager));
    wrapper.setAlwaysOnTop (true);
    wrapper.centreWithSize (wrapper.getWidth(), wrapper.getHeight());
    wrapper.setVisible (true);
    setSize (wrapper.getWidth(), stripHeight);
    startTimer (50);
}

VorelProcessorEditorForLive::~VorelProcessorEditorForLive()
{
    stopTimer();
    wrapper.clearContentComponent();
}

void VorelProcessorEditorForLive::paint (juce::Graphics& g)
{
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff808080), 0.0f,
                                                       juce::Colour (0xff555555), (float) getHeight()));
    g.fillAll();
}

void VorelProcessorEditorForLive::timerCallback()
{
    // The host's window: the strip's own when it is on the desktop, else its parent's.
    const juce::Component* shown = isOnDesktop() ? this : getParentComponent();

    // Without a peer there is no host window to judge by, so the wrapper keeps its last
    // visibility.
    if (shown != nullptr && shown->getPeer() != nullptr)
        wrapper.setVisible (shown->isShowing());

    const auto position = getScreenPosition();

    // Comparing strip positions leaves a wrapper moved by the user alone until the strip itself
    // moves; a strip at (100, 200) puts it at (100, 224).
    if (position != lastPlacedPosition)
    {
        wrapper.setTopLeftPosition (position.translated (0, wrapperOffsetY));
        lastPlacedPosition = position;
    }
}
