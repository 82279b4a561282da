// Construction, the common property handler, restore and script access of every panel component.
#include "components/VorelComponent.h"
#include "components/VorelComponentResizableBorder.h"
#include "components/VorelComponentEditCover.h"
#include "components/VorelComponentSelection.h"
#include "components/VorelComponentHelpers.h"
#include "components/VorelGrouppingComponent.h"
#include "components/VorelTabsContentComponent.h"
#include "components/VorelTabsComponent.h"
#include "components/VorelCanvasOwner.h"
#include "midi/VorelModulator.h"
#include "core/VorelLog.h"
#include "lua/VorelLuaMethodManager.h"
#include "lua/lookandfeel/LookAndFeelBase.h"
#include "core/VorelIds.h"
#include <array>
#include <charconv>
#include <cstring>
#include <cmath>

// The defaults every component starts with, in the order they are saved. They are in the tree before
// anyone listens (hundreds of components open with a panel, each default a notification otherwise);
// the constructor then applies what they mean once.
static juce::ValueTree makeDefaultComponentTree (VorelModulator& owner, VorelCanvasOwner& canvasOwner,
                                                 const juce::NamedValueSet& widgetDefaults)
{
    juce::ValueTree tree (Ids::component, {
        { Ids::componentLabelPosition, "top" },
        { Ids::componentLabelJustification, "centred" },
        { Ids::componentLabelHeight, "14" },
        { Ids::componentLabelWidth, 0 },
        { Ids::componentLabelVisible, true },
        { Ids::componentLabelAlwaysOnTop, true },
        { Ids::componentSentBack, false },
        { Ids::componentLabelColour, "0xff000000" },
        { Ids::componentLabelFont, canvasOwner.getCanvasFontText (juce::Font (12.0f)) },
        { Ids::componentVisibleName, owner.getProperty (Ids::name).toString() },
        { Ids::componentMouseCursor, 2 },
        { Ids::componentGroupName, "" },
        { Ids::componentGroupped, false },
        { Ids::componentSnapSize, 0 },
        { Ids::componentIsLocked, false },
        { Ids::componentDisabled, false },
        { Ids::componentRadioGroupId, 0 },
        { Ids::componentRadioGroupNotifyMidi, true },
        { Ids::componentVisibility, true },
        { Ids::componentEffect, 0 },
        { Ids::componentEffectRadius, 1 },
        { Ids::componentEffectColour, "0xff000000" },
        { Ids::componentEffectOffsetX, 0 },
        { Ids::componentEffectOffsetY, 0 },
        { Ids::componentExcludedFromLabelDisplay, false },
        { Ids::componentValueDecimalPlaces, 0 },
        { Ids::componentLuaMouseMoved, "-- None" },
        { Ids::componentLuaMouseDown, "-- None" },
        { Ids::componentLuaMouseDrag, "-- None" },
        { Ids::componentLuaMouseDoubleClick, "-- None" }
    });

    for (const auto& d : widgetDefaults)
        tree.setProperty (d.name, d.value, nullptr);

    return tree;
}

VorelComponent::VorelComponent (VorelModulator& ownerToUse, VorelCanvasOwner& canvasOwnerToUse,
                                const juce::NamedValueSet& widgetDefaults)
    : componentTree (makeDefaultComponentTree (ownerToUse, canvasOwnerToUse, widgetDefaults)), owner (ownerToUse),
      canvasOwner (canvasOwnerToUse), nameLabel ({}, {})
{
    if (owner.getObjectTree().isValid())
        owner.getObjectTree().appendChild (componentTree, nullptr);

    componentTree.addListener (this);
    restoring = true;

    resizableBorder = std::make_unique<VorelComponentResizableBorder> (this);
    resizableBorder->setBorderThickness (juce::BorderSize<int> (6));
    resizableBorder->setAlwaysOnTop (true);
    resizableBorder->addComponentListener (this);
    resizableBorder->addMouseListener (this, true);
    addChildComponent (resizableBorder.get());

    editCover = std::make_unique<VorelComponentEditCover> (*this);
    addAndMakeVisible (editCover.get());

    nameLabel.setText (getVisibleName(), juce::dontSendNotification);
    nameLabel.setJustificationType (juce::Justification::centred);
    nameLabel.addMouseListener (this, true);
    addChildComponent (nameLabel);

    // What the defaults mean, each kind once, in the order the defaults come: the handler reads
    // the whole tree, so the label, the effect and the other groups need one call each.
    for (const auto* kind : { &Ids::componentLabelPosition, &Ids::componentLabelColour, &Ids::componentLabelFont,
                              &Ids::componentVisibleName, &Ids::componentMouseCursor, &Ids::componentGroupped,
                              &Ids::componentSnapSize, &Ids::componentDisabled, &Ids::componentRadioGroupId,
                              &Ids::componentVisibility, &Ids::componentEffect, &Ids::componentLuaMouseMoved,
                              &Ids::componentLuaMouseDown, &Ids::componentLuaMouseDrag, &Ids::componentLuaMouseDoubleClick })
        VorelComponent::valueTreePropertyChanged (componentTree, *kind);
}

VorelComponent::~VorelComponent()
{
    if (auto* currentSelection = selection.get())
        currentSelection->deselect (this);

    juce::Component::setComponentEffect (nullptr);
    glowEffect.reset();
    dropShadowEffect.reset();

    for (auto& child : listenedChildren)
        if (auto* stillThere = child.getComponent())
            stillThere->removeComponentListener (this);

    if (resizableBorder != nullptr)
        resizableBorder->removeComponentListener (this);

    editCover.reset();
    resizableBorder.reset();
    componentTree.removeListener (this);
    masterReference.clear();
}

//==============================================================================
juce::String VorelComponent::getVisibleName() const
{
    const auto visibleName = componentTree.getProperty (Ids::componentVisibleName).toString();
    return visibleName.isNotEmpty() ? visibleName : owner.getProperty (Ids::name).toString();
}

bool VorelComponent::isInEditMode() const
{
    return canvasOwner.isCanvasInEditMode (false);
}

bool VorelComponent::isCoveredInEditMode() const
{
    return ! owner.isStatic();
}

void VorelComponent::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (e.eventComponent == this)
        juce::Component::mouseWheelMove (e, wheel);
}

void VorelComponent::childrenChanged()
{
    // The widget adds its controls after this base made the cover: the cover goes back above them,
    // and the frame above the cover, so the frame still resizes.
    if (editCover == nullptr || orderingChildren)
        return;

    const juce::ScopedValueSetter<bool> ordering (orderingChildren, true);
    const int last = getNumChildComponents() - 1;
    const bool framed = resizableBorder != nullptr && getIndexOfChildComponent (resizableBorder.get()) >= 0;

    if (getIndexOfChildComponent (editCover.get()) != (framed ? last - 1 : last)
         || (framed && getIndexOfChildComponent (resizableBorder.get()) != last))
    {
        editCover->toFront (false);

        if (framed)
            resizableBorder->toFront (false);
    }
}

juce::Colour VorelComponent::colourFromText (const juce::String& text)
{
    return juce::Colour ((juce::uint32) text.getHexValue32());
}

void VorelComponent::setSelection (VorelComponentSelection* newSelection)
{
    selection = newSelection;
}

//==============================================================================
void VorelComponent::setComponentMidiValue (int newValue, bool sendChangeMessage)
{
    setComponentValue ((double) newValue, sendChangeMessage);
}

int VorelComponent::getComponentMidiValue()
{
    const double value = getComponentValue();

    if (! std::isfinite (value))
        return 0;

    return (int) juce::jlimit ((double) std::numeric_limits<int>::min(), (double) std::numeric_limits<int>::max(),
                               std::trunc (value));
}

int VorelComponent::getRadioGroupId()
{
    return (int) componentTree.getProperty (Ids::componentRadioGroupId);
}

juce::String VorelComponent::getTextForValue (double value)
{
    const int decimals = (int) componentTree.getProperty (Ids::componentValueDecimalPlaces);

    if (decimals > 0)
        return juce::String (value, juce::jmin (decimals, 20));

    if (! std::isfinite (value))
        return "0";

    return juce::String ((juce::int64) juce::jlimit (-9.0e18, 9.0e18, std::trunc (value)));
}

bool VorelComponent::hasInternalFunction() const
{
    return componentTree.hasProperty (Ids::componentInternalFunction)
        && componentTree.getProperty (Ids::componentInternalFunction).toString() != "-- None";
}

double VorelComponent::getMinimum() const
{
    return (double) owner.getProcessor().getMinimum();
}

double VorelComponent::getMaximum() const
{
    return (double) owner.getProcessor().getMaximum();
}

//==============================================================================
void VorelComponent::setProperty (const juce::Identifier& name, const juce::var& value, bool isUndoable)
{
    componentTree.setProperty (name, value, isUndoable ? canvasOwner.getCanvasUndoManager() : nullptr);
}

const juce::var& VorelComponent::getProperty (const juce::Identifier& name) const
{
    return componentTree.getProperty (name);
}

void VorelComponent::removeProperty (const juce::Identifier& name)
{
    componentTree.removeProperty (name, canvasOwner.getCanvasUndoManager());
}

// The tree's text of a number with decimals. Making it is slow and every component repeats the few
// values its defaults have, so the last ones made are kept (told apart by their bits: -0 is no 0).
// Message thread.
static juce::String textOfDecimal (double value)
{
    struct Made { juce::uint64 bits; juce::String text; };
    static std::array<Made, 8> made;
    static size_t next = 0;

    juce::uint64 bits;
    std::memcpy (&bits, &value, sizeof (bits));

    for (const auto& m : made)
        if (m.bits == bits && m.text.isNotEmpty())
            return m.text;

    auto& slot = made[next++ % made.size()];
    slot = { bits, juce::var (value).toString() };
    return slot.text;
}

// Whether a saved value means what the tree holds already: the same value, or the same text of
// another type (a file gives texts where the defaults are numbers and flags). Texts only, since the
// framework also finds 0 and "0.5" equal.
static bool meansTheSame (const juce::var& current, const juce::var& saved)
{
    if (current.equalsWithSameType (saved))
        return true;

    if (current.isObject() || current.isArray() || current.isBinaryData() || current.isMethod()
        || saved.isObject() || saved.isArray() || saved.isBinaryData() || saved.isMethod())
        return false;

    // A whole number or a flag against a text, compared without making a text of the number (each
    // would be an allocation, dozens per component).
    if (saved.isString() && (current.isInt() || current.isInt64() || current.isBool()))
    {
        char digits[24];
        const auto number = current.isBool() ? (juce::int64) ((bool) current ? 1 : 0) : (juce::int64) current;
        *std::to_chars (digits, digits + sizeof (digits) - 1, number).ptr = 0;
        return saved.toString() == digits;
    }

    if (saved.isString() && current.isDouble())
        return saved.toString() == textOfDecimal ((double) current);

    return current.toString() == saved.toString();
}

void VorelComponent::restoreState (const juce::ValueTree& savedState)
{
    // A copy first when the saved tree is this component's own, or one that others hold (anything
    // a property handler runs could change it); the tree a new component is made from is its own.
    const auto saved = savedState == componentTree || savedState.getParent().isValid() || savedState.getReferenceCount() > 1
                           ? savedState.createCopy() : savedState;

    restoring = true;

    // Properties new to the tree first, in their saved order, so that a component saved and
    // restored keeps its properties in the order they were saved in (a panel or a host state
    // saved again gives the same bytes).
    for (int i = 0; i < saved.getNumProperties(); ++i)
    {
        const juce::Identifier name (saved.getPropertyName (i));

        if (! componentTree.hasProperty (name))
            componentTree.setProperty (name, saved.getProperty (name), nullptr);
    }

    // Then those the tree has, last to first, as stored states expect. A saved value that means
    // what the tree holds (every default a file repeats) is written in its saved form without this
    // component hearing of it: what it means is applied already, and the order of range, interval,
    // value and style among the rest stays as it was.
    for (int i = saved.getNumProperties(); --i >= 0;)
    {
        const juce::Identifier name (saved.getPropertyName (i));
        const auto& value = saved.getProperty (name);
        const auto* current = componentTree.getPropertyPointer (name);

        // The same value in the same form changes nothing (the properties new to the tree above,
        // and most defaults a file repeats): no second search of the tree for it.
        if (current != nullptr && current->equalsWithSameType (value))
            continue;

        if (current != nullptr && meansTheSame (*current, value))
            componentTree.setPropertyExcludingListener (this, name, value, nullptr);
        else
            componentTree.setProperty (name, value, nullptr);
    }

    for (const auto& child : saved)
        componentTree.appendChild (child.createCopy(), nullptr);

    restoring = false;
    resized();
}

//==============================================================================
void VorelComponent::addAndMakeVisibleChild (juce::Component* child)
{
    if (child == nullptr)
        return;

    addAndMakeVisible (child);
    child->addMouseListener (this, true);

    for (auto& listened : listenedChildren)
        if (listened.getComponent() == child)
            return;

    child->addComponentListener (this);
    listenedChildren.add (child);
}

void VorelComponent::setComponentEffect()
{
    const auto effect = componentTree.getProperty (Ids::componentEffect).toString();
    const auto colour = colourFromText (componentTree.getProperty (Ids::componentEffectColour).toString());
    const int radius = (int) componentTree.getProperty (Ids::componentEffectRadius);

    if (effect == "No Effect")
    {
        if (getComponentEffect() != nullptr)
        {
            juce::Component::setComponentEffect (nullptr);
            repaint();
        }
    }
    else if (effect == "Shadow")
    {
        if (dropShadowEffect == nullptr)
            dropShadowEffect = std::make_unique<juce::DropShadowEffect>();

        dropShadowEffect->setShadowProperties (juce::DropShadow (colour, radius,
                                                                 { (int) componentTree.getProperty (Ids::componentEffectOffsetX),
                                                                   (int) componentTree.getProperty (Ids::componentEffectOffsetY) }));

        if (getComponentEffect() != dropShadowEffect.get())
        {
            juce::Component::setComponentEffect (dropShadowEffect.get());
            repaint();
        }
    }
    else if (effect == "Glow")
    {
        // The new glow is in place before the old one goes.
        auto newGlow = std::make_unique<juce::GlowEffect>();
        newGlow->setGlowProperties ((float) radius, colour, {});
        juce::Component::setComponentEffect (newGlow.get());
        glowEffect = std::move (newGlow);
        repaint();
    }
}

void VorelComponent::updateGroupMembership (bool groupped)
{
    const int tabIndex = (int) componentTree.getProperty (Ids::componentTabId);

    if (groupped)
    {
        for (const auto* nameProperty : { &Ids::componentGroupName, &Ids::componentTabName })
        {
            const auto holderName = componentTree.getProperty (*nameProperty).toString();

            if (holderName.isEmpty())
                continue;

            if (auto* holder = dynamic_cast<VorelGrouppingComponent*> (canvasOwner.getCanvasComponent (holderName)))
            {
                holder->setOwned (this, tabIndex, true);
                return;
            }
        }

        return;
    }

    for (juce::Component* parent = getParentComponent(); parent != nullptr;)
    {
        if (auto* holder = dynamic_cast<VorelGrouppingComponent*> (parent))
        {
            holder->setOwned (this, tabIndex, false);
            return;
        }

        // A tab page that is not shown has no parent, but knows its tabs.
        if (auto* page = dynamic_cast<VorelTabsContentComponent*> (parent))
            parent = &page->getTabs();
        else
            parent = parent->getParentComponent();
    }
}

void VorelComponent::setCustomLookAndFeel (juce::LookAndFeel_V2* lookAndFeel)
{
    if (&getLookAndFeel() != lookAndFeel)
        setLookAndFeel (lookAndFeel);

    customLookAndFeelChanged (lookAndFeel);
}

void VorelComponent::setCustomLookAndFeel (const luabind::object& lookAndFeel)
{
    bool ok = false;
    auto* converted = lookAndFeelFromScriptOrWarn (lookAndFeel, ok);

    if (! ok)
        return;

    setCustomLookAndFeel (converted);
}

//==============================================================================
VorelLuaMethod* VorelComponent::findMethod (const juce::String& name) const
{
    if (auto* methods = canvasOwner.getCanvasMethodManager())
        return methods->getMethodByName (name);

    return nullptr;
}

void VorelComponent::callMouseHook (const juce::WeakReference<VorelLuaMethod>& method, const juce::MouseEvent& e)
{
    auto* target = method.get();

    if (target == nullptr || ! target->isValid())
        return;

    if (auto* methods = canvasOwner.getCanvasMethodManager())
        methods->call (target, this, e);
}

void VorelComponent::mouseMove (const juce::MouseEvent& e)          { callMouseHook (mouseMovedMethod, e); }
void VorelComponent::mouseDown (const juce::MouseEvent& e)          { callMouseHook (mouseDownMethod, e); }
void VorelComponent::mouseDrag (const juce::MouseEvent& e)          { callMouseHook (mouseDragMethod, e); }
void VorelComponent::mouseDoubleClick (const juce::MouseEvent& e)   { callMouseHook (mouseDoubleClickMethod, e); }

//==============================================================================
void VorelComponent::showSelected (bool isSelected)
{
    if (isSelected)
    {
        if ((bool) componentTree.getProperty (Ids::componentIsLocked))
            return;

        resizableBorder->setVisible (true);
    }
    else
    {
        resizableBorder->setVisible (false);
    }

    layoutBase();
}

void VorelComponent::componentMovedOrResized (juce::Component&, bool, bool)
{
    layoutBase();
}

void VorelComponent::panelEditModeChanged (bool editMode)
{
    const bool disabledOnEdit = canvasOwner.isCanvasDisabledOnEdit();

    if (editMode)
    {
        if (! (bool) componentTree.getProperty (Ids::componentVisibility))
        {
            setVisible (true);
            setAlpha (canvasOwner.getCanvasInvisibleComponentAlpha());
        }
    }
    else
    {
        setVisible ((bool) componentTree.getProperty (Ids::componentVisibility));
    }

    if (disabledOnEdit)
        for (auto* child : getChildren())
            if (child != resizableBorder.get() && child != &nameLabel && child != editCover.get())
                child->setEnabled (! editMode);
}

//==============================================================================
void VorelComponent::updateLabel()
{
    nameLabel.setBounds (nameLabel.getX(), nameLabel.getY(), getWidth(),
                         (int) componentTree.getProperty (Ids::componentLabelHeight));
    nameLabel.setVisible ((bool) componentTree.getProperty (Ids::componentLabelVisible));

    const bool onTop = (bool) componentTree.getProperty (Ids::componentLabelAlwaysOnTop);
    nameLabel.setAlwaysOnTop (onTop);
    nameLabel.setText (getVisibleName(), juce::dontSendNotification);

    const auto justification = justificationFromString (componentTree.getProperty (Ids::componentLabelJustification));

    if (nameLabel.getJustificationType() != justification)
    {
        nameLabel.setJustificationType (justification);
        nameLabel.repaint();
    }

    if (onTop)
        nameLabel.toFront (false);
    else
        nameLabel.toBack();
}

void VorelComponent::applyVisibility()
{
    const bool visible = (bool) componentTree.getProperty (Ids::componentVisibility);
    // Asking makes the panel's editor when it has none yet, as a component's first visibility has
    // always done.
    const bool editMode = canvasOwner.isCanvasInEditMode (true);

    if (editMode)
    {
        if (visible)
        {
            setAlpha (1.0f);
            setVisible (true);
        }
        else
        {
            setAlpha (0.5f);
        }
    }
    else
    {
        setAlpha (1.0f);
        setVisible (visible);
    }
}

void VorelComponent::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree != componentTree)
        return;

    const auto& value = tree.getProperty (property);

    if (property == Ids::componentVisibleName)
    {
        nameLabel.setText (getVisibleName(), juce::dontSendNotification);
    }
    else if (property == Ids::componentLabelPosition || property == Ids::componentLabelHeight
             || property == Ids::componentLabelWidth || property == Ids::componentLabelVisible
             || property == Ids::componentLabelAlwaysOnTop || property == Ids::componentSentBack
             || property == Ids::componentLabelJustification)
    {
        updateLabel();
    }
    else if (property == Ids::componentMouseCursor)
    {
        // A number from a file that names no cursor of the framework gives the normal one.
        int type = (int) value;

        if (type < 0 || type >= juce::MouseCursor::NumStandardCursorTypes)
            type = juce::MouseCursor::NormalCursor;

        const juce::MouseCursor cursor ((juce::MouseCursor::StandardCursorType) type);
        setMouseCursor (cursor);

        for (auto* child : getChildren())
            child->setMouseCursor (cursor);
    }
    else if (property == Ids::componentLabelColour)
    {
        nameLabel.setColour (juce::Label::textColourId, colourFromText (value.toString()));
    }
    else if (property == Ids::componentLabelFont)
    {
        nameLabel.setFont (canvasOwner.getCanvasFont (value.toString()));
    }
    else if (property == Ids::componentRectangle)
    {
        setBounds (boundedRectangleFromString (value.toString(), "the component \"" + getName() + "\""));
    }
    else if (property == Ids::componentRadioGroupId)
    {
        canvasOwner.setCanvasRadioGroupMember (this, (int) value != 0);
    }
    else if (property == Ids::componentGroupped)
    {
        updateGroupMembership ((bool) value);
    }
    else if (property == Ids::componentEffect || property == Ids::componentEffectColour
             || property == Ids::componentEffectOffsetX || property == Ids::componentEffectOffsetY
             || property == Ids::componentEffectRadius)
    {
        setComponentEffect();
    }
    else if (property == Ids::componentVisibility)
    {
        applyVisibility();
    }
    else if (property == Ids::componentSnapSize)
    {
        snapSize = (int) value;
    }
    else if (property == Ids::componentDisabled)
    {
        for (auto* child : getChildren())
            child->setEnabled (! (bool) value);
    }
    else if (property == Ids::componentLuaMouseMoved || property == Ids::componentLuaMouseDown
             || property == Ids::componentLuaMouseDrag || property == Ids::componentLuaMouseDoubleClick)
    {
        const auto methodName = value.toString();

        if (methodName.isEmpty())
            return;

        auto* method = findMethod (methodName);

        if (property == Ids::componentLuaMouseMoved)
            mouseMovedMethod = method;
        else if (property == Ids::componentLuaMouseDown)
            mouseDownMethod = method;
        else if (property == Ids::componentLuaMouseDrag)
            mouseDragMethod = method;
        else
            mouseDoubleClickMethod = method;
    }

    if (! restoring)
    {
        repaint();
        resized();
    }
}
