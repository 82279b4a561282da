// The yardstick of the start-up benchmark: a framework program that only opens a window like the
// program's (same title bar, colour and size) and quits when it is closed.
#include <juce_gui_basics/juce_gui_basics.h>

class BareWindow : public juce::DocumentWindow
{
public:
    BareWindow() : juce::DocumentWindow ("Bare", juce::Colour (0xffd3d3d3), juce::DocumentWindow::allButtons)
    {
        setUsingNativeTitleBar (true);
        setResizable (true, false);
        centreWithSize (800, 600);
        setVisible (true);
    }

    void closeButtonPressed() override  { juce::JUCEApplicationBase::quit(); }
};

class BareApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override    { return "Bare"; }
    const juce::String getApplicationVersion() override { return "1.0"; }
    void initialise (const juce::String&) override      { window = std::make_unique<BareWindow>(); }
    void shutdown() override                            { window.reset(); }

private:
    std::unique_ptr<BareWindow> window;
};

START_JUCE_APPLICATION (BareApplication)
