#pragma once

#include "components/VorelComponent.h"
#include "components/VorelSliderInternal.h"

class VorelImageSliderLF;
class VorelValueMap;

// What the four slider widgets share (plain, fixed, image and fixed image): the framework slider
// inside, shown and listened to; restores under one look-and-feel hold; the spring back to its value
// when the mouse is let go; the slider filling the usable area; the runs of defaults they write and
// the property handling they have alike. Each widget owns its look-and-feel, gives it to the slider
// and takes it back in its destructor (releaseSlider). Message thread.
class VorelSliderWidget : public VorelComponent,
                          public juce::Slider::Listener
{
public:
    VorelSliderWidget (VorelModulator& owner, VorelCanvasOwner& canvasOwner,
                       const juce::NamedValueSet& widgetDefaults = {});
    ~VorelSliderWidget() override;

    void restoreState (const juce::ValueTree& savedState) override;
    void resized() override;
    void mouseUp (const juce::MouseEvent& e) override;

    // The value on the slider (setSliderValue) and its whole part, for the widgets that rest on whole
    // values; the look-and-feel a script gives is not taken, unless a widget says otherwise.
    void setComponentValue (double newValue, bool sendChangeMessage) override;
    double getComponentValue() override;
    void customLookAndFeelChanged (juce::LookAndFeel_V2*) override {}
    // A move of the slider goes out as the widget's value.
    void sliderValueChanged (juce::Slider* changed) override;

    juce::Slider& getOwnedSlider()                          { return slider; }

protected:
    // Shows the slider as the widget's control; from the widget's constructor, under its hold.
    void showSlider();
    // The widget's destructor: no more tree changes, and the slider gives its look-and-feel back.
    void releaseSlider();
    // The value on the slider (display only) and, with send, its whole part to the processor. A value
    // that is no number changes nothing.
    void setSliderValue (double newValue, bool sendChangeMessage);
    // The whole part of a value, kept within a billion either way; 0 for no number.
    static int wholeValueOf (double value);

    // The runs of defaults the widgets write into their tree, each in the order the widgets save it:
    // gathered into a set (for the base constructor, before anyone listens), or written.
    static void addRangeDefaults (juce::NamedValueSet& defaults, int max);
    static void addColourDefaults (juce::NamedValueSet& defaults);
    static void addValueFontDefault (juce::NamedValueSet& defaults, VorelCanvasOwner& canvasOwner);
    static void addMotionDefaults (juce::NamedValueSet& defaults);
    void writeDefaults (const juce::NamedValueSet& defaults);
    void setDefault (const juce::Identifier& name, const juce::var& value);
    // Minimum 0, the given maximum, step 1, double-click back to 0.
    void writeRangeDefaults (int max);
    // The text box, rotary, thumb, highlight, outline and track colours.
    void writeColourDefaults();
    // The film strip named, its 32 by 32 frames, its placement and orientation.
    void writeStripDefaults (const juce::String& resource);
    // The value box font: the canvas's font text of the framework's 12 point font.
    void writeValueFontDefault();
    // The velocity mode, the spring, the wheel step and the value bubble.
    void writeMotionDefaults();
    // What both fixed sliders write after their own first properties.
    void writeChoiceDefaults();

    // The properties the value box is built from: the look-and-feel makes the box and its buttons,
    // so setting it again (rebuildValueBox) builds them anew.
    static bool isValueBoxProperty (const juce::Identifier& property);
    void rebuildValueBox (juce::LookAndFeel& lookAndFeel);
    // After a property the widget took: the slider drawn and laid out again, unless restoring.
    void showPropertyChange();

    // The film strip of an image slider looked up again by name and cut.
    void reloadFilmStripOf (VorelImageSliderLF& lookAndFeel);
    // What the image sliders do with the strip's name, frame size, placement and orientation; false
    // for any other property.
    bool applyFilmStripProperty (VorelImageSliderLF& lookAndFeel, const juce::Identifier& property);
    // Loads a fixed slider's content into the modulator and the widget's map and sets the slider's
    // range to the entries; fewer than two entries give 0..0.66, never an empty range.
    void loadChoices (VorelValueMap& valueMap, const juce::String& content);

    VorelSliderInternal slider { *this };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelSliderWidget)
};
