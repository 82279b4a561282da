#pragma once

#include "core/VorelFramework.h"

class VorelLuaMethodEditor;

// The row of method tabs at the top of the method editor's edit area; a newly current tab shows
// the find bar when the tabs share an open one. Message thread.
class VorelLuaMethodEditorTabs : public juce::TabbedComponent
{
public:
    explicit VorelLuaMethodEditorTabs (VorelLuaMethodEditor& owner);

    void currentTabChanged (int newCurrentTabIndex, const juce::String& newCurrentTabName) override;
    juce::TabBarButton* createTabButton (const juce::String& tabName, int tabIndex) override;

private:
    VorelLuaMethodEditor& owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLuaMethodEditorTabs)
};
