// The panel's side of its script engine: the settings, native object, host classes and globals it
// hands the Lua manager, and the method folder and changed state the method manager uses.
#include "panel/VorelPanel.h"
#include "midi/VorelMIDIDeviceManager.h"
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/VorelLuaDebuggerView.h"
#include "native/VorelNative.h"
#include "core/VorelIds.h"

juce::ValueTree& VorelPanel::getScriptSettingsTree()
{
    return owner.getManagerTree();
}

const std::atomic<bool>& VorelPanel::getScriptsDisabledFlag()
{
    return owner.getScriptsDisabledFlag();
}

std::unique_ptr<VorelNative> VorelPanel::createNativeObject()
{
    return owner.createNativeObject();
}

VorelLuaManagerOwner::HostClassRegistration VorelPanel::getHostClassRegistration() const
{
    return &VorelLuaManager::wrapHostClasses;
}

void VorelPanel::setHostGlobals (lua_State* L)
{
    // The panel's cached script object (the one its members hand out), with its class's direct lookup.
    pushScriptObject (L);
    lua_setglobal (L, "panel");
    VorelLuaBinding::setGlobalPointer (L, "atc", &owner.getAudioThumbnailCache());
    VorelLuaBinding::setGlobalPointer (L, "resources", &getResourceManager());
    VorelLuaBinding::setGlobalPointer (L, "devices", &owner.getMidiDeviceManager());
}

void VorelPanel::pushScriptObject (lua_State* L)
{
    VorelLuaBinding::pushHostPointer (L, this);
}

bool VorelPanel::isRestoringState() const
{
    return getRestoreState();
}

void VorelPanel::markChangedByMethods()
{
    setProperty (Ids::panelIsDirty, true, false);
    updatePanelWindowTitle();
}

juce::String VorelPanel::getMethodFolderPath() const
{
    return getLuaMethodsDirectory();
}

juce::File VorelPanel::getMethodSourceFile (const juce::ValueTree& methodTree) const
{
    return getLuaMethodSourceFile (methodTree);
}

VorelLuaDebuggerView* VorelPanel::getDebuggerView()
{
    auto& windows = getWindowManager();

    if (windows.getWindow (LuaMethodEditor) == nullptr)
        return nullptr;

    if (auto* frame = windows.getFrameworkWindow (LuaMethodEditor))
        frame->setVisible (true);

    return dynamic_cast<VorelLuaDebuggerView*> (windows.getContent (LuaMethodEditor));
}
