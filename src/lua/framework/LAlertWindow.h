#pragma once

#include "lua/VorelLuaBinding.h"

// The alert window scripts build ("AlertWindow"): the framework's window with a script function
// (the modal handler) that its modal loop calls with the button's result, and the dialog functions
// of the class scope. Every window is asked through the dialog service, so that a host without a
// display answers at once. A component a script adds leaves the window when it is destroyed (the
// script value owns it), so the window never lays out a component that is gone. Message thread.
class LAlertWindow : public juce::AlertWindow,
                     private juce::ComponentListener
{
public:
    LAlertWindow (const juce::String& title, const juce::String& message, int iconType);
    ~LAlertWindow() override;

    // Holds the value (a function, or nil, which the next loop then fails to call).
    void setModalHandler (const luabind::object& handler);

    // Runs the window modally; calls the handler, when one was set, with the result and the window,
    // and raises its error in the calling script. Returns the button's result, 0 for escape.
    int runModalLoop();

    juce::ComboBox* getComboBoxComponent (const juce::String& name) const;

    // The window lays the component out among its own; the script keeps owning it.
    void addScriptComponent (juce::Component* component);
    juce::Component* removeScriptComponent (int index);

    static void showMessageBox (int iconType, const juce::String& title, const juce::String& message,
                                const juce::String& buttonText);
    static void showMessageBoxAsync (int iconType, const juce::String& title, const juce::String& message,
                                     const juce::String& buttonText);
    static bool showOkCancelBox (int iconType, const juce::String& title, const juce::String& message,
                                 const juce::String& firstButton, const juce::String& secondButton);
    static int showYesNoCancelBox (int iconType, const juce::String& title, const juce::String& message,
                                   const juce::String& firstButton, const juce::String& secondButton,
                                   const juce::String& thirdButton);
    static bool showNativeDialogBox (const juce::String& title, const juce::String& message, bool isOkCancel);

    // A text-input window: results[1] becomes 1 for the first button and 0 for the second or escape,
    // results[2] the text of the field.
    static void queryText (int iconType, const juce::String& title, const juce::String& message,
                           const juce::String& initialText, const juce::String& fieldLabel,
                           const juce::String& firstButton, const juce::String& secondButton, bool isPassword,
                           const luabind::object& results);

    // A script's icon number as the framework's type; a number outside them is no icon.
    static juce::MessageBoxIconType iconFrom (int iconType) noexcept;

private:
    void componentBeingDeleted (juce::Component& component) override;

    luabind::object handler;     // empty (no state) until set

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LAlertWindow)
};
