/*
 * Sets up what the method editor tests share: a panel with a file path in a temporary folder, an
 * editor on that panel and dialogs that answer themselves. Tests add methods through the panel's
 * method manager, act on the editor and read the results back through the helpers.
 */
#pragma once

#include "application/VorelManagerFixture.h"
#include "editors/lua/VorelLuaMethodEditor.h"
#include "editors/lua/VorelLuaMethodEditArea.h"
#include "editors/lua/VorelLuaMethodEditorTabs.h"
#include "editors/lua/VorelLuaMethodCodeEditor.h"
#include "editors/lua/GenericCodeEditorComponent.h"
#include "core/VorelIds.h"
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaMethod.h"
#include "lua/VorelLuaMethodManager.h"
#include "panel/VorelPanel.h"
#include "support/AnsweringDialogs.h"

namespace MethodEditorTest
{
    // A headless manager with one panel saved as Synth.panel in a temporary folder (so that its
    // method folder is Synth/lua there), answering dialogs, and the panel's method editor.
    struct EditorFixture
    {
        EditorFixture()
        {
            panel.setProperty (Ids::name, "Synth", false);
            panel.setProperty (Ids::panelFilePath, temp.folder.getChildFile ("Synth.panel").getFullPathName(), false);
            editor = std::make_unique<VorelLuaMethodEditor> (panel);
            editor->setBounds (0, 0, 700, 600);
        }

        // Ends the editor while the panel, the dialogs and the manager still exist, whatever order
        // the members are declared in.
        ~EditorFixture()
        {
            editor.reset();
        }

        VorelLuaMethodManager& methods()        { return panel.getLuaManager()->getMethodManager(); }
        juce::File methodsFolder() const        { return juce::File (panel.getLuaMethodsDirectory()); }

        // Without a group the method goes to the top level. The result is looked up by name, so
        // names should be unique within a test.
        VorelLuaMethod* add (const juce::String& name, const juce::String& code, juce::ValueTree group = {})
        {
            methods().addMethod (group, name, code, {}, juce::Uuid(), false);
            return methods().getMethodByName (name);
        }

        // The method must not be null, and its tab must open, because the code editor is
        // dereferenced unchecked.
        VorelLuaMethodCodeEditor& open (VorelLuaMethod* method)
        {
            editor->openMethodTab (method->getUuid());
            return *editor->getCodeEditorForMethod (method);
        }

        VorelLuaMethodEditorTabs& tabs()        { return *editor->getTabs(); }
        juce::String output()                   { return editor->getEditArea()->getOutput().getText(); }

        // Has to stay above panel, which is initialised from this manager.
        VorelTest::ManagerFixture fixture;
        VorelPanel& panel = *fixture.manager->addPanel ({});
        AnsweringDialogs& dialogs = VorelTest::installAnsweringDialogs();
        VorelTest::TemporaryFolder temp;
        std::unique_ptr<VorelLuaMethodEditor> editor;
    };
}
