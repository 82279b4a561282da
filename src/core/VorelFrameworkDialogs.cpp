/*
 * Shows the program's messages, questions, file choosers and menus with the framework's windows,
 * and holds the one dialog service that callers reach through get. The methods that open a window
 * first check for a display and return their cancel answer without one. Those that then wait for
 * the user hold a ScopedWaitingForUser for the whole wait, which feeds the counter other threads
 * read. Messages take a second path when the program is not a standalone application: they are
 * shown without a modal loop and tracked, so that they can be closed before shutdown.
 */
#include "core/VorelFrameworkDialogs.h"
#include "core/VorelFileBrowser.h"
#include "core/VorelIds.h"

namespace
{
    // The single owner of the service. As a static inside a function it is built on first use, so
    // code that runs during static initialisation can already reach it.
    std::unique_ptr<VorelDialogs>& current()
    {
        static std::unique_ptr<VorelDialogs> dialogs;
        return dialogs;
    }
}

juce::MessageBoxIconType VorelFrameworkDialogs::toIcon (Icon icon)
{
    switch (icon)
    {
        case Icon::info:     return juce::MessageBoxIconType::InfoIcon;
        case Icon::warning:  return juce::MessageBoxIconType::WarningIcon;
        case Icon::question: return juce::MessageBoxIconType::QuestionIcon;
        case Icon::none:     break;
    }
    return juce::MessageBoxIconType::NoIcon;
}

// Creates the framework's service when none is set, which is also how set with null restores it:
// the next call here builds a new one. The reference is good only until the next set, which
// destroys the service it replaces.
VorelDialogs& VorelDialogs::get()
{
    auto& d = current();
    if (d == nullptr)
        d = std::make_unique<VorelFrameworkDialogs>();
    return *d;
}

// A count and not a flag, because waits can nest: a question opened while another is still open
// makes it 2, and closing the inner one leaves 1.
VorelDialogs::ScopedWaitingForUser::ScopedWaitingForUser() noexcept     { numWaitingForUser.fetch_add (1); }
VorelDialogs::ScopedWaitingForUser::~ScopedWaitingForUser() noexcept    { numWaitingForUser.fetch_sub (1); }

// previous is initialised before the body overwrites the shared flag. Scopes have to end in the
// reverse order of their creation, as locals do, or an older value would be put back too late.
VorelDialogs::ScopedFileChooserKind::ScopedFileChooserKind (bool systemDialog) noexcept
    : previous (systemFileChooserWanted)
{
    systemFileChooserWanted = systemDialog;
}

// Delegates to the constructor above, so the saving and restoring happen in one place; a tree
// without the property counts as true.
VorelDialogs::ScopedFileChooserKind::ScopedFileChooserKind (const juce::ValueTree& settings) noexcept
    : ScopedFileChooserKind ((bool) settings.getProperty (Ids::vorelNativeFileDialogs, true))
{
}

VorelDialogs::ScopedFileChooserKind::~ScopedFileChooserKind() noexcept
{
    systemFileChooserWanted = previous;
}

void VorelDialogs::set (std::unique_ptr<VorelDialogs> newDialogs)
{
    current() = std::move (newDialogs);
}

// Without a display (a host run headless, a render server) no window can be laid out: every
// question gets its cancel answer and messages stay in the log.
bool VorelFrameworkDialogs::canShowWindows()
{
    JUCE_ASSERT_MESSAGE_THREAD
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

namespace
{
    // In a host the message thread is the framework's own, which the host stops and takes over around
    // its editor calls (and the chunk calls wait for): a modal loop on it would hold every later call
    // of the host for as long as the box stays open. There a box that only informs is shown without
    // one, and the code that reported the error goes on at once.
    bool mustNotRunModalLoops()
    {
        return ! juce::JUCEApplicationBase::isStandaloneApp();
    }

    // A message with a scrolling block of text below it, owning what it shows.
    class MessageWithTextWindow : public juce::AlertWindow
    {
    public:
        // The window neither waits nor shows itself; the caller picks a modal loop or
        // showWithoutWaiting. Its only button returns 1 and also answers to the return key.
        MessageWithTextWindow (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& text,
                               const juce::String& textBlock, const juce::String& buttonText)
            : juce::AlertWindow (title, text, icon)
        {
            // A long block (a stack trace of a hundred frames) scrolls inside a box of bounded size, so
            // the window keeps its button below the text and fits on the screen.
            block.setMultiLine (true, false);
            block.setReadOnly (true);
            block.setScrollbarsShown (true);
            block.setCaretVisible (false);
            block.setText (textBlock, false);
            const auto lineHeight = (int) std::ceil (block.getFont().getHeight());
            // The height follows the text between 1 and 16 lines: an empty block still gets one
            // line, and a trace of 100 lines gets 16 and scrolls. With word wrap off, each line of
            // text takes one row. At a line height of 15 the tallest block is 16 * 15 + 12 = 252
            // pixels.
            const int lines = juce::jlimit (1, 16, juce::StringArray::fromLines (textBlock).size());
            block.setSize (560, lines * lineHeight + 12);
            addCustomComponent (&block);
            addButton (buttonText, 1, juce::KeyPress (juce::KeyPress::returnKey));
        }

        ~MessageWithTextWindow() override
        {
            // The alert window doesn't own its custom components. The block is a member and dies
            // before the base class does, so it is taken out while both still exist.
            removeCustomComponent (0);
        }

    private:
        juce::TextEditor block;
    };
}

void VorelFrameworkDialogs::showMessage (Icon icon, const juce::String& title, const juce::String& text,
                                         const juce::String& buttonText)
{
    if (! canShowWindows())
        return;

    // This path returns before the box is dismissed, and so does not count as waiting for the
    // user.
    if (mustNotRunModalLoops())
    {
        auto window = std::make_unique<juce::AlertWindow> (title, text, toIcon (icon));
        window->addButton (buttonText, 1, juce::KeyPress (juce::KeyPress::returnKey));
        showWithoutWaiting (std::move (window));
        return;
    }

    const ScopedWaitingForUser waiting;
    // Blocks in a modal loop until the box is dismissed; waiting keeps the count raised until
    // then.
    juce::AlertWindow::showMessageBox (toIcon (icon), title, text, buttonText);
}

void VorelFrameworkDialogs::showMessageWithText (Icon icon, const juce::String& title, const juce::String& text,
                                                 const juce::String& textBlock, const juce::String& buttonText)
{
    if (! canShowWindows())
        return;

    // Built on the heap because the path without waiting hands over its ownership; on the modal
    // path the pointer deletes it on return.
    auto window = std::make_unique<MessageWithTextWindow> (toIcon (icon), title, text, textBlock, buttonText);

    if (mustNotRunModalLoops())
    {
        showWithoutWaiting (std::move (window));
        return;
    }

    const ScopedWaitingForUser waiting;
    window->runModalLoop();
}

// Takes ownership of the window and passes it on to the framework, which deletes it on dismissal.
// The list keeps only safe pointers, which turn null when their window is deleted. Message thread.
void VorelFrameworkDialogs::showWithoutWaiting (std::unique_ptr<juce::AlertWindow> window)
{
    // Drops the entries of boxes dismissed since the last call, so the list doesn't grow with
    // every message.
    messagesShownWithoutWaiting.removeIf ([] (const auto& w) { return w == nullptr; });
    messagesShownWithoutWaiting.add (window.get());

    // Shown at once and deleted when dismissed; nothing waits for it.
    window->enterModalState (true, nullptr, true);
    // The last argument above asks for deletion on dismissal, so the unique pointer must let go
    // here, or the box would vanish at once and be deleted twice.
    window.release();
}

// Deletes the boxes still open. Entries of boxes the user has already dismissed are null, and
// deleting null does nothing. A second call finds an empty list.
void VorelFrameworkDialogs::closeMessagesShownWithoutWaiting()
{
    // The framework would otherwise delete them at its shutdown, on whatever thread that runs.
    for (auto& window : messagesShownWithoutWaiting)
        delete window.getComponent();

    messagesShownWithoutWaiting.clear();
}

bool VorelFrameworkDialogs::askOkCancel (Icon icon, const juce::String& title, const juce::String& text,
                                         const juce::String& okText, const juce::String& cancelText)
{
    if (! canShowWindows())
        return false;

    const ScopedWaitingForUser waiting;
    return juce::AlertWindow::showOkCancelBox (toIcon (icon), title, text, okText, cancelText);
}

VorelDialogs::Answer VorelFrameworkDialogs::askYesNoCancel (Icon icon, const juce::String& title,
                                                            const juce::String& text, const juce::String& yesText,
                                                            const juce::String& noText, const juce::String& cancelText)
{
    if (! canShowWindows())
        return cancel;

    const ScopedWaitingForUser waiting;
    const int r = juce::AlertWindow::showYesNoCancelBox (toIcon (icon), title, text, yesText, noText, cancelText);
    // Button results are mapped one by one: 1 is yes, 2 is no, and whatever else comes back, such
    // as 0, is cancel.
    return r == 1 ? yes : (r == 2 ? no : cancel);
}

bool VorelFrameworkDialogs::askText (const juce::String& title, const juce::String& text, juce::String& answer)
{
    if (! canShowWindows())
        return false;

    const ScopedWaitingForUser waiting;
    juce::AlertWindow w (title, text, juce::MessageBoxIconType::NoIcon);
    // The current answer is the field's starting text. The name "text" is the key by which the
    // content is read back below.
    w.addTextEditor ("text", answer);
    w.addButton ("OK", 1, juce::KeyPress (juce::KeyPress::returnKey));
    w.addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));

    // Only the first button returns 1; leaving here keeps the caller's answer as it was.
    if (w.runModalLoop() != 1)
        return false;

    answer = w.getTextEditorContents ("text");
    return true;
}

bool VorelFrameworkDialogs::askAboutText (Icon icon, const juce::String& title, const juce::String& text,
                                          const juce::String& textBlock, const juce::String& yesText,
                                          const juce::String& noText)
{
    if (! canShowWindows())
        return false;

    const ScopedWaitingForUser waiting;
    juce::AlertWindow w (title, text, toIcon (icon));
    juce::TextEditor editor;
    // Wraps long lines, unlike the block in MessageWithTextWindow, because this is prose to be
    // read and not a trace.
    editor.setMultiLine (true, true);
    editor.setReadOnly (true);
    editor.setText (textBlock, false);
    editor.setSize (500, 400);
    w.addCustomComponent (&editor);
    w.addButton (yesText, 1, juce::KeyPress (juce::KeyPress::returnKey));
    w.addButton (noText, 0, juce::KeyPress (juce::KeyPress::escapeKey));
    // Copying the text out isn't needed, as the editor is read-only; only the choice of button
    // counts.
    return w.runModalLoop() == 1;
}

bool VorelFrameworkDialogs::askTextBlock (Icon icon, const juce::String& title, const juce::String& text,
                                          juce::String& answer, const juce::String& buttonText)
{
    if (! canShowWindows())
        return false;

    const ScopedWaitingForUser waiting;
    juce::AlertWindow w (title, text, toIcon (icon));
    juce::TextEditor editor;
    editor.setMultiLine (true, false);
    // Return belongs to the text here, which is why the button below gets no shortcut key.
    editor.setReturnKeyStartsNewLine (true);
    editor.setText (answer, false);
    editor.setSize (400, 300);
    w.addCustomComponent (&editor);
    w.addButton (buttonText, 1);

    // answer is written only after the button was used; any other way of closing leaves it
    // untouched.
    if (w.runModalLoop() != 1)
        return false;

    answer = editor.getText();
    return true;
}

juce::File VorelFrameworkDialogs::chooseFileToOpen (const juce::String& title, const juce::File& initial,
                                                    const juce::String& patterns)
{
    if (! canShowWindows())
        return {};

    const ScopedWaitingForUser waiting;

    // The framework's chooser is used when the system's isn't wanted and also when the desktop has
    // none.
    if (isSystemFileChooserWanted() && juce::FileChooser::isPlatformDialogAvailable())
    {
        juce::FileChooser chooser (title, initial, patterns);
        return chooser.browseForFileToOpen() ? chooser.getResult() : juce::File();
    }

    // The framework's own chooser, with the browser that opens the file whose name was typed.
    const juce::WildcardFileFilter filter (patterns, {}, {});
    // Keeps a pointer to the filter, so the filter is declared first and outlives the browser; the
    // box refers to the browser in the same way.
    VorelFileBrowser browser (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                              initial, &filter, nullptr);
    juce::FileChooserDialogBox box (title, {}, browser, false, browser.findColour (juce::AlertWindow::backgroundColourId));

    // Confirming with nothing selected counts as cancelled, so getSelectedFile is asked for index
    // 0 only when there is one.
    if (! box.show() || browser.getNumSelectedFiles() == 0)
        return {};

    return browser.getSelectedFile (0);
}

juce::File VorelFrameworkDialogs::chooseFileToSave (const juce::String& title, const juce::File& initial,
                                                    const juce::String& patterns)
{
    if (! canShowWindows())
        return {};

    const ScopedWaitingForUser waiting;
    // The last argument chooses between the system's dialog and the framework's, so no branch is
    // needed as in chooseFileToOpen.
    juce::FileChooser chooser (title, initial, patterns, isSystemFileChooserWanted());
    // true asks the user to confirm before an existing file is chosen for overwriting.
    return chooser.browseForFileToSave (true) ? chooser.getResult() : juce::File();
}

juce::File VorelFrameworkDialogs::chooseFolder (const juce::String& title, const juce::File& initial)
{
    if (! canShowWindows())
        return {};

    const ScopedWaitingForUser waiting;
    // No patterns, since a folder is chosen and not a file.
    juce::FileChooser chooser (title, initial, {}, isSystemFileChooserWanted());
    return chooser.browseForDirectory() ? chooser.getResult() : juce::File();
}

int VorelFrameworkDialogs::showMenu (const juce::PopupMenu& menu)
{
    if (! canShowWindows())
        return 0;

    const ScopedWaitingForUser waiting;
    // show isn't const, so it runs on a copy of the caller's menu. It blocks until an item is
    // chosen, and returns 0 when the menu is dismissed.
    return juce::PopupMenu (menu).show();
}
