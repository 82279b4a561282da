#include "application/VorelStandaloneWindow.h"

VorelStandaloneWindow::VorelStandaloneWindow (const juce::String& title)
    : juce::DocumentWindow (title, juce::Colour (0xffd3d3d3), juce::DocumentWindow::allButtons)
{
    setUsingNativeTitleBar (true);
    setResizable (true, false);
    centreWithSize (800, 600);
    setVisible (true);
}

void VorelStandaloneWindow::closeButtonPressed()
{
    if (auto* app = juce::JUCEApplicationBase::getInstance())
        app->systemRequestedQuit();
}

VorelManager* VorelStandaloneWindow::getManager() const
{
    // The window does not own a processor yet, so there is no manager to hand files to.
    return nullptr;
}
