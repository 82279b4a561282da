#include "core/VorelWindowManager.h"

int VorelWindowManager::showModalDialog (const juce::String& title, juce::Component* content, bool resizable,
                                         juce::Component* centreAround)
{
    if (content == nullptr)
        return 0;

    content->setSize (content->getWidth() > 0 ? content->getWidth() : 400,
                      content->getHeight() > 0 ? content->getHeight() : 500);

   #if JUCE_MODAL_LOOPS_PERMITTED
    juce::TooltipWindow tooltips;
    return juce::DialogWindow::showModalDialog (title, content, centreAround, juce::Colour (0xffd3d3d3),
                                                true, resizable, false);
   #else
    juce::ignoreUnused (title, resizable, centreAround);
    return 0;
   #endif
}
