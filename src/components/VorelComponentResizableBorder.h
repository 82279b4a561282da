#pragma once

#include "core/VorelFramework.h"

class VorelComponent;

// The frame a selected component shows in edit mode: a framework resizable border around its owner,
// drawn as a translucent orange band with a thin line along its inner edge. Dragging it resizes the
// owner as the user's own change. Message thread.
class VorelComponentResizableBorder : public juce::ResizableBorderComponent
{
public:
    explicit VorelComponentResizableBorder (VorelComponent* owner);
    ~VorelComponentResizableBorder() override;

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    struct FrameLook : public juce::LookAndFeel_V2
    {
        void drawResizableFrame (juce::Graphics& g, int w, int h, const juce::BorderSize<int>& border) override;
    };

    // One look for every border: it holds nothing of its own, and a panel has hundreds of components.
    juce::SharedResourcePointer<FrameLook> frameLook;
    VorelComponent* owner;
    bool gestureOpen = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelComponentResizableBorder)
};
