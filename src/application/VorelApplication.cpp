#include "application/VorelApplication.h"

namespace
{
    // The main window; closing it quits the program.
    class VorelMainWindow : public juce::DocumentWindow
    {
    public:
        explicit VorelMainWindow (const juce::String& title)
            : juce::DocumentWindow (title, juce::Colours::darkgrey, juce::DocumentWindow::allButtons)
        {
            setUsingNativeTitleBar (true);
            setResizable (true, true);
            centreWithSize (800, 600);
            setVisible (true);
        }

        void closeButtonPressed() override
        {
            juce::JUCEApplication::getInstance()->systemRequestedQuit();
        }
    };
}

const juce::String VorelApplication::getApplicationName()    { return "Mirovo"; }
const juce::String VorelApplication::getApplicationVersion() { return VOREL_VERSION_STRING; }
bool VorelApplication::moreThanOneInstanceAllowed()          { return true; }

void VorelApplication::initialise (const juce::String&)
{
    mainWindow = std::make_unique<VorelMainWindow> (getApplicationName() + " / " + getApplicationVersion());
}

void VorelApplication::shutdown()
{
    mainWindow.reset();
}

void VorelApplication::systemRequestedQuit()
{
    quit();
}

void VorelApplication::anotherInstanceStarted (const juce::String&)
{
}
