#include "lua/VorelLuaErrorBox.h"
#include "application/VorelDialogs.h"

void VorelLuaErrorBox::show (const juce::String& title, const juce::String& text)
{
    juce::MessageManager::callAsync ([title, text]
    {
        VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, title, text);
    });
}
