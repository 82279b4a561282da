// The script classes of the canvas and the components: "VorelComponent" with the operations every
// widget offers, "VorelSlider", "VorelCustomComponent" with "DragAndDropSourceDetails",
// "VorelPanelCanvas" and "VorelPanelCanvasLayer". The component, the canvas and the layer also have
// the members of the framework's "Component".
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/VorelLuaObject.h"
#include "lua/DragAndDropSourceDetails.h"
#include "lua/VorelLuaRectangle.h"
#include "components/VorelComponent.h"
#include "components/VorelSlider.h"
#include "components/VorelCustomComponent.h"
#include "components/VorelPanelCanvas.h"
#include "components/VorelPanelCanvasLayer.h"
#include "midi/VorelModulator.h"

namespace
{
    // luabind fills the first parameter with the object before the colon, so c:getWidth() in a
    // script arrives as widthOf (c).
    void repaintComponent (VorelComponent& c)                        { c.repaint(); }
    int widthOf (VorelComponent& c)                                  { return c.getWidth(); }
    int heightOf (VorelComponent& c)                                 { return c.getHeight(); }
    int xOf (VorelComponent& c)                                      { return c.getX(); }
    int yOf (VorelComponent& c)                                      { return c.getY(); }
    void setSizeOf (VorelComponent& c, int w, int h)                 { c.setSize (w, h); }
    bool isVisibleComponent (VorelComponent& c)                      { return c.isVisible(); }
    void setVisibleComponent (VorelComponent& c, bool visible)       { c.setVisible (visible); }
    // The mouse questions take "include children"; without it they ask about the component alone.
    bool isMouseButtonDownOn (VorelComponent& c, bool withChildren)             { return c.isMouseButtonDown (withChildren); }
    bool isMouseOverComponent (VorelComponent& c, bool withChildren)            { return c.isMouseOver (withChildren); }
    bool isMouseOverOrDraggingComponent (VorelComponent& c, bool withChildren)  { return c.isMouseOverOrDragging (withChildren); }
    // A function pointer carries no default argument, so the call without a flag needs a function
    // of its own: c:isMouseButtonDown (true) reaches isMouseButtonDownOn and counts the children,
    // c:isMouseButtonDown() comes here and passes false.
    bool isMouseButtonDownOnAlone (VorelComponent& c)                           { return c.isMouseButtonDown (false); }
    bool isMouseOverComponentAlone (VorelComponent& c)                          { return c.isMouseOver (false); }
    bool isMouseOverOrDraggingComponentAlone (VorelComponent& c)                { return c.isMouseOverOrDragging (false); }
    // The address of a reference, so a script never gets nil. Ownership stays in C++: Lua does not
    // delete the modulator, and a script must not use the pointer once the modulator is gone.
    VorelModulator* ownerOf (VorelComponent& c)                      { return &c.getOwner(); }
    // Calls the key handler directly, so keyboard focus plays no part; the result says whether the
    // key was used.
    bool keyPressedOn (VorelComponent& c, const juce::KeyPress& key)  { return c.keyPressed (key); }
    // A copy, relative to the parent: changing it in a script moves nothing until it is passed to
    // setBounds.
    juce::Rectangle<int> boundsOf (VorelComponent& c)                { return c.getBounds(); }
    void setBoundsOf (VorelComponent& c, juce::Rectangle<int> r)     { c.setBounds (r); }
    void setBoundsXYWH (VorelComponent& c, int x, int y, int w, int h) { c.setBounds (x, y, w, h); }
    // The transform works on top of the bounds: after a translation by 10 pixels getBounds still
    // reports the old x.
    void setTransformOf (VorelComponent& c, const juce::AffineTransform& t) { c.setTransform (t); }
    juce::AffineTransform transformOf (VorelComponent& c)            { return c.getTransform(); }
    VorelLuaRectangle luaBoundsOf (VorelComponent& c)                { return VorelLuaRectangle (c.getBounds()); }
    // Borrowed in the same way as the modulator in ownerOf: the script neither owns nor deletes
    // the slider.
    juce::Slider* ownedSliderOf (VorelSlider& s)                     { return &s.getOwnedSlider(); }

    // A luabind::object parameter matches any Lua value, nil included, so setCustomLookAndFeel
    // decides what the value means.
    void setLookAndFeelFromScript (VorelComponent& c, const luabind::object& lookAndFeel)
    {
        c.setCustomLookAndFeel (lookAndFeel);
    }

    juce::String descriptionOf (const DragAndDropSourceDetails& d)   { return d.description; }
    // A null source reaches the script as nil, so a script has to test the result before calling
    // anything on it.
    juce::Component* sourceOf (const DragAndDropSourceDetails& d)    { return d.sourceComponent; }
    int localXOf (const DragAndDropSourceDetails& d)                 { return d.localX; }
    int localYOf (const DragAndDropSourceDetails& d)                 { return d.localY; }
}

// VorelLuaObject and juce::Component must be registered in this state before this runs, and this
// must run before each class that names VorelComponent as its base, because luabind looks the
// bases up while registering. There is no constructor, so scripts receive components from C++ and
// cannot create them.
void VorelLuaManager::wrapComponent (lua_State* L)
{
    using namespace luabind;

    // Names given twice with different functions are overloads chosen by the arguments: setBounds
    // takes one rectangle or four numbers. Names sharing one function are aliases, such as
    // setValue and setComponentValue, so a change to that function shows under both.
    module (L)
    [
        class_<VorelComponent, bases<VorelLuaObject, juce::Component>> ("VorelComponent")
            .def ("repaint", &repaintComponent)
            .def ("getWidth", &widthOf)
            .def ("getHeight", &heightOf)
            .def ("setSize", &setSizeOf)
            .def ("getX", &xOf)
            .def ("getY", &yOf)
            .def ("isVisible", &isVisibleComponent)
            .def ("setVisible", &setVisibleComponent)
            .def ("isMouseButtonDown", &isMouseButtonDownOn)
            .def ("isMouseButtonDown", &isMouseButtonDownOnAlone)
            .def ("isMouseOver", &isMouseOverComponent)
            .def ("isMouseOver", &isMouseOverComponentAlone)
            .def ("isMouseOverOrDragging", &isMouseOverOrDraggingComponent)
            .def ("isMouseOverOrDragging", &isMouseOverOrDraggingComponentAlone)
            .def ("keyPressed", &keyPressedOn)
            .def ("getBounds", &boundsOf)
            .def ("getRect", &boundsOf)
            .def ("setBounds", &setBoundsOf)
            .def ("setBounds", &setBoundsXYWH)
            .def ("getComponentText", &VorelComponent::getComponentText)
            .def ("setComponentText", &VorelComponent::setComponentText)
            .def ("setTransform", &setTransformOf)
            .def ("getTransform", &transformOf)
            .def ("click", &VorelComponent::click)
            .def ("setComponentValue", &VorelComponent::setComponentValue)
            .def ("setValue", &VorelComponent::setComponentValue)
            .def ("getComponentValue", &VorelComponent::getComponentValue)
            .def ("getValue", &VorelComponent::getComponentValue)
            .def ("setComponentMidiValue", &VorelComponent::setComponentMidiValue)
            .def ("setMidiValue", &VorelComponent::setComponentMidiValue)
            .def ("getComponentMidiValue", &VorelComponent::getComponentMidiValue)
            .def ("getMidiValue", &VorelComponent::getComponentMidiValue)
            .def ("getMaximum", &VorelComponent::getMaximum)
            .def ("getMinimum", &VorelComponent::getMinimum)
            .def ("getTextForValue", &VorelComponent::getTextForValue)
            .def ("getOwner", &ownerOf)
            .def ("setCustomLookAndFeel", &setLookAndFeelFromScript)
            .def ("getLuaBounds", &luaBoundsOf)
    ];
}

// Everything but getOwnedSlider is inherited from VorelComponent. The fixed and image sliders are
// registered under this name too, so the last registration holds the global, while an object keeps
// the members registered for its own C++ type.
void VorelLuaManager::wrapSlider (lua_State* L)
{
    using namespace luabind;

    module (L)
    [
        class_<VorelSlider, VorelComponent> ("VorelSlider")
            .def ("getOwnedSlider", &ownedSliderOf)
    ];
}

// VorelCustomComponent adds no member of its own; registering it lets luabind hand such an object
// to scripts with the VorelComponent members. The drag details do have constructors, so a script
// can build them, and the type of the second argument, component or image, picks between the two
// long forms.
void VorelLuaManager::wrapCustomComponent (lua_State* L)
{
    using namespace luabind;

    module (L)
    [
        class_<VorelCustomComponent, VorelComponent> ("VorelCustomComponent"),

        class_<DragAndDropSourceDetails> ("DragAndDropSourceDetails")
            .def (constructor<>())
            .def (constructor<const juce::String&, juce::Component*, int, int>())
            .def (constructor<const juce::String&, const juce::Image&, int, int>())
            .def ("getDescription", &descriptionOf)
            .def ("getSourceComponent", &sourceOf)
            .def ("getLocalPositionX", &localXOf)
            .def ("getLocalPositionY", &localYOf)
    ];
}

// The only base named here is juce::Component, so VorelLuaObject's members are not reached through
// the canvas, unlike the layer below.
void VorelLuaManager::wrapPanelCanvas (lua_State* L)
{
    using namespace luabind;

    module (L)
    [
        class_<VorelPanelCanvas, juce::Component> ("VorelPanelCanvas")
            .def ("getLayerByName", &VorelPanelCanvas::getLayerByName)
            .def ("getLayer", &VorelPanelCanvas::getLayer)
            .def ("getLayerFromArray", &VorelPanelCanvas::getLayerFromArray)
            .def ("getNumLayers", &VorelPanelCanvas::getNumLayers)
            .def ("getLayerName", &VorelPanelCanvas::getLayerName)
            .def ("setCustomLookAndFeel", &VorelPanelCanvas::setCustomLookAndFeel)
    ];
}

// Both bases must already be registered, as for VorelComponent, whose members a layer does not
// get.
void VorelLuaManager::wrapPanelCanvasLayer (lua_State* L)
{
    using namespace luabind;

    module (L)
    [
        class_<VorelPanelCanvasLayer, bases<juce::Component, VorelLuaObject>> ("VorelPanelCanvasLayer")
            .def ("moveUp", &VorelPanelCanvasLayer::moveUp)
            .def ("moveDown", &VorelPanelCanvasLayer::moveDown)
            .def ("setCustomLookAndFeel", &VorelPanelCanvasLayer::setCustomLookAndFeel)
    ];
}
