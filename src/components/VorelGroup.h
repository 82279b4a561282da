#pragma once

#include "components/VorelComponent.h"
#include "components/VorelGrouppingComponent.h"
#include "components/VorelGroupContentComponent.h"

// The group (uiGroup): a box with a rounded outline, a background of colours or an image and a
// text, whose members sit in its content area and so move, show and hide with it. Membership lives
// in the members' trees (componentGroupName, componentGroupped); the group keeps no list of its
// own. It carries no value and sends no MIDI. Message thread.
class VorelGroup : public VorelComponent,
                   public juce::DragAndDropTarget,
                   public VorelGrouppingComponent
{
public:
    VorelGroup (VorelModulator& owner, VorelCanvasOwner& canvasOwner);
    ~VorelGroup() override;

    void setComponentValue (double, bool) override      {}
    double getComponentValue() override                 { return 1.0; }
    double getComponentMaxValue() override              { return 1.0; }
    int getComponentMidiValue() override                { return 1; }
    juce::String getComponentText() override;
    void setComponentText (const juce::String& text) override;
    void setOwnedChildrenGroupName (const juce::String& newName) override;
    juce::Array<VorelComponent*> getOwnedChildren() override;
    void resourcesChanged (juce::Array<VorelPanelResource*> changed) override;
    void customLookAndFeelChanged (juce::LookAndFeel_V2* lookAndFeel) override;

    void setOwned (VorelComponent* component, int subIndex, bool shouldBeOwned) override;

    // After a restore: takes every component whose componentGroupName names this group.
    void restoreOwnedChildren();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails&) override  {}
    void itemDragExit (const SourceDetails&) override   {}
    void itemDropped (const SourceDetails& details) override;

    VorelGroupContentComponent& getContent()            { return content; }
    juce::Label& getTextLabel()                         { return *textLabel; }
    // The outline rectangle: the usable area moved in by half the outline thickness, never negative.
    juce::Rectangle<float> getOutlineArea() const;

private:
    void reloadBackgroundImage();

    int textMargin = 0;
    juce::Image backgroundImage;
    VorelGroupContentComponent content { *this };
    std::unique_ptr<juce::Label> textLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelGroup)
};
