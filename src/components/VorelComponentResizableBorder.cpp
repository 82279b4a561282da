/*
 * Wraps each drag of the frame in one user gesture on the owner and paints the band. A press
 * begins the gesture before the framework starts resizing, the release ends it after the framework
 * has finished, and the destructor ends one that was cut short. gestureOpen keeps begin and end
 * paired. Nothing is painted while the owner is restoring.
 */
#include "components/VorelComponentResizableBorder.h"
#include "components/VorelComponent.h"

VorelComponentResizableBorder::VorelComponentResizableBorder (VorelComponent* ownerToUse)
    : juce::ResizableBorderComponent (ownerToUse, nullptr), owner (ownerToUse)
{
    setLookAndFeel (&frameLook.get());
}

VorelComponentResizableBorder::~VorelComponentResizableBorder()
{
    if (gestureOpen && owner != nullptr)
        owner->endUserGesture();

    // The shared look can be deleted together with the last border's frameLook, so the pointer to
    // it is dropped first.
    setLookAndFeel (nullptr);
}

void VorelComponentResizableBorder::paint (juce::Graphics& g)
{
    if (owner != nullptr && owner->isRestoring())
        return;

    getLookAndFeel().drawResizableFrame (g, getWidth(), getHeight(), getBorderThickness());
}

void VorelComponentResizableBorder::mouseDown (const juce::MouseEvent& e)
{
    if (! gestureOpen && owner != nullptr)
    {
        owner->beginUserGesture();
        gestureOpen = true;
    }

    juce::ResizableBorderComponent::mouseDown (e);
}

void VorelComponentResizableBorder::mouseUp (const juce::MouseEvent& e)
{
    juce::ResizableBorderComponent::mouseUp (e);

    if (gestureOpen && owner != nullptr)
    {
        owner->endUserGesture();
        gestureOpen = false;
    }
}

void VorelComponentResizableBorder::FrameLook::drawResizableFrame (juce::Graphics& g, int w, int h,
                                                                   const juce::BorderSize<int>& border)
{
    g.setColour (juce::Colours::orange.withAlpha ((juce::uint8) 0x66));
    g.fillRect (0, 0, w, border.getTop());
    g.fillRect (0, 0, border.getLeft(), h);
    g.fillRect (0, h - border.getBottom(), w, border.getBottom());
    g.fillRect (w - border.getRight(), 0, border.getRight(), h);
    // With 4 pixel borders on a 100 by 50 frame this is x 3, y 3, 94 by 44: the innermost pixel of
    // the band.
    g.drawRect (border.getLeft() - 1, border.getTop() - 1,
                w - border.getRight() - border.getLeft() + 2, h - border.getBottom() - border.getTop() + 2, 1);
}
