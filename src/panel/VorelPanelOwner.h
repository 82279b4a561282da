#pragma once

#include "core/VorelFramework.h"
#include "core/VorelInstanceMode.h"
#include "panel/VorelPanelToolWindow.h"
#include <atomic>

class VorelPanel;
class VorelPanelEditorView;
class VorelPanelProcessorHost;
class VorelModulator;
class VorelMIDIDeviceManager;
class VorelHostMidiOutput;
class VorelNative;
class VorelVstIndexMap;
class VorelWindowManager;

// What a panel needs of the manager that owns it: the application settings, the shared devices,
// fonts and folders, the registry of every modulator, and a home for the panel's editor. The
// manager implements it. Message thread, unless stated otherwise.
class VorelPanelOwner
{
public:
    virtual ~VorelPanelOwner() = default;

    // An application setting (a property of the manager tree); void when it is not set.
    virtual const juce::var& getProperty (const juce::Identifier& name) const = 0;

    // The manager tree, which holds the settings, the devices and the window states.
    virtual juce::ValueTree& getManagerTree() = 0;

    // vorelLuaDisabled of the manager tree, kept for every thread by the manager's own listener of
    // that tree, for its panels' script engines.
    virtual const std::atomic<bool>& getScriptsDisabledFlag() = 0;

    // Sends a change message whenever the panels should show their state again.
    virtual juce::ChangeBroadcaster& getManagerBroadcaster() = 0;

    virtual VorelInstanceMode getInstanceMode() const = 0;

    // The folder of the settings file, which also holds the panels' resource folders.
    virtual juce::File getSettingsDirectory() = 0;

    // The resource tree of the embedded instance when the panel of that saved state is the embedded
    // one (invalid otherwise, and when there is none).
    virtual juce::ValueTree getInstanceResourcesFor (const juce::ValueTree& panelState) const = 0;

    virtual VorelMIDIDeviceManager& getMidiDeviceManager() = 0;

    // Where panels send MIDI for the host, or null when no host takes it. Any thread.
    virtual VorelHostMidiOutput* getHostMidiOutput() const = 0;

    // The host's audio processor as panels register with it, or null without one.
    virtual VorelPanelProcessorHost* getPanelProcessorHost() const = 0;

    // The native layer, or null before start-up made it.
    virtual VorelNative* getNative() const = 0;

    // A native layer object of its own, for a panel's scripts.
    virtual std::unique_ptr<VorelNative> createNativeObject() = 0;

    virtual juce::AudioFormatManager& getAudioFormatManager() = 0;
    virtual juce::AudioThumbnailCache& getAudioThumbnailCache() = 0;

    // The never-shown modulator that lookups return instead of null.
    virtual VorelModulator& getFallbackModulator() = 0;

    // A panel's modulator comes and goes: the owner enters it in, and takes it out of, the map of
    // host parameter indexes (whose own lock lets any thread read it).
    virtual void addModulator (VorelModulator* modulator) = 0;
    virtual void removeModulator (VorelModulator* modulator) = 0;
    virtual VorelVstIndexMap* getVstIndexMap() const = 0;

    // Fonts in the one-line text form that panels store.
    virtual juce::String getStringFromFont (const juce::Font& font) const = 0;
    virtual juce::Font getFontFromString (const juce::String& text) const = 0;

    // The panel's resources changed: the fonts they bring are imported again.
    virtual void panelResourcesLoaded (VorelPanel& panel) = 0;

    // Makes the editor of a panel.
    virtual std::unique_ptr<VorelPanelEditorView> createPanelEditor (VorelPanel& panel, const juce::String& title) = 0;

    // The document area takes over a panel editor and shows it.
    virtual void addPanelEditor (juce::Component* panelEditor) = 0;

    // The active panel, or the window title of a panel, changed: whatever shows them follows.
    virtual void activePanelChanged() {}

    // Whether the program has a tool window of that panel window type, and the making of one with its
    // content for the panel, reporting to the panel's window manager (empty when there is none).
    virtual bool hasPanelToolWindow (int type) const                { juce::ignoreUnused (type); return false; }
    virtual VorelPanelToolWindow createPanelToolWindow (VorelPanel& panel, VorelWindowManager& windows, int type)
    {
        juce::ignoreUnused (panel, windows, type);
        return {};
    }

    // Runs the modal MIDI settings dialog of the panel (a button's internal function 1).
    virtual void showMidiSettingsDialog (VorelPanel& panel)        { juce::ignoreUnused (panel); }
};
