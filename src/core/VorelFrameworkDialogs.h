#pragma once

#include "core/VorelDialogs.h"

// The dialogs users see: the framework's synchronous alert windows, file choosers and menus.
class VorelFrameworkDialogs : public VorelDialogs
{
public:
    bool canShowWindows() override;
    void showMessage (Icon, const juce::String&, const juce::String&, const juce::String&) override;
    void showMessageWithText (Icon, const juce::String&, const juce::String&, const juce::String&,
                              const juce::String&) override;
    bool askOkCancel (Icon, const juce::String&, const juce::String&, const juce::String&, const juce::String&) override;
    Answer askYesNoCancel (Icon, const juce::String&, const juce::String&, const juce::String&,
                           const juce::String&, const juce::String&) override;
    bool askText (const juce::String&, const juce::String&, juce::String&) override;
    bool askAboutText (Icon, const juce::String&, const juce::String&, const juce::String&, const juce::String&,
                       const juce::String&) override;
    bool askTextBlock (Icon, const juce::String&, const juce::String&, juce::String&, const juce::String&) override;
    // In a file of its own (VorelFrameworkTextInputDialog.cpp).
    bool askTextInput (const juce::String&, const juce::String&, juce::String&, const TextInputOptions&) override;
    juce::File chooseFileToOpen (const juce::String&, const juce::File&, const juce::String&) override;
    juce::File chooseFileToSave (const juce::String&, const juce::File&, const juce::String&) override;
    // In a file of its own (VorelFrameworkMultipleFileChooser.cpp).
    juce::Array<juce::File> chooseFilesToOpen (const juce::String&, const juce::File&, const juce::String&) override;
    juce::File chooseFolder (const juce::String&, const juce::File&) override;
    int showMenu (const juce::PopupMenu&) override;
    // In a file of its own (VorelFrameworkScriptDialogs.cpp), with the windows scripts build.
    int showMenuWithOptions (const juce::PopupMenu&, const juce::PopupMenu::Options&) override;
    int runModalWindow (juce::Component&) override;
    void showMessageWithoutWaiting (Icon, const juce::String&, const juce::String&, const juce::String&) override;
    void closeMessagesShownWithoutWaiting() override;

    // The framework's icon for ours.
    static juce::MessageBoxIconType toIcon (Icon);

private:
    // Shows a message box without a modal loop; it deletes itself when dismissed.
    void showWithoutWaiting (std::unique_ptr<juce::AlertWindow> window);

    // The boxes shown without waiting that are still open.
    juce::Array<juce::Component::SafePointer<juce::Component>> messagesShownWithoutWaiting;
};
