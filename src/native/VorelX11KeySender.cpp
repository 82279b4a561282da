/*
 * Sends synthetic keys to another program's window over a short-lived Xlib connection. send() goes
 * through the top-level windows top-most first, takes the first whose title matches, translates
 * the key symbols to key codes, then activates the window and plays the events. The X test
 * extension delivers keys to whatever holds the input focus, so activation has to come first. An
 * error trap covers the whole exchange.
 */
#include "native/VorelX11KeySender.h"

#include <algorithm>

// After the framework's headers: Xlib defines macros (KeyPress, None, Bool...) that clash with its names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>

namespace
{
    // Windows can vanish between listing and use; the default X error handler would end the process.
    int lastXError = 0;

    int recordXError (Display*, XErrorEvent* event)
    {
        lastXError = event->error_code;
        return 0;
    }

    // Xlib has one error handler per process, not per connection: while a trap lives, errors of
    // every display in the process land in recordXError.
    struct ScopedErrorTrap
    {
        explicit ScopedErrorTrap (Display* d) : display (d)
        {
            lastXError = 0;
            previous = XSetErrorHandler (recordXError);
        }

        ~ScopedErrorTrap()
        {
            // Requests are buffered and their errors arrive later: the sync brings in the
            // outstanding ones while recordXError is still installed, before the former handler is
            // put back.
            XSync (display, False);
            XSetErrorHandler (previous);
        }

        Display* display;
        XErrorHandler previous = nullptr;
    };

    struct DisplayCloser
    {
        void operator() (Display* d) const { XCloseDisplay (d); }
    };

    // Title length the match looks at, as the window lists of other systems give it.
    constexpr int maxTitleLength = 259;

    // Prefers the UTF-8 _NET_WM_NAME and falls back to WM_NAME when that is missing, not in 8-bit
    // format or empty; without either the title is empty.
    juce::String getWindowTitle (Display* d, Window w)
    {
        const Atom netWmName = XInternAtom (d, "_NET_WM_NAME", False);
        const Atom utf8 = XInternAtom (d, "UTF8_STRING", False);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;

        // The length counts 32-bit units: 1024 of them are at most 4096 bytes, the same bound the
        // conversion below uses.
        if (XGetWindowProperty (d, w, netWmName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) == Success
            && data != nullptr)
        {
            // Another program's bytes: read no further than the length the server gives.
            const auto title = format == 8 ? juce::String::fromUTF8 ((const char*) data, (int) juce::jmin (count, 4096ul))
                                           : juce::String();
            XFree (data);
            if (title.isNotEmpty())
                return title;
        }

        // WM_NAME comes as Latin-1, compound text or UTF-8 (the framework's own windows).
        XTextProperty name {};
        if (XGetWMName (d, w, &name) != 0 && name.value != nullptr)
        {
            char** list = nullptr;
            int listCount = 0;
            juce::String title;

            // Negative results are failures; a positive one counts characters that could not be
            // converted, and the list is still usable then.
            if (Xutf8TextPropertyToTextList (d, &name, &list, &listCount) >= Success && list != nullptr)
            {
                if (listCount > 0 && list[0] != nullptr)
                    title = juce::String (juce::CharPointer_UTF8 (list[0]));
                XFreeStringList (list);
            }

            XFree (name.value);
            return title;
        }

        return {};
    }

    bool isViewable (Display* d, Window w)
    {
        XWindowAttributes attributes {};
        return XGetWindowAttributes (d, w, &attributes) != 0 && attributes.map_state == IsViewable;
    }

    std::vector<Window> readWindowList (Display* d, Window root, const char* propertyName)
    {
        std::vector<Window> windows;
        // True means look up only: when no client has made the name, no window manager can have
        // set the property, so the list is empty.
        const Atom property = XInternAtom (d, propertyName, True);
        if (property == None)
            return windows;

        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;

        if (XGetWindowProperty (d, root, property, 0, 65536, False, XA_WINDOW, &type, &format, &count, &after, &data) == Success
            && data != nullptr)
        {
            if (type == XA_WINDOW && format == 32)
            {
                const auto* ids = reinterpret_cast<const unsigned long*> (data);   // format 32 arrives as longs
                windows.assign (ids, ids + count);
            }
            XFree (data);
        }

        return windows;
    }

    std::vector<Window> getChildren (Display* d, Window parent)
    {
        Window root = 0, up = 0, *children = nullptr;
        unsigned int count = 0;
        std::vector<Window> result;

        if (XQueryTree (d, parent, &root, &up, &children, &count) != 0 && children != nullptr)
        {
            result.assign (children, children + count);
            XFree (children);
        }

        return result;
    }

    // A titled viewable window inside a window manager's frame.
    Window findTitledClient (Display* d, Window frame, int depth)
    {
        for (auto child : getChildren (d, frame))
        {
            if (! isViewable (d, child))
                continue;
            if (getWindowTitle (d, child).isNotEmpty())
                return child;
            if (depth > 0)
                if (auto inner = findTitledClient (d, child, depth - 1))
                    return inner;
        }
        return 0;
    }

    // The top-level windows, top-most first.
    std::vector<Window> getTopLevelWindows (Display* d)
    {
        const Window root = DefaultRootWindow (d);

        // A window manager of the desktop conventions lists its clients bottom first.
        auto windows = readWindowList (d, root, "_NET_CLIENT_LIST_STACKING");
        if (! windows.empty())
        {
            std::reverse (windows.begin(), windows.end());
            return windows;
        }

        // Otherwise the root's mapped children, bottom first; a reparenting manager puts the client in a frame.
        auto children = getChildren (d, root);
        std::reverse (children.begin(), children.end());

        for (auto child : children)
        {
            if (! isViewable (d, child))
                continue;

            // Depth 2 searches three levels: the child's children, grandchildren and
            // great-grandchildren. A frame without a titled client stays in the list as itself, so
            // that an empty title can still match it.
            if (getWindowTitle (d, child).isEmpty())
                if (auto client = findTitledClient (d, child, 2))
                    child = client;

            windows.push_back (child);
        }

        return windows;
    }

    // Asks a window manager to activate the window, and also raises and focuses it directly, which
    // works where no window manager runs.
    void bringToFront (Display* d, Window w)
    {
        const Window root = DefaultRootWindow (d);
        const Atom activeWindow = XInternAtom (d, "_NET_ACTIVE_WINDOW", True);

        if (activeWindow != None)
        {
            XEvent event {};
            event.xclient.type = ClientMessage;
            event.xclient.window = w;
            event.xclient.message_type = activeWindow;
            event.xclient.format = 32;
            event.xclient.data.l[0] = 2;   // asked for by a tool on the user's behalf
            event.xclient.data.l[1] = CurrentTime;
            XSendEvent (d, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        }

        XRaiseWindow (d, w);

        // Focusing a window that is not viewable, such as a minimised one from the manager's list,
        // is a BadMatch error in X.
        if (isViewable (d, w))
            XSetInputFocus (d, w, RevertToParent, CurrentTime);

        XSync (d, False);
    }
}

juce::Result VorelX11KeySender::send (const juce::String& displayName, const juce::String& windowTitle,
                                      const std::vector<KeyEvent>& events)
{
    const auto notFound = juce::Result::fail ("Can't find target window: " + windowTitle);

    std::unique_ptr<Display, DisplayCloser> display (XOpenDisplay (displayName.isEmpty() ? nullptr
                                                                                         : displayName.toRawUTF8()));
    if (display == nullptr)
        return notFound;

    auto* d = display.get();
    // Declared after display, so destroyed before it: the trap's last sync still needs the open
    // connection.
    ScopedErrorTrap trap (d);

    Window target = 0;
    for (auto w : getTopLevelWindows (d))
    {
        // An empty title takes the first entry. Otherwise the match is case-sensitive and must lie
        // wholly within the first 259 characters.
        if (windowTitle.isEmpty() || getWindowTitle (d, w).substring (0, maxTitleLength).contains (windowTitle))
        {
            target = w;
            break;
        }
    }

    if (target == 0)
        return notFound;

    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (! XTestQueryExtension (d, &eventBase, &errorBase, &major, &minor))
        return juce::Result::fail ("Can't send key press: the X test extension is missing");

    // All symbols are translated before the window is touched or a key is sent, so that an unknown
    // one can't leave a half-typed sequence or a key held down.
    std::vector<KeyCode> codes;
    for (auto& e : events)
    {
        // The code names a key without its shift state: on a usual layout XK_a and XK_A give the
        // same one, so a capital needs Shift events from the caller.
        const auto code = XKeysymToKeycode (d, (KeySym) e.keySymbol);
        if (code == 0)
            return juce::Result::fail ("Can't send key press: no key for the key symbol 0x"
                                       + juce::String::toHexString ((int) e.keySymbol));
        codes.push_back (code);
    }

    bringToFront (d, target);

    for (size_t i = 0; i < events.size(); ++i)
        XTestFakeKeyEvent (d, codes[i], events[i].down ? True : False, CurrentTime);

    // Success means that the server has processed the events, not that the target has acted on
    // them.
    XSync (d, False);
    return juce::Result::ok();
}
