/*
 * Runs alert windows for scripts, either one built piece by piece or a ready-made dialog asked in
 * a single call. Both end in the dialog service: runModalLoop hands it the window itself and then
 * passes the result to the stored script function, while the static functions translate a script's
 * icon number and the service's answer. The window listens to each component a script adds, and
 * adding, removing and destruction must keep that listener in step with the base class's list of
 * custom components.
 */
#include "lua/framework/LAlertWindow.h"
#include "lua/framework/VorelScriptError.h"
#include "lua/VorelLuaTableHelpers.h"
#include "core/VorelDialogs.h"

namespace
{
    // The number goes through iconFrom first, so one out of range, such as 7, arrives here as
    // NoIcon and ends as Icon::none.
    VorelDialogs::Icon serviceIcon (int iconType)
    {
        switch (LAlertWindow::iconFrom (iconType))
        {
            case juce::MessageBoxIconType::QuestionIcon:    return VorelDialogs::Icon::question;
            case juce::MessageBoxIconType::WarningIcon:     return VorelDialogs::Icon::warning;
            case juce::MessageBoxIconType::InfoIcon:        return VorelDialogs::Icon::info;
            case juce::MessageBoxIconType::NoIcon:          break;
        }

        return VorelDialogs::Icon::none;
    }
}

namespace
{
    // The framework puts an alert window on the desktop as it builds it: without a display there is
    // none to put it on, and the script gets an error instead.
    const juce::String& onADisplay (const juce::String& title)
    {
        // This runs while the constructor's base arguments are evaluated, so a failed check stops
        // before any window exists. It relies on scriptError not returning to its caller.
        if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
            VorelGraphicsBinding::scriptError ("AlertWindow: there is no display to show \"" + title + "\" on");

        return title;
    }
}

// The range test must come before the cast, since the switch in serviceIcon and the framework
// expect one of the four enum values. For example, 2 becomes WarningIcon, while -1 and 4 become
// NoIcon.
juce::MessageBoxIconType LAlertWindow::iconFrom (int iconType) noexcept
{
    return iconType >= 0 && iconType <= 3 ? (juce::MessageBoxIconType) iconType : juce::MessageBoxIconType::NoIcon;
}

LAlertWindow::LAlertWindow (const juce::String& title, const juce::String& message, int iconType)
    : juce::AlertWindow (onADisplay (title), message, iconFrom (iconType), nullptr)
{
}

// The components belong to the script and may outlive the window. One that kept this listener
// would call into a destroyed object when it is deleted in turn.
LAlertWindow::~LAlertWindow()
{
    for (int i = getNumCustomComponents(); --i >= 0;)
        if (auto* c = getCustomComponent (i))
            c->removeComponentListener (this);
}

void LAlertWindow::setModalHandler (const luabind::object& newHandler)
{
    handler = newHandler;
}

int LAlertWindow::runModalLoop()
{
    JUCE_ASSERT_MESSAGE_THREAD
    const int result = VorelDialogs::get().runModalWindow (*this);
    // The handler is read after the loop has ended, so one that was set while the window was open
    // is the one called.
    lua_State* L = handler.interpreter();

    // A handler that was never set has no interpreter, so there is no state to call into and the
    // result is simply returned.
    if (L == nullptr)
        return result;

    // The stack height is kept so that the success and the error path both leave the caller's
    // stack as it was.
    const int top = lua_gettop (L);
    // The function goes first and its arguments follow in order, the result and then the window.
    // Their number must match the 2 given to protectedCall.
    handler.push (L);
    lua_pushnumber (L, result);
    VorelLuaBinding::pushHostPointer (L, this);

    if (VorelLuaBinding::protectedCall (L, 2, 0) != 0)
    {
        // The message has to be read before lua_settop drops the error value from the stack, and
        // the stack has to be restored before scriptError leaves this function.
        const auto errorText = VorelLuaBinding::valueToErrorText (L, -1);
        lua_settop (L, top);
        VorelGraphicsBinding::scriptError (errorText);
    }

    lua_settop (L, top);
    return result;
}

// Gives null when the window has no combo box of that name.
juce::ComboBox* LAlertWindow::getComboBoxComponent (const juce::String& name) const
{
    return juce::AlertWindow::getComboBoxComponent (name);
}

void LAlertWindow::addScriptComponent (juce::Component* component)
{
    if (component == nullptr)
        return;

    // The window inside itself, or inside one of its own children, has no place to be laid out.
    if (component == this || component->isParentOf (this))
        VorelGraphicsBinding::scriptError ("AlertWindow:addCustomComponent: a window cannot hold itself or its parent");

    // A second entry for the same component would be laid out twice, and removing one of the two
    // would take away the listener that the other still needs.
    for (int i = 0; i < getNumCustomComponents(); ++i)
        if (getCustomComponent (i) == component)
            return;

    component->addComponentListener (this);
    addCustomComponent (component);
}

// An index outside the list gives null and changes nothing. Otherwise the listener goes along with
// the entry, so the component's later destruction no longer concerns this window.
juce::Component* LAlertWindow::removeScriptComponent (int index)
{
    auto* removed = removeCustomComponent (index);

    if (removed != nullptr)
        removed->removeComponentListener (this);

    return removed;
}

// The base class keeps plain pointers, so the entry must go before the component's memory does.
// Counting down keeps the indexes still to be visited valid after a removal. The listener need not
// be removed, as the component is on its way out.
void LAlertWindow::componentBeingDeleted (juce::Component& component)
{
    for (int i = getNumCustomComponents(); --i >= 0;)
        if (getCustomComponent (i) == &component)
            removeCustomComponent (i);
}

void LAlertWindow::showMessageBox (int iconType, const juce::String& title, const juce::String& message,
                                   const juce::String& buttonText)
{
    VorelDialogs::get().showMessage (serviceIcon (iconType), title, message, buttonText);
}

void LAlertWindow::showMessageBoxAsync (int iconType, const juce::String& title, const juce::String& message,
                                        const juce::String& buttonText)
{
    VorelDialogs::get().showMessageWithoutWaiting (serviceIcon (iconType), title, message, buttonText);
}

bool LAlertWindow::showOkCancelBox (int iconType, const juce::String& title, const juce::String& message,
                                    const juce::String& firstButton, const juce::String& secondButton)
{
    return VorelDialogs::get().askOkCancel (serviceIcon (iconType), title, message, firstButton, secondButton);
}

// The service's answer becomes the number scripts test: yes gives 1, no gives 2, and anything
// else, such as cancel, gives 0.
int LAlertWindow::showYesNoCancelBox (int iconType, const juce::String& title, const juce::String& message,
                                      const juce::String& firstButton, const juce::String& secondButton,
                                      const juce::String& thirdButton)
{
    const auto answer = VorelDialogs::get().askYesNoCancel (serviceIcon (iconType), title, message,
                                                            firstButton, secondButton, thirdButton);
    return answer == VorelDialogs::yes ? 1 : (answer == VorelDialogs::no ? 2 : 0);
}

bool LAlertWindow::showNativeDialogBox (const juce::String& title, const juce::String& message, bool isOkCancel)
{
    // This platform's native box is the framework's own.
    if (isOkCancel)
        return VorelDialogs::get().askOkCancel (VorelDialogs::Icon::none, title, message, "OK", "Cancel");

    VorelDialogs::get().showMessage (VorelDialogs::Icon::none, title, message, "OK");
    // A plain message offers no choice, so it counts as accepted. Only the OK/Cancel form can
    // return false.
    return true;
}

void LAlertWindow::queryText (int iconType, const juce::String& title, const juce::String& message,
                              const juce::String& initialText, const juce::String& fieldLabel,
                              const juce::String& firstButton, const juce::String& secondButton, bool isPassword,
                              const luabind::object& results)
{
    VorelDialogs::TextInputOptions options;
    options.icon = serviceIcon (iconType);
    options.fieldLabel = fieldLabel;
    options.password = isPassword;
    options.firstButtonText = firstButton;
    options.secondButtonText = secondButton;

    // The variable carries the initial text into the dialog and the field's text back out, which
    // is why it is a copy and not the const parameter.
    juce::String text (initialText);
    const int result = VorelDialogs::get().askTextInput (title, message, text, options) ? 1 : 0;

    // Both entries are written whichever way the window closed, so a script must test results[1]
    // before it uses the text in results[2].
    VorelLuaBinding::setTableEntry (results, 1, [result] (lua_State* L) { lua_pushnumber (L, result); });
    VorelLuaBinding::setTableEntry (results, 2, [&text] (lua_State* L) { LuaStringConverter::toLua (L, text); });
}
