/*
 * Keeps a layer's state in a ValueTree and lets the tree drive the component. Writes go to the
 * tree, and valueTreePropertyChanged turns them into a repaint, a change of visibility or a new
 * cached mouseHandle; painting reads the colour straight from the tree. Changes of stacking order
 * are passed to the owning canvas.
 */
#include "components/VorelPanelCanvasLayer.h"
#include "components/VorelPanelCanvas.h"
#include "components/VorelComponent.h"
#include "components/VorelComponentHelpers.h"
#include "core/VorelLog.h"
#include "lua/lookandfeel/LookAndFeelBase.h"
#include "core/VorelIds.h"
#include <atomic>

VorelPanelCanvasLayer::VorelPanelCanvasLayer (VorelPanelCanvas* ownerToUse)
    : layerTree (Ids::uiPanelCanvasLayer), owner (ownerToUse)
{
    // Listening starts before the defaults are written, so they reach the component through
    // valueTreePropertyChanged like later changes.
    layerTree.addListener (this);
    mouseHandle = false;

    layerTree.setProperty (Ids::uiPanelCanvasLayerName, "New layer", nullptr);
    layerTree.setProperty (Ids::uiPanelCanvasLayerUid, createLayerUid(), nullptr);
    layerTree.setProperty (Ids::uiPanelCanvasLayerColour, "0x000000", nullptr);
    layerTree.setProperty (Ids::uiPanelCanvasLayerVisibility, true, nullptr);
    layerTree.setProperty (Ids::uiPanelCanvasLayerIndex, 0, nullptr);

    if (owner != nullptr)
    {
        auto editorTree = owner->getEditorTree();

        if (editorTree.isValid())
            editorTree.appendChild (layerTree, nullptr);
    }
}

VorelPanelCanvasLayer::~VorelPanelCanvasLayer()
{
    layerTree.removeListener (this);
    // JUCE's weak references require this, so that those still held become null before the object
    // is gone.
    masterReference.clear();
}

juce::String VorelPanelCanvasLayer::createLayerUid()
{
    static std::atomic<juce::uint64> counter { 0 };
    static const juce::uint64 processPart = (juce::uint64) juce::Random::getSystemRandom().nextInt64();

    const auto ticks = (juce::uint64) juce::Time::getHighResolutionTicks();
    // The counter differs for each call, so two identifiers made within the same tick still differ
    // in their second half.
    const auto tail = processPart + (++counter);

    juce::String uid;

    // Shifting by 8 * i takes the lowest byte first: ticks of 0x1234 begin the text with "3412".
    for (int i = 0; i < 8; ++i)
        uid << juce::String::toHexString ((int) ((ticks >> (8 * i)) & 0xff)).paddedLeft ('0', 2);

    for (int i = 0; i < 8; ++i)
        uid << juce::String::toHexString ((int) ((tail >> (8 * i)) & 0xff)).paddedLeft ('0', 2);

    return uid;
}

void VorelPanelCanvasLayer::paint (juce::Graphics& g)
{
    g.fillAll (VorelComponent::colourFromText (layerTree.getProperty (Ids::uiPanelCanvasLayerColour).toString()));
}

void VorelPanelCanvasLayer::setProperty (const juce::Identifier& name, const juce::var& value, bool)
{
    // Layer changes bypass the undo history; the undoable flag is ignored.
    layerTree.setProperty (name, value, nullptr);
}

const juce::var& VorelPanelCanvasLayer::getProperty (const juce::Identifier& name) const
{
    return layerTree.getProperty (name);
}

void VorelPanelCanvasLayer::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (property == Ids::uiPanelCanvasLayerColour)
        repaint();
    else if (property == Ids::uiPanelCanvasLayerVisibility)
        setVisible ((bool) tree.getProperty (property));
    else if (property == Ids::uiPanelCanvasLayerMouseHandle)
        mouseHandle = (bool) tree.getProperty (property);
}

void VorelPanelCanvasLayer::moveUp()
{
    if (owner != nullptr)
        owner->moveLayer (this, true);
}

void VorelPanelCanvasLayer::moveDown()
{
    if (owner != nullptr)
        owner->moveLayer (this, false);
}

void VorelPanelCanvasLayer::setCustomLookAndFeel (const luabind::adl::object& lookAndFeel)
{
    bool ok = false;
    auto* converted = lookAndFeelFromScriptOrWarn (lookAndFeel, ok);

    // The flag decides, not the pointer: after a failed conversion the children keep their present
    // look.
    if (! ok)
        return;

    setCustomLookAndFeelForChildren (this, converted);
}
