#pragma once

#include "components/VorelComponent.h"

class VorelXYModulator;

// The XY pad (uiXYSurface): a point dragged over the pad drives two modulators of the panel, its
// horizontal position one and its vertical position the other, both chosen by name in the tree or
// from the pad's right-click menu. The pad's own modulator carries no value. The point is placed
// from the destinations' values once the panel has loaded, and whenever a destination is named
// again; it does not follow their later changes. Message thread.
class VorelXYSurface : public VorelComponent,
                       private juce::AsyncUpdater
{
public:
    VorelXYSurface (VorelModulator& owner, VorelCanvasOwner& canvasOwner);
    ~VorelXYSurface() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    void setComponentValue (double, bool) override          {}
    double getComponentValue() override                     { return 1.0; }
    double getComponentMaxValue() override                  { return 1.0; }
    int getComponentMidiValue() override                    { return 1; }
    void modulatorStateRestored() override;
    void resourcesChanged (juce::Array<VorelPanelResource*> changed) override;
    void customLookAndFeelChanged (juce::LookAndFeel_V2*) override {}

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    // The value of an axis for a coordinate of the pad: the axis's maximum scaled by the position
    // over the usable size, rounded, reversed when the axis is flipped. Not clamped; a usable size
    // of 0 gives the axis's low end (its maximum when flipped).
    int getValueForPosition (int position, bool isX) const;

    // Looks both destinations up by name and puts the point where their values are.
    void placePointFromModulators();
    // Sends the values of the point's centre to the destinations whose values they change.
    void pointMoved();
    void showModulatorMenu();
    juce::StringArray collectModulatorNames();
    void addModulatorItems (juce::PopupMenu& menu, int firstId, const juce::String& destination) const;
    void reloadBackgroundImage();

    VorelXYModulator& getPoint() noexcept                   { return *point; }
    juce::Rectangle<int> getUsableArea() const noexcept     { return usableArea; }

private:
    // Where a destination value puts the point's centre along an axis of that usable size.
    int centreForValue (int value, bool isX) const;
    void sendAxis (const juce::WeakReference<VorelModulator>& destination, int position, bool isX);
    // The first placement, once the panel's load has given every modulator its value.
    void handleAsyncUpdate() override;

    juce::Image backgroundImage;
    juce::WeakReference<VorelModulator> destinationX, destinationY;
    bool resolvable = false;
    juce::Rectangle<int> usableArea;
    juce::StringArray modulatorNames;
    std::unique_ptr<VorelXYModulator> point;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelXYSurface)
};
