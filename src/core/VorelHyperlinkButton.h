#pragma once

#include "core/VorelFramework.h"

// The framework's hyperlink button, opening its address through VorelUrlLauncher instead of the
// framework's own launch (which goes through a shell). Message thread.
class VorelHyperlinkButton : public juce::HyperlinkButton
{
public:
    using juce::HyperlinkButton::HyperlinkButton;

    // The address exactly as written (the framework's parsing would re-encode its query), also as
    // the tooltip; an empty text leaves the button without one.
    void setLink (const juce::String& address);

protected:
    void clicked() override;
};
