#include "core/VorelWindowManager.h"
#include "core/VorelTempDialogWindow.h"

int VorelWindowManager::showModalDialog (const juce::String& title, juce::Component* content, bool resizable,
                                         juce::Component* centreAround)
{
    if (content == nullptr)
        return 0;

    content->setSize (content->getWidth() > 0 ? content->getWidth() : 400,
                      content->getHeight() > 0 ? content->getHeight() : 500);

    return VorelTempDialogWindow::showModalDialog (title, content, resizable, centreAround);
}
