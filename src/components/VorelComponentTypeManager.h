#pragma once

#include "core/VorelFramework.h"

class VorelComponent;
class VorelModulator;
class VorelCanvasOwner;

// Knows the widget types by their type identifier (the uiType of a component tree): makes the widget
// for a tree or a type, tells an existing widget's type, builds the "Add component" menu and reads
// the text forms of the slider style and keyboard orientation. A type it cannot build shows as a
// script-drawn custom component, so a panel with a type this system lacks still opens.
// Message thread.
class VorelComponentTypeManager
{
public:
    // The widget for the tree's uiType, restored from the tree; null for a tree without uiType. It
    // shows the modulator's value on the canvas owner's panel.
    static std::unique_ptr<VorelComponent> createComponent (const juce::ValueTree& componentTree, VorelModulator& owner,
                                                            VorelCanvasOwner& canvasOwner);

    // A new widget of that type with its defaults.
    static std::unique_ptr<VorelComponent> createComponentOfType (const juce::Identifier& type, VorelModulator& owner,
                                                                  VorelCanvasOwner& canvasOwner);

    static juce::Identifier getComponentType (const VorelComponent* component);
    static bool isGroupingComponent (const VorelComponent* component);
    static bool isStatic (const juce::Identifier& type);

    // The size a new widget of the type has (a type without a size of its own: the custom
    // component's), for components saved without a rectangle.
    static juce::Point<int> getDefaultSize (const juce::Identifier& type);

    static juce::PopupMenu getComponentMenu (bool enabled);

    static juce::Slider::SliderStyle sliderStyleFromString (const juce::String& text);
    static juce::MidiKeyboardComponent::Orientation keyboardOrientationFromString (const juce::String& text);
};
