#pragma once

#include "lua/VorelLuaBinding.h"
#include "lua/framework/LMemoryBlock.h"

// The object behind the script global "utils": helper operations for scripts. It holds no data;
// every member but openMultipleFilesWindow is static. The windows are asked through the dialog
// service. Called from scripts on the message thread (the packing members on any script thread).
class VorelLuaUtils
{
public:
    VorelLuaUtils() = default;

    // The 7-bit DSI form: each group of up to seven bytes becomes a byte of their high bits followed
    // by the bytes with bit 7 cleared.
    static LMemoryBlock unpackDsiData (const juce::MemoryBlock& packed);
    static LMemoryBlock packDsiData (const juce::MemoryBlock& data);

    // At most this many bytes are written by either operation; what does not fit is cut, and the
    // cut is logged.
    static constexpr int dsiOutputLimit = 16535;

    static void warnWindow (const juce::String& title, const juce::String& message);
    static void infoWindow (const juce::String& title, const juce::String& message);
    static bool questionWindow (const juce::String& title, const juce::String& message,
                                const juce::String& firstButton, const juce::String& secondButton);
    static juce::File openFileWindow (const juce::String& title, const juce::File& initial,
                                      const juce::String& patterns, bool useNativeDialog);
    void openMultipleFilesWindow (const juce::String& title, const juce::File& initial, const juce::String& patterns,
                                  bool useNativeDialog, const luabind::object& results);
    static juce::File saveFileWindow (const juce::String& title, const juce::File& initial,
                                      const juce::String& patterns, bool useNativeDialog);
    static juce::File getDirectoryWindow (const juce::String& title, const juce::File& initial);
    // The typed text when the first button closed the window; nil when the second button or the
    // escape key did, so that a script tells a cancel from an OK (with any text, an empty one too).
    static luabind::object askForTextInputWindow (lua_State* L, const juce::String& title, const juce::String& message,
                                                  const juce::String& initialText, const juce::String& fieldLabel,
                                                  bool isPassword, const juce::String& firstButton,
                                                  const juce::String& secondButton);

    static juce::StringArray getMidiInputDevices();
    static juce::StringArray getMidiOutputDevices();

    static int getVersionMajor();
    static int getVersionMinor();
    static int getVersionRevision();
    static juce::String getVersionString();
    static double getPi();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLuaUtils)
};
