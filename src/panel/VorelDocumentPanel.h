#pragma once

#include "core/VorelFramework.h"

class VorelPanelOwner;

// The multi-document area in which the panel editors are shown. Documents close without asking;
// the tab bar follows the application setting vorelTabBarDepth when the active document changes.
// Message thread.
class VorelDocumentPanel : public juce::MultiDocumentPanel
{
public:
    explicit VorelDocumentPanel (VorelPanelOwner* owner);
    ~VorelDocumentPanel() override;

    void activeDocumentChanged() override;
    bool tryToCloseDocument (juce::Component* component) override;
    void tryToCloseDocumentAsync (juce::Component* component, std::function<void (bool)> callback) override;
    void resized() override;

private:
    VorelPanelOwner* owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelDocumentPanel)
};
