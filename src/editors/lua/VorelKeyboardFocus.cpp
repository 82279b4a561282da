#include "editors/lua/VorelKeyboardFocus.h"

namespace VorelKeyboardFocus
{
    void give (juce::Component& component)
    {
        component.grabKeyboardFocus();

        if (! component.hasKeyboardFocus (false))
            return;

        // The window may still have to take the system's focus back, and would then restore what
        // it remembered when it lost it (or whatever a tab shown on the way gave it to). It is told
        // that this component is the one to restore, as it is told at a loss, and the focus is
        // taken again at once for the case that it holds the system's focus already.
        if (auto* peer = component.getPeer())
        {
            peer->handleFocusLoss();
            component.grabKeyboardFocus();
        }
    }
}
