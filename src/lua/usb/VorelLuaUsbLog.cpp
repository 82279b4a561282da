/*
 * Prints each transfer callback error to standard error, then logs it at the LuaError level;
 * install() registers that function as the module's error reporter.
 */
#include "lua/usb/VorelLuaUsbLog.h"
#include "lua/usb/VorelLuaUsb.h"
#include "core/VorelLog.h"
#include <cstdio>

namespace
{
    void logCallbackError (const char* message)
    {
        std::fputs (message, stderr);
        std::fputc ('\n', stderr);
        VorelLog::log (juce::String ("usb: transfer callback error: ") + juce::String::fromUTF8 (message),
                       VorelLogLevel::LuaError);
    }
}

void VorelLuaUsbLog::install()
{
    VorelLuaUsb::setCallbackErrorReporter (logCallbackError);
}
