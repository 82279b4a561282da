#pragma once

#include "core/VorelFramework.h"

class VorelPanelViewport;

// The scrolling view inside a panel viewport. The wheel scrolls it, and with Ctrl or Alt held zooms
// about the mouse instead (without writing uiPanelZoom); keys never scroll it, so that the arrows
// reach the canvas. Message thread.
class VorelViewportImpl : public juce::Viewport,
                          public juce::KeyListener
{
public:
    explicit VorelViewportImpl (VorelPanelViewport& owner);
    ~VorelViewportImpl() override;

    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    bool keyPressed (const juce::KeyPress& key) override        { juce::ignoreUnused (key); return false; }
    bool keyPressed (const juce::KeyPress&, juce::Component*) override { return false; }
    bool keyStateChanged (bool, juce::Component*) override       { return false; }
    using juce::Viewport::keyStateChanged;

private:
    VorelPanelViewport& owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelViewportImpl)
};
