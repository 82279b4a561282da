#pragma once

#include <X11/Xlib.h>

namespace VorelTest
{
    // The test runner is no stand-alone application, so the framework leaves X errors to its host, as
    // a plug-in does; without a window manager it causes some. This host ignores them while the object
    // lives, as hosts do.
    struct IgnoredXErrors
    {
        IgnoredXErrors()  { previous = XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; }); }
        ~IgnoredXErrors() { XSetErrorHandler (previous); }
        XErrorHandler previous = nullptr;
    };
}
