/*
 * Nests a canvas in a magnifier and the magnifier in a scrolling viewport, and keeps plain
 * pointers to the inner two for quick access. Zooming rescales the canvas and then scrolls to hold
 * the anchor in place, while the space bar puts a panning overlay on top.
 */
#include "components/VorelPanelViewport.h"
#include "components/VorelViewportImpl.h"
#include "components/VorelMagnifierComponent.h"
#include "components/VorelDraggerOverlayComp.h"
#include "components/VorelPanelCanvas.h"

VorelPanelViewport::VorelPanelViewport (VorelPanelEditor& ownerToUse, std::unique_ptr<VorelPanelCanvas> canvasToShow)
    : owner (ownerToUse)
{
    auto* canvas = canvasHolder.add (canvasToShow.release());
    auto made = std::make_unique<VorelMagnifierComponent> (canvas);
    magnifier = made.get();

    viewport = std::make_unique<VorelViewportImpl> (*this);
    addAndMakeVisible (viewport.get());
    // Passing true makes the viewport delete the magnifier, so the member pointer is valid only as
    // long as the viewport lives.
    viewport->setViewedComponent (made.release(), true);

    setSize (512, 512);
}

VorelPanelViewport::~VorelPanelViewport()
{
    // The magnifier deletes the canvas; the holder only lends it.
    canvasHolder.clearQuick (false);
    // The overlay was built with a reference to the viewport, so it goes first.
    dragger.reset();
    viewport.reset();
}

void VorelPanelViewport::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::transparentBlack);
}

void VorelPanelViewport::resized()
{
    viewport->setBounds (getLocalBounds());
}

void VorelPanelViewport::lookAndFeelChanged()
{
    resized();
}

void VorelPanelViewport::setZoom (double newZoom, juce::Point<int> anchor)
{
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
    if (! (newZoom >= 0.01 && newZoom <= 10.0))
        return;

    zoom = newZoom;
    auto* canvas = getCanvas();

    if (canvas == nullptr || magnifier == nullptr)
        return;

    // The canvas point under the anchor is taken before scaling. Going from zoom 1 to 2 with the
    // view at 0 and the anchor at 100, that point lands at 200, so the view moves to 0 + 200 - 100
    // = 100.
    const auto p = canvas->getLocalPoint (viewport.get(), anchor.toFloat());

    resized();
    magnifier->setScaleFactor (zoom);
    canvas->setTransform (zoom == 1.0 ? juce::AffineTransform() : juce::AffineTransform::scale ((float) zoom));
    // Must come before the scroll limits below, which are worked out from the magnifier's scaled
    // size.
    magnifier->takeScaledSize();

    const auto q = viewport->getLocalPoint (canvas, p).roundToInt();
    const auto view = viewport->getViewPosition();
    const int maxX = juce::jmax (0, magnifier->getWidth() - viewport->getViewWidth());
    const int maxY = juce::jmax (0, magnifier->getHeight() - viewport->getViewHeight());

    viewport->setViewPosition (juce::jlimit (0, maxX, view.x + q.x - anchor.x),
                               juce::jlimit (0, maxY, view.y + q.y - anchor.y));
}

// Called for changes of any key, so it asks for the space bar's state itself; draggerShown keeps a
// held bar from building the overlay again. Returning false lets others handle the key too.
bool VorelPanelViewport::keyStateChanged (bool)
{
    const bool spaceDown = juce::KeyPress::isKeyCurrentlyDown (juce::KeyPress::spaceKey);

    if (spaceDown && ! draggerShown)
    {
        dragger = std::make_unique<VorelDraggerOverlayComp> (*viewport);
        addAndMakeVisible (dragger.get());
        dragger->setBounds (getLocalBounds());
        draggerShown = true;
    }
    else if (! spaceDown && draggerShown)
    {
        draggerShown = false;
        dragger.reset();
    }

    return false;
}
