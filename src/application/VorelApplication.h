#pragma once

#include "core/VorelFramework.h"

// The stand-alone program: owns the main window for the lifetime of the process.
class VorelApplication : public juce::JUCEApplication
{
public:
    VorelApplication() = default;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override;

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override;
    void anotherInstanceStarted (const juce::String& commandLine) override;

private:
    std::unique_ptr<juce::DocumentWindow> mainWindow;
};
