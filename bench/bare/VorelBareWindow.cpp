// The yardstick of the start-up benchmark: a framework program that only opens a window like the
// program's (same title bar, colour and size) and quits when it is closed. Started with
// "--sliders=N" it shows N of the framework's own rotary sliders, each with a name label above and
// its value box below, in a grid of 40-pixel cells as the benchmark's slider panel lays them out:
// what the framework alone needs to make and paint that many controls.
#include <juce_gui_basics/juce_gui_basics.h>

class SliderGrid : public juce::Component
{
public:
    explicit SliderGrid (int count)
    {
        for (int i = 0; i < count; ++i)
        {
            auto* cell = cells.add (std::make_unique<Cell> ("slider-" + juce::String (i), i % 128));
            cell->setBounds ((i % 20) * 40, (i / 20) * 40, 40, 40);
            addAndMakeVisible (cell);
        }
    }

private:
    struct Cell : public juce::Component
    {
        Cell (const juce::String& name, int value)
            : slider (juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxBelow)
        {
            label.setText (name, juce::dontSendNotification);
            label.setJustificationType (juce::Justification::centred);
            slider.setRange (0.0, 127.0, 1.0);
            slider.setValue (value, juce::dontSendNotification);
            addAndMakeVisible (label);
            addAndMakeVisible (slider);
        }

        void resized() override
        {
            auto area = getLocalBounds();
            label.setBounds (area.removeFromTop (12));
            slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, area.getWidth(), 12);
            slider.setBounds (area);
        }

        juce::Label label;
        juce::Slider slider;
    };

    juce::OwnedArray<Cell> cells;
};

class BareWindow : public juce::DocumentWindow
{
public:
    explicit BareWindow (int sliders)
        : juce::DocumentWindow ("Bare", juce::Colour (0xffd3d3d3), juce::DocumentWindow::allButtons)
    {
        setUsingNativeTitleBar (true);
        setResizable (true, false);

        if (sliders > 0)
            setContentOwned (new SliderGrid (sliders), false);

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

    void initialise (const juce::String& commandLine) override
    {
        const auto sliders = commandLine.fromFirstOccurrenceOf ("--sliders=", false, false).getIntValue();
        window = std::make_unique<BareWindow> (juce::jmax (0, sliders));
    }

    void shutdown() override                            { window.reset(); }

private:
    std::unique_ptr<BareWindow> window;
};

START_JUCE_APPLICATION (BareApplication)
