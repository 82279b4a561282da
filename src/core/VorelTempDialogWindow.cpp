/*
 * Runs a caller's component as a modal dialog that lives on the stack for one call. The
 * constructor fits and places the window, the modal loop blocks until the modal state ends, and
 * the destructor then detaches the content.
 */
#include "core/VorelTempDialogWindow.h"

VorelTempDialogWindow::VorelTempDialogWindow (const juce::String& title, juce::Component* content, bool resizable,
                                              juce::Component* centreAround)
    : juce::DialogWindow (title, juce::Colour (0xffd3d3d3), true, true),
      tooltipWindow (this)
{
    setTitleBarButtonsRequired (juce::DocumentWindow::closeButton, false);

    // In a host the dialog would vanish behind the host's own windows.
    if (! juce::JUCEApplicationBase::isStandaloneApp())
        setAlwaysOnTop (true);

    setUsingNativeTitleBar (true);
    // Passing true sizes the window to the content, so this must precede the centring, which reads
    // the window's width and height.
    setContentNonOwned (content, true);
    centreAroundComponent (centreAround, getWidth(), getHeight());
    setResizable (resizable, false);
}

VorelTempDialogWindow::~VorelTempDialogWindow()
{
    // The content belongs to the caller: it is only taken out.
    clearContentComponent();
}

void VorelTempDialogWindow::closeButtonPressed()
{
    // Ending the modal state is what makes runModalLoop return, here with 0.
    exitModalState (0);
    setVisible (false);
}

int VorelTempDialogWindow::showModalDialog (const juce::String& title, juce::Component* content, bool resizable,
                                            juce::Component* centreAround)
{
    if (content == nullptr)
        return 0;

   #if JUCE_MODAL_LOOPS_PERMITTED
    VorelTempDialogWindow dialog (title, content, resizable, centreAround);
    return dialog.runModalLoop();
   #else
    juce::ignoreUnused (title, resizable, centreAround);
    return 0;
   #endif
}
