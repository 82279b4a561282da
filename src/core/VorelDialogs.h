#pragma once

#include "core/VorelFramework.h"
#include <atomic>

// Everything that asks the user something (a message box, a question, a file chooser, a menu)
// goes through this one service, so that the program shows the framework's windows while tests
// answer synchronously and headless. All calls are made on the message thread and return the answer.
class VorelDialogs
{
public:
    enum class Icon { none, info, warning, question };

    // Answers of askYesNoCancel.
    enum Answer { cancel = 0, yes = 1, no = 2 };

    virtual ~VorelDialogs() = default;

    // Whether windows can be shown at all (not without a display); callers that only inform, like
    // the log, then say nothing more. The other calls still answer, with their cancel answer.
    virtual bool canShowWindows()                                   { return true; }

    virtual void showMessage (Icon icon, const juce::String& title, const juce::String& text,
                              const juce::String& buttonText = "OK") = 0;

    // Closes the messages that were shown without waiting for the user (in a host, see
    // VorelFrameworkDialogs), before the framework that shows them shuts down with the last instance.
    // Message thread, or a thread that holds the message manager's lock.
    virtual void closeMessagesShownWithoutWaiting()                 {}

    // A message with a block of text below it that the user may read or copy (a report, a trace).
    // Shown as one message unless the service has a better way.
    virtual void showMessageWithText (Icon icon, const juce::String& title, const juce::String& text,
                                      const juce::String& textBlock, const juce::String& buttonText = "OK")
    {
        showMessage (icon, title, text + "\n\n" + textBlock, buttonText);
    }

    virtual bool askOkCancel (Icon icon, const juce::String& title, const juce::String& text,
                              const juce::String& okText = "OK", const juce::String& cancelText = "Cancel") = 0;

    virtual Answer askYesNoCancel (Icon icon, const juce::String& title, const juce::String& text,
                                   const juce::String& yesText = "Yes", const juce::String& noText = "No",
                                   const juce::String& cancelText = "Cancel") = 0;

    // A line of text; returns false when cancelled (text is left unchanged then).
    virtual bool askText (const juce::String& title, const juce::String& text, juce::String& answer) = 0;

    // A question about a block of text the user must read first (a licence), shown read-only with
    // word wrap: true for the first button. Asked as an OK/Cancel question unless the service has a
    // better way.
    virtual bool askAboutText (Icon icon, const juce::String& title, const juce::String& text,
                               const juce::String& textBlock, const juce::String& yesText = "Yes",
                               const juce::String& noText = "No")
    {
        return askOkCancel (icon, title, text + "\n\n" + textBlock, yesText, noText);
    }

    // How a text-input question looks: the icon, the label of its field, whether the field hides
    // what is typed, and its two buttons (neither with a shortcut key).
    struct TextInputOptions
    {
        Icon icon = Icon::question;
        juce::String fieldLabel;
        bool password = false;
        juce::String firstButtonText = "OK";
        juce::String secondButtonText = "Cancel";
    };

    // One line of text in a field that shows answer at first; answer receives the field's text
    // whichever button closed the window, and the result is true for the first button. Asked as
    // askText unless the service has a better way.
    virtual bool askTextInput (const juce::String& title, const juce::String& text, juce::String& answer,
                               const TextInputOptions& /*options*/)
    {
        return askText (title, text, answer);
    }

    // Several lines of text typed or pasted by the user; false when the window was closed any other
    // way than with the button. Asked as askText unless the service has a better way.
    virtual bool askTextBlock (Icon, const juce::String& title, const juce::String& text, juce::String& answer,
                               const juce::String& /*buttonText*/ = "OK")
    {
        return askText (title, text, answer);
    }

    // A file or folder; an empty file when cancelled. patterns: "*.panel;*.bpanel" style.
    virtual juce::File chooseFileToOpen (const juce::String& title, const juce::File& initial,
                                         const juce::String& patterns) = 0;
    // Several existing files, in the order the user chose them; none when cancelled. Asked as
    // chooseFileToOpen (one file) unless the service has a better way.
    virtual juce::Array<juce::File> chooseFilesToOpen (const juce::String& title, const juce::File& initial,
                                                       const juce::String& patterns)
    {
        const auto chosen = chooseFileToOpen (title, initial, patterns);
        return chosen == juce::File() ? juce::Array<juce::File>() : juce::Array<juce::File> { chosen };
    }

    virtual juce::File chooseFileToSave (const juce::String& title, const juce::File& initial,
                                         const juce::String& patterns) = 0;

    // Which file chooser the calls above show while one of these lives: the system's own dialog
    // (where the desktop has one) or the framework's, as the setting vorelNativeFileDialogs says.
    // Without one, the system's. Message thread.
    struct ScopedFileChooserKind
    {
        explicit ScopedFileChooserKind (bool systemDialog) noexcept;
        // From the application settings tree: its vorelNativeFileDialogs, the system's when absent.
        explicit ScopedFileChooserKind (const juce::ValueTree& settings) noexcept;
        ~ScopedFileChooserKind() noexcept;

    private:
        const bool previous;
        JUCE_DECLARE_NON_COPYABLE (ScopedFileChooserKind)
    };

    // Whether the file chooser to show now is the system's (see ScopedFileChooserKind).
    static bool isSystemFileChooserWanted() noexcept        { return systemFileChooserWanted; }
    virtual juce::File chooseFolder (const juce::String& title, const juce::File& initial) = 0;

    // A pop-up menu at the mouse; the chosen item's id, or 0 when dismissed.
    virtual int showMenu (const juce::PopupMenu& menu) = 0;

    // A script's menu with its own display options (its target, item height, columns): the chosen
    // item's id, or 0 when dismissed. Asked as showMenu unless the service has a better way.
    virtual int showMenuWithOptions (const juce::PopupMenu& menu, const juce::PopupMenu::Options& /*options*/)
    {
        return showMenu (menu);
    }

    // A window that a script built (an alert window with its own buttons and fields), run modally
    // until a button or the escape key ends it: that button's return value, 0 for escape. A service
    // that shows no windows answers 0, as escape would.
    virtual int runModalWindow (juce::Component& /*window*/)      { return 0; }

    // A message that does not wait for the user: the caller goes on at once. Shown as showMessage
    // unless the service has a better way.
    virtual void showMessageWithoutWaiting (Icon icon, const juce::String& title, const juce::String& text,
                                            const juce::String& buttonText = "OK")
    {
        showMessage (icon, title, text, buttonText);
    }

    // How many questions of the framework's windows wait for the user at this moment (read on any
    // thread): a script that waits for an answer is not running away. Each such wait holds one of these.
    static int getNumWaitingForUser() noexcept      { return numWaitingForUser.load (std::memory_order_relaxed); }

    struct ScopedWaitingForUser
    {
        ScopedWaitingForUser() noexcept;
        ~ScopedWaitingForUser() noexcept;
        JUCE_DECLARE_NON_COPYABLE (ScopedWaitingForUser)
    };

    // The service in use; the framework's windows unless replaced.
    static VorelDialogs& get();

    // Replaces the service (tests install one that answers); null restores the framework's.
    static void set (std::unique_ptr<VorelDialogs> newDialogs);

private:
    // Read at the start of every script call: inline, one relaxed load.
    static inline std::atomic<int> numWaitingForUser { 0 };
    // Message thread only.
    static inline bool systemFileChooserWanted = true;
};
