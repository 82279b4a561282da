#pragma once

#include "lua/VorelLuaBinding.h"
#include "lua/VorelLuaPlainMember.h"

// The script class "TextEditor" is built in two units, so that neither instantiates the whole
// registration: its settings and text first, then the caret, selection and editing operations.
using VorelTextEditorScriptClass = luabind::class_<juce::TextEditor, juce::Component>;

void addTextEditorCaretAndEditingMembers (VorelTextEditorScriptClass& editorClass);
