#pragma once

#include "core/VorelDialogs.h"
#include <deque>
#include <functional>

// Dialogs for tests: every question is recorded and answered at once from queued answers
// (or a default), so nothing blocks and each test can check what the user would have seen.
class AnsweringDialogs : public VorelDialogs
{
public:
    struct Asked
    {
        juce::String kind, title, text;
    };

    std::vector<Asked> asked;
    std::deque<int> answers;          // for askOkCancel (1/0), askYesNoCancel (Answer), showMenu (item id)
    std::deque<juce::String> texts;   // for askText; an empty queue cancels
    std::deque<juce::File> files;     // for the choosers; an empty queue cancels

    void showMessage (Icon, const juce::String& title, const juce::String& text, const juce::String&) override
    {
        asked.push_back ({ "message", title, text });
    }

    bool askOkCancel (Icon, const juce::String& title, const juce::String& text, const juce::String&,
                      const juce::String&) override
    {
        asked.push_back ({ "okCancel", title, text });
        return next (1) != 0;
    }

    Answer askYesNoCancel (Icon, const juce::String& title, const juce::String& text, const juce::String&,
                           const juce::String&, const juce::String&) override
    {
        asked.push_back ({ "yesNoCancel", title, text });
        return (Answer) next (cancel);
    }

    bool askText (const juce::String& title, const juce::String& text, juce::String& answer) override
    {
        asked.push_back ({ "text", title, text });
        if (texts.empty())
            return false;
        answer = texts.front();
        texts.pop_front();
        return true;
    }

    // Answers from texts as askText does (an empty queue: the second button, the text unchanged);
    // the options asked with are kept.
    bool askTextInput (const juce::String& title, const juce::String& text, juce::String& answer,
                       const TextInputOptions& options) override
    {
        asked.push_back ({ "textInput", title, text });
        textInputOptions.push_back (options);
        if (texts.empty())
            return false;
        answer = texts.front();
        texts.pop_front();
        return true;
    }

    std::vector<TextInputOptions> textInputOptions;

    // Several files at once: the first queued list; one file from files when none is queued.
    std::deque<juce::Array<juce::File>> fileLists;

    juce::Array<juce::File> chooseFilesToOpen (const juce::String& title, const juce::File& initial,
                                               const juce::String& patterns) override
    {
        if (fileLists.empty())
            return VorelDialogs::chooseFilesToOpen (title, initial, patterns);

        systemChooserAsked.push_back (isSystemFileChooserWanted());
        asked.push_back ({ "openMany", title, {} });
        auto list = fileLists.front();
        fileLists.pop_front();
        return list;
    }

    // The file patterns of the last open chooser.
    juce::String openPatterns;

    // For each file chooser asked for, in order: whether the caller wanted the system's own dialog.
    std::vector<bool> systemChooserAsked;

    juce::File chooseFileToOpen (const juce::String& title, const juce::File&, const juce::String& patterns) override
    {
        openPatterns = patterns;
        return nextFile ("open", title);
    }

    juce::File chooseFileToSave (const juce::String& title, const juce::File&, const juce::String&) override
    {
        return nextFile ("save", title);
    }

    juce::File chooseFolder (const juce::String& title, const juce::File&) override
    {
        return nextFile ("folder", title);
    }

    int showMenu (const juce::PopupMenu&) override
    {
        asked.push_back ({ "menu", {}, {} });
        return next (0);
    }

    // A script's menu: answered as showMenu; the menu and its options are kept.
    int showMenuWithOptions (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options) override
    {
        menusShown.push_back (menu);
        menuOptions.push_back (options);
        return showMenu (menu);
    }

    std::vector<juce::PopupMenu> menusShown;
    std::vector<juce::PopupMenu::Options> menuOptions;

    // A window a script built: answered from answers (0, as escape, when none is queued). While it is
    // "open", whileWindowOpen runs with it, as the user would look at it.
    int runModalWindow (juce::Component& window) override
    {
        asked.push_back ({ "window", window.getName(), {} });

        if (whileWindowOpen)
            whileWindowOpen (window);

        return next (0);
    }

    std::function<void (juce::Component&)> whileWindowOpen;

    void showMessageWithoutWaiting (Icon, const juce::String& title, const juce::String& text, const juce::String&) override
    {
        asked.push_back ({ "messageWithoutWaiting", title, text });
    }

    int count (const juce::String& kind) const
    {
        int n = 0;
        for (auto& a : asked)
            n += a.kind == kind ? 1 : 0;
        return n;
    }

private:
    int next (int fallback)
    {
        if (answers.empty())
            return fallback;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }

    juce::File nextFile (const juce::String& kind, const juce::String& title)
    {
        systemChooserAsked.push_back (isSystemFileChooserWanted());
        asked.push_back ({ kind, title, {} });
        if (files.empty())
            return {};
        auto f = files.front();
        files.pop_front();
        return f;
    }
};

namespace VorelTest
{
    // Installs fresh answering dialogs for the running test and returns them.
    inline AnsweringDialogs& installAnsweringDialogs()
    {
        auto d = std::make_unique<AnsweringDialogs>();
        auto& ref = *d;
        VorelDialogs::set (std::move (d));
        return ref;
    }
}
