/*
 * Stores and restores the tree's openness and the open tabs as one text property, and rebuilds the
 * tree without losing its openness or scroll position. The text is the openness XML, a semicolon,
 * then the method uuids joined by colons.
 */
#include "editors/lua/VorelLuaMethodEditor.h"
#include "editors/lua/VorelLuaMethodEditorTabs.h"
#include "editors/lua/VorelLuaMethodCodeEditor.h"
#include "editors/VorelValueTreeEditorItem.h"
#include "editors/VorelValueTreeEditorTree.h"
#include "core/VorelIds.h"
#include "core/VorelTreeHelpers.h"
#include "lua/VorelLuaMethod.h"
#include "core/VorelPanelFileFormat.h"

// The method editor's saved state: the tree's openness and the open tabs in luaMethodEditor of the
// content state, which the panel's window manager saves with the panel.

void VorelLuaMethodEditor::saveSettings()
{
    juce::StringArray uuids;

    if (auto* tabs = getTabs())
        for (int i = 0; i < tabs->getNumTabs(); ++i)
            if (auto* codeEditor = getCodeEditorAt (i))
                if (auto* method = codeEditor->getMethod())
                    uuids.add (method->getUuid().toString());

    // Without a root item there is no openness to read, so the stored text is left as it was.
    if (methodTree->getRootItem() == nullptr)
        return;

    juce::String text;

    if (auto openness = methodTree->getOpennessState (true))
        text = openness->toString();     // with the XML header, UTF-8, lines wrapped at 60

    contentState.setProperty (Ids::luaMethodEditor, text + ";" + uuids.joinIntoString (":"), nullptr);
}

void VorelLuaMethodEditor::restoreState (const juce::ValueTree& savedState)
{
    copyValueTreeProperties (savedState, contentState);

    // The text is copied before the tabs are reopened, because every tab added calls saveSettings,
    // which overwrites this property with only the tabs open so far.
    const auto saved = contentState.getProperty (Ids::luaMethodEditor).toString();
    const int separator = saved.indexOfChar (';');
    const auto opennessText = separator < 0 ? saved : saved.substring (0, separator);
    const auto uuidText = separator < 0 ? saved : saved.substring (separator + 1);

    if (auto openness = VorelPanelFileFormat::parseXml (opennessText))
        methodTree->restoreOpennessState (*openness, true);

    // A uuid whose method no longer exists opens nothing.
    for (const auto& piece : juce::StringArray::fromTokens (uuidText, ":", {}))
        if (piece.isNotEmpty())
            openMethodTab (juce::Uuid (piece));

    // New tabs start in the valid colour, so invalid methods are marked only now.
    updateTabColours();
}

void VorelLuaMethodEditor::updateRootItem()
{
    if (methodTree->getRootItem() == nullptr)
        return;

    // Must be read before the root item is deleted; true includes the scroll position.
    auto openness = methodTree->getOpennessState (true);
    methodTree->deleteRootItem();
    methodTree->setRootItem (makeRootItem().release());

    if (openness == nullptr)
    {
        methodTree->getRootItem()->setOpen (true);
        return;
    }

    methodTree->getRootItem()->restoreOpennessState (*openness);
    // Restoring through the root item covers openness only, so the vertical position is set
    // separately.
    methodTree->getViewport()->setViewPosition (methodTree->getViewport()->getViewPositionX(),
                                                openness->getIntAttribute ("scrollPos"));
}
