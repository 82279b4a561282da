/*
 * Shows a message bubble in a desktop window of its own and sizes it from a text layout made
 * beforehand. Both showAt forms first go through prepare, which puts the bubble on the desktop,
 * lays out the text and notes whether to leave the desktop later, and only then call the
 * framework, which asks getContentSize while placing the bubble. When the bubble hides,
 * visibilityChanged acts on that note.
 */
#include "lua/framework/LBubbleMessageComponent.h"
#include "lua/framework/VorelScriptError.h"

// The fade length is held between 0 and 60000 ms: -5 becomes 0 and 90000 becomes 60000.
LBubbleMessageComponent::LBubbleMessageComponent (int fadeOutLengthMs)
    : juce::BubbleMessageComponent (juce::jlimit (0, 60000, fadeOutLengthMs))
{
}

LBubbleMessageComponent::~LBubbleMessageComponent() = default;

juce::AttributedString LBubbleMessageComponent::attributedTextOf (const juce::String& text)
{
    juce::AttributedString attributed;
    attributed.append (text);
    return attributed;
}

void LBubbleMessageComponent::prepare (const juce::AttributedString& text, bool deleteSelfAfterUse)
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        VorelGraphicsBinding::scriptError ("BubbleMessageComponent:showAt: there is no display to show it on");

    // A bubble still on the desktop from an earlier showing keeps its window. The style flags of 0
    // ask for a bare window without title bar or buttons.
    if (! isOnDesktop())
        addToDesktop (0, nullptr);

    // The placement asks the content size before the framework lays out its own copy of the text.
    layout.createLayoutWithBalancedLineLengths (text, 256.0f);
    // Set anew at each showing, so the latest call decides what happens on hiding.
    leaveDesktopWhenHidden = deleteSelfAfterUse;
}

void LBubbleMessageComponent::showAt (const juce::Rectangle<int>& area, const juce::AttributedString& text,
                                      int millisecondsBeforeRemoving, bool removeWhenMouseClicked, bool deleteSelfAfterUse)
{
    prepare (text, deleteSelfAfterUse);
    // The framework is always told not to delete the bubble, whatever the script asked. The script
    // value owns the object and would otherwise destroy it a second time.
    juce::BubbleMessageComponent::showAt (area, text, millisecondsBeforeRemoving, removeWhenMouseClicked, false);
}

void LBubbleMessageComponent::showAt (juce::Component* target, const juce::AttributedString& text,
                                      int millisecondsBeforeRemoving, bool removeWhenMouseClicked, bool deleteSelfAfterUse)
{
    // Tested before prepare, so that a failed call leaves no empty window on the desktop.
    if (target == nullptr)
        VorelGraphicsBinding::scriptError ("BubbleMessageComponent:showAt: no component to point at");

    prepare (text, deleteSelfAfterUse);
    juce::BubbleMessageComponent::showAt (target, text, millisecondsBeforeRemoving, removeWhenMouseClicked, false);
}

// Adds 20 to the width and 14 to the height of the laid-out text, then drops any fraction: a text
// of 100.6 by 16 gives 120 by 30.
void LBubbleMessageComponent::getContentSize (int& width, int& height)
{
    width = (int) (layout.getWidth() + 20.0f);
    height = (int) (layout.getHeight() + 14.0f);
}

void LBubbleMessageComponent::visibilityChanged()
{
    juce::BubbleMessageComponent::visibilityChanged();

    // Its window goes after the hiding is over, not from inside the call that hides it.
    if (! isVisible() && leaveDesktopWhenHidden)
        juce::MessageManager::callAsync ([bubble = juce::Component::SafePointer<LBubbleMessageComponent> (this)]
        {
            // By the time this runs the bubble may have been destroyed, shown again or taken off
            // the desktop, so each of these is tested afresh.
            if (auto* b = bubble.getComponent())
                if (! b->isVisible() && b->isOnDesktop())
                    b->removeFromDesktop();
        });
}
