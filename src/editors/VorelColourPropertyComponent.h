#pragma once

#include "editors/VorelPropertyChild.h"
#include "components/VorelColourEditorComponent.h"

// The editor of Colour properties: a colour field showing the property; a change in the field
// writes the colour as lower-case hexadecimal digits, one undo step. It follows the property when
// it is changed elsewhere (undo, a script). Message thread.
class VorelColourPropertyComponent : public juce::Component,
                                     public juce::ChangeListener,
                                     public VorelPropertyChild,
                                     private juce::Value::Listener
{
public:
    explicit VorelColourPropertyComponent (const juce::Value& value);
    ~VorelColourPropertyComponent() override;

    void refresh() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void resized() override;

    VorelColourEditorComponent& getColourEditor()       { return colourEditor; }

private:
    void valueChanged (juce::Value&) override           { refresh(); }

    juce::Value value;
    VorelColourEditorComponent colourEditor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelColourPropertyComponent)
};
