#pragma once

#include <juce_core/juce_core.h>

namespace VorelLuaUsb
{
    // The application setting (a property of the manager's tree, true by default) that opens the
    // module "usb" in every panel's main script state; false keeps raw USB access from panel scripts.
    inline const juce::Identifier enabledSetting { "vorelLuaUsbEnabled" };
}
