#pragma once

// Sends the errors of the module "usb"'s transfer callbacks to the program's log (and so to the
// console, the log viewer and the method editor's output) as well as to standard error.
namespace VorelLuaUsbLog
{
    void install();
}
