#pragma once

#include "core/VorelFramework.h"
#include <functional>

class VorelManager;
class VorelPanel;

// Everything the system does through the operating system beyond what the framework offers: the
// panel and resources embedded in the running module, exporting a panel as a new program that
// embeds it, registering the panel file types, and key presses sent to another program's window on
// behalf of scripts. Every operation returns success or a failure with its text; none logs or shows
// anything itself, callers decide. Message thread only.
class VorelNative
{
public:
    virtual ~VorelNative() = default;

    // Writes a copy of the running module that starts straight into the panel (restricted: in the
    // restricted single-instance mode).
    virtual juce::Result exportWithDefaultPanel (VorelPanel* panel, bool restricted) = 0;

    // The embedded panel, its resources and the third slot, as stored (compressed) in the running module.
    virtual juce::Result getDefaultPanel (juce::MemoryBlock& data) = 0;
    virtual juce::Result getDefaultResources (juce::MemoryBlock& data) = 0;

    // Makes the desktop open the four panel file types with this program; the plug-in registers nothing.
    virtual juce::Result registerFileHandler() = 0;

    virtual juce::Result getExtraResource (juce::MemoryBlock& data) = 0;

    // Sends the key with its modifiers to the first top-level window whose title contains the text.
    virtual juce::Result sendKeyPressEvent (const juce::KeyPress& key, const juce::String& windowTitle) = 0;

    // The same to the top-most top-level window.
    virtual juce::Result sendKeyPressEvent (const juce::KeyPress& key) = 0;

    // A new native object of this platform for the manager (scripts get theirs from here).
    static std::unique_ptr<VorelNative> getNativeObject (VorelManager& owner);

    // The panel document's side of an instance export, installed by the panel code so that this
    // layer does not depend on it: the panel's name (for the suggested file name) and the export of
    // the panel into the data of the two slots, which gives an error text or an empty text on success.
    struct PanelExporter
    {
        std::function<juce::String (VorelPanel& panel)> getName;
        std::function<juce::String (VorelPanel& panel, const juce::File& destination, juce::MemoryBlock& panelData,
                                    juce::MemoryBlock& resourceData, bool restricted)> exportPanel;
    };

    static void setPanelExporter (PanelExporter exporter);
    static const PanelExporter& getPanelExporter();
};
