#pragma once

#include "components/VorelComponent.h"
#include "components/VorelCanvasModulatorListener.h"

// What the label and the LCD label share: the text of uiLabelText, the user's edits, the script
// method told of a change, and the display of every modulator's value in a format. The derived
// label owns the framework label and draws the background. Message thread.
class VorelLabelBase : public VorelComponent,
                       public VorelCanvasModulatorListener,
                       public juce::Label::Listener
{
public:
    VorelLabelBase (VorelModulator& owner, VorelCanvasOwner& canvasOwner, juce::Label& innerLabel);
    ~VorelLabelBase() override;

    double getComponentValue() override                     { return 1.0; }
    double getComponentMaxValue() override                  { return 1.0; }
    int getComponentMidiValue() override                    { return 1; }
    juce::String getComponentText() override;
    void setComponentText (const juce::String& text) override;

    // The script members: each returns the label so that calls chain.
    VorelLabelBase* setText (const juce::String& text);
    VorelLabelBase* appendText (const juce::String& text);
    juce::String getText() const                            { return label.getText(); }

    void resized() override;
    void canvasModulatorChanged (VorelModulator* modulator) override;
    void labelTextChanged (juce::Label* changed) override;

protected:
    // Sets the framework label up as both labels start (not editable, the font and justification,
    // the editor's colours, this as its listener, shown) and writes the first defaults both write,
    // with the label's own background and text colours.
    void setUpLabel (const juce::Font& font, juce::Justification justification, const char* backgroundColour,
                     const char* textColour);
    // The properties both labels write, after the font properties of the derived label.
    void writeCommonDefaults();
    // Handles the properties both labels know the same way; false for any other.
    bool handleCommonProperty (const juce::Identifier& property);
    // Ends the derived handler: lays out unless restoring.
    void layoutAfterProperty();
    void stopDisplayingValues();

    juce::Label& label;
    juce::WeakReference<VorelLuaMethod> textChangedMethod;
    bool displaysValues = false;
};
