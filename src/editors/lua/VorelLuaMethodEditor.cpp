#include "editors/lua/VorelLuaMethodEditor.h"
#include "lua/VorelLuaMethodManager.h"

VorelLuaMethodEditor::VorelLuaMethodEditor (VorelLuaMethodManager& manager)
    : methodManager (&manager)
{
    addAndMakeVisible (editArea);
    manager.setOutputListener (this);
}

VorelLuaMethodEditor::~VorelLuaMethodEditor()
{
    if (auto* manager = methodManager.get())
        if (manager->getOutputListener() == this)
            manager->setOutputListener (nullptr);
}

void VorelLuaMethodEditor::resized()
{
    editArea.setBounds (getLocalBounds());
}

void VorelLuaMethodEditor::methodCallFailed (const juce::String& errorText)
{
    editArea.insertOutput (errorText, juce::Colour (0xffff0000));
}
