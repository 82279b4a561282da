#pragma once

#include "native/VorelNative.h"
#include "native/VorelX11KeySender.h"
#include <vector>

// The native layer on Linux. The embedded panel and resources are data slots appended to the
// running module's file (the program, or the plug-in's shared library: the module that holds this
// code); an export writes a copy of that module with new slots. The file types are registered in the
// desktop's shared MIME database with a desktop entry, and key presses go to X11 windows through
// the X test extension. Holds no system handle between calls. Message thread only.
class VorelLinux : public VorelNative
{
public:
    enum SlotId
    {
        panelSlot = 1040,
        resourcesSlot = 1041,
        extraSlot = 1042
    };

    explicit VorelLinux (VorelManager& owner);
    VorelLinux();   // without a manager: tools and tests
    ~VorelLinux() override = default;

    juce::Result exportWithDefaultPanel (VorelPanel* panel, bool restricted) override;
    juce::Result getDefaultPanel (juce::MemoryBlock& data) override;
    juce::Result getDefaultResources (juce::MemoryBlock& data) override;
    juce::Result registerFileHandler() override;
    juce::Result getExtraResource (juce::MemoryBlock& data) override;
    juce::Result sendKeyPressEvent (const juce::KeyPress& key, const juce::String& windowTitle) override;
    juce::Result sendKeyPressEvent (const juce::KeyPress& key) override;

    VorelManager* getOwner() const                     { return owner; }

    // Reads one slot of the module file into the block.
    juce::Result readResource (int slotId, juce::MemoryBlock& data) const;

    // Makes the panel and resource data of a new instance. Gets the target's path; returns an error
    // text, or an empty text on success.
    using InstanceWriter = std::function<juce::String (const juce::File& target, juce::MemoryBlock& panelData,
                                                       juce::MemoryBlock& resourceData)>;

    // Asks for the target file, then writes a copy of the module file with the two new slots.
    // instanceName gives the suggested file name.
    juce::Result exportInstance (const juce::String& instanceName, const InstanceWriter& writeInstance);

    // Registers the four file types for the user in getDataHome(), opened by the given program.
    juce::Result registerFileTypes (const juce::File& program);

    // The file whose slots are read and which an export copies: the running module unless set.
    void setModuleFile (const juce::File& file)        { moduleFile = file; }
    juce::File getModuleFile() const;

    // The file of the module that holds this code: the program, or the plug-in's shared library.
    static juce::File getRunningModuleFile();

    // The user's data folder for the file types: $XDG_DATA_HOME, else ~/.local/share, unless set.
    void setDataHome (const juce::File& folder)        { dataHome = folder; }
    juce::File getDataHome() const;

    // The X display for key presses: $DISPLAY unless set.
    void setDisplayName (const juce::String& name)     { displayName = name; }

    // The key events of a key press, in sending order: the modifiers Control, Alt and Shift down (as
    // the key press has them), the key down and up, the modifiers up in the same order. False when
    // the key has no X key symbol.
    static bool getKeyEvents (const juce::KeyPress& key, std::vector<VorelX11KeySender::KeyEvent>& events);

    // The panel file extensions, in registration order.
    static juce::StringArray getFileExtensions();

    // The Exec value of a desktop entry that opens a file with the program; empty when the path
    // cannot be written there (control characters).
    static juce::String getDesktopExecValue (const juce::File& program);

private:
    VorelManager* owner = nullptr;
    juce::File moduleFile;
    juce::File dataHome;
    juce::String displayName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLinux)
};
