/*
 * Gives scripts the library's contexts and devices as boxed Lua values and opens devices into
 * handle boxes. Control starts in initFunction, which sets up the default context or makes a
 * separate one; a context yields devices, and a device yields descriptors and handles. Device
 * boxes and handle lives take a hold on the ContextLife they came from, so holdContext has to run
 * for each one made. The default context is counted, up in initFunction and down in exitContext.
 * Negative library results go to pushError, whose return value tells Lua how many results there
 * are.
 */
#include "lua/usb/VorelLuaUsbObjects.h"

// Contexts and devices: init, exit, device lists, opening, and the device methods.

using namespace VorelLuaUsbObjects;

namespace
{
    // The default context does not exist: nothing reaches the library.
    int noDefaultContext (lua_State* L)
    {
        return pushError (L, LIBUSB_ERROR_INVALID_PARAM);
    }

    // Takes over one library reference to the device, which releaseDevice later gives back; it
    // adds none of its own. The hold on the context is taken here, so callers must not take it as
    // well.
    void pushDevice (lua_State* L, libusb_device* device, ContextLife* life, int anchorIndex)
    {
        holdContext (life);
        pushBox (L, deviceType, Kind::device, device, life, anchorIndex);
    }

    //==============================================================================
    void releaseContextBox (Box* box)
    {
        box->object = nullptr;
        // Exited for the script now; the library context itself goes with its last device or handle.
        releaseContext (static_cast<ContextLife*> (box->life));
    }

    int exitContext (lua_State* L)
    {
        if (lua_isnoneornil (L, 1))
        {
            if (! isDefaultContextInitialised())
                return noDefaultContext (L);

            // A null context names the default one to the library. The count drops by one for each
            // exit, matching the one that initFunction adds.
            backend().exit (nullptr);
            countDefaultInit (-1);
            return 0;
        }

        releaseContextBox (checkLiveBox (L, 1, contextType));
        return 0;
    }

    int getDeviceList (lua_State* L)
    {
        libusb_context* context = nullptr;
        ContextLife* life = nullptr;

        if (! resolveContext (L, 1, &context, &life))
            return noDefaultContext (L);

        // Each device anchors argument 1, the context box or nil (for the default context), never
        // the list: one device kept must not keep the whole list.
        lua_settop (L, 1);
        libusb_device** list = nullptr;
        const auto count = backend().getDeviceList (context, &list);

        if (count < 0)
            return pushError (L, (int) count);

        lua_createtable (L, (int) count, 0);
        const int table = lua_gettop (L);

        for (ssize_t i = 0; i < count; ++i)
        {
            // Lua slots start at 1, so list[0] goes to slot 1 and three devices fill slots 1 to 3.
            // An empty list gives an empty table, not an error.
            pushDevice (L, list[i], life, 1);
            lua_rawseti (L, table, (int) i + 1);
        }

        // The list's references pass to the device objects.
        backend().freeDeviceList (list, 0);
        return 1;
    }

    int openDeviceWithVidPid (lua_State* L)
    {
        libusb_context* context = nullptr;
        ContextLife* life = nullptr;

        if (! resolveContext (L, 1, &context, &life))
            return noDefaultContext (L);

        // Only the low 16 bits are kept: 0x12345 becomes 0x2345 and -1 becomes 0xffff.
        const auto vendor = (uint16_t) (unsigned long long) checkInteger (L, 2);
        const auto product = (uint16_t) (unsigned long long) checkInteger (L, 3);
        auto* handle = backend().openDeviceWithVidPid (context, vendor, product);

        // The library gives no error code from this call, so the script gets a bare nil whether no
        // device matched or opening failed.
        if (handle == nullptr)
        {
            lua_pushnil (L);
            return 1;
        }

        // The new box is the life's one holder. The handle takes its own hold on the context, so
        // the context lasts even if the script exits the context box while the handle is open.
        auto* handleLife = new HandleLife();
        handleLife->handle = handle;
        handleLife->context = life;
        handleLife->holders = 1;
        holdContext (life);
        pushBox (L, deviceHandleType, Kind::deviceHandle, handle, handleLife, 1);
        return 1;
    }

    int setDebug (lua_State* L)
    {
        libusb_context* context = nullptr;

        if (! resolveContext (L, 1, &context, nullptr))
            return noDefaultContext (L);

        backend().setDebug (context, (int) checkInteger (L, 2));
        return 0;
    }

    //==============================================================================
    libusb_device* checkDevice (lua_State* L)
    {
        return static_cast<libusb_device*> (checkLiveBox (L, 1, deviceType)->object);
    }

    int getBusNumber (lua_State* L)
    {
        lua_pushnumber (L, backend().getBusNumber (checkDevice (L)));
        return 1;
    }

    int getDeviceAddress (lua_State* L)
    {
        lua_pushnumber (L, backend().getDeviceAddress (checkDevice (L)));
        return 1;
    }

    // One body serves both packet size methods, with the library call chosen at compile time. The
    // endpoint is cut to a byte, so 0x181 is taken as 0x81.
    template <bool iso>
    int getMaxPacketSize (lua_State* L)
    {
        auto* device = checkDevice (L);
        const auto endpoint = (unsigned char) (unsigned long long) checkInteger (L, 2);
        const int size = iso ? backend().getMaxIsoPacketSize (device, endpoint)
                             : backend().getMaxPacketSize (device, endpoint);

        if (size < 0)
            return pushError (L, size);

        lua_pushnumber (L, size);
        return 1;
    }

    // Runs for an explicit unref and from the finaliser alike. The device reference goes back
    // first, because dropping the hold may end the context, and the library needs its devices
    // released before that.
    void releaseDevice (Box* box)
    {
        backend().unrefDevice (static_cast<libusb_device*> (box->object));
        box->object = nullptr;
        releaseContext (static_cast<ContextLife*> (box->life));
    }

    int unrefDevice (lua_State* L)
    {
        releaseDevice (checkLiveBox (L, 1, deviceType));
        return 0;
    }


    int openDevice (lua_State* L)
    {
        auto* box = checkLiveBox (L, 1, deviceType);
        libusb_device_handle* handle = nullptr;
        const int result = backend().open (static_cast<libusb_device*> (box->object), &handle);

        if (result < 0)
            return pushError (L, result);

        auto* life = new HandleLife();
        life->handle = handle;
        life->context = static_cast<ContextLife*> (box->life);
        life->holders = 1;
        // Separate from the device box's own hold: the script may unref the device while the
        // handle stays open.
        holdContext (life->context);
        pushBox (L, deviceHandleType, Kind::deviceHandle, handle, life, 1);
        return 1;
    }

    int getDeviceDescriptor (lua_State* L)
    {
        auto* device = checkDevice (L);

        // The descriptor lives in Lua's own memory. The box pushed below points into this block
        // and gets its stack index as anchor, so no life is needed to count holders. On an error
        // the block is left to the garbage collector.
        auto* block = lua_newuserdata (L, sizeof (libusb_device_descriptor));
        const int blockIndex = lua_gettop (L);
        auto* descriptor = static_cast<libusb_device_descriptor*> (block);
        *descriptor = {};
        const int result = backend().getDeviceDescriptor (device, descriptor);

        if (result < 0)
            return pushError (L, result);

        pushBox (L, deviceDescriptorType, Kind::deviceDescriptor, descriptor, nullptr, blockIndex);
        return 1;
    }

    // The library's configuration, copied into the module's own record; the library's goes at once.
    int pushLibraryConfig (lua_State* L, int result, libusb_config_descriptor* config)
    {
        // The callers pass their result on unchecked; on failure config has not been filled in and
        // must not be read or freed.
        if (result < 0)
            return pushError (L, result);

        auto* record = copyLibraryConfig (*config);
        backend().freeConfigDescriptor (config);
        pushConfigDescriptor (L, record, 1);
        return 1;
    }

    int getActiveConfigDescriptor (lua_State* L)
    {
        libusb_config_descriptor* config = nullptr;
        const int result = backend().getActiveConfigDescriptor (checkDevice (L), &config);
        return pushLibraryConfig (L, result, config);
    }

    // Picks a configuration by its position, counted from 0, whereas getConfigDescriptorByValue
    // goes by the number the device gives it. A device whose single configuration has the value 1
    // answers to index 0 here and to value 1 there.
    int getConfigDescriptor (lua_State* L)
    {
        auto* device = checkDevice (L);
        libusb_config_descriptor* config = nullptr;
        const int result = backend().getConfigDescriptor (device, (uint8_t) (unsigned long long) checkInteger (L, 2), &config);
        return pushLibraryConfig (L, result, config);
    }

    int getConfigDescriptorByValue (lua_State* L)
    {
        auto* device = checkDevice (L);
        libusb_config_descriptor* config = nullptr;
        const int result = backend().getConfigDescriptorByValue (device, (uint8_t) (unsigned long long) checkInteger (L, 2),
                                                                 &config);
        return pushLibraryConfig (L, result, config);
    }
}

//==============================================================================
namespace VorelLuaUsbObjects
{
    // A missing, nil or false argument initialises the default context and returns true; anything
    // else, even 0, makes a separate context and returns its box.
    int initFunction (lua_State* L)
    {
        if (! lua_toboolean (L, 1))
        {
            const int result = backend().init (nullptr);

            if (result < 0)
                return pushError (L, result);

            // Counted only after success, so a failed init leaves nothing for exitContext to undo.
            countDefaultInit (1);
            lua_pushboolean (L, 1);
            return 1;
        }

        libusb_context* context = nullptr;
        const int result = backend().init (&context);

        if (result < 0)
            return pushError (L, result);

        auto* life = new ContextLife();
        life->context = context;
        life->holders = 1;
        pushBox (L, contextType, Kind::context, context, life, -1);
        return 1;
    }

    lua_CFunction contextFinaliser()     { return finaliser<releaseContextBox>; }

    int handleEvents (lua_State* L);
    int handleEventsTimeout (lua_State* L);
    int handleEventsCompleted (lua_State* L);
    int getPollfds (lua_State* L);
    int pollfdsHandleTimeouts (lua_State* L);

    // The array is static because the caller gets a pointer to it; the null pair marks its end.
    const luaL_Reg* contextMethods()
    {
        static const luaL_Reg methods[] = {
            { "exit", exitContext }, { "get_device_list", getDeviceList },
            { "open_device_with_vid_pid", openDeviceWithVidPid }, { "set_debug", setDebug },
            { "handle_events", handleEvents }, { "handle_events_timeout", handleEventsTimeout },
            { "handle_events_completed", handleEventsCompleted }, { "get_pollfds", getPollfds },
            { "pollfds_handle_timeouts", pollfdsHandleTimeouts }, { nullptr, nullptr }
        };
        return methods;
    }

    TypeFunctions deviceFunctions()
    {
        static const luaL_Reg methods[] = {
            { "get_bus_number", getBusNumber }, { "get_device_address", getDeviceAddress },
            { "get_max_packet_size", getMaxPacketSize<false> }, { "get_max_iso_packet_size", getMaxPacketSize<true> },
            { "unref_device", unrefDevice }, { "open", openDevice }, { "get_device_descriptor", getDeviceDescriptor },
            { "get_active_config_descriptor", getActiveConfigDescriptor },
            { "get_config_descriptor", getConfigDescriptor },
            { "get_config_descriptor_by_value", getConfigDescriptorByValue }, { nullptr, nullptr }
        };
        return { methods, nullptr, nullptr, finaliser<releaseDevice> };
    }
}
