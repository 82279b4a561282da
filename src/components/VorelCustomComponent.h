/*
 * Declares a component whose behaviour comes from a table of script methods. Each overridden event
 * maps to one Slot, and methods[] holds what is attached to it. Slots are filled by
 * valueTreePropertyChanged as the tree's method properties change, and the event handlers only
 * read them. Switches such as dragSource are set along the same path, so the tree is the place to
 * change this component's behaviour.
 */
#pragma once

#include "components/VorelComponent.h"

// The script-drawn component (uiCustomComponent, and every type the factory cannot build): it draws,
// lays out, and answers mouse, keys, drags and values only through the script methods its tree names.
// Without a method an event does nothing. Message thread.
class VorelCustomComponent : public VorelComponent,
                             public juce::KeyListener,
                             public juce::FileDragAndDropTarget,
                             public juce::TextDragAndDropTarget,
                             public juce::DragAndDropTarget
{
public:
    VorelCustomComponent (VorelModulator& owner, VorelCanvasOwner& canvasOwner);
    ~VorelCustomComponent() override;

    // The panel's script decides what a press does, also in edit mode.
    bool isCoveredInEditMode() const override           { return false; }

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    // Both key callbacks come from juce::KeyListener and arrive only once the component has
    // registered itself as its own listener. The using lines below keep the juce::Component
    // overloads visible, which these declarations would otherwise hide.
    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;
    bool keyStateChanged (bool isKeyDown, juce::Component* originatingComponent) override;
    using juce::Component::keyPressed;
    using juce::Component::keyStateChanged;

    // Asked before the other drag callbacks; a false answer keeps them from being called.
    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails& details) override;
    void itemDragMove (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;
    bool shouldDrawDragImageWhenOver() override;

    bool isInterestedInFileDrag (const juce::StringArray&) override       { return true; }
    void filesDropped (const juce::StringArray&, int, int) override       {}
    bool isInterestedInTextDrag (const juce::String&) override            { return true; }
    void textDropped (const juce::String&, int, int) override             {}

    void setComponentValue (double newValue, bool sendChangeMessage) override;
    double getComponentValue() override;
    // Fixed, unlike the value itself, which comes from the script.
    double getComponentMaxValue() override                                { return 127.0; }
    int getComponentMidiValue() override                                  { return 1; }
    juce::String getComponentText() override;
    void setComponentText (const juce::String& text) override;
    void customLookAndFeelChanged (juce::LookAndFeel_V2*) override        {}

    // Fills the slots and sets the switches; properties it does not know go on to the base class.
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    // The method a method property names now; null without one.
    VorelLuaMethod* getAttachedMethod (const juce::Identifier& methodProperty) const;

private:
    // The values index both methods[] and the property list in the source file, so a slot must be
    // added at the same position in both orders. numSlots has to stay last because it gives the
    // array size.
    enum Slot
    {
        setValueSlot, getValueSlot, setTextSlot, getTextSlot, keyStateChangedSlot, keyDownSlot,
        mouseDoubleClickSlot, mouseWheelMoveSlot, paintSlot, paintOverChildrenSlot, resizedSlot,
        mouseEnterSlot, mouseExitSlot, mouseDownSlot, mouseUpSlot, mouseMoveSlot, mouseDragSlot,
        startDraggingSlot, isInterestedSlot, dragEnterSlot, dragExitSlot, dragMoveSlot, droppedSlot,
        numSlots
    };

    // Returns -1 for a property that names no method, which callers must test before indexing.
    static int slotOf (const juce::Identifier& property);
    // The method of the slot when it exists and is valid.
    VorelLuaMethod* usable (Slot slot) const;
    // May be null when the canvas owner has no manager; usable covers that case.
    VorelLuaMethodManager* getMethodManager() const;
    void callMouse (Slot slot, const juce::MouseEvent& e);
    void callDrag (Slot slot, const SourceDetails& details);

    // Not owned: a reference reads as null once its method is deleted, so no slot can dangle.
    juce::WeakReference<VorelLuaMethod> methods[numSlots];
    // Copy of uiCustomDragAndDropContainer, kept so that mouseDrag need not read the tree on each
    // event.
    bool dragSource = false;
    // True after addKeyListener, so that it is called once and the destructor knows to undo it.
    bool listensToOwnKeys = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelCustomComponent)
};
