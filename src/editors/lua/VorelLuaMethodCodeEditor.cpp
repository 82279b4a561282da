#include "editors/lua/VorelLuaMethodCodeEditor.h"
#include "lua/VorelLuaMethod.h"

VorelLuaMethodCodeEditor::VorelLuaMethodCodeEditor (VorelLuaMethod& methodToEdit)
    : method (&methodToEdit), editor (document, nullptr)
{
    methodToEdit.setCodeEditor (this);
    document.replaceAllContent (methodToEdit.getCode());
    addAndMakeVisible (editor);
}

VorelLuaMethodCodeEditor::~VorelLuaMethodCodeEditor()
{
    cancelPendingUpdate();

    if (auto* edited = method.get())
        if (edited->getCodeEditor() == this)
            edited->setCodeEditor (nullptr);
}

void VorelLuaMethodCodeEditor::saveDocument (bool compileAfterSaving)
{
    if (auto* edited = method.get())
        edited->saveCodeFromEditor (compileAfterSaving);
}

void VorelLuaMethodCodeEditor::resized()
{
    editor.setBounds (getLocalBounds());
}

void VorelLuaMethodCodeEditor::handleAsyncUpdate()
{
    if (auto* edited = method.get())
        setName (edited->getName());
}
