#pragma once

#include "core/VorelFramework.h"

// The message bubble scripts build ("BubbleMessageComponent"): shown as a desktop window of its own
// with a plain or attributed text. A script value owns it, so it is never deleted by itself: asked to
// delete itself after use, it leaves the desktop when it hides, and is destroyed once, when the
// script lets go of it. Message thread.
class LBubbleMessageComponent : public juce::BubbleMessageComponent
{
public:
    explicit LBubbleMessageComponent (int fadeOutLengthMs);
    ~LBubbleMessageComponent() override;

    void showAt (const juce::Rectangle<int>& area, const juce::AttributedString& text, int millisecondsBeforeRemoving,
                 bool removeWhenMouseClicked, bool deleteSelfAfterUse);
    void showAt (juce::Component* target, const juce::AttributedString& text, int millisecondsBeforeRemoving,
                 bool removeWhenMouseClicked, bool deleteSelfAfterUse);

    // A plain text in the framework's default font and colour.
    static juce::AttributedString attributedTextOf (const juce::String& text);

    // The laid-out text with room around it.
    void getContentSize (int& width, int& height) override;

private:
    void prepare (const juce::AttributedString& text, bool deleteSelfAfterUse);
    void visibilityChanged() override;

    juce::TextLayout layout;
    bool leaveDesktopWhenHidden = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LBubbleMessageComponent)
};
