// The system's own script classes in their fixed order, and the panel's class "VorelPanel",
// registered with its name and base only, so that the panel can be handed to scripts; its members
// come with the panel's script API. The panel runs this as its script engine's owner.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/VorelLuaObject.h"
#include "panel/VorelPanel.h"

void VorelLuaManager::wrapHostClasses (lua_State* L)
{
    wrapValueMap (L);
    wrapModulator (L);
    wrapPanel (L);
    wrapMidiMessage (L);
    wrapLuaUtils (L);
    wrapPanelEditor (L);
    wrapPanelCanvas (L);
    wrapLuaMultiTimer (L);
    wrapPanelResources (L);
    wrapPanelCanvasLayer (L);
    wrapLuaAudioConverter (L);
    wrapLuaBigInteger (L);
    wrapLuaMemoryBlock (L);
    wrapLuaRectangle (L);
    wrapLuaComponentAnimator (L);
    wrapComponent (L);
    wrapMidiDevice (L);
    wrapMidiDeviceManager (L);
    wrapCustomComponent (L);
    wrapToggleButton (L);
    wrapButton (L);
    wrapImageButton (L);
    wrapLabel (L);
    wrapLCDLabel (L);
    wrapWaveform (L);
    wrapCombo (L);
    wrapListBox (L);
    wrapFileListBox (L);
    wrapFixedImageSlider (L);
    wrapImageSlider (L);
    wrapFixedSlider (L);
    wrapSlider (L);
    wrapGroupComponent (L);
}

void VorelLuaManager::wrapPanel (lua_State* L)
{
    using namespace luabind;

    module (L)
    [
        class_<VorelPanel, VorelLuaObject> ("VorelPanel")
    ];
}

// These come with the script API of the panel's resources and of its editor; they register nothing
// yet. The editor's stays here: the order above runs in the panel, which may not call up into the
// editors folder.
void VorelLuaManager::wrapPanelResources (lua_State*) {}
void VorelLuaManager::wrapPanelEditor (lua_State*) {}
