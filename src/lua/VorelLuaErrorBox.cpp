/*
 * Posts a warning box that holds its own copies of both strings, which outlive the caller's.
 */
#include "lua/VorelLuaErrorBox.h"
#include "core/VorelDialogs.h"

void VorelLuaErrorBox::show (const juce::String& title, const juce::String& text)
{
    juce::MessageManager::callAsync ([title, text]
    {
        VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, title, text);
    });
}
