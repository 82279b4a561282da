// The script classes of the canvas and the components: "VorelComponent" with the operations every
// widget offers, "VorelSlider", "VorelCustomComponent" with "DragAndDropSourceDetails",
// "VorelPanelCanvas" and "VorelPanelCanvasLayer". Members that hand out framework objects (bounds,
// transforms, the owned framework slider) come with the framework's script classes.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/VorelLuaObject.h"
#include "lua/DragAndDropSourceDetails.h"
#include "components/VorelComponent.h"
#include "components/VorelSlider.h"
#include "components/VorelCustomComponent.h"
#include "components/VorelPanelCanvas.h"
#include "components/VorelPanelCanvasLayer.h"
#include "midi/VorelModulator.h"

namespace
{
    void repaintComponent (VorelComponent& c)                        { c.repaint(); }
    int widthOf (VorelComponent& c)                                  { return c.getWidth(); }
    int heightOf (VorelComponent& c)                                 { return c.getHeight(); }
    int xOf (VorelComponent& c)                                      { return c.getX(); }
    int yOf (VorelComponent& c)                                      { return c.getY(); }
    void setSizeOf (VorelComponent& c, int w, int h)                 { c.setSize (w, h); }
    bool isVisibleComponent (VorelComponent& c)                      { return c.isVisible(); }
    void setVisibleComponent (VorelComponent& c, bool visible)       { c.setVisible (visible); }
    bool isMouseButtonDownOn (VorelComponent& c)                     { return c.isMouseButtonDown(); }
    bool isMouseOverComponent (VorelComponent& c)                    { return c.isMouseOver(); }
    bool isMouseOverOrDraggingComponent (VorelComponent& c)          { return c.isMouseOverOrDragging(); }
    VorelModulator* ownerOf (VorelComponent& c)                      { return &c.getOwner(); }

    void setLookAndFeelFromScript (VorelComponent& c, const luabind::object& lookAndFeel)
    {
        c.setCustomLookAndFeel (lookAndFeel);
    }

    juce::String descriptionOf (const DragAndDropSourceDetails& d)   { return d.description; }
    juce::Component* sourceOf (const DragAndDropSourceDetails& d)    { return d.sourceComponent; }
    int localXOf (const DragAndDropSourceDetails& d)                 { return d.localX; }
    int localYOf (const DragAndDropSourceDetails& d)                 { return d.localY; }
}

void VorelLuaManager::wrapComponent (lua_State* L)
{
    using namespace luabind;

    module (L)
    [
        class_<VorelComponent, VorelLuaObject> ("VorelComponent")
            .def ("repaint", &repaintComponent)
            .def ("getWidth", &widthOf)
            .def ("getHeight", &heightOf)
            .def ("setSize", &setSizeOf)
            .def ("getX", &xOf)
            .def ("getY", &yOf)
            .def ("isVisible", &isVisibleComponent)
            .def ("setVisible", &setVisibleComponent)
            .def ("isMouseButtonDown", &isMouseButtonDownOn)
            .def ("isMouseOver", &isMouseOverComponent)
            .def ("isMouseOverOrDragging", &isMouseOverOrDraggingComponent)
            .def ("getComponentText", &VorelComponent::getComponentText)
            .def ("setComponentText", &VorelComponent::setComponentText)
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
    ];
}

void VorelLuaManager::wrapSlider (lua_State* L)
{
    using namespace luabind;

    module (L)
    [
        class_<VorelSlider, VorelComponent> ("VorelSlider")
    ];
}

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

void VorelLuaManager::wrapPanelCanvas (lua_State* L)
{
    using namespace luabind;

    module (L)
    [
        class_<VorelPanelCanvas> ("VorelPanelCanvas")
            .def ("getLayerByName", &VorelPanelCanvas::getLayerByName)
            .def ("getLayer", &VorelPanelCanvas::getLayer)
            .def ("getLayerFromArray", &VorelPanelCanvas::getLayerFromArray)
            .def ("getNumLayers", &VorelPanelCanvas::getNumLayers)
            .def ("getLayerName", &VorelPanelCanvas::getLayerName)
            .def ("setCustomLookAndFeel", &VorelPanelCanvas::setCustomLookAndFeel)
    ];
}

void VorelLuaManager::wrapPanelCanvasLayer (lua_State* L)
{
    using namespace luabind;

    module (L)
    [
        class_<VorelPanelCanvasLayer, VorelLuaObject> ("VorelPanelCanvasLayer")
            .def ("moveUp", &VorelPanelCanvasLayer::moveUp)
            .def ("moveDown", &VorelPanelCanvasLayer::moveDown)
            .def ("setCustomLookAndFeel", &VorelPanelCanvasLayer::setCustomLookAndFeel)
    ];
}

// The registrations below come with the script API of their classes; they register nothing yet.
void VorelLuaManager::wrapWaveform (lua_State*) {}
void VorelLuaManager::wrapListBox (lua_State*) {}
void VorelLuaManager::wrapFileListBox (lua_State*) {}
void VorelLuaManager::wrapGroupComponent (lua_State*) {}
