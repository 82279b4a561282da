#pragma once

#include "lua/VorelLuaBinding.h"
#include "lua/VorelLuaPlainMember.h"
#include "lua/framework/LComponent.h"

// The script class "Component" is built in steps, one unit each, so that no unit instantiates the
// whole registration: name, desktop, placement and children first, then look, focus and cursor,
// then the event operations, modal state, colours and the rest. Each adds members in the order
// scripts see them listed. Constructing one builds an LComponent.
using VorelComponentScriptClass = luabind::class_<juce::Component, LComponent>;

namespace VorelComponentBinding
{
    using VorelLua::plain;
}

void addComponentPlacementMembers (VorelComponentScriptClass& componentClass);
void addComponentLookAndFocusMembers (VorelComponentScriptClass& componentClass);
void addComponentEventMembers (VorelComponentScriptClass& componentClass);

// What a script's deleteAllChildren does: children belong to their owners (the panel's modulators,
// a widget's own controls, the script values that hold them), so none is deleted. Components a
// script built are taken off; the children of a script-built component all are, as only scripts
// put them there. Message thread.
void removeScriptOwnedChildren (juce::Component& parent);

// What a script's enterModalState does: the framework may not delete a component a script reaches,
// since a script value or the panel owns it. A component asked to be deleted on dismissal is hidden
// and taken off the desktop instead, and its owner destroys it once. Message thread.
void enterModalStateFromScript (juce::Component& component, bool takeFocus,
                                juce::ModalComponentManager::Callback* callback, bool deleteWhenDismissed);
