// The script classes "JAlertWindow" (the framework's window, as a script look-and-feel is handed it)
// and "AlertWindow", the window scripts build and run, with the dialog functions of its class scope.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/VorelLuaPlainMember.h"
#include "lua/framework/LAlertWindow.h"

namespace
{
    using juce::AlertWindow;

    // A number the framework would change in place: no script value is one, so nothing matches.
    struct NumberByReference {};

    // The icon type goes to scripts as a plain number, the form in which the class registers its
    // AlertIconType values: a warning window gives 2, equal to AlertWindow.WarningIcon.
    int getAlertType (const LAlertWindow& w)                                { return (int) w.getAlertType(); }
    // The second parameter decides what a call does: no script value converts to
    // NumberByReference, so the binding layer reports that no overload matches and the empty body
    // is not entered. The name still exists in the class.
    void addProgressBarComponent (LAlertWindow&, NumberByReference&)        {}
    // A function pointer carries no default arguments, so a script has to pass the label as well,
    // even if it is empty.
    void addComboBox (LAlertWindow& w, const juce::String& name, const juce::StringArray& items, const juce::String& label)
    {
        w.addComboBox (name, items, label);
    }

    // The result is the number the window's modal state ends with when this button is pressed, so
    // buttons that a script must tell apart need different numbers. Both keys have to be given.
    void addButton (LAlertWindow& w, const juce::String& text, int result, const juce::KeyPress& key1, const juce::KeyPress& key2)
    {
        w.addButton (text, result, key1, key2);
    }

    // With password set, the editor shows a substitute character in place of the typed text; the
    // contents read back are the real text.
    void addTextEditor (LAlertWindow& w, const juce::String& name, const juce::String& initial, const juce::String& label,
                        bool password)
    {
        w.addTextEditor (name, initial, label, password);
    }

    // The wrapper fixes the signature to a single number, which becomes the modal state's return
    // value.
    void exitModalState (LAlertWindow& w, int result)                       { w.exitModalState (result); }
}

// Has to run after juce::Component has been registered in the same state, because luabind looks up
// the bases of a class when it registers the class.
void VorelLuaManager::wrapAlertWindow (lua_State* L)
{
    using namespace luabind;
    using VorelLua::plain;

    // The entries are registered in the order written, so JAlertWindow must stay ahead of the
    // class that names it as a base. It has no constructor here, so scripts cannot create one.
    // getTextEditor and getCustomComponent return plain pointers without an adopt policy, so Lua
    // does not delete those components. The functions under scope are called on the class, without
    // a window.
    module (L)
    [
        class_<AlertWindow> ("JAlertWindow"),

        class_<LAlertWindow, bases<AlertWindow, juce::Component>> ("AlertWindow")
            .def (constructor<const juce::String&, const juce::String&, int>())
            .enum_ ("AlertIconType")
            [
                value ("NoIcon", 0),
                value ("QuestionIcon", 1),
                value ("WarningIcon", 2),
                value ("InfoIcon", 3)
            ]
            .def ("getAlertType", &getAlertType)
            .def ("setMessage", &AlertWindow::setMessage)
            .def ("addButton", &addButton)
            .def ("getNumButtons", &AlertWindow::getNumButtons)
            .def ("triggerButtonClick", &AlertWindow::triggerButtonClick)
            .def ("setEscapeKeyCancels", &AlertWindow::setEscapeKeyCancels)
            .def ("addTextEditor", &addTextEditor)
            .def ("getTextEditorContents", &AlertWindow::getTextEditorContents)
            .def ("getTextEditor", &AlertWindow::getTextEditor)
            .def ("addComboBox", &addComboBox)
            .def ("getComboBoxComponent", &LAlertWindow::getComboBoxComponent)
            .def ("addTextBlock", &AlertWindow::addTextBlock)
            .def ("addProgressBarComponent", &addProgressBarComponent)
            .def ("addCustomComponent", &LAlertWindow::addScriptComponent)
            .def ("getNumCustomComponents", &AlertWindow::getNumCustomComponents)
            .def ("getCustomComponent", &AlertWindow::getCustomComponent)
            .def ("removeCustomComponent", &LAlertWindow::removeScriptComponent)
            .def ("containsAnyExtraComponents", &AlertWindow::containsAnyExtraComponents)
            .def ("setModalHandler", &LAlertWindow::setModalHandler)
            .def ("runModalLoop", &LAlertWindow::runModalLoop)
            .def ("exitModalState", &exitModalState)
            .scope
            [
                def ("showMessageBox", &LAlertWindow::showMessageBox),
                def ("showMessageBoxAsync", &LAlertWindow::showMessageBoxAsync),
                def ("showOkCancelBox", &LAlertWindow::showOkCancelBox),
                def ("showYesNoCancelBox", &LAlertWindow::showYesNoCancelBox),
                def ("showNativeDialogBox", &LAlertWindow::showNativeDialogBox),
                def ("queryText", &LAlertWindow::queryText)
            ]
    ];
}
