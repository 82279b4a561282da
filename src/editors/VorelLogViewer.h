#pragma once

#include "core/VorelFramework.h"
#include "core/VorelChildWindowContent.h"
#include "core/VorelLog.h"
#include "editors/VorelLogViewerTokeniser.h"

// The "Log viewer" tool window: every line the program log writes while the viewer's window is
// shown (but the script-output and MIDI lines), coloured by level. New lines always go to the end,
// whatever the user did with the caret, and the oldest lines go once the text holds maxLines lines,
// so a long session does not grow it without bound. Message thread.
class VorelLogViewer : public VorelChildWindowContent,
                       public VorelLog::Listener
{
public:
    enum { defaultMaxLines = 5000 };

    // closeWindow closes the viewer's window (the "Close" item of its File menu).
    VorelLogViewer (VorelLog* log, const juce::String& monoFontName, std::function<void()> closeWindow,
                    int maxLines = defaultMaxLines);
    ~VorelLogViewer() override;

    juce::String getContentName() override      { return "Log viewer"; }
    int getType() override                      { return 2; }

    void messageLogged (const VorelLogMessage& message) override;
    void resized() override;

    juce::StringArray getMenuBarNames() override;
    juce::PopupMenu getMenuForIndex (int topLevelMenuIndex, const juce::String& menuName) override;
    void menuItemSelected (int menuItemID, int topLevelMenuIndex) override;

    juce::CodeDocument& getDocument()           { return document; }
    juce::CodeEditorComponent& getEditor()      { return *editor; }

private:
    bool isShownInWindow() const;

    VorelLog* log;
    std::function<void()> closeWindow;
    const int maxLines;
    juce::CodeDocument document;
    VorelLogViewerTokeniser tokeniser;
    std::unique_ptr<juce::CodeEditorComponent> editor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLogViewer)
};
