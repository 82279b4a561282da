/*
 * Passes the code editor's font requests on to a shared VorelFontManager and keeps no fonts
 * itself, so both work on the same lists.
 */
#pragma once

#include "application/VorelFontManager.h"
#include "editors/lua/VorelCodeEditorFonts.h"

// The program's fonts as the code editor settings pick them: the font manager's lists and texts.
// Message thread.
class VorelFontManagerCodeEditorFonts : public VorelCodeEditorFonts
{
public:
    explicit VorelFontManagerCodeEditorFonts (VorelFontManager& manager) : fontManager (manager) {}

    juce::String getDefaultMonoFontName() const override                    { return VorelFontManager::getDefaultMonoFontName(); }
    juce::String getStringFromFont (const juce::Font& font) const override  { return fontManager.getStringFromFont (font); }
    juce::Font getFontFromString (const juce::String& text) const override  { return fontManager.getFontFromString (text); }
    // Also reloads the manager's imported fonts and moves its item id counter on, which affects
    // its other users.
    void fillCombo (juce::ComboBox& combo) override                         { fontManager.fillCombo (combo); }
    juce::Font getFont (int index) const override                           { return fontManager.getFont (index); }

private:
    // Not owned; the manager must outlive this object.
    VorelFontManager& fontManager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelFontManagerCodeEditorFonts)
};
