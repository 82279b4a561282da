#pragma once

#include <juce_core/juce_core.h>

namespace VorelLuaUsb
{
    // The application setting (a property of the manager's tree, true by default) that opens the
    // module "usb" in the main script state of every panel opened (or made) from then on; panels
    // already open keep what they have. It is not a sandbox: with it off, scripts still have files,
    // processes and the rest of the system through the other libraries.
    inline const juce::Identifier enabledSetting { "vorelLuaUsbEnabled" };
}
