#pragma once

#include "core/VorelFramework.h"

// Helpers that the canvas and the widgets share. Message thread.

// The framework justification of a name ("centredLeft", "topRight" ...), compared exactly; any other
// text gives centred.
juce::Justification justificationFromString (const juce::var& value);

// Sets the context's fill from the tree's gradient type (1 vertical, 2 horizontal, 3 radial, other
// solid) and two colour texts; only the width and height of the bounds count. Draws nothing.
void drawComponentBackground (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::ValueTree& tree,
                              const juce::Identifier& gradientType, const juce::Identifier& colour1,
                              const juce::Identifier& colour2);

// Gives the look-and-feel (or none) to every direct child of the parent that is a panel component,
// and tells each of them. Grandchildren are left to their own containers.
void setCustomLookAndFeelForChildren (juce::Component* parent, juce::LookAndFeel_V2* lookAndFeel);

// The largest width or height of a component or canvas that the canvas draws (a component may be
// painted through an image of its size), and the farthest a position may lie from the origin.
constexpr int maxCanvasSide = 8192;
constexpr int maxCanvasPosition = 65536;

// A rectangle ("x y w h") as a file gives it, bounded to what the canvas can draw: a width or height
// beyond maxCanvasSide, negative, not a number or infinite, or a position beyond maxCanvasPosition,
// is clamped into range and a warning naming what it belongs to is logged. In-range values are read
// as the framework reads them. Any thread.
juce::Rectangle<int> boundedRectangleFromString (const juce::String& text, const juce::String& what);

// Whether a mouse button is held down over the component now (the buttons' repeat timers ask on each
// tick).
bool isMouseHeldOver (const juce::Component& component);

// A repeat period in milliseconds from a file or a script, kept between 1 and 60000.
int repeatPeriodOf (const juce::var& value);

// The frame rectangles of a film strip: frames of frameWidth by frameHeight, one below the other
// when vertical, else side by side; the rest of the strip that makes no whole frame is left out.
// A frame size of 0 or less gives no frames.
juce::Array<juce::Rectangle<int>> cutFilmStrip (const juce::Image& image, int frameWidth, int frameHeight, bool vertical);

class VorelCanvasOwner;

// What the image and fixed sliders do alike with a property of their tree: style, text box colours,
// rotary, thumb and track colours, text box layout, velocity mode, spring and double-click values
// and the value bubble. False for any other property.
bool applySliderProperty (juce::Slider& slider, const juce::ValueTree& tree, const juce::Identifier& property,
                          VorelCanvasOwner& canvasOwner);

// A number from a file or a script, or the fallback when it is none (NaN, infinite).
double finiteOr (const juce::var& value, double fallback);

class VorelModulator;
class VorelValueMap;
class VorelComponent;

// The value box of a slider widget in the widget's font, justification and the slider's text box
// colours; a bar style (LinearBar, and LinearBarVertical when barStyleVerticalToo) gets a clear
// background with the editor at 0.7 alpha. With editorHighlight, the editor's highlight is the
// slider's text box highlight colour.
juce::Label* createSliderValueBox (juce::Slider& slider, VorelComponent& widget, bool barStyleVerticalToo,
                                   bool editorHighlight);

// The start of every button widget's click: a widget with an internal function hands the click to
// its canvas (true: the click is taken); any other has its radio group checked first.
bool handOverButtonClick (VorelComponent& widget, const juce::Button& button);
// The click of a value-mapped button: the next entry of the map (the first after the last) goes on
// the button and is sent.
void stepButtonToNextEntry (VorelComponent& widget, VorelValueMap& valueMap, juce::Button& button);

// The background, thumb and track colours of a scroll bar, from three colour texts of the tree.
void setScrollBarColours (juce::ScrollBar& scrollBar, const juce::ValueTree& tree, const juce::Identifier& background,
                          const juce::Identifier& thumb, const juce::Identifier& track);
