#pragma once

#include "core/VorelFramework.h"
#include "lua/VorelLuaObject.h"

class VorelPanelCanvas;

namespace luabind { namespace adl { class object; } }

// One layer of the canvas: a component covering the whole canvas that holds the panel components
// placed on it, may be filled with a colour and shown or hidden as a whole. Its state is a
// uiPanelCanvasLayer tree, a child of the panel editor's tree. It does not own its components (their
// modulators do) and does not remove its tree when it goes (whoever removes the layer does).
// Message thread.
class VorelPanelCanvasLayer : public juce::Component,
                              public VorelLuaObject,
                              public juce::ValueTree::Listener
{
public:
    explicit VorelPanelCanvasLayer (VorelPanelCanvas* owner);
    ~VorelPanelCanvasLayer() override;

    void paint (juce::Graphics& g) override;
    void resized() override                             {}

    void setProperty (const juce::Identifier& name, const juce::var& value, bool isUndoable) override;
    const juce::var& getProperty (const juce::Identifier& name) const override;
    juce::ValueTree& getObjectTree() override           { return layerTree; }

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    // One place towards the bottom (up) or the top of the stack, through the canvas.
    void moveUp();
    void moveDown();
    void setCustomLookAndFeel (const luabind::adl::object& lookAndFeel);

    bool getMouseHandle() const                         { return mouseHandle; }
    VorelPanelCanvas* getOwner() const                  { return owner; }

    // 32 lower-case hex digits: the high-resolution tick count (least significant byte first), then
    // eight bytes that keep the identifiers of one process distinct.
    static juce::String createLayerUid();

private:
    juce::ValueTree layerTree;
    VorelPanelCanvas* owner;
    bool mouseHandle = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VorelPanelCanvasLayer)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelPanelCanvasLayer)
};
