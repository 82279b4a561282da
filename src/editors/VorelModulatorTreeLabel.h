#pragma once

#include "core/VorelFramework.h"

class VorelModulatorTreeViewItem;

// The component of one modulator tree row: the node's type icon and its name in a label that F2
// opens for editing. Message thread.
class VorelModulatorTreeLabel : public juce::Component,
                                public juce::KeyListener,
                                public juce::DragAndDropContainer
{
public:
    VorelModulatorTreeLabel (VorelModulatorTreeViewItem& owner, juce::ValueTree node);
    ~VorelModulatorTreeLabel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;

    juce::Label& getInnerLabel()                        { return label; }

    static inline const juce::Colour selectedColour { 0xff048cf5 };

private:
    juce::Label label;
    VorelModulatorTreeViewItem& item;
    juce::ValueTree node;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelModulatorTreeLabel)
};
