// Members of the script class "Component": name, visibility, desktop, placement, size, transform
// and children.
#include "lua/framework/VorelLuaComponentMembers.h"
#include <stdexcept>

namespace
{
    // A component made its own ancestor would send the framework round its hierarchy for ever.
    void checkChild (juce::Component& parent, juce::Component* child)
    {
        // Null is tested first because isParentOf is called through the child. isParentOf looks up
        // the whole chain of parents, not one level: if A holds B and B holds C, adding A to C is
        // refused, since A is found above C. A child that already belongs to this parent passes.
        // luabind turns the exception into a Lua error for the calling script.
        if (child != nullptr && (child == &parent || child->isParentOf (&parent)))
            throw std::runtime_error ("a component cannot be added to itself or to one of its children");
    }

    // The framework reads the display the component is on without looking: with no display at all
    // (a plug-in's host without one, a headless run) it read through a null pointer.
    juce::Rectangle<int> parentMonitorArea (const juce::Component& c)
    {
        // Without a display the result is an empty rectangle at 0, 0, so a script that divides by
        // its width or height, or centres something in it, has to expect zero.
        if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
            return {};

        return c.getParentMonitorArea();
    }

    // The parent keeps a plain pointer and does not take ownership, so whoever holds the child
    // must keep it alive and destroy it. A child of another parent is moved over. A zOrder of -1
    // puts it in front of its siblings, and visibility is left as it was.
    void addChild (juce::Component& parent, juce::Component* child, int zOrder)
    {
        // The check comes before the framework is called, so a refused child leaves both
        // hierarchies unchanged.
        checkChild (parent, child);
        parent.addChildComponent (child, zOrder);
    }

    // This differs from addChild in that the child is also made visible. A refused child is not
    // shown either, as the check throws before the framework touches it.
    void addAndShowChild (juce::Component& parent, juce::Component* child, int zOrder)
    {
        checkChild (parent, child);
        parent.addAndMakeVisible (child, zOrder);
    }

    // The framework sets the ID, makes the child visible and adds it in front, so no zOrder is
    // taken. A script can then fetch the child with findChildWithID; IDs are not checked for
    // duplicates here.
    void addChildWithID (juce::Component& parent, juce::Component* child, const juce::String& componentID)
    {
        checkChild (parent, child);
        parent.addChildAndSetID (child, componentID);
    }
}

// Entries that need a check or another behaviour than the framework's go to free functions: the
// three ways of adding a child, getParentMonitorArea and deleteAllChildren. Replacing one of them
// by the framework's method would compile and drop that check without notice. addToDesktop is
// taken from LComponent, unlike its neighbours.
void addComponentPlacementMembers (VorelComponentScriptClass& componentClass)
{
    using juce::Component;
    using VorelComponentBinding::plain;
    using IntPoint = juce::Point<int>;
    using IntRectangle = juce::Rectangle<int>;
    using FloatRectangle = juce::Rectangle<float>;

    // removeAllChildren and deleteAllChildren differ: on a native parent with two script-built
    // children and one native child, the first takes off all three and the second the two
    // script-built ones. removeChildComponent given a component returns nothing, while given an
    // index it returns the component taken off, or nil when the index is out of range.
    // setBoundsRelative takes fractions of the parent's size: 0.25, 0, 0.5, 1 in a parent of 400
    // by 300 gives x 100, y 0, width 200, height 300.
    componentClass
        .def ("setName", plain (&Component::setName))
        .def ("getComponentID", plain (&Component::getComponentID))
        .def ("setComponentID", plain (&Component::setComponentID))
        .def ("setVisible", plain (&Component::setVisible))
        .def ("isVisible", plain (&Component::isVisible))
        .def ("visibilityChanged", plain (&Component::visibilityChanged))
        .def ("isShowing", plain (&Component::isShowing))
        .def ("addToDesktop", plain (&LComponent::addToDesktop))
        .def ("removeFromDesktop", plain (&Component::removeFromDesktop))
        .def ("isOnDesktop", plain (&Component::isOnDesktop))
        .def ("getPeer", plain (&Component::getPeer))
        .def ("userTriedToCloseWindow", plain (&Component::userTriedToCloseWindow))
        .def ("minimisationStateChanged", plain (&Component::minimisationStateChanged))
        .def ("toFront", plain (&Component::toFront))
        .def ("toBack", plain (&Component::toBack))
        .def ("toBehind", plain (&Component::toBehind))
        .def ("setAlwaysOnTop", plain (&Component::setAlwaysOnTop))
        .def ("isAlwaysOnTop", plain (&Component::isAlwaysOnTop))
        .def ("getX", plain (&Component::getX))
        .def ("getY", plain (&Component::getY))
        .def ("getWidth", plain (&Component::getWidth))
        .def ("getHeight", plain (&Component::getHeight))
        .def ("getRight", plain (&Component::getRight))
        .def ("getPosition", plain (&Component::getPosition))
        .def ("getBottom", plain (&Component::getBottom))
        .def ("getBounds", plain (&Component::getBounds))
        .def ("getLocalBounds", plain (&Component::getLocalBounds))
        .def ("getBoundsInParent", plain (&Component::getBoundsInParent))
        .def ("getScreenX", plain (&Component::getScreenX))
        .def ("getScreenY", plain (&Component::getScreenY))
        .def ("getScreenPosition", plain (&Component::getScreenPosition))
        .def ("getScreenBounds", plain (&Component::getScreenBounds))
        .def ("getLocalPoint", static_cast<IntPoint (Component::*) (const Component*, IntPoint) const> (&Component::getLocalPoint))
        .def ("localPointToGlobal", static_cast<IntPoint (Component::*) (IntPoint) const> (&Component::localPointToGlobal))
        .def ("setTopLeftPosition", static_cast<void (Component::*) (int, int)> (&Component::setTopLeftPosition))
        .def ("setTopLeftPosition", static_cast<void (Component::*) (IntPoint)> (&Component::setTopLeftPosition))
        .def ("setTopRightPosition", plain (&Component::setTopRightPosition))
        .def ("setSize", plain (&Component::setSize))
        .def ("setBounds", static_cast<void (Component::*) (int, int, int, int)> (&Component::setBounds))
        .def ("setBounds", static_cast<void (Component::*) (IntRectangle)> (&Component::setBounds))
        .def ("setBoundsRelative", static_cast<void (Component::*) (FloatRectangle)> (&Component::setBoundsRelative))
        .def ("setBoundsRelative", static_cast<void (Component::*) (float, float, float, float)> (&Component::setBoundsRelative))
        .def ("setBoundsInset", plain (&Component::setBoundsInset))
        .def ("setBoundsToFit", plain (&Component::setBoundsToFit))
        .def ("setCentreRelative", plain (&Component::setCentreRelative))
        .def ("centreWithSize", plain (&Component::centreWithSize))
        .def ("setTransform", plain (&Component::setTransform))
        .def ("getTransform", plain (&Component::getTransform))
        .def ("isTransformed", plain (&Component::isTransformed))
        .def ("proportionOfWidth", plain (&Component::proportionOfWidth))
        .def ("proportionOfHeight", plain (&Component::proportionOfHeight))
        .def ("getParentWidth", plain (&Component::getParentWidth))
        .def ("getParentHeight", plain (&Component::getParentHeight))
        .def ("getParentMonitorArea", &parentMonitorArea)
        .def ("getNumChildComponents", plain (&Component::getNumChildComponents))
        .def ("getChildComponent", plain (&Component::getChildComponent))
        .def ("getIndexOfChildComponent", plain (&Component::getIndexOfChildComponent))
        .def ("findChildWithID", plain (&Component::findChildWithID))
        // Only the pointer forms: with the reference forms beside them every call with a component
        // would be refused as ambiguous. Nil adds nothing.
        .def ("addChildComponent", &addChild)
        .def ("addAndMakeVisible", &addAndShowChild)
        .def ("addChildAndSetID", &addChildWithID)
        .def ("removeChildComponent", static_cast<void (Component::*) (Component*)> (&Component::removeChildComponent))
        .def ("removeChildComponent", static_cast<Component* (Component::*) (int)> (&Component::removeChildComponent))
        .def ("removeAllChildren", plain (&Component::removeAllChildren))
        .def ("deleteAllChildren", &removeScriptOwnedChildren)
        .def ("getParentComponent", plain (&Component::getParentComponent))
        .def ("getTopLevelComponent", plain (&Component::getTopLevelComponent))
        .def ("isParentOf", plain (&Component::isParentOf))
        .def ("parentHierarchyChanged", plain (&Component::parentHierarchyChanged))
        .def ("childrenChanged", plain (&Component::childrenChanged));
}
