#include "components/VorelSliderInternal.h"
#include "components/VorelComponent.h"
#include "core/VorelIds.h"
#include <cmath>

// Made without a text box: the framework would build one in its default look only for the widget
// to replace it when its own look is set (hundreds of sliders open with a panel). Each widget gives
// the slider its text box before its look-and-feel hold ends.
VorelSliderInternal::VorelSliderInternal (VorelComponent& ownerToUse)
    : juce::Slider (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox), owner (ownerToUse)
{
    setName (ownerToUse.getName());
}

VorelSliderInternal::~VorelSliderInternal() = default;

void VorelSliderInternal::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (! isEnabled() || (getParentComponent() != nullptr && ! getParentComponent()->isEnabled()))
        return;

    double step = (double) owner.getProperty (Ids::uiSliderMouseWheelInterval);

    if (! std::isfinite (step))
        step = 0.0;

    const double current = getValue();
    const double next = wheel.deltaY < 0 ? current - step : current + step;
    setValue (snapValue (next, juce::Slider::absoluteDrag), juce::sendNotificationAsync);
}

juce::String VorelSliderInternal::getTextFromValue (double value)
{
    return owner.getTextForValue (value);
}

void VorelSliderInternal::lookAndFeelChanged()
{
    if (lookAndFeelHolds > 0)
    {
        lookAndFeelChangeHeld = true;
        return;
    }

    juce::Slider::lookAndFeelChanged();
}

void VorelSliderInternal::colourChanged()
{
    ++colourGeneration;
    juce::Slider::colourChanged();
}

void VorelSliderInternal::releaseLookAndFeelHold()
{
    if (--lookAndFeelHolds > 0 || ! lookAndFeelChangeHeld)
        return;

    lookAndFeelChangeHeld = false;
    juce::Slider::lookAndFeelChanged();
}
