#pragma once

#include "core/VorelFramework.h"

class VorelManager;

// The application settings file: the framework's properties file in its binary form, named after the
// application ("Vorel", or the embedded panel's name in the single-panel modes) with the extension
// ".settings". On Linux it lives in ~/.config/<name>/; that folder also holds the marker file and the
// per-panel resource folders. The manager replaces this object whenever it sets its defaults.
// Message thread.
class VorelGlobalSettings
{
public:
    explicit VorelGlobalSettings (VorelManager& owner);
    ~VorelGlobalSettings();

    // The framework object that opens the file on first use.
    juce::ApplicationProperties& getApplicationProperties()     { return properties; }

    // The user settings file, opened when it is not open yet.
    juce::PropertiesFile* getUserSettings();

    // The folder of the settings file (the file is opened first).
    juce::File getSettingsDirectory();

    const juce::PropertiesFile::Options& getOptions() const     { return options; }

    // The application name the file is named after: "Vorel", or the instance name in modes 0 and 2.
    static juce::String getApplicationName (const VorelManager& manager);

    // The storage options for that manager's current instance mode.
    static juce::PropertiesFile::Options createOptions (const VorelManager& manager);

    // The folder that holds the settings folders in place of the user's configuration folder
    // (~/.config on Linux): for tests and portable set-ups. An empty file restores the default.
    static void setSettingsRootOverride (const juce::File& folder);
    static juce::File getSettingsRoot();

private:
    VorelManager& owner;
    juce::PropertiesFile::Options options;
    juce::ApplicationProperties properties;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelGlobalSettings)
};
