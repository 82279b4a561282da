/*
 * Completes a name dialog that the caller has filled with fields, and runs it modally. The caller
 * adds the fields through getWindow(), calls run(), and reads them back while the dialog object
 * still exists.
 */
#include "editors/lua/VorelLuaMethodNameDialog.h"
#include "core/VorelDialogs.h"

VorelLuaMethodNameDialog::VorelLuaMethodNameDialog (const juce::String& title, const juce::String& message,
                                                    juce::AlertWindow::AlertIconType icon, juce::Component* associated)
    : window (title, message, icon, associated)
{
}

int VorelLuaMethodNameDialog::run()
{
    // Each call adds both buttons again, so run() is meant for one call per dialog.
    window.addButton ("OK", 1, juce::KeyPress (juce::KeyPress::returnKey));
    window.addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));

    // Once the window is up (the modal loop has started), its first field takes the keys.
    for (int i = 0; i < window.getNumChildComponents(); ++i)
    {
        if (auto* field = dynamic_cast<juce::TextEditor*> (window.getChildComponent (i)))
        {
            // The queued call may come after the window is gone; the safe pointer is null by then.
            juce::Component::SafePointer<juce::TextEditor> safeField (field);
            juce::MessageManager::callAsync ([safeField]
            {
                if (safeField != nullptr && safeField->isShowing())
                {
                    safeField->grabKeyboardFocus();
                    safeField->selectAll();
                }
            });
            break;
        }
    }

    return VorelDialogs::get().runModalWindow (window);
}
