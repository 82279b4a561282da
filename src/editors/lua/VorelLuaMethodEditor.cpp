#include "editors/lua/VorelLuaMethodEditor.h"
#include "lua/VorelLuaMethodManager.h"

VorelLuaMethodEditor::VorelLuaMethodEditor (VorelLuaMethodManager& manager)
    : methodManager (&manager)
{
    addAndMakeVisible (editArea);
    manager.setMethodEditor (this);
}

VorelLuaMethodEditor::~VorelLuaMethodEditor()
{
    if (auto* manager = methodManager.get())
        if (manager->getMethodEditor() == this)
            manager->setMethodEditor (nullptr);
}

void VorelLuaMethodEditor::resized()
{
    editArea.setBounds (getLocalBounds());
}
