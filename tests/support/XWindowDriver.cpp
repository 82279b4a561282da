/*
 * Finds, watches and operates windows through one Xlib connection, which the constructor opens and
 * the destructor closes. Lookups walk the server's window tree and compare titles and recorded
 * process ids. Input goes through the XTest extension, so it reaches whatever window is under the
 * pointer or holds the focus, not a window named in the request. The pointer methods build on
 * moveMouse, which turns a window-relative point into a screen point. The waits poll their
 * matching query until it gives the wanted answer or the time runs out. Requests are synced or
 * flushed and mostly followed by short sleeps, to give the other program time to react.
 */
#include "support/XWindowDriver.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <X11/XKBlib.h>

namespace VorelTest
{
    namespace
    {
        // The connection is held as void* in the header, which therefore needs no Xlib include;
        // this turns it back.
        Display* dpy (void* d) { return static_cast<Display*> (d); }

        // Reads a text property of any type; empty when the property is missing, the window is
        // gone or the items are not bytes. The length of 1024 counts 32-bit units, so at most 4096
        // bytes are read.
        juce::String readText (Display* d, Window w, Atom property)
        {
            Atom type;
            int format;
            unsigned long count, after;
            unsigned char* data = nullptr;
            juce::String text;

            if (XGetWindowProperty (d, w, property, 0, 1024, False, AnyPropertyType, &type, &format, &count, &after,
                                    &data) == Success && data != nullptr)
            {
                // The count is in bytes but serves here as a limit in characters. Multi-byte text
                // has fewer characters than bytes, and ends at the zero byte that Xlib puts after
                // the data.
                if (format == 8)
                    text = juce::String (juce::CharPointer_UTF8 ((const char*) data), (size_t) count);
                XFree (data);
            }

            return text;
        }

        // The title as a window manager reads it: _NET_WM_NAME, else WM_NAME (either may be UTF-8).
        juce::String windowTitle (Display* d, Window w)
        {
            // An empty _NET_WM_NAME counts as a missing one and falls through to WM_NAME.
            auto title = readText (d, w, XInternAtom (d, "_NET_WM_NAME", False));
            return title.isNotEmpty() ? title : readText (d, w, XA_WM_NAME);
        }

        // The process id a program wrote in _NET_WM_PID on its own window; 0 when the property is
        // absent or not a single 32-bit cardinal. Nothing forces a program to set it.
        int windowProcess (Display* d, Window w)
        {
            Atom type = None;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            int pid = 0;

            // Xlib hands out format 32 items as C longs, even where a long has 64 bits, so the
            // value has to be read through an unsigned long pointer.
            if (XGetWindowProperty (d, w, XInternAtom (d, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL, &type,
                                    &format, &count, &after, &data) == Success
                && data != nullptr && count == 1 && format == 32)
                pid = (int) *reinterpret_cast<unsigned long*> (data);

            // Freed apart from the check above, because a property of an unexpected shape can also
            // come back with memory allocated.
            if (data != nullptr)
                XFree (data);

            return pid;
        }

        // A process id of 0 accepts any owner and saves the second property request.
        bool matches (Display* d, Window w, const juce::String& titlePart, int processId)
        {
            return windowTitle (d, w).contains (titlePart) && (processId == 0 || windowProcess (d, w) == processId);
        }

        // Looks at a whole level of siblings before going below it, so a match near the root wins
        // over one nested in an earlier sibling. With depth 0 the children of the parent are still
        // compared, but nothing below them.
        Window search (Display* d, Window parent, const juce::String& titlePart, int processId, int depth)
        {
            Window root, up, *children = nullptr;
            unsigned int n = 0;

            // Fails when the parent vanished in the meantime, which counts as no match in this
            // branch.
            if (! XQueryTree (d, parent, &root, &up, &children, &n))
                return 0;

            Window found = 0;
            for (unsigned int i = 0; i < n && found == 0; ++i)
                if (matches (d, children[i], titlePart, processId))
                    found = children[i];

            for (unsigned int i = 0; i < n && found == 0 && depth > 0; ++i)
                found = search (d, children[i], titlePart, processId, depth - 1);

            // Xlib allocates the list for each call and leaves it null for a window without
            // children. Both loops read it, so it is freed after the recursion.
            if (children != nullptr)
                XFree (children);

            return found;
        }
    }

    // Windows of other processes come and go while we look at them: an error about a window that has
    // just vanished is expected, and must not end the test process.
    static int ignoreXError (Display*, XErrorEvent*) { return 0; }

    XWindowDriver::XWindowDriver()
    {
        // Xlib keeps one error handler for the whole process, so this also covers other
        // connections. The default handler would exit the process; with this one, failing calls
        // just return zero and the methods here check for that.
        XSetErrorHandler (ignoreXError);
        display = XOpenDisplay (nullptr);

        // A bare test display has no window manager, so nobody has created the protocol atoms yet;
        // programs only announce the close protocol when the atoms exist. Create them as a manager would.
        if (display != nullptr)
        {
            // The False argument makes the server create a missing atom instead of answering None.
            for (auto* name : { "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "_NET_WM_PING", "_NET_WM_NAME",
                                "UTF8_STRING", "_NET_WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_FRAME_EXTENTS", "_NET_WM_PID" })
                XInternAtom (dpy (display), name, False);
            XSync (dpy (display), False);
        }
    }

    XWindowDriver::~XWindowDriver()
    {
        if (display != nullptr)
            XCloseDisplay (dpy (display));
    }

    bool XWindowDriver::hasDisplay() const { return display != nullptr; }

    unsigned long XWindowDriver::findWindow (const juce::String& titlePart, int processId) const
    {
        if (display == nullptr)
            return 0;

        // Depth 2 covers three levels below the root, which still reaches a program's window when
        // a window manager has put it inside a frame.
        return search (dpy (display), DefaultRootWindow (dpy (display)), titlePart, processId, 2);
    }

    int XWindowDriver::getProcessId (unsigned long window) const
    {
        return display != nullptr && window != 0 ? windowProcess (dpy (display), (Window) window) : 0;
    }

    // Searches at least once, even with a timeout of 0. The output is overwritten on each try, so
    // it is 0 after a timeout.
    bool XWindowDriver::waitForWindow (const juce::String& titlePart, int timeoutMs, unsigned long& window,
                                       int processId) const
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        do
        {
            window = findWindow (titlePart, processId);
            if (window != 0)
                return true;
            juce::Thread::sleep (50);
        }
        while (juce::Time::getMillisecondCounter() < end);

        return false;
    }

    juce::String XWindowDriver::getTitle (unsigned long window) const
    {
        return display != nullptr ? windowTitle (dpy (display), (Window) window) : juce::String();
    }

    // True means the message could be sent, not that the window closed: the program may ask the
    // user first or ignore it. Wait for the window to go to learn the outcome.
    bool XWindowDriver::requestClose (unsigned long window) const
    {
        if (display == nullptr || window == 0)
            return false;

        auto* d = dpy (display);
        XEvent ev {};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = (Window) window;
        ev.xclient.message_type = XInternAtom (d, "WM_PROTOCOLS", False);
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = (long) XInternAtom (d, "WM_DELETE_WINDOW", False);
        ev.xclient.data.l[1] = CurrentTime;
        // With an empty event mask the server delivers the event to the client that created the
        // window, whatever events that client selected.
        const bool sent = XSendEvent (d, (Window) window, False, NoEventMask, &ev) != 0;
        XFlush (d);
        return sent;
    }

    juce::Rectangle<int> XWindowDriver::getScreenBounds (unsigned long window) const
    {
        if (display == nullptr || window == 0)
            return {};

        auto* d = static_cast<Display*> (display);
        XWindowAttributes attributes {};

        if (XGetWindowAttributes (d, (Window) window, &attributes) == 0)
            return {};

        int x = 0, y = 0;
        Window child = 0;
        // The attributes give a position relative to the parent, which may be a window manager's
        // frame, so the window's own origin is translated to root coordinates instead.
        XTranslateCoordinates (d, (Window) window, DefaultRootWindow (d), 0, 0, &x, &y, &child);
        return { x, y, attributes.width, attributes.height };
    }

    // Nothing raises the window first: where another one covers the point, that one gets the
    // click.
    bool XWindowDriver::click (unsigned long window, juce::Point<int> position) const
    {
        if (! moveMouse (window, position))
            return false;

        // The pointer rests a moment before the press, and the button is held a moment, as a hand's would.
        juce::Thread::sleep (30);
        return setButton (true) && setButton (false);
    }

    bool XWindowDriver::moveMouse (unsigned long window, juce::Point<int> position) const
    {
        // Empty bounds stand for no display, window 0 and a vanished window alike. Callers rely on
        // this: once moveMouse has succeeded, they use the display without checking it again.
        const auto bounds = getScreenBounds (window);

        if (bounds.isEmpty())
            return false;

        auto* d = static_cast<Display*> (display);
        const auto target = bounds.getPosition() + position;
        // For a window at (100, 50) and position (10, 20) the pointer goes to (110, 70). Screen -1
        // means the one the pointer is on, and the last argument is a delay, which CurrentTime
        // makes zero.
        XTestFakeMotionEvent (d, -1, target.x, target.y, CurrentTime);
        XSync (d, False);
        juce::Thread::sleep (20);
        return true;
    }

    // The button stays down on the server until a second call with false, so each press needs its
    // release.
    bool XWindowDriver::setButton (bool down) const
    {
        if (display == nullptr)
            return false;

        auto* d = static_cast<Display*> (display);
        XTestFakeButtonEvent (d, 1, down ? True : False, CurrentTime);
        XSync (d, False);
        juce::Thread::sleep (30);
        return true;
    }

    // Works as click does, with button 3 in place of button 1.
    bool XWindowDriver::rightClick (unsigned long window, juce::Point<int> position) const
    {
        if (! moveMouse (window, position))
            return false;

        juce::Thread::sleep (30);
        auto* d = static_cast<Display*> (display);

        for (const bool down : { true, false })
        {
            XTestFakeButtonEvent (d, 3, down ? True : False, CurrentTime);
            XSync (d, False);
            juce::Thread::sleep (30);
        }

        return true;
    }

    bool XWindowDriver::drag (unsigned long window, juce::Point<int> from, juce::Point<int> to, int steps) const
    {
        if (! moveMouse (window, from) || ! setButton (true))
            return false;

        // At least one step, as the loop divides by this number.
        steps = juce::jmax (1, steps);

        // Multiplying before dividing makes the last step land exactly on the target: from 0 to 10
        // in 4 steps gives 2, 5, 7 and 10. Each move reads the window's bounds afresh, so points
        // follow a window that moves during the drag. A failed move does not end the loop, so that
        // the button is still released below.
        for (int i = 1; i <= steps; ++i)
            moveMouse (window, from + (to - from) * i / steps);

        return setButton (false);
    }

    bool XWindowDriver::scrollWheel (unsigned long window, juce::Point<int> position, int notches) const
    {
        if (! moveMouse (window, position))
            return false;

        // X reports the wheel as buttons 4 (up) and 5 (down), one press and release per notch.
        auto* d = static_cast<Display*> (display);
        // A count of -3 turns button 5 three times; 0 moves the pointer and sends no notch.
        const unsigned int button = notches > 0 ? 4 : 5;

        for (int i = 0; i < std::abs (notches); ++i)
        {
            XTestFakeButtonEvent (d, button, True, CurrentTime);
            XTestFakeButtonEvent (d, button, False, CurrentTime);
            XSync (d, False);
            juce::Thread::sleep (30);
        }

        return true;
    }

    // Gives 0 when the focus is None or PointerRoot, and also when it is on the root itself, whose
    // parent is None and so ends the walk.
    unsigned long XWindowDriver::getFocusedWindow() const
    {
        if (display == nullptr)
            return 0;

        auto* d = dpy (display);
        Window focus = 0;
        int revert = 0;
        XGetInputFocus (d, &focus, &revert);

        // Up from the focused window to the one below the root: a program may focus a child it made.
        for (int depth = 0; focus != None && focus != PointerRoot && depth < 16; ++depth)
        {
            Window root, parent, *children = nullptr;
            unsigned int n = 0;

            if (! XQueryTree (d, focus, &root, &parent, &children, &n))
                return 0;

            if (children != nullptr)
                XFree (children);

            // A window whose parent is the root is the top-level one. Under a window manager that
            // adds frames, this is the frame and not the program's own window.
            if (parent == root)
                return focus;

            focus = parent;
        }

        return 0;
    }

    // Viewable means that the window and its ancestors are mapped. A vanished window counts as not
    // shown, so waiting for a window to be hidden also succeeds once it is destroyed.
    bool XWindowDriver::isShown (unsigned long window) const
    {
        XWindowAttributes attributes {};
        return display != nullptr && window != 0
            && XGetWindowAttributes (dpy (display), (Window) window, &attributes) != 0
            && attributes.map_state == IsViewable;
    }

    bool XWindowDriver::waitForShown (unsigned long window, bool shown, int timeoutMs) const
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        do
        {
            if (isShown (window) == shown)
                return true;
            juce::Thread::sleep (30);
        }
        while (juce::Time::getMillisecondCounter() < end);

        return false;
    }

    bool XWindowDriver::hasKeyboardFocus (unsigned long window) const
    {
        // Window 0 is excluded because getFocusedWindow answers 0 for no focus, and the two would
        // compare equal. The window must lie directly below the root to match.
        return window != 0 && getFocusedWindow() == window;
    }

    bool XWindowDriver::waitForKeyboardFocus (unsigned long window, int timeoutMs) const
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        do
        {
            if (hasKeyboardFocus (window))
                return true;
            juce::Thread::sleep (30);
        }
        while (juce::Time::getMillisecondCounter() < end);

        return false;
    }

    // Needs a real process id: unlike in findWindow, 0 is no wildcard here but matches windows
    // that record no process. Pop-ups are recognised by override_redirect, the flag that tells a
    // window manager to leave a window alone.
    unsigned long XWindowDriver::findPopup (int processId) const
    {
        if (display == nullptr)
            return 0;

        auto* d = dpy (display);
        Window root, up, *children = nullptr;
        unsigned int n = 0;

        if (! XQueryTree (d, DefaultRootWindow (d), &root, &up, &children, &n))
            return 0;

        // XQueryTree lists children from bottom to top, hence the backward walk. The index is
        // tested before it is lowered, so with 3 children it visits 2, 1, 0, and with none the
        // loop is not entered.
        Window found = 0;

        // From the top of the stacking order down: the newest pop-up first.
        for (unsigned int i = n; i-- > 0 && found == 0;)
        {
            XWindowAttributes attributes {};

            if (XGetWindowAttributes (d, children[i], &attributes) != 0 && attributes.override_redirect
                && attributes.map_state == IsViewable && windowProcess (d, children[i]) == processId)
                found = children[i];
        }

        if (children != nullptr)
            XFree (children);

        return found;
    }

    bool XWindowDriver::waitForPopup (int processId, bool shown, int timeoutMs) const
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        do
        {
            if ((findPopup (processId) != 0) == shown)
                return true;
            juce::Thread::sleep (30);
        }
        while (juce::Time::getMillisecondCounter() < end);

        return false;
    }

    bool XWindowDriver::moveWindow (unsigned long window, juce::Point<int> topLeft) const
    {
        if (display == nullptr || window == 0)
            return false;

        auto* d = static_cast<Display*> (display);
        // The position is relative to the parent, so it is a screen point for a window directly
        // below the root.
        XMoveWindow (d, (Window) window, topLeft.x, topLeft.y);
        XSync (d, False);
        return true;
    }

    bool XWindowDriver::setKey (unsigned long keySymbol, bool down) const
    {
        if (display == nullptr)
            return false;

        auto* d = static_cast<Display*> (display);
        // XTest presses physical keys, so the symbol is mapped to a key code first; 0 means the
        // keyboard has no such key. No Shift is added for symbols that need it, as typeText does.
        const auto key = XKeysymToKeycode (d, (KeySym) keySymbol);

        if (key == 0)
            return false;

        XTestFakeKeyEvent (d, key, down ? True : False, CurrentTime);
        XSync (d, False);
        juce::Thread::sleep (30);
        return true;
    }

    bool XWindowDriver::pressKey (unsigned long keySymbol, bool withControl) const
    {
        if (display == nullptr)
            return false;

        auto* d = static_cast<Display*> (display);
        const auto control = XKeysymToKeycode (d, XK_Control_L);
        const auto key = XKeysymToKeycode (d, (KeySym) keySymbol);

        if (key == 0)
            return false;

        // Control goes down before the key and up after it, so that the program sees both key
        // events with the modifier set.
        if (withControl)
            XTestFakeKeyEvent (d, control, True, CurrentTime);
        XTestFakeKeyEvent (d, key, True, CurrentTime);
        XSync (d, False);
        juce::Thread::sleep (50);
        XTestFakeKeyEvent (d, key, False, CurrentTime);
        if (withControl)
            XTestFakeKeyEvent (d, control, False, CurrentTime);
        XSync (d, False);
        return true;
    }

    // Stops at the first character it cannot type and returns false; the characters before it have
    // already been sent.
    bool XWindowDriver::typeText (const juce::String& text) const
    {
        if (display == nullptr)
            return false;

        auto* d = static_cast<Display*> (display);
        const auto shift = XKeysymToKeycode (d, XK_Shift_L);

        for (auto c : text)
        {
            // Printable ASCII characters are their own key symbols.
            if (c < 0x20 || c > 0x7e)
                return false;

            const auto symbol = (KeySym) c;
            const auto key = XKeysymToKeycode (d, symbol);

            if (key == 0)
                return false;

            // Compares with the symbol the key gives without modifiers. For 'A' the key's plain
            // symbol is 'a', so Shift is held; for 'a' they are equal and it is not.
            const bool needsShift = XkbKeycodeToKeysym (d, key, 0, 0) != symbol;

            if (needsShift)
                XTestFakeKeyEvent (d, shift, True, CurrentTime);
            XTestFakeKeyEvent (d, key, True, CurrentTime);
            XTestFakeKeyEvent (d, key, False, CurrentTime);
            if (needsShift)
                XTestFakeKeyEvent (d, shift, False, CurrentTime);
            XSync (d, False);
            juce::Thread::sleep (15);
        }

        return true;
    }

    juce::Image XWindowDriver::grabScreen() const
    {
        if (display == nullptr)
            return {};

        auto* d = dpy (display);
        const Window root = DefaultRootWindow (d);
        XWindowAttributes attr {};
        XGetWindowAttributes (d, root, &attr);

        XImage* xi = XGetImage (d, root, 0, 0, (unsigned int) attr.width, (unsigned int) attr.height, AllPlanes, ZPixmap);
        if (xi == nullptr)
            return {};

        // Left uncleared, because the loops below write each pixel.
        juce::Image image (juce::Image::RGB, attr.width, attr.height, false);
        {
            juce::Image::BitmapData bits (image, juce::Image::BitmapData::writeOnly);
            for (int y = 0; y < attr.height; ++y)
                for (int x = 0; x < attr.width; ++x)
                {
                    // Takes red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7, the
                    // usual layout of a 24-bit display: 0xff8000 becomes red 255, green 128, blue
                    // 0.
                    const auto p = XGetPixel (xi, x, y);
                    bits.setPixelColour (x, y, juce::Colour ((juce::uint8) ((p >> 16) & 0xff), (juce::uint8) ((p >> 8) & 0xff),
                                                             (juce::uint8) (p & 0xff)));
                }
        }
        XDestroyImage (xi);
        return image;
    }
}
