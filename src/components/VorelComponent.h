#pragma once

#include "core/VorelFramework.h"
#include "lua/VorelLuaObject.h"
#include "lua/VorelLuaMethod.h"
#include "midi/VorelModulatorComponent.h"

class VorelModulator;
class VorelCanvasOwner;
class VorelPanelResource;
class VorelComponentResizableBorder;
class VorelComponentSelection;
class VorelComponentEditCover;

namespace luabind { namespace adl { class object; } using adl::object; }

// The base of every panel control: a framework component that shows one modulator's value and keeps
// its settings in its component tree (a child of the modulator tree). It owns the name label and the
// selection frame, lays the label out, writes its own rectangle, follows the shared properties (label,
// cursor, effects, visibility, radio and group membership) and hands mouse events to the script hooks
// the tree names. A widget adds its framework control and the value operations. Message thread.
class VorelComponent : public juce::Component,
                       public juce::ComponentListener,
                       public juce::ValueTree::Listener,
                       public VorelLuaObject,
                       public VorelModulatorComponent
{
public:
    // The widget's own defaults go into the tree after the common ones and before anyone listens;
    // the widget then applies what they mean once, as this constructor does for the common ones.
    VorelComponent (VorelModulator& owner, VorelCanvasOwner& canvasOwner, const juce::NamedValueSet& widgetDefaults = {});
    ~VorelComponent() override;

    //==============================================================================
    // The value and text a widget shows. With sendChangeMessage the value also goes to the modulator.
    virtual void setComponentValue (double newValue, bool sendChangeMessage) = 0;
    virtual double getComponentValue() = 0;
    virtual double getComponentMaxValue() = 0;
    virtual void setComponentMidiValue (int newValue, bool sendChangeMessage);
    virtual int getComponentMidiValue();
    virtual juce::String getComponentText()             { return {}; }
    virtual void setComponentText (const juce::String&) {}
    virtual int getRadioGroupId();
    virtual bool getToggleState() const                 { return false; }
    virtual void setToggleState (bool, bool)            {}
    virtual bool isToggleButton() const                 { return false; }
    // The value as text with componentValueDecimalPlaces decimals (none: truncated toward zero).
    virtual juce::String getTextForValue (double value);
    // Copies the saved properties and children into the component tree; lays out once at the end.
    virtual void restoreState (const juce::ValueTree& savedState);
    virtual void setOwnedChildrenGroupName (const juce::String&) {}
    virtual void click()                                {}
    virtual juce::Array<VorelComponent*> getOwnedChildren() { return {}; }
    virtual juce::PopupMenu getComponentPopupMenu()     { return {}; }
    virtual void handlePopupMenuResult (int)            {}
    virtual void modulatorStateRestored()               {}
    virtual void panelEditModeChanged (bool isInEditMode);
    virtual void resourcesChanged (juce::Array<VorelPanelResource*>) {}
    // A look-and-feel set by a script, for the widget's framework control; null gives its own back.
    virtual void customLookAndFeelChanged (juce::LookAndFeel_V2* lookAndFeel) = 0;

    //==============================================================================
    void setProperty (const juce::Identifier& name, const juce::var& value, bool isUndoable) override;
    const juce::var& getProperty (const juce::Identifier& name) const override;
    void removeProperty (const juce::Identifier& name) override;
    juce::ValueTree& getObjectTree() override           { return componentTree; }

    VorelModulator& getOwner() const                    { return owner; }
    // The panel this component is shown for.
    VorelCanvasOwner& getCanvasOwner() const            { return canvasOwner; }

    // componentVisibleName, or the modulator's name while it is empty.
    juce::String getVisibleName() const;

    // What the widget's control may fill beside the label, in the component's own coordinates.
    juce::Rectangle<int> getUsableRect() const;

    // Adds a framework control as the last child whose mouse events (nested ones too) and moves
    // reach this component.
    void addAndMakeVisibleChild (juce::Component* child);

    void setComponentEffect();
    void updateGroupMembership (bool groupped);
    bool hasInternalFunction() const;

    void setCustomLookAndFeel (juce::LookAndFeel_V2* lookAndFeel);
    // The script form: nil resets, another type is logged and changes nothing.
    void setCustomLookAndFeel (const luabind::object& lookAndFeel);

    double getMinimum() const;
    double getMaximum() const;

    bool isRestoring() const                            { return restoring; }
    bool isInEditMode() const;
    // Whether, in edit mode, the mouse reaches the canvas instead of the widget's own controls:
    // true for components that carry a value, whose clicks would change it.
    virtual bool isCoveredInEditMode() const;

    VorelComponentResizableBorder* getResizableBorder() const { return resizableBorder.get(); }
    juce::Label& getNameLabel()                         { return nameLabel; }

    // The selection of the editor showing this component; it leaves that selection when it goes.
    void setSelection (VorelComponentSelection* selection);

    // Shows or hides the selection frame: the selection calls it for each component that entered or
    // left it, once the change has been broadcast.
    void showSelected (bool isSelected);

    // The label placement, the rectangle, snapping and the frame: what resized does in the base.
    void layoutBase();

    // Between these two a move or resize is the user's own and goes into the undo history; moves
    // made by code (restore, layout, scripts) do not.
    void beginUserGesture()                             { ++userGestures; }
    void endUserGesture()                               { userGestures = juce::jmax (0, userGestures - 1); }

    // A colour text read as ARGB hex digits (only the last eight count).
    static juce::Colour colourFromText (const juce::String& text);

    //==============================================================================
    void resized() override;
    void moved() override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    // As listener of its own controls it hears a notch a second time: only the one that came up
    // through its children goes on to its parent, so one notch is one step of the view.
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void childrenChanged() override;

    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    //==============================================================================
    // VorelModulatorComponent: what the modulator asks of the component that shows it.
    VorelComponent* getComponentForModulator() noexcept override                  { return this; }
    juce::ValueTree& getModulatorComponentTree() override                         { return getObjectTree(); }
    juce::Rectangle<int> getModulatorComponentBounds() const override             { return getBounds(); }
    void setModulatorComponentPosition (juce::Point<int> topLeft) override        { setTopLeftPosition (topLeft); }
    void showModulatorValue (double value) override                               { setComponentValue (value, false); }
    juce::String getModulatorComponentText() override                             { return getComponentText(); }
    const juce::var& getModulatorComponentProperty (const juce::Identifier& name) const override { return getProperty (name); }
    void setModulatorComponentProperty (const juce::Identifier& name, const juce::var& value) override { setProperty (name, value, false); }
    void modulatorRenamed (const juce::String& newName) override                  { setOwnedChildrenGroupName (newName); }
    void modulatorRestoreApplied() override                                       { modulatorStateRestored(); }

protected:
    // The script method the mouse hook calls, when it still exists and is valid.
    void callMouseHook (const juce::WeakReference<VorelLuaMethod>& method, const juce::MouseEvent& e);
    VorelLuaMethod* findMethod (const juce::String& name) const;
    void writeRectangle();

    bool restoring = true;
    int snapSize = 0;
    int userGestures = 0;
    std::unique_ptr<VorelComponentResizableBorder> resizableBorder;
    juce::ValueTree componentTree;
    VorelModulator& owner;
    VorelCanvasOwner& canvasOwner;
    juce::Label nameLabel;

private:
    void updateLabel();
    void applyVisibility();

    std::unique_ptr<VorelComponentEditCover> editCover;
    bool orderingChildren = false;
    std::unique_ptr<juce::GlowEffect> glowEffect;
    std::unique_ptr<juce::DropShadowEffect> dropShadowEffect;
    juce::WeakReference<VorelLuaMethod> mouseMovedMethod, mouseDownMethod, mouseDragMethod, mouseDoubleClickMethod;
    juce::WeakReference<VorelComponentSelection> selection;
    // Set while the selection has this component's change of state still to show.
    bool selectionChangePending = false;
    // Children usually belong to the derived class and are gone before this base's destructor runs.
    juce::Array<juce::Component::SafePointer<juce::Component>> listenedChildren;

    friend class VorelComponentSelection;
    JUCE_DECLARE_WEAK_REFERENCEABLE (VorelComponent)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelComponent)
};
