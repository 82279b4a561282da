// The system's own script classes in their fixed order, and the panel's class "VorelPanel" with its
// constants. The panel runs the order as its script engine's owner, so that calls go down.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/VorelLuaObject.h"
#include "panel/VorelPanel.h"
#include "panel/VorelPanelScriptMembers.h"

// Registers the host classes one after another. luabind looks up a base class while the derived
// one is being registered, so a class declared with bases has to come after them; keep that in
// mind when moving or adding a line. Types that appear only in a member's signature are looked up
// when a script makes the call, so they may be registered later.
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

// Collects the members from three helpers, adds the constants, registers the class and then
// installs the fast lookups.
void VorelLuaManager::wrapPanel (lua_State* L)
{
    using namespace luabind;

    VorelPanelScriptClass panelClass ("VorelPanel");
    addPanelLookupMembers (panelClass);
    addPanelComponentGetters (panelClass);
    addPanelSearchAndDataMembers (panelClass);

    // luabind puts these values on the class itself as plain numbers, read as
    // VorelPanel.InstanceMulti; the enum names are not visible to scripts. All groups share that
    // one table, so a value name has to be unique across them. The panelLoaded method receives its
    // mode as such a number.
    panelClass
        .enum_ ("VorelInstanceMode")
        [
            value ("InstanceSingle", InstanceSingle),
            value ("InstanceMulti", InstanceMulti),
            value ("InstanceSingleRestriced", InstanceSingleRestriced),
            value ("InstanceSingleEngine", InstanceSingleEngine),
            value ("InstanceMultiEngine", InstanceMultiEngine),
            value ("InstanceSingleRestrictedEngine", InstanceSingleRestrictedEngine)
        ]
        .enum_ ("VorelByteSplit")
        [
            value ("SplitNone", SplitNone),
            value ("Split4Bits", Split4Bits),
            value ("Split7Bits", Split7Bits),
            value ("Split8Bits", Split8Bits)
        ]
        .enum_ ("VorelByteEncoding")
        [
            value ("EncodeNormal", EncodeNormal),
            value ("EncodeMSBFirst", EncodeMSBFirst),
            value ("EncodeLSBFirst", EncodeLSBFirst),
            value ("EncodeDSI", EncodeDSI)
        ]
        .enum_ ("VorelNotificationType")
        [
            value ("NotifySuccess", NotifySuccess),
            value ("NotifyFailure", NotifyFailure),
            value ("NotifyInformation", NotifyInformation),
            value ("NotifyWarning", NotifyWarning)
        ]
        .enum_ ("VorelPanelFileType")
        [
            value ("PanelFileXML", PanelFileXML),
            value ("PanelFileXMLCompressed", PanelFileXMLCompressed),
            value ("PanelFileBinary", PanelFileBinary),
            value ("PanelFileBinaryCompressed", PanelFileBinaryCompressed),
            value ("PanelFileExport", PanelFileExport)
        ];

    // Nothing collected so far reaches Lua before this; a member added to panelClass afterwards
    // would be missing.
    module (L)
    [
        panelClass
    ];

    // Has to follow the registration: the fast versions of getModulatorByName and getModulator
    // fall back to the registered members for calls they don't handle.
    installPanelFastMembers (L);
}
