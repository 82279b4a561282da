// What the panel gives its canvas and components (VorelCanvasOwner): the editor's edit settings,
// fonts, resource images, undo, script methods, modulator components and radio groups.
// Message thread.
#include "panel/VorelPanel.h"
#include "panel/VorelPanelResource.h"
#include "midi/VorelModulator.h"
#include "lua/VorelLuaMethodManager.h"
#include "core/VorelIds.h"

bool VorelPanel::isCanvasInEditMode (bool makeEditor)
{
    if (auto* panelEditor = getEditor (makeEditor))
        return (bool) panelEditor->getProperty (Ids::uiPanelEditMode);

    return false;
}

bool VorelPanel::isCanvasDisabledOnEdit()
{
    auto* panelEditor = getEditor (false);
    return panelEditor != nullptr && (bool) panelEditor->getProperty (Ids::uiPanelDisabledOnEdit);
}

float VorelPanel::getCanvasInvisibleComponentAlpha()
{
    if (auto* panelEditor = getEditor (false))
        return (float) (double) panelEditor->getObjectTree().getProperty (Ids::uiPanelInvisibleComponentAlpha, 0.5);

    return 0.5f;
}

juce::Component* VorelPanel::getCanvasPopupParent()
{
    auto* panelEditor = getEditor (true);
    return panelEditor != nullptr ? &panelEditor->getEditorComponent() : nullptr;
}

juce::Font VorelPanel::getCanvasFont (const juce::String& fontText)
{
    return owner.getFontFromString (fontText);
}

juce::String VorelPanel::getCanvasFontText (const juce::Font& font)
{
    return owner.getStringFromFont (font);
}

juce::Image VorelPanel::getCanvasResourceImage (const juce::String& resourceName)
{
    if (auto* resource = getResourceManager().getResource (resourceName))
        return resource->asImage();

    return {};
}

juce::UndoManager* VorelPanel::getCanvasUndoManager()
{
    return undoManager.get();
}

void VorelPanel::markCanvasRestored()
{
    if (undoManager != nullptr)
        undoManager->markClean();
    else
        setSavedChangeCount (getChangeCount());
}

VorelLuaMethodManager* VorelPanel::getCanvasMethodManager()
{
    return getMethodManager();
}

void VorelPanel::callCanvasMethodWithPanel (VorelLuaMethod& method)
{
    if (auto* methods = getMethodManager())
        methods->call (&method, this);
}

VorelModulator* VorelPanel::createCanvasModulator (const juce::Identifier& componentType)
{
    return createNewModulator (componentType);
}

juce::Array<VorelComponent*> VorelPanel::getCanvasComponents()
{
    juce::Array<VorelComponent*> components;

    for (int i = 0; i < getNumModulators(); ++i)
        if (auto* modulator = getModulatorByIndex (i))
            if (auto* component = modulator->getComponent())
                components.add (component);

    return components;
}

VorelComponent* VorelPanel::getCanvasComponent (const juce::String& modulatorName)
{
    return getComponent (modulatorName);
}

bool VorelPanel::isCanvasComponent (const VorelComponent* component)
{
    return ownsModulatorOf (component);
}

void VorelPanel::setCanvasRadioGroupMember (VorelComponent* component, bool add)
{
    setRadioGroupMember (component, add);
}
