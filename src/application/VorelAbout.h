#pragma once

#include "core/VorelFramework.h"
#include "core/VorelHyperlinkButton.h"

class VorelManager;

// The content of the About window: the emblem, the program's name and the versions of the program
// and of the libraries it runs with; in the single-panel modes also the active panel's name, author,
// addresses, version and description. Built once when the window opens. Message thread.
class VorelAbout : public juce::Component,
                   public juce::Button::Listener
{
public:
    explicit VorelAbout (VorelManager& manager);
    ~VorelAbout() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button*) override {}

    // The version rows of the info box, "key = value, " each.
    juce::String getInfoText() const                    { return infoBox.getText(); }

    // The rows' y positions, for the layout (0 for a row not shown).
    int getRowY (const juce::String& rowName) const;

private:
    juce::Label title { {}, "Vorel" };
    juce::DrawableButton emblem { "Vorel", juce::DrawableButton::ImageFitted };
    juce::TextEditor infoBox;
    juce::Label instanceLabel { "new label", "Instance name" }, donateLabel { "new label", "Donate" },
                authorLabel { "new label", "Author" }, contactLabel { "new label", "Contact" },
                versionLabel { "new label", "Version" }, urlLabel { "new label", "URL" };
    VorelHyperlinkButton urlLink, contactLink, donateLink;
    juce::Label versionValue, authorValue, instanceValue;
    juce::TextEditor descriptionBox;
    juce::StringPairArray infoPairs;
    bool hasContact = false, hasDonate = false, showsPanel = false;
    juce::HashMap<juce::String, int> rowY;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelAbout)
};
