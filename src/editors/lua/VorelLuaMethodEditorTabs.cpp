/*
 * Brings the find panel of a newly selected code tab in line with the find state shared by the
 * whole editor, and supplies plain JUCE tab buttons.
 */
#include "editors/lua/VorelLuaMethodEditorTabs.h"
#include "editors/lua/VorelLuaMethodEditor.h"
#include "editors/lua/VorelLuaMethodCodeEditor.h"
#include "editors/lua/GenericCodeEditorComponent.h"

VorelLuaMethodEditorTabs::VorelLuaMethodEditorTabs (VorelLuaMethodEditor& ownerEditor)
    : juce::TabbedComponent (juce::TabbedButtonBar::TabsAtTop), owner (ownerEditor)
{
}

void VorelLuaMethodEditorTabs::currentTabChanged (int newCurrentTabIndex, const juce::String&)
{
    auto* codeEditor = dynamic_cast<VorelLuaMethodCodeEditor*> (getTabContentComponent (newCurrentTabIndex));

    if (codeEditor == nullptr)
        return;

    // The panel belongs to each code component, so one left open in a background tab is hidden
    // when that tab is next selected.
    if (owner.getFindState().panelVisible)
        codeEditor->getEditorComponent().showFindPanel (false);
    else if (codeEditor->getEditorComponent().getFindPanel() != nullptr)
        codeEditor->getEditorComponent().hideFindPanel();
}

juce::TabBarButton* VorelLuaMethodEditorTabs::createTabButton (const juce::String& tabName, int)
{
    return new juce::TabBarButton (tabName, getTabbedButtonBar());
}
