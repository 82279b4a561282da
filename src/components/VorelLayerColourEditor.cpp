/*
 * Shows a colour over a checkerboard and lets the user change it through a selector in a call-out
 * box. A click opens the selector, a change in it comes back through changeListenerCallback, and
 * setColour stores it, repaints and tells the registered listeners before it returns.
 */
#include "components/VorelLayerColourEditor.h"

VorelLayerColourEditor::VorelLayerColourEditor (juce::ChangeListener* listener)
{
    if (listener != nullptr)
        addChangeListener (listener);

    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

VorelLayerColourEditor::~VorelLayerColourEditor()
{
    removeAllChangeListeners();
}

void VorelLayerColourEditor::setColour (juce::Colour newColour, bool notify)
{
    colour = newColour;
    repaint();

    if (notify)
        sendSynchronousChangeMessage();
}

void VorelLayerColourEditor::paint (juce::Graphics& g)
{
    // The checkerboard goes first so that a translucent colour filled over it lets the squares
    // show; an opaque one hides them.
    g.fillCheckerBoard (getLocalBounds().toFloat(), 8.0f, 8.0f, juce::Colours::white, juce::Colours::lightgrey);
    g.setColour (colour);
    g.fillRect (getLocalBounds());
    g.setColour (juce::Colours::black);
    g.drawRect (getLocalBounds());
    g.setColour (colour.contrasting());
    g.setFont (juce::Font (11.0f));
    g.drawText (colour.toDisplayString (true), getLocalBounds(), juce::Justification::centred, false);
}

void VorelLayerColourEditor::mouseDown (const juce::MouseEvent&)
{
    auto selector = std::make_unique<juce::ColourSelector> (juce::ColourSelector::showColourAtTop
                                                            | juce::ColourSelector::showSliders
                                                            | juce::ColourSelector::showColourspace
                                                            | juce::ColourSelector::showAlphaChannel);
    // Set before the listener is added, so that opening the selector is not taken for a pick.
    selector->setCurrentColour (colour, juce::dontSendNotification);
    selector->setSize (300, 300);
    selector->addChangeListener (this);
    // With no parent given the box stands on the desktop, hence the screen coordinates; it takes
    // over the selector.
    juce::CallOutBox::launchAsynchronously (std::move (selector), getScreenBounds(), nullptr);
}

void VorelLayerColourEditor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (auto* selector = dynamic_cast<juce::ColourSelector*> (source))
        setColour (selector->getCurrentColour(), true);
}
