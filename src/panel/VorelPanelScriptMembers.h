#pragma once

#include "lua/VorelLuaBinding.h"
#include "lua/VorelLuaObject.h"

class VorelPanel;

// The script class "VorelPanel" is built in steps, one unit each, so that no unit instantiates the
// whole registration: lookups and MIDI first, then the typed component getters, then the searches
// and the data members. Each adds members in the order scripts see them listed.
using VorelPanelScriptClass = luabind::class_<VorelPanel, VorelLuaObject>;

void addPanelLookupMembers (VorelPanelScriptClass& panelClass);
void addPanelComponentGetters (VorelPanelScriptClass& panelClass);
void addPanelSearchAndDataMembers (VorelPanelScriptClass& panelClass);

// The fast forms of the members scripts call most, put in place once the class is registered.
void installPanelFastMembers (lua_State* L);
